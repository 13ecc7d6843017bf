#include "PasswordOpen.h"

#include "DatabaseLocation.h"

PasswordOpen PasswordOpen::open(const QString &path, const std::function<std::optional<QString>()> &askPassword)
{
    PasswordOpen result;
    result.connection = Connection::open(path, DatabaseLocation::passwordSetting(), &result.error);
    if (result.connection || result.error.number != ErrorNumber::DatabaseWrongKey || !askPassword)
        return result;
    result.asked = true;
    const std::optional<QString> typed = askPassword();
    if (typed && !typed->isEmpty()) {
        result.retried = true;
        result.error = AppError{};
        result.connection = Connection::open(path, *typed, &result.error);
    }
    return result;
}
