/*
 * Backs the database-location window: it splits the location file's lines into folder and name,
 * removes or writes files in the INI folder beside the program, and opens a chosen file through
 * AperturaConPassword. Each operation that can fail reports through an optional AppError.
 */
#include "SceltaArchivio.h"

#include "PosizioneArchivio.h"
#include "AperturaConPassword.h"
#include "platform/database/Connection.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace SceltaArchivio {

namespace {

QString fileIni(const QString &name)
{
    return ProgramFolder::resolve(QString::fromLatin1(ProgramFolder::Ini) + QLatin1Char('/') + name);
}

// An absent file counts as success. Only a removal that fails sets the error, as FileWriteFailed.
bool rimuoviSeEsiste(const QString &path, AppError *error)
{
    if (!QFileInfo::exists(path) || QFile::remove(path))
        return true;
    setError(error, AppError{ErrorNumber::FileWriteFailed, QStringLiteral("Impossibile cancellare il file %1").arg(path)});
    return false;
}

} // namespace

std::pair<QString, QString> dividiPercorso(const QString &path)
{
    // Whichever separator comes last wins, so mixed paths split right: "C:\Dati/Arch.mdb" gives
    // ("C:\Dati", "Arch.mdb"). A path ending in a separator gives an empty name.
    const int last = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    if (last < 0)
        return {path, QString()};
    return {path.left(last), path.mid(last + 1)};
}

Percorsi leggiPercorsi()
{
    Percorsi percorsi;
    const QString file = PosizioneArchivio::percorsoFilePosizione();
    // A missing file, or a folder by that name, leaves all four rows empty.
    if (!QFileInfo(file).isFile())
        return percorsi;
    const QStringList lines = TextFile::readLines(file);
    // Indexes 1 and 3 are the second and fourth lines; the first and third are not read here.
    if (lines.size() >= 2)
        std::tie(percorsi.cartellaRete, percorsi.fileRete) = dividiPercorso(lines.at(1));
    if (lines.size() >= 4)
        std::tie(percorsi.cartellaDatabase, percorsi.fileDatabase) = dividiPercorso(lines.at(3));
    return percorsi;
}

QString percorsoMarcatore(const QString &name)
{
    return fileIni(name);
}

bool esistonoMarcatori()
{
    return QFileInfo::exists(percorsoMarcatore(QStringLiteral("GestOdbc.ini")))
        || QFileInfo::exists(percorsoMarcatore(QStringLiteral("GestNetOdbc.ini")));
}

bool cancellaMarcatori(AppError *error)
{
    // Both removals run before their results are combined, so a failure on the first file still
    // lets the second be deleted.
    const bool first = rimuoviSeEsiste(percorsoMarcatore(QStringLiteral("GestOdbc.ini")), error);
    const bool second = rimuoviSeEsiste(percorsoMarcatore(QStringLiteral("GestNetOdbc.ini")), error);
    return first && second;
}

QString percorsoFileNetServer()
{
    return fileIni(QStringLiteral("NetServer.ini"));
}

bool scriviNetServer(AppError *error)
{
    if (!PosizioneArchivio::assicuraCartellaImpostazioni(error))
        return false;
    // The file is replaced by this single line, whatever it held before.
    return TextFile::writeLines(percorsoFileNetServer(), {QStringLiteral("NetProc = false")}, error);
}

QString percorsoScelto(const QString &folder, const QString &fileName)
{
    return QDir(folder).filePath(fileName);
}

bool scriviPosizione(const QString &percorso, const QString &nome, AppError *error)
{
    if (!PosizioneArchivio::assicuraCartellaImpostazioni(error))
        return false;
    return TextFile::writeLines(PosizioneArchivio::percorsoFilePosizione(), PosizioneArchivio::righeFilePosizione(percorso, nome),
                                error);
}

bool cancellaFilePosizione(AppError *error)
{
    return rimuoviSeEsiste(PosizioneArchivio::percorsoFilePosizione(), error);
}

std::unique_ptr<Connection> apriCandidato(const QString &percorso, const RichiestaPassword &chiediPassword, AppError *error)
{
    AperturaConPassword opened = AperturaConPassword::apri(percorso, chiediPassword);
    // Only the error is copied out when opening fails; the caller then gets the null connection
    // moved out of the result.
    if (!opened.connessione && error)
        *error = opened.errore;
    return std::move(opened.connessione);
}

} // namespace SceltaArchivio
