#pragma once

#include "Domanda.h"
#include "RigheVerbale.h"

#include "platform/AppError.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class Connection;
class Recordset;

// The vote by candidate name: each unit's choice (NomeScelto, upper case as typed, without
// the blanks around it), the ranking by votes that the window lists, and the clearing of every
// choice. Every unit of the condominium with a choice counts, present or not, in any building.
// Choices of one key (NameKey: the same letters and digits in their order, in any case, whatever
// breaks stand between them, also as an older version or another program stored them) are one
// name, shown as the register writes a name (NomeCandidato): in the spelling most of its voters'
// choices read as once so written (of equals, the one of the unit entered first, the lowest
// ID). Showing writes nothing.
namespace VotazioneNominativa {

// The first item of the candidate box, an ordinary name once picked (stored as any name typed:
// "NESSUNA SCELTA").
QString nessunaScelta(); // " Nessuna Scelta"

struct Voce
{
    QString nome;
    int voti = 0;
};

// The names chosen in the condominium, each with the number of its units and their thousandths
// (as typed: ConteggioAstanze::arrotonda), in no particular order: each list sorts them its own way.
std::optional<QVector<RigheVerbale::Candidato>> candidati(Connection &connessione, int idCondominio,
                                                         AppError *error = nullptr);

// ElencaScelteNominativo: one entry per name, most votes first, then by name.
std::optional<QVector<Voce>> conteggio(Connection &connessione, int idCondominio, AppError *error = nullptr);
// The ranked list's lines: "Voti n. 3 - ROSSI SRL".
QStringList righeElenco(const QVector<Voce> &voci);

// VerificaVotazione: the names chosen in the condominium, upper case, in order; empty when
// there is none (the window then leaves the candidate vote off).
std::optional<QStringList> nomiScelti(Connection &connessione, int idCondominio, AppError *error = nullptr);

// The candidate box's list: adds the name as shown (NomeCandidato) unless it holds it already
// (by its key, NameKey), keeping the list in order; the index of the name in the list.
int aggiungiAllElenco(QStringList &elenco, const QString &nome);
// A name as the ranking shows it, before it joins the list: the item of its key spelled
// otherwise (chosen first in another spelling) leaves the list, so that the list shows the
// ranking's spelling; the design-time item " Nessuna Scelta" stays. The index of the item
// removed, -1 for none.
int togliAltraGrafia(QStringList &elenco, const QString &nome);

// A typed choice as it is stored and listed: without the control and invisible characters a paste can
// bring (ProcedureComuni::testoPulito), without blanks at either end (" DITTA ROSSI" would be a
// second candidate that reads like DITTA ROSSI), in upper case.
QString sceltaDigitata(const QString &testo);

// The choice typed for the owner current when the edit began (the current row of the owners
// list), as sceltaDigitata() gives it; none for a text of no name (no key, NameKey: no letter or
// digit in it) or no current owner, which store nothing.
std::optional<QString> sceltaDelCorrente(const Recordset &anagrafica, const QString &testo);
// That choice set on the row, to be written with it by the move that leaves it (true when
// there was nothing to set).
bool impostaScelta(Recordset &anagrafica, const QString &testo, AppError *error = nullptr);
// That choice stored at once, with whatever else the row holds pending; a failed store is
// reported and leaves the row as stored (true when there was nothing to store).
bool registraScelta(Recordset &anagrafica, const QString &testo, AppError *error = nullptr);

// "Cancella tutte le scelte": the choice emptied on the listed units, in one transaction.
bool cancellaScelte(Connection &connessione, const QList<int> &id, AppError *error = nullptr);
Domanda domandaCancellazione(); // title "OK", Yes / No
Domanda conclusioneCancellazione(); // "Operazione terminata con successo"

} // namespace VotazioneNominativa
