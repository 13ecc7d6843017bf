#pragma once

// A new encrypted database in a temporary folder, for the database tests.

#include "DatabaseTemplate.h"

#include "platform/database/Connection.h"

#include <QDate>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

inline const QString TestPassword = QStringLiteral("Prova-Chiave-9");

struct DatabaseFixture
{
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<Connection> db;

    DatabaseFixture()
    {
        path = dir.filePath(QStringLiteral("Corvelta.db"));
        AppError error;
        db = newTestDatabase(path, TestPassword, &error);
        if (!db)
            qFatal("fixture database not created: %s", qPrintable(error.description));
    }

    // A unit of ANAGRAFICA with the fields the tests look at.
    void addUnit(int id, int condominio, const QString &palazzina, const QString &scala, const QString &interno,
                 const QString &nominativo, double millesimi, bool presenza = false, bool delega = false)
    {
        AppError error;
        const bool ok = db->exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Palazzina, Scala, Interno, Nominativo, "
                                                "Millesimi, PRESENZA, DELEGA, DataInserimento) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                                 {id, condominio, palazzina, scala, interno, nominativo, millesimi, presenza, delega, QDate(2024, 3, 1)},
                                 &error);
        if (!ok)
            qFatal("unit not added: %s", qPrintable(error.description));
    }
};
