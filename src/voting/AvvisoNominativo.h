#pragma once

#include "Domanda.h"
#include "RisultatoPunto.h"

#include <QString>

// Minutes by candidate are not written unawares for a point voted yes or no. While "Votazione
// scelta Nominativo" is ticked, "Salva e Stampa Votazione" writes the candidates' ranking, not
// the point's result; and the window ticks the switch by itself while units of the condominium
// hold choices, whatever point is current. So the user is told first, and asked.
namespace AvvisoNominativo {

// The point was voted yes or no: the unanimous vote, or a stored result with thousandths.
bool daDare(const RisultatoPunto::Memorizzato &punto);

// "Il punto "..." è stato votato ...": its stored result, and that minutes by candidate would
// hold the ranking in its place; Sì / No. nomePunto as the questions name a point
// (VerbaleMemorizzato::nomePunto).
Domanda domanda(const QString &nomePunto, const RisultatoPunto::Memorizzato &punto);

} // namespace AvvisoNominativo
