#pragma once

// What the windows say of a value typed for an owner and not stored.

#include "rollcall/ModificheAltrui.h"
#include "rollcall/ValoriDigitati.h"

#include <QString>

namespace AppelloProva {

// The notice of a value typed into a box (casella) for the owner nome and not stored, the file
// holding detto of him.
inline QString digitatoNonRegistrato(const QString &nome, const QString &detto, ValoriDigitati::Casella casella,
                                     const QString &testo)
{
    return ModificheAltrui::avvisoNonRegistrato(false, nome, detto,
                                                {.comando = false, .digitati = {ValoriDigitati::descrizione(casella, testo)}});
}

// The box a holder is typed into, by the name of the window's control.
inline ValoriDigitati::Casella casellaDi(const QString &nome)
{
    if (nome == QLatin1String("Combo2"))
        return ValoriDigitati::Casella::SceltaDelegato;
    if (nome == QLatin1String("Combo4"))
        return ValoriDigitati::Casella::Candidato;
    return ValoriDigitati::Casella::Delegato;
}

} // namespace AppelloProva
