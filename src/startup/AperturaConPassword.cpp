/*
 * Opens a file with the password setting, asks once for a typed password only when that key is
 * refused and a prompt is given, and drops any connection that SchemaCheck rejects, keeping its
 * error.
 */
#include "AperturaConPassword.h"

#include "PosizioneArchivio.h"
#include "platform/database/SchemaCheck.h"

AperturaConPassword AperturaConPassword::apri(const QString &path, const std::function<std::optional<QString>()> &chiediPassword)
{
    AperturaConPassword result;
    result.connessione = Connection::open(path, PosizioneArchivio::passwordImpostata(), &result.errore);
    if (!result.connessione && result.errore.number == ErrorNumber::DatabaseWrongKey && chiediPassword) {
        result.chiesta = true;
        const std::optional<QString> typed = chiediPassword();
        // A cancelled or empty answer is never tried, so errore keeps the refused key's error.
        if (typed && !typed->isEmpty()) {
            result.ritentata = true;
            result.errore = AppError{};
            result.connessione = Connection::open(path, *typed, &result.errore);
        }
    }
    if (result.connessione && !SchemaCheck::verify(*result.connessione, &result.errore))
        result.connessione.reset();
    return result;
}
