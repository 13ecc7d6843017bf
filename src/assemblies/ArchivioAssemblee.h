#pragma once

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
// connection with Assemblea as its base table); the row that followed becomes current.
// No current row is an error (ErrorNumber::NoCurrentRecord) and deletes nothing.
bool cancellaAssembleaCorrente(Connection &connessione, Recordset &assemblee, AppError *error = nullptr);

} // namespace ArchivioAssemblee
