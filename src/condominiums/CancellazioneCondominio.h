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

// Rows of a table, as the steps count what they deleted and the note what stays.
using Righe = QVector<RigheCheNominano::Aggiunta>;

// Its units (ANAGRAFICA) and its proxies row (Deleghe). *cancellate, when given, gets the rows
// deleted of each table that had some.
bool cancellaUnitaEDeleghe(Connection &connessione, int idCondominio, AppError *error = nullptr,
                           Righe *cancellate = nullptr);

// Its assemblies (Assemblea) with the agenda points of those assemblies (OrdineGiorno); the same
// *cancellate, assemblies first.
bool cancellaAssemblee(Connection &connessione, int idCondominio, AppError *error = nullptr, Righe *cancellate = nullptr);

// The line of the last question that names every kind of row that stays of the condominium in
// the other tables, as the note of what names it (RigheCheNominano::leggi on "Condomini", read
// when the last question is asked) counts it: "Restano nel database: 3 unità, la riga delle
// deleghe per edificio, 2 assemblee e 2 punti all'ordine del giorno"; empty when nothing stays.
// The question and the check of the last step read the same rows.
QString testoRimanenti(const RigheCheNominano::Nota &nota);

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
// ha aggiunto 1 unità al condominio «ALFA»: il condominio non è stato cancellato.", followed,
// when steps 1 and 2 deleted rows (cancellatePrima, as they counted them), by what stays
// deleted: "Quanto cancellato ai passi 1 e 2 resta cancellato: 3 unità, la riga delle deleghe
// per edificio, 2 assemblee e 2 punti all'ordine del giorno."
QString avvisoAggiunte(const QVector<RigheCheNominano::Aggiunta> &aggiunte, const QString &nomeCondominio,
                       const Righe &cancellatePrima = {});

} // namespace CancellazioneCondominio
