#include "RileggiGestioneRete.h"

#include "DatabaseLocation.h"
#include "SharedVariables.h"
#include "platform/files/TextFile.h"

#include <QFileInfo>

namespace RileggiGestioneRete {

namespace {

bool locationFileExists()
{
    return QFileInfo::exists(DatabaseLocation::locationFilePath());
}

Esito endWithoutLocation(const Richiami &richiami)
{
    richiami.mostraMessaggio(QStringLiteral("By by!!"),
                          QStringLiteral("Su conferma dell'utente la procedura non ha creato il files di sistema per la "
                                         "gestione rete e non può andare avanti"));
    return Esito::FineProgramma;
}

void publish(const DatabaseLocation::Location &location)
{
    Shared::PercorsoNetServer = location.percorsoNetServer;
    Shared::PercorsoDatabase = location.percorsoDatabase;
    Shared::NomeDatabase = location.nomeDatabase;
    Shared::CartellaDatabase = location.cartellaDatabase;
}

} // namespace

Esito esegui(const Richiami &richiami)
{
    for (;;) {
        DatabaseLocation::Location location;
        publish(location);

        if (!locationFileExists()) {
            richiami.mostraFinestraPercorsi();
            DatabaseLocation::ensureSettingsFolder();
            if (!locationFileExists())
                return endWithoutLocation(richiami);
            continue;
        }

        // A file that cannot be read leaves the location empty, as missing lines do.
        DatabaseLocation::applyLines(TextFile::readLines(DatabaseLocation::locationFilePath()), location);
        publish(location);

        const bool netServerMissing = !location.percorsoNetServer.isEmpty()
                                      && !QFileInfo(location.percorsoNetServer).isFile();
        const bool databaseFound = location.percorsoDatabase.isEmpty()
                                   || QFileInfo::exists(location.percorsoDatabase);
        if (!netServerMissing && databaseFound)
            return Esito::Letta;

        richiami.mostraFinestraPercorsi();
        DatabaseLocation::ensureSettingsFolder();
        if (!locationFileExists())
            return endWithoutLocation(richiami);
    }
}

} // namespace RileggiGestioneRete
