/*
 * Reads the location file until it exists and names paths that are present, publishing each
 * reading into the VariabiliComuni globals. Each pass publishes an empty location first, then
 * either reads the file or, when the file is missing, shows the location window and tries again.
 * Whenever the window is left without a location file, the program ends after its notice.
 */
#include "RileggiGestioneRete.h"

#include "PosizioneArchivio.h"
#include "VariabiliComuni.h"
#include "platform/files/TextFile.h"

#include <QFileInfo>

namespace RileggiGestioneRete {

namespace {

bool esisteFilePosizione()
{
    return QFileInfo::exists(PosizioneArchivio::percorsoFilePosizione());
}

Esito fineSenzaPosizione(const Richiami &richiami)
{
    richiami.mostraMessaggio(QStringLiteral("By by!!"),
                          QStringLiteral("Su conferma dell'utente la procedura non ha creato il files di sistema per la "
                                         "gestione rete e non può andare avanti"));
    return Esito::FineProgramma;
}

void pubblica(const PosizioneArchivio::Posizione &location)
{
    VariabiliComuni::PercorsoNetServer = location.percorsoNetServer;
    VariabiliComuni::PercorsoDatabase = location.percorsoDatabase;
    VariabiliComuni::NomeDatabase = location.nomeDatabase;
    VariabiliComuni::CartellaDatabase = location.cartellaDatabase;
}

} // namespace

Esito esegui(const Richiami &richiami)
{
    for (;;) {
        PosizioneArchivio::Posizione location;
        // Publishing the empty location first clears the globals, so a pass that finds no file
        // carries nothing over from an earlier reading.
        pubblica(location);

        if (!esisteFilePosizione()) {
            richiami.mostraFinestraPercorsi();
            PosizioneArchivio::assicuraCartellaImpostazioni();
            if (!esisteFilePosizione())
                return fineSenzaPosizione(richiami);
            // The loop starts over so that the file the window wrote is read from the top.
            continue;
        }

        // A file that cannot be read leaves the location empty, as missing lines do.
        PosizioneArchivio::applicaRighe(TextFile::readLines(PosizioneArchivio::percorsoFilePosizione()), location);
        pubblica(location);

        // An empty net-server path counts as present. A non-empty one must be a regular file: a
        // folder of that name counts as missing.
        const bool netServerMissing = !location.percorsoNetServer.isEmpty()
                                      && !QFileInfo(location.percorsoNetServer).isFile();
        // Unlike the net-server path, the database path only has to exist, so a folder passes too.
        // An empty path also counts as found.
        const bool databaseFound = location.percorsoDatabase.isEmpty()
                                   || QFileInfo::exists(location.percorsoDatabase);
        if (!netServerMissing && databaseFound)
            return Esito::Letta;

        // A missing path shows the window again. If it leaves a location file, the next pass reads
        // it anew.
        richiami.mostraFinestraPercorsi();
        PosizioneArchivio::assicuraCartellaImpostazioni();
        if (!esisteFilePosizione())
            return fineSenzaPosizione(richiami);
    }
}

} // namespace RileggiGestioneRete
