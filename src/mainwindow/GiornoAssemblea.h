#pragma once

#include "platform/AppError.h"

#include <QString>

#include <optional>

class Connection;

// What the main window writes into the units of a condominium when an assembly day
// begins. Each is one UPDATE of ANAGRAFICA on the units of that condominium only, with
// every value bound.
namespace GiornoAssemblea {

// The presence-date stamp: DATAPRESENZA = data (the assembly's day as dd/MM/yyyy text).
bool segnaDataPresenza(Connection &connection, int idCondominio, const QString &data, AppError *error = nullptr);

// The clearing for a new assembly: no presence, proxy, proxy holder, vote, unanimity,
// postponement, arrival time or chosen name; DATAPRESENZA = oggi (today's date text).
bool azzeraPerNuovaAssemblea(Connection &connection, int idCondominio, const QString &oggi, AppError *error = nullptr);

// Whether the assembly idAssemblea is one of the condominium idCondominio; none when the
// database could not be read.
std::optional<bool> assembleaDelCondominio(Connection &connection, int idAssemblea, int idCondominio,
                                          AppError *error = nullptr);
// The failure shown when it is not.
QString assembleaAltrove(const QString &idAssemblea, const QString &idCondominio);

// The question of "Nuova Assemblea".
inline constexpr const char *TitoloNuovaAssemblea = "Nuova Assemblea";
QString nuovaAssembleaDomanda();

} // namespace GiornoAssemblea
