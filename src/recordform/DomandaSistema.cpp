/*
 * Sends every question through one function. A test answerer kept in a function-local static
 * answers when it is set; otherwise a modal message box is shown.
 */
#include "DomandaSistema.h"

#include "platform/widgets/TypeAhead.h"

namespace DomandaSistema {

namespace {
Risponditore &risponditore()
{
    static Risponditore r;
    return r;
}
} // namespace

QMessageBox::StandardButton chiedi(QWidget *parent, QMessageBox::Icon icona, const QString &titolo,
                                   const QString &testo, QMessageBox::StandardButtons pulsanti,
                                   QMessageBox::StandardButton predefinito)
{
    // The answerer sees only title and text; icon, buttons, default button and parent are not
    // passed to it.
    if (risponditore())
        return risponditore()(titolo, testo);
    QMessageBox box(icona, titolo, testo, pulsanti, parent);
    // Without a default given, the box's own choice of default button stands.
    if (predefinito != QMessageBox::NoButton)
        box.setDefaultButton(predefinito);
    return QMessageBox::StandardButton(TypeAhead::exec(box, TypeAhead::Box::Buttons));
}

void impostaRisponditore(Risponditore nuovo)
{
    risponditore() = std::move(nuovo);
}

} // namespace DomandaSistema
