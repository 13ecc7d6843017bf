/*
 * Opens the database at path with the configured password; when that fails for a wrong key alone
 * and a callback is given, asks once for another password and retries with it. An opened
 * connection must then pass the schema check, or it is dropped and the result carries the check's
 * error. asked and retried record how far the attempt went.
 */
#include "PasswordOpen.h"

#include "DatabaseLocation.h"
#include "platform/database/SchemaCheck.h"

PasswordOpen PasswordOpen::open(const QString &path, const std::function<std::optional<QString>()> &askPassword)
{
    PasswordOpen result;
    result.connection = Connection::open(path, DatabaseLocation::passwordSetting(), &result.error);
    if (!result.connection && result.error.number == ErrorNumber::DatabaseWrongKey && askPassword) {
        result.asked = true;
        const std::optional<QString> typed = askPassword();
        // A cancelled prompt (nullopt) or an empty entry skips the retry and keeps the wrong-key
        // error.
        if (typed && !typed->isEmpty()) {
            result.retried = true;
            // Cleared so the first attempt's error does not linger after a retry that succeeds.
            result.error = AppError{};
            result.connection = Connection::open(path, *typed, &result.error);
        }
    }
    if (result.connection && !SchemaCheck::verify(*result.connection, &result.error))
        result.connection.reset();
    return result;
}
