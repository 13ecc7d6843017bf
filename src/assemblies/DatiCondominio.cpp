/*
 * Reads one condominium's name, address, town and tax code by its ID. It tells a missing row apart
 * from a failed query.
 */
#include "DatiCondominio.h"

#include "platform/database/Connection.h"

std::optional<DatiCondominio> DatiCondominio::leggi(Connection &connessione, int idCondominio, AppError *error)
{
    AppError errore;
    const QueryResult righe = connessione.query(
        QStringLiteral("SELECT Condominio, Indirizzo, Comune, CodiceFiscale FROM Condomini WHERE ID = ?"), {idCondominio}, &errore);
    if (errore) {
        setError(error, errore);
        return std::nullopt;
    }
    // A missing row is an error of its own, RecordNotFound, which ControlloPreparazione checks
    // for.
    if (righe.rows.isEmpty()) {
        setError(error, ErrorNumber::RecordNotFound,
                 QStringLiteral("Il condominio %1 non si trova nell'archivio dei condomini.").arg(idCondominio));
        return std::nullopt;
    }
    clearError(error);
    const QVariantList &riga = righe.rows.constFirst();
    // The fields are taken by position, in the order of the SELECT. Null values become empty
    // strings.
    return DatiCondominio{riga.at(0).toString(), riga.at(1).toString(), riga.at(2).toString(), riga.at(3).toString()};
}
