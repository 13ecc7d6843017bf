#pragma once

#include "platform/AppError.h"

class Connection;

// The rows that belong to a condominium in the other tables, deleted group by group when
// the condominium is deleted. Each group is one transaction: all of it goes, or nothing.
// The id is always bound as a number.
namespace CancellazioneCondominio {

// Its units (ANAGRAFICA) and its proxies row (Deleghe).
bool cancellaUnitaEDeleghe(Connection &connessione, int idCondominio, AppError *error = nullptr);

// Its assemblies (Assemblea) with the agenda points of those assemblies (OrdineGiorno).
bool cancellaAssemblee(Connection &connessione, int idCondominio, AppError *error = nullptr);

} // namespace CancellazioneCondominio
