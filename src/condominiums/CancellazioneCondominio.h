#pragma once

#include "startup/RigheCheNominano.h"

#include "platform/AppError.h"

#include <QString>

#include <optional>

class Connection;
class Recordset;

// The rows that belong to a condominium in the other tables, deleted group by group when
// the condominium is deleted, and the condominium itself. Each step is one transaction: all
// of it goes, or nothing. The id is always bound as a number.
namespace CancellazioneCondominio {

// Its units (ANAGRAFICA) and its proxies row (Deleghe).
bool cancellaUnitaEDeleghe(Connection &connessione, int idCondominio, AppError *error = nullptr);

// Its assemblies (Assemblea) with the agenda points of those assemblies (OrdineGiorno).
bool cancellaAssemblee(Connection &connessione, int idCondominio, AppError *error = nullptr);

// What stays of a condominium in the other tables when a group was not deleted, as the note
// of what names it (RigheCheNominano::leggi on "Condomini", read when the last question is
// asked) counts it: the question and the check of the last step read the same rows.
struct Rimanenti
{
    int unita = 0;
    int assemblee = 0;
};
Rimanenti rimanenti(const RigheCheNominano::Nota &nota);

// The line of the last question that names what stays ("Restano nel database: 13 Unità Imm.ri
// e 2 Assemblee"); empty when nothing stays.
QString testoRimanenti(const Rimanenti &resti);

// The last step: deletes the condominium, the current row of its recordset (opened on that
// connection with Condomini as its base table, standing on the condominium of the note), only
// when nothing names it that the note lacks, checked in the transaction that deletes it.
// Returns what another workstation added meanwhile: empty when the condominium was deleted (the
// row that followed is then current); otherwise nothing was deleted. Nothing on an error
// (nothing deleted either).
std::optional<QVector<RigheCheNominano::Aggiunta>> cancellaCondominio(Connection &connessione, Recordset &condomini,
                                                                       const RigheCheNominano::Nota &nota,
                                                                       AppError *error = nullptr);

// The words of the box when the last step found rows added: "Nel frattempo un'altra postazione
// ha aggiunto 1 unità al condominio «ALFA»: il condominio non è stato cancellato."
QString avvisoAggiunte(const QVector<RigheCheNominano::Aggiunta> &aggiunte, const QString &nomeCondominio);

} // namespace CancellazioneCondominio
