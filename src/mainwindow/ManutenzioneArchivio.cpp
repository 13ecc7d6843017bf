#include "ManutenzioneArchivio.h"

#include "startup/ChiaviNuove.h"

#include "platform/files/ProgramFolder.h"
#include "platform/database/Connection.h"
#include "platform/database/Schema.h"

#include <QFileInfo>

namespace ManutenzioneArchivio {

QStringList tabelleDaSvuotare()
{
    return {QStringLiteral("ANAGRAFICA"), QStringLiteral("Deleghe"), QStringLiteral("Assemblea"),
            QStringLiteral("OrdineGiorno"), QStringLiteral("Condomini")};
}

bool svuotaTabelle(Connection &connection, AppError *error)
{
    Transaction transaction(connection, error);
    if (!transaction.isActive())
        return false;
    // The emptied rows' keys stay given: another workstation may still have a window open on
    // one of them, and a new row under its key would take that window's writes.
    for (const QString &table : tabelleDaSvuotare())
        if (!ChiaviNuove::ricordaDate(connection, table, error))
            return false;
    for (const QString &table : tabelleDaSvuotare())
        if (!connection.exec(QStringLiteral("DELETE FROM ") + Schema::quoted(table), {}, error))
            return false; // the transaction rolls back: nothing is deleted
    return transaction.commit(error);
}

bool compatta(Connection &connection, AppError *error)
{
    return connection.vacuum(error);
}

bool comandiAbilitati()
{
    // Found as every program-folder name is, without regard to letter case.
    return QFileInfo(ProgramFolder::resolve(QStringLiteral("Menu.cpp"))).isFile();
}

} // namespace ManutenzioneArchivio
