#pragma once

// A new encrypted database in a temporary folder, for the database tests.

#include "DatabaseTemplate.h"

#include "platform/database/Connection.h"

#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

inline const QString TestPassword = QStringLiteral("Prova-Chiave-9");

struct DatabaseFixture
{
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<Connection> db;

    DatabaseFixture();

    // A unit of ANAGRAFICA with the fields the tests look at.
    void addUnit(int id, int condominio, const QString &palazzina, const QString &scala, const QString &interno,
                 const QString &nominativo, double millesimi, bool presenza = false, bool delega = false);
};
