/*
 * Wraps QMessageBox for the program's windows: mostra normalises the text's line breaks, then
 * either hands a Richiesta to an installed risponditore or shows a plain-text box modally through
 * TypeAhead and returns the button pressed. A static, lazily built risponditore holds the test
 * hook; without Qt's Italian translation the four common standard buttons get Italian captions.
 */
#include "MessaggioSistema.h"

#include "MessaggioSfondo.h"
#include "platform/app/ItalianLocale.h"
#include "platform/widgets/TypeAhead.h"

#include <QAbstractButton>

namespace MessaggioSistema {

namespace {

Risponditore &risponditore()
{
    static Risponditore r;
    return r;
}

// Without Qt's Italian translation the standard buttons are named here.
void nominaPulsanti(QMessageBox &box)
{
    if (ItalianLocale::qtTranslationLoaded())
        return;
    const struct { QMessageBox::StandardButton button; const char *text; } names[] = {
        {QMessageBox::Yes, "Sì"}, {QMessageBox::No, "No"}, {QMessageBox::Ok, "OK"}, {QMessageBox::Cancel, "Annulla"}};
    // Only buttons the box actually has are renamed; any other standard button keeps Qt's own
    // text.
    for (const auto &name : names)
        if (QAbstractButton *b = box.button(name.button))
            b->setText(QString::fromUtf8(name.text));
}

} // namespace

QMessageBox::StandardButton mostra(QWidget *parent, QMessageBox::Icon icona, const QString &titolo, const QString &testo,
                                   QMessageBox::StandardButtons pulsanti, QMessageBox::StandardButton pulsantePredefinito)
{
    const Richiesta richiesta{icona, titolo, MessaggioSfondo::normalizzaACapo(testo), pulsanti, pulsantePredefinito};
    // The risponditore sees the text already normalised, the same text the box would show.
    if (risponditore())
        return risponditore()(richiesta);

    QMessageBox box(icona, titolo, richiesta.testo, pulsanti, parent);
    box.setTextFormat(Qt::PlainText);
    // NoButton leaves QMessageBox to choose its own default.
    if (pulsantePredefinito != QMessageBox::NoButton)
        box.setDefaultButton(pulsantePredefinito);
    nominaPulsanti(box);
    const int answer = TypeAhead::exec(box, TypeAhead::Box::Buttons);
    // The int from TypeAhead::exec is read as the standard button code QMessageBox returns.
    return QMessageBox::StandardButton(answer);
}

void impostaRisponditore(Risponditore r)
{
    risponditore() = std::move(r);
}

} // namespace MessaggioSistema
