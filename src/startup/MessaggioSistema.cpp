#include "MessaggioSistema.h"

#include "MessaggioSfondo.h"
#include "platform/app/ItalianLocale.h"

#include <QAbstractButton>

namespace MessaggioSistema {

namespace {

Responder &responder()
{
    static Responder r;
    return r;
}

// Without Qt's Italian translation the standard buttons are named here.
void nameButtons(QMessageBox &box)
{
    if (ItalianLocale::qtTranslationLoaded())
        return;
    const struct { QMessageBox::StandardButton button; const char *text; } names[] = {
        {QMessageBox::Yes, "Sì"}, {QMessageBox::No, "No"}, {QMessageBox::Ok, "OK"}, {QMessageBox::Cancel, "Annulla"}};
    for (const auto &name : names)
        if (QAbstractButton *b = box.button(name.button))
            b->setText(QString::fromUtf8(name.text));
}

} // namespace

QMessageBox::StandardButton show(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                                 QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    const Richiesta richiesta{icon, title, MessaggioSfondo::normalizzaACapo(text), buttons, defaultButton};
    if (responder())
        return responder()(richiesta);

    QMessageBox box(icon, title, richiesta.text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    nameButtons(box);
    const int answer = box.exec();
    return QMessageBox::StandardButton(answer);
}

void impostaRisponditore(Responder r)
{
    responder() = std::move(r);
}

} // namespace MessaggioSistema
