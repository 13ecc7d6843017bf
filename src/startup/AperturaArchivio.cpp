/*
 * Finds and opens the database at startup. ApriDatabase ensures the settings folder, reads the
 * location file or, on a first start, creates the default database and writes that file, then
 * fills blank location fields from the default folder, path and name where those exist. While the
 * configured path names no file it publishes the location and shows the location window through
 * the callbacks, starting over when that returns true. It then settles on a path (configured, the
 * name in the program folder, or a newly created database), publishes it to VariabiliComuni, and
 * ConnettiDatabase opens it with the password and busy callbacks.
 */
#include "AperturaArchivio.h"

#include "AperturaConPassword.h"
#include "VariabiliComuni.h"
#include "platform/database/Connection.h"
#include "platform/database/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

AperturaArchivio::AperturaArchivio(Richiami callbacks)
    : m_richiami(std::move(callbacks))
{
}

AperturaArchivio::Esito AperturaArchivio::fallisci(const AppError &error)
{
    // Shows the description titled "Errore" and returns FineProgramma, so a caller can end with
    // return fallisci(...).
    m_richiami.mostraMessaggio(QStringLiteral("Errore"), error.description, true);
    return Esito::FineProgramma;
}

void AperturaArchivio::pubblicaPosizione()
{
    // Copies the location to the shared globals; done before the location window and before
    // connecting so both see it.
    VariabiliComuni::PercorsoNetServer = m_posizione.percorsoNetServer;
    VariabiliComuni::PercorsoDatabase = m_posizione.percorsoDatabase;
    VariabiliComuni::NomeDatabase = m_posizione.nomeDatabase;
    VariabiliComuni::CartellaDatabase = m_posizione.cartellaDatabase;
}

namespace {
// A creation cut short leaves its temporary file, never opened under that name: the next
// creation clears those old enough not to be another workstation's creation in progress.
void rimuoviCreazioniRimaste(const QString &path)
{
    // Ten minutes (600 s) before now: younger leftovers are kept.
    const QDateTime limit = QDateTime::currentDateTime().addSecs(-600);
    for (const QString &leftover : Connection::leftoverCreations(path))
        if (QFileInfo(leftover).lastModified() < limit)
            QFile::remove(leftover);
}
} // namespace

std::optional<QString> AperturaArchivio::creaPrimoDatabase(AppError *error)
{
    const QString folder = ProgramFolder::ensureFolder(QString::fromLatin1(ProgramFolder::DataBase));
    if (folder.isEmpty()) {
        *error = AppError{ErrorNumber::FileWriteFailed,
                          QStringLiteral("Impossibile creare la cartella %1/DataBase").arg(ProgramFolder::root())};
        return std::nullopt;
    }
    const QString path = PosizioneArchivio::percorsoDatabasePredefinito();
    rimuoviCreazioniRimaste(path);
    // The connection is closed at once; only the path is returned, and the database is opened
    // later by ConnettiDatabase.
    std::unique_ptr<Connection> created = Connection::create(path, PosizioneArchivio::passwordImpostata(), error);
    if (!created)
        return std::nullopt;
    created->close();
    return path;
}

bool AperturaArchivio::scriviFilePosizionePredefinito(AppError *error)
{
    const QString defaultPath = PosizioneArchivio::percorsoDatabasePredefinito();
    if (QFileInfo(defaultPath).isFile())
        return TextFile::writeLines(PosizioneArchivio::percorsoFilePosizione(),
                                    PosizioneArchivio::righeFilePosizione(defaultPath, QString::fromLatin1(PosizioneArchivio::NomeDatabasePredefinito)),
                                    error);
    // Without a database the lines stay empty, so that every later line keeps its number.
    return TextFile::writeLines(PosizioneArchivio::percorsoFilePosizione(),
                                PosizioneArchivio::righeFilePosizione(QString(), QString()), error);
}

AperturaArchivio::Esito AperturaArchivio::ApriDatabase()
{
    const QString defaultName = QString::fromLatin1(PosizioneArchivio::NomeDatabasePredefinito);
    for (;;) {
        AppError error;
        if (!PosizioneArchivio::assicuraCartellaImpostazioni(&error))
            return fallisci(error);

        const QString locationFile = PosizioneArchivio::percorsoFilePosizione();
        if (QFileInfo::exists(locationFile)) {
            const QStringList lines = TextFile::readLines(locationFile, &error);
            if (error)
                return fallisci(error);
            PosizioneArchivio::applicaRighe(lines, m_posizione);
        } else {
            // First start: a new, empty database at the default place.
            if (!QFileInfo::exists(PosizioneArchivio::percorsoDatabasePredefinito()) && !creaPrimoDatabase(&error)) {
                // The location file is still written, with empty lines, and its own error is
                // ignored so the creation error is the one shown.
                scriviFilePosizionePredefinito(nullptr);
                return fallisci(error);
            }
            if (!scriviFilePosizionePredefinito(&error))
                return fallisci(error);
        }

        const QString defaultPath = PosizioneArchivio::percorsoDatabasePredefinito();
        const bool defaultExists = QFileInfo(defaultPath).isFile();
        // Blank fields take the defaults only where the default folder or file exists.
        if (m_posizione.cartellaDatabase.isEmpty() && ProgramFolder::folderExists(QString::fromLatin1(ProgramFolder::DataBase)))
            m_posizione.cartellaDatabase = ProgramFolder::resolve(QString::fromLatin1(ProgramFolder::DataBase));
        if (m_posizione.percorsoDatabase.isEmpty() && defaultExists)
            m_posizione.percorsoDatabase = defaultPath;
        if (m_posizione.nomeDatabase.isEmpty() && defaultExists)
            m_posizione.nomeDatabase = defaultName;

        // Leaves the loop when no path is set or the path exists; a path naming a missing file
        // shows the location window.
        if (m_posizione.percorsoDatabase.isEmpty() || QFileInfo::exists(m_posizione.percorsoDatabase))
            break;
        pubblicaPosizione();
        // A false answer ends the program without a message from here.
        if (!m_richiami.mostraFinestraPosizione())
            return Esito::FineProgramma;
    }

    QString percorso = m_posizione.percorsoDatabase;
    if (percorso.isEmpty()) {
        const QString inProgramFolder = ProgramFolder::root() + QLatin1Char('/') + m_posizione.nomeDatabase;
        // An empty path with a name falls back to that name in the program folder.
        if (!m_posizione.nomeDatabase.isEmpty() && QFileInfo(inProgramFolder).isFile()) {
            percorso = inProgramFolder;
        } else {
            // An empty location and no database anywhere: start on a new one.
            AppError error;
            const std::optional<QString> created = creaPrimoDatabase(&error);
            if (!created)
                return fallisci(error);
            if (!TextFile::writeLines(PosizioneArchivio::percorsoFilePosizione(),
                                      PosizioneArchivio::righeFilePosizione(*created, defaultName), &error))
                return fallisci(error);
            m_posizione.percorsoDatabase = *created;
            m_posizione.nomeDatabase = defaultName;
            // The in-memory location matches the lines just written.
            m_posizione.cartellaDatabase = PosizioneArchivio::ricavaCartella(*created, defaultName);
            percorso = *created;
        }
    }
    pubblicaPosizione();
    return ConnettiDatabase(percorso);
}

AperturaArchivio::Esito AperturaArchivio::ConnettiDatabase(const QString &percorso)
{
    // A shared connection already open counts as opened and is not replaced.
    if (Database::shared())
        return Esito::Aperto;

    for (;;) {
        AperturaConPassword opened = AperturaConPassword::apri(percorso, m_richiami.chiediPassword);
        if (opened.connessione) {
            Database::setShared(std::move(opened.connessione));
            return Esito::Aperto;
        }
        // Busy: tried again only while the callback exists and answers true.
        if (Connection::isBusy(opened.errore)) {
            if (m_richiami.chiediRiprovaOccupato && m_richiami.chiediRiprovaOccupato(opened.errore))
                continue;
            return Esito::FineProgramma;
        }
        if (opened.errore.number == ErrorNumber::DatabaseInvalid) {
            m_richiami.mostraMessaggio(QStringLiteral("Database non valido"), opened.errore.description, true);
            return Esito::FineProgramma;
        }
        // When no password was asked, the error has nothing to do with one and is shown as it is.
        if (!opened.chiesta)
            return fallisci(opened.errore);
        // After an empty answer there is no error of its own to show.
        m_richiami.mostraMessaggio(QStringLiteral("Password errata"),
                                QStringLiteral("Database protetto con password\r\n")
                                    + (opened.ritentata ? opened.errore.description : QString()),
                                true);
        return Esito::FineProgramma;
    }
}
