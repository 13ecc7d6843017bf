/*
 * Each fixture's database is a copy of the shared template, placed in the fixture's own temporary
 * folder, and rows of ANAGRAFICA are inserted through the open connection. Any failure stops the
 * test program with qFatal, so no test runs on a half-made database.
 */
#include "DatabaseFixture.h"

#include <QDate>

DatabaseFixture::DatabaseFixture()
{
    // The members are destroyed in reverse order, so db closes before dir removes the folder and
    // this file.
    path = dir.filePath(QStringLiteral("Corvelta.db"));
    AppError error;
    db = newTestDatabase(path, TestPassword, &error);
    if (!db)
        qFatal("fixture database not created: %s", qPrintable(error.description));
}

void DatabaseFixture::addUnit(int id, int condominio, const QString &palazzina, const QString &scala,
                              const QString &interno, const QString &nominativo, double millesimi, bool presenza,
                              bool delega)
{
    AppError error;
    // The fixed insertion date keeps every added row the same from run to run.
    const bool ok = db->exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Palazzina, Scala, Interno, Nominativo, "
                                            "Millesimi, PRESENZA, DELEGA, DataInserimento) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                             {id, condominio, palazzina, scala, interno, nominativo, millesimi, presenza, delega, QDate(2024, 3, 1)},
                             &error);
    if (!ok)
        qFatal("unit not added: %s", qPrintable(error.description));
}
