/*
 * Finds and opens the operating database at start-up. ApriDatabase() loops over the location file,
 * creating a first database and the file when they are missing. It fills blank fields from the
 * default DataBase folder and shows the location window while the named file is missing. It then
 * publishes the location to the shared variables and calls ConnettiDatabase(), which opens through
 * PasswordOpen and installs the result as the shared connection. Messages, prompts and retries all
 * go through the callbacks.
 */
#include "DatabaseOpener.h"

#include "PasswordOpen.h"
#include "SharedVariables.h"
#include "platform/database/Connection.h"
#include "platform/database/SharedConnection.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

DatabaseOpener::DatabaseOpener(Callbacks callbacks)
    : m_callbacks(std::move(callbacks))
{
}

DatabaseOpener::Outcome DatabaseOpener::fail(const AppError &error)
{
    // Every general failure shows its description in an Errore box and ends the program.
    m_callbacks.showMessage(QStringLiteral("Errore"), error.description, true);
    return Outcome::EndProgram;
}

void DatabaseOpener::publishLocation()
{
    // Copied to the shared variables before the location window is shown and before connecting.
    Shared::PercorsoNetServer = m_location.percorsoNetServer;
    Shared::PercorsoDatabase = m_location.percorsoDatabase;
    Shared::NomeDatabase = m_location.nomeDatabase;
    Shared::CartellaDatabase = m_location.cartellaDatabase;
}

namespace {
// A creation cut short leaves its temporary file, never opened under that name: the next
// creation clears those old enough not to be another workstation's creation in progress.
void removeLeftoverCreations(const QString &path)
{
    // Ten minutes back: a temporary file changed more recently may still be another workstation's
    // creation.
    const QDateTime limit = QDateTime::currentDateTime().addSecs(-600);
    for (const QString &leftover : Connection::leftoverCreations(path))
        if (QFileInfo(leftover).lastModified() < limit)
            QFile::remove(leftover);
}
} // namespace

std::optional<QString> DatabaseOpener::createFirstDatabase(AppError *error)
{
    // error must not be null here, because it is written directly.
    const QString folder = ProgramFolder::ensureFolder(QString::fromLatin1(ProgramFolder::DataBase));
    if (folder.isEmpty()) {
        *error = AppError{ErrorNumber::FileWriteFailed,
                          QStringLiteral("Impossibile creare la cartella %1/DataBase").arg(ProgramFolder::root())};
        return std::nullopt;
    }
    const QString path = DatabaseLocation::defaultDatabasePath();
    removeLeftoverCreations(path);
    std::unique_ptr<Connection> created = Connection::create(path, DatabaseLocation::passwordSetting(), error);
    if (!created)
        return std::nullopt;
    // Closed at once: the file is only made here and is opened afterwards through
    // ConnettiDatabase.
    created->close();
    return path;
}

bool DatabaseOpener::writeDefaultLocationFile(AppError *error)
{
    const QString defaultPath = DatabaseLocation::defaultDatabasePath();
    // With the default database present, its path and the default name are written; otherwise the
    // path and name lines stay empty.
    if (QFileInfo(defaultPath).isFile())
        return TextFile::writeLines(DatabaseLocation::locationFilePath(),
                                    DatabaseLocation::locationFileLines(defaultPath, QString::fromLatin1(DatabaseLocation::DefaultDatabaseName)),
                                    error);
    // Without a database the lines stay empty, so that every later line keeps its number.
    return TextFile::writeLines(DatabaseLocation::locationFilePath(),
                                DatabaseLocation::locationFileLines(QString(), QString()), error);
}

DatabaseOpener::Outcome DatabaseOpener::ApriDatabase()
{
    const QString defaultName = QString::fromLatin1(DatabaseLocation::DefaultDatabaseName);
    for (;;) {
        AppError error;
        // Each pass rereads the location file, so a change made by the location window is picked
        // up.
        if (!DatabaseLocation::ensureSettingsFolder(&error))
            return fail(error);

        const QString locationFile = DatabaseLocation::locationFilePath();
        if (QFileInfo::exists(locationFile)) {
            const QStringList lines = TextFile::readLines(locationFile, &error);
            if (error)
                return fail(error);
            DatabaseLocation::applyLines(lines, m_location);
        } else {
            // First start: a new, empty database at the default place.
            if (!QFileInfo::exists(DatabaseLocation::defaultDatabasePath()) && !createFirstDatabase(&error)) {
                // The location file is still written, so the next start finds one; its own failure
                // is ignored and the creation error is shown.
                writeDefaultLocationFile(nullptr);
                return fail(error);
            }
            if (!writeDefaultLocationFile(&error))
                return fail(error);
        }

        const QString defaultPath = DatabaseLocation::defaultDatabasePath();
        const bool defaultExists = QFileInfo(defaultPath).isFile();
        // Blank fields fall back to the default DataBase folder and file, only where those exist.
        if (m_location.cartellaDatabase.isEmpty() && ProgramFolder::folderExists(QString::fromLatin1(ProgramFolder::DataBase)))
            m_location.cartellaDatabase = ProgramFolder::resolve(QString::fromLatin1(ProgramFolder::DataBase));
        if (m_location.percorsoDatabase.isEmpty() && defaultExists)
            m_location.percorsoDatabase = defaultPath;
        if (m_location.nomeDatabase.isEmpty() && defaultExists)
            m_location.nomeDatabase = defaultName;

        // Leaves the loop on an empty path, which is handled below, or on an existing file; a path
        // to a missing file shows the location window and tries again.
        if (m_location.percorsoDatabase.isEmpty() || QFileInfo::exists(m_location.percorsoDatabase))
            break;
        publishLocation();
        if (!m_callbacks.showLocationWindow())
            return Outcome::EndProgram;
    }

    QString percorso = m_location.percorsoDatabase;
    if (percorso.isEmpty()) {
        // An empty path with a name is looked for in the program folder itself.
        const QString inProgramFolder = ProgramFolder::root() + QLatin1Char('/') + m_location.nomeDatabase;
        if (!m_location.nomeDatabase.isEmpty() && QFileInfo(inProgramFolder).isFile()) {
            percorso = inProgramFolder;
        } else {
            // An empty location and no database anywhere: start on a new one.
            AppError error;
            const std::optional<QString> created = createFirstDatabase(&error);
            if (!created)
                return fail(error);
            // The new database is written into the location file with the default name, and the
            // location fields are set to match.
            if (!TextFile::writeLines(DatabaseLocation::locationFilePath(),
                                      DatabaseLocation::locationFileLines(*created, defaultName), &error))
                return fail(error);
            m_location.percorsoDatabase = *created;
            m_location.nomeDatabase = defaultName;
            m_location.cartellaDatabase = DatabaseLocation::deriveFolder(*created, defaultName);
            percorso = *created;
        }
    }
    publishLocation();
    return ConnettiDatabase(percorso);
}

DatabaseOpener::Outcome DatabaseOpener::ConnettiDatabase(const QString &percorso)
{
    // An existing shared connection is kept, and the file is neither opened again nor checked.
    if (Database::shared())
        return Outcome::Opened;

    for (;;) {
        PasswordOpen opened = PasswordOpen::open(percorso, m_callbacks.askPassword);
        if (opened.connection) {
            Database::setShared(std::move(opened.connection));
            return Outcome::Opened;
        }
        // A lock held elsewhere loops back only when askRetryBusy is set and returns true.
        if (Connection::isBusy(opened.error)) {
            if (m_callbacks.askRetryBusy && m_callbacks.askRetryBusy(opened.error))
                continue;
            return Outcome::EndProgram;
        }
        if (opened.error.number == ErrorNumber::DatabaseInvalid) {
            m_callbacks.showMessage(QStringLiteral("Database non valido"), opened.error.description, true);
            return Outcome::EndProgram;
        }
        // Failures where no password was asked go to the general Errore box.
        if (!opened.asked)
            return fail(opened.error);
        // After an empty answer there is no error of its own to show.
        m_callbacks.showMessage(QStringLiteral("Password errata"),
                                QStringLiteral("Database protetto con password\r\n")
                                    + (opened.retried ? opened.error.description : QString()),
                                true);
        return Outcome::EndProgram;
    }
}
