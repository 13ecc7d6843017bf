#include "DatabaseTemplate.h"

#include <sqlite3.h>

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

namespace DatabaseTemplate {

bool stretchKeysOnce()
{
    sqlite3 *db = nullptr;
    const bool ok = sqlite3_open(":memory:", &db) == SQLITE_OK
                    && sqlite3_exec(db, "PRAGMA cipher_default_kdf_iter = 1", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    if (!ok)
        qFatal("test key setting not applied");
    return ok;
}

QString templateFor(const QString &password, AppError *error)
{
    // Both statics last until the program ends. Files are numbered by the count of keys already
    // made, so the second distinct key gets Modello-2.db.
    static QTemporaryDir folder;
    static QHash<QString, QString> made;
    const auto found = made.constFind(password);
    if (found != made.constEnd())
        return found.value();
    const QString path = folder.filePath(QStringLiteral("Modello-%1.db").arg(made.size() + 1));
    // On failure nothing is stored in made, so a later call for the same key tries again.
    if (!Connection::create(path, password, error))
        return {};
    made.insert(password, path);
    return path;
}

} // namespace DatabaseTemplate

std::unique_ptr<Connection> newTestDatabase(const QString &path, const QString &password, AppError *error)
{
    const QString model = DatabaseTemplate::templateFor(password, error);
    if (model.isEmpty())
        return nullptr;
    // QFile::copy does not overwrite, so path must not exist yet.
    if (!QFile::copy(model, path)) {
        if (error)
            *error = {ErrorNumber::DatabasePathInvalid, QStringLiteral("test database not copied to %1").arg(path)};
        return nullptr;
    }
    return Connection::open(path, password, error);
}
