#pragma once

// New databases for the tests, made quickly.
//
// The first new database of each key in a test program is created as the program creates
// one; every other one is a copy of that file, opened with its key: the same tables and
// the same empty contents, without building them again. Tests of the creation itself call
// Connection::create.
//
// The key of a test database is stretched with one round instead of the library's
// default: opening a file is then as cheap as the rest of a test, and a wrong key is still
// refused (each page's check no longer matches). The setting holds for every connection of
// the test program, made before its first test runs, so every file of a test program
// opens with it; the program itself keeps the library's default.

#include "platform/database/Connection.h"

#include <sqlite3.h>

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <memory>

namespace DatabaseTemplate {

inline bool stretchKeysOnce()
{
    sqlite3 *db = nullptr;
    const bool ok = sqlite3_open(":memory:", &db) == SQLITE_OK
                    && sqlite3_exec(db, "PRAGMA cipher_default_kdf_iter = 1", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    if (!ok)
        qFatal("test key setting not applied");
    return ok;
}

inline const bool keysStretchedOnce = stretchKeysOnce();

// The created file of each key, kept until the test program ends.
inline QString templateFor(const QString &password, AppError *error)
{
    static QTemporaryDir folder;
    static QHash<QString, QString> made;
    const auto found = made.constFind(password);
    if (found != made.constEnd())
        return found.value();
    const QString path = folder.filePath(QStringLiteral("Modello-%1.db").arg(made.size() + 1));
    if (!Connection::create(path, password, error))
        return {};
    made.insert(password, path);
    return path;
}

} // namespace DatabaseTemplate

// A new database with every table and no rows at path, where nothing exists yet, open with
// its key; nullptr and *error filled when it cannot be made.
inline std::unique_ptr<Connection> newTestDatabase(const QString &path, const QString &password, AppError *error)
{
    const QString model = DatabaseTemplate::templateFor(password, error);
    if (model.isEmpty())
        return nullptr;
    if (!QFile::copy(model, path)) {
        if (error)
            *error = {ErrorNumber::DatabasePathInvalid, QStringLiteral("test database not copied to %1").arg(path)};
        return nullptr;
    }
    return Connection::open(path, password, error);
}
