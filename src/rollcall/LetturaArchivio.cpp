/*
 * Runs one bound-value query and returns its rows, or nothing on failure.
 */
#include "LetturaArchivio.h"

#include "platform/database/Connection.h"

namespace LetturaArchivio {

std::optional<QVector<QVariantList>> righe(Connection &connessione, const QString &sql, const QVariantList &valori,
                                           AppError *error)
{
    AppError failure;
    QueryResult risultato = connessione.query(sql, valori, &failure);
    // Written on success too, so the caller's error is cleared.
    if (error)
        *error = failure;
    if (failure)
        return std::nullopt;
    return std::move(risultato.rows);
}

} // namespace LetturaArchivio
