#pragma once

#include "platform/database/Connection.h"
#include "platform/files/ProgramFolder.h"

#include <QTemporaryDir>

#include <memory>

// Makes dir the program folder and creates a new encrypted database in it; the run stops
// when the database cannot be made.
inline std::unique_ptr<Connection> newBenchDatabase(const QTemporaryDir &dir, const QString &password)
{
    ProgramFolder::setRoot(dir.path());
    AppError error;
    auto db = Connection::create(dir.filePath(QStringLiteral("Bench.db")), password, &error);
    if (!db)
        qFatal("%s", qPrintable(error.description));
    return db;
}
