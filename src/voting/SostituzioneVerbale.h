#pragma once

#include "ConteggioVoti.h"
#include "RisultatoPunto.h"

#include "platform/AppError.h"

#include <QStringList>
#include <QTime>

#include <optional>

class Connection;
class Recordset;

// What minutes written now over a point's stored minutes would replace, and what they would
// record: told in the question asked before they are written (VerbaleMemorizzato), so that
// minutes of a vote are not replaced unawares by minutes of none; and what stays stored when
// the writing is refused.
namespace SostituzioneVerbale {

// The vote the new minutes record.
struct Nuovo
{
    bool perNominativo = false;
    ConteggioVoti::RisultatoVoto voto; // of a yes/no vote
    int scelte = 0;                    // by candidate: the choices ranked
    // Nobody voted: no unit in the yes/no sums, or no choice ranked.
    bool vuoto() const;
};

struct Sostituzione
{
    RisultatoPunto::Memorizzato memorizzato; // the point's stored result
    std::optional<QTime> scrittoAlle;        // when the stored minutes were written, as they record it
    Nuovo nuovo;
    // The new minutes record no vote while the point's stored result holds one.
    bool perdeVoti() const;
};

// What the current point of punti (as just read from the file) holds, and the vote the minutes
// would record now, counted as they count it: the yes/no sums of the condominium's present or
// represented units (of one building when palazzina holds one), or the choices of its units by
// candidate. No value, with *error, when the reading fails.
std::optional<Sostituzione> leggi(Connection &connessione, const Recordset &punti, int idCondominio,
                                  const std::optional<QString> &palazzina, bool perNominativo,
                                  AppError *error = nullptr);

// The question's lines on it: when the stored minutes were written (when they record it), the
// point's stored result, the new minutes' vote and, when they would lose the stored votes, a
// line that says so.
QStringList righe(const Sostituzione &sostituzione);

// The point's stored result as the messages give it: "approvano 844 millesimi, non approvano
// 70,75 millesimi, astenuti 0 millesimi: approvato", or "nessuno" when never stored.
QString testoMemorizzato(const RisultatoPunto::Memorizzato &memorizzato);

// What a notice says when "Salva e Stampa Votazione" wrote nothing on a point whose minutes are
// stored: that those minutes stay, with the point's result, and that the new minutes were not
// written; altraPostazione: another workstation has just written them ("Il verbale del punto
// "..." è stato appena scritto da un'altra postazione alle ore 18:05:30 e resta memorizzato,
// con il risultato del punto: ... Il nuovo verbale non è stato scritto.").
QString nonScritto(const QString &nomePunto, const RisultatoPunto::Memorizzato &memorizzato,
                   const std::optional<QTime> &scrittoAlle, bool altraPostazione);

} // namespace SostituzioneVerbale
