#pragma once

#include "startup/RigheCheNominano.h"

#include "platform/AppError.h"

#include <QStringList>

#include <memory>
#include <optional>

class Connection;
class Recordset;

// What the assemblies window asks of the database besides its own recordset: the agenda
// points of an assembly and the deletion of an assembly with its points. Every id is bound.
namespace ArchivioAssemblee {

// The agenda list of an assembly, ordered by the point's Id: Id, idcondominio,
// IdAssemblea, ordinegiorno, approvano, NonApprovano, Astenuti, Approvato. Read-only
// (the points are edited in the agenda window).
std::unique_ptr<Recordset> apriOrdineDelGiorno(Connection &connessione, int idCondominio, int idAssemblea,
                                               AppError *error = nullptr);

// The texts of the same points, in the same order (a missing text is empty).
std::optional<QStringList> testiOrdineDelGiorno(Connection &connessione, int idCondominio, int idAssemblea,
                                                AppError *error = nullptr);

// Deletes the assembly and its agenda points in one transaction: all of it, or nothing.
bool cancellaAssemblea(Connection &connessione, int idAssemblea, AppError *error = nullptr);

// The same for the current row of the window's recordset of assemblies (opened on that
// connection with Assemblea as its base table), the assembly of the note (RigheCheNominano::leggi
// on "Assemblea", read when its deletion was asked): deleted only when nothing names it that
// the note lacks (a point stored meanwhile by another workstation), checked in the transaction
// that deletes it. Returns what was added meanwhile: empty when the assembly was deleted (the
// row that followed is then current); otherwise nothing was deleted. Nothing on an error (no
// current row, or another one than the note's: ErrorNumber::NoCurrentRecord), nothing deleted.
std::optional<QVector<RigheCheNominano::Aggiunta>> cancellaAssembleaCorrente(Connection &connessione, Recordset &assemblee,
                                                                              const RigheCheNominano::Nota &nota,
                                                                              AppError *error = nullptr);

// The words of the box when rows were added: "Nel frattempo un'altra postazione ha aggiunto 1
// punto all'ordine del giorno all'assemblea del 20/10/2024: l'assemblea non è stata cancellata."
// dataAssemblea as shown; empty names no date.
QString avvisoAggiunte(const QVector<RigheCheNominano::Aggiunta> &aggiunte, const QString &dataAssemblea);

} // namespace ArchivioAssemblee
