/*
 * Empties the five register tables in one transaction, compacts the open database, and tells
 * whether the maintenance commands are offered, which depends on a file lying in the program
 * folder.
 */
#include "DatabaseMaintenance.h"

#include "platform/files/ProgramFolder.h"
#include "platform/database/Connection.h"
#include "platform/database/Schema.h"

#include <QFileInfo>

namespace DatabaseMaintenance {

QStringList tablesToEmpty()
{
    return {QStringLiteral("ANAGRAFICA"), QStringLiteral("Deleghe"), QStringLiteral("Assemblea"),
            QStringLiteral("OrdineGiorno"), QStringLiteral("Condomini")};
}

bool emptyTables(Connection &connection, AppError *error)
{
    // An inactive transaction means it could not begin; then no table is touched.
    Transaction transaction(connection, error);
    if (!transaction.isActive())
        return false;
    for (const QString &table : tablesToEmpty())
        if (!connection.exec(QStringLiteral("DELETE FROM ") + Schema::quoted(table), {}, error))
            return false; // the transaction rolls back: nothing is deleted
    // The result is the commit's result: the deletes count only once the commit succeeds.
    return transaction.commit(error);
}

bool compact(Connection &connection, AppError *error)
{
    return connection.vacuum(error);
}

// Only a regular file counts; a folder with that name does not enable the commands.
bool commandsEnabled()
{
    // Found as every program-folder name is, without regard to letter case.
    return QFileInfo(ProgramFolder::resolve(QStringLiteral("Menu.cpp"))).isFile();
}

} // namespace DatabaseMaintenance
