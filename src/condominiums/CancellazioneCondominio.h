#pragma once

#include "platform/AppError.h"

#include <QString>

#include <optional>

class Connection;

// The rows that belong to a condominium in the other tables, deleted group by group when
// the condominium is deleted. Each group is one transaction: all of it goes, or nothing.
// The id is always bound as a number.
namespace CancellazioneCondominio {

// Its units (ANAGRAFICA) and its proxies row (Deleghe).
bool cancellaUnitaEDeleghe(Connection &connessione, int idCondominio, AppError *error = nullptr);

// Its assemblies (Assemblea) with the agenda points of those assemblies (OrdineGiorno).
bool cancellaAssemblee(Connection &connessione, int idCondominio, AppError *error = nullptr);

// What stays of a condominium in the other tables when a group was not deleted.
struct Rimanenti
{
    int unita = 0;
    int assemblee = 0;
};
std::optional<Rimanenti> rimanenti(Connection &connessione, int idCondominio, AppError *error = nullptr);

// The line of the last question that names what stays ("Restano nel database: 13 Unità Imm.ri
// e 2 Assemblee"); empty when nothing stays.
QString testoRimanenti(const Rimanenti &resti);

} // namespace CancellazioneCondominio
