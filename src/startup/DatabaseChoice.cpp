/*
 * Helpers for choosing the database. They read the network and database paths from the location
 * file and manage the marker and NetServer files in the settings folder. They also write or delete
 * the location file and open a candidate file through PasswordOpen. Each writer that needs the
 * settings folder makes sure it exists first, and failures are reported through AppError.
 */
#include "DatabaseChoice.h"

#include "DatabaseLocation.h"
#include "PasswordOpen.h"
#include "platform/database/Connection.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace DatabaseChoice {

namespace {

QString iniFile(const QString &name)
{
    return ProgramFolder::resolve(QString::fromLatin1(ProgramFolder::Ini) + QLatin1Char('/') + name);
}

bool removeIfPresent(const QString &path, AppError *error)
{
    // A file that is absent counts as removed, so deleting twice succeeds.
    if (!QFileInfo::exists(path) || QFile::remove(path))
        return true;
    setError(error, AppError{ErrorNumber::FileWriteFailed, QStringLiteral("Impossibile cancellare il file %1").arg(path)});
    return false;
}

} // namespace

std::pair<QString, QString> splitPath(const QString &path)
{
    // Splits at the last separator of either kind: C:\Dati\x.db gives C:\Dati and x.db. Without a
    // separator, the whole text is returned as the folder and the name is empty.
    const int last = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    if (last < 0)
        return {path, QString()};
    return {path.left(last), path.mid(last + 1)};
}

Percorsi readPercorsi()
{
    Percorsi percorsi;
    const QString file = DatabaseLocation::locationFilePath();
    if (!QFileInfo(file).isFile())
        return percorsi;
    // The second line holds the network path and the fourth the database path; a shorter file
    // leaves the missing parts empty.
    const QStringList lines = TextFile::readLines(file);
    if (lines.size() >= 2)
        std::tie(percorsi.cartellaRete, percorsi.fileRete) = splitPath(lines.at(1));
    if (lines.size() >= 4)
        std::tie(percorsi.cartellaDatabase, percorsi.fileDatabase) = splitPath(lines.at(3));
    return percorsi;
}

QString markerPath(const QString &name)
{
    return iniFile(name);
}

bool hasMarkerFiles()
{
    return QFileInfo::exists(markerPath(QStringLiteral("GestOdbc.ini")))
        || QFileInfo::exists(markerPath(QStringLiteral("GestNetOdbc.ini")));
}

bool deleteMarkerFiles(AppError *error)
{
    // Both removals run even when the first fails; error then keeps the first failure, since a
    // successful removal leaves it untouched.
    const bool first = removeIfPresent(markerPath(QStringLiteral("GestOdbc.ini")), error);
    const bool second = removeIfPresent(markerPath(QStringLiteral("GestNetOdbc.ini")), error);
    return first && second;
}

QString netServerPath()
{
    return iniFile(QStringLiteral("NetServer.ini"));
}

bool writeNetServer(AppError *error)
{
    if (!DatabaseLocation::ensureSettingsFolder(error))
        return false;
    return TextFile::writeLines(netServerPath(), {QStringLiteral("NetProc = false")}, error);
}

QString chosenPath(const QString &folder, const QString &fileName)
{
    return QDir(folder).filePath(fileName);
}

bool writeLocation(const QString &percorso, const QString &nome, AppError *error)
{
    if (!DatabaseLocation::ensureSettingsFolder(error))
        return false;
    return TextFile::writeLines(DatabaseLocation::locationFilePath(), DatabaseLocation::locationFileLines(percorso, nome),
                                error);
}

bool deleteLocationFile(AppError *error)
{
    return removeIfPresent(DatabaseLocation::locationFilePath(), error);
}

std::unique_ptr<Connection> openCandidate(const QString &percorso, const PasswordAsker &askPassword, AppError *error)
{
    PasswordOpen opened = PasswordOpen::open(percorso, askPassword);
    // error is written only when no connection came back and a pointer was given.
    if (!opened.connection && error)
        *error = opened.error;
    return std::move(opened.connection);
}

} // namespace DatabaseChoice
