/*
 * Appends trapped errors to per-window files in the Errori folder and, when a background surface
 * is in use, shows the error there too. It opens operators' notes files in TESTI through the
 * desktop launcher, writing a header first for a new file. It also records today's changed source
 * files in FileModificati.log, under a section named by today's date. The window variant writes
 * the LogErr.Log marker whenever the marker is missing; the module variant writes it only when the
 * Errori folder is missing.
 */
#include "RegistroErrori.h"

#include "SuperficieSfondo.h"
#include "platform/desktop/DesktopLauncher.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "platform/app/ItalianLocale.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace RegistroErrori {

namespace {

// The rule of 98 dashes that frames the heading line of each logged error.
const QString kRiga = QString(98, QLatin1Char('-'));

QString oggi()
{
    // Today's date in the Italian short form: it goes in a notes file's title and names the day's
    // section in the changes log, so that section is only found again on the same day.
    return ItalianLocale::shortDate(QDate::currentDate());
}

QString percorsoCartellaErrori()
{
    return ProgramFolder::resolve(QString::fromLatin1(ProgramFolder::Errori));
}

QString percorsoMarcatore()
{
    return ProgramFolder::resolve(QString::fromLatin1(ProgramFolder::Errori) + QStringLiteral("/LogErr.Log"));
}

// Writes the single line "Log" to LogErr.Log after making the Errori folder when needed; when the
// folder cannot be made, the marker is skipped and logging goes on without it.
void scriviMarcatore()
{
    const QString folder = ProgramFolder::ensureFolder(QString::fromLatin1(ProgramFolder::Errori));
    if (!folder.isEmpty())
        TextFile::writeLines(percorsoMarcatore(), {QStringLiteral("Log")});
}

// The file name is joined under Errori and resolved there. The status panel gets two lines at
// position 4: first the procedure with the error number, then the error's description.
void accodaEMostra(const QString &logName, const QString &procedura, const QString &testo,
                   const AppError &errore)
{
    const QString logPath = ProgramFolder::resolve(QString::fromLatin1(ProgramFolder::Errori) + QLatin1Char('/') + logName);
    TextFile::appendLines(logPath, righeErrore(procedura, testo));

    if (SuperficieSfondo *surface = SuperficieSfondo::inUso()) {
        surface->mostraImmagineErrore();
        surface->scriviPannelloStato(4, QStringLiteral("Procedura ") + procedura + QStringLiteral(" - Errore:")
                                           + QString::number(errore.number));
        surface->scriviPannelloStato(4, errore.description);
    }
}

} // namespace

QStringList righeErrore(const QString &procedura, const QString &testo)
{
    // Date and time are read once, so the heading's two parts belong to the same moment; the final
    // empty line keeps one error apart from the next.
    const QDateTime now = QDateTime::currentDateTime();
    return {kRiga,
            QStringLiteral("Log errore  ") + ItalianLocale::shortDate(now.date()) + QLatin1Char(' ')
                + ItalianLocale::shortTime(now.time()),
            kRiga,
            QStringLiteral("Procedura : ") + procedura,
            testo,
            QString()};
}

void ScriviLogErrore(const QString &finestra, const QString &procedura, const QString &testo,
                     const AppError &errore)
{
    // The check runs on every call, so a deleted marker is written again on the next logged error.
    if (!QFileInfo::exists(percorsoMarcatore()))
        scriviMarcatore();
    // finestra goes through ProgramFolder::safeFileName before it is placed between "Err" and
    // ".txt".
    accodaEMostra(QStringLiteral("Err") + ProgramFolder::safeFileName(finestra) + QStringLiteral(".txt"),
                  procedura, testo, errore);
}

void ScriviLogErrore(const QString &finestra, const QString &procedura, const AppError &errore)
{
    ScriviLogErrore(finestra, procedura, errore.logText(), errore);
}

void ScriviLogErroreModulo(const QString &procedura, const QString &testo, const AppError &errore)
{
    // The module variant writes the marker only together with a new folder.
    if (!QFileInfo(percorsoCartellaErrori()).isDir())
        scriviMarcatore();
    accodaEMostra(QStringLiteral("ErrModNetServer.txt"), procedura, testo, errore);
}

QStringList intestazioneBrogliaccio(const QString &nome)
{
    // 17 blanks, 34 dashes and a blank: 52 characters, placed above and below the title line.
    const QString rule = QString(17, QLatin1Char(' ')) + QString(34, QLatin1Char('-')) + QLatin1Char(' ');
    return {rule,
            QStringLiteral("..................* Procedura ") + nome + QStringLiteral(".txt *   - ") + oggi(),
            rule,
            QString(),
            QStringLiteral(".................. devi scrivere i problemi che riscontri nella procedura, senza"),
            QStringLiteral(".................. cancellare il contenuto dei problemi precedenti alla procedura."),
            QStringLiteral(".................. Il Programmatore apporrà sucessivamente un visto e data sulle "),
            QStringLiteral(".................. modifiche apportartate sulla procedura e su questo modulo")};
}

bool apriFileNote(const QString &nome, const QStringList &intestazione, AppError *error)
{
    // A folder that cannot be made is passed over: writing the file then fails and says so.
    ProgramFolder::ensureFolder(QString::fromLatin1(ProgramFolder::Testi));
    const QString path = percorsoNote(nome);
    AppError lastError;
    // One retry from the existence test, then the error goes to the caller.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Reset on each pass, so the error handed back is the second attempt's and not a leftover
        // from the first.
        lastError = AppError{};
        // An existing file is never rewritten; when the header cannot be written, the opening is
        // skipped and the next attempt starts from the existence test again.
        if (!QFileInfo::exists(path) && !TextFile::writeLines(path, intestazione, &lastError))
            continue;
        // A launcher that fails to open the file becomes a FileReadFailed error naming the path.
        if (DesktopLauncher::instance().openTextFile(path))
            return true;
        lastError = AppError{ErrorNumber::FileReadFailed,
                             QStringLiteral("Impossibile aprire il file %1 nell'editor di testo").arg(path)};
    }
    // Reached only after both attempts fail.
    setError(error, lastError);
    return false;
}

QString percorsoNote(const QString &nome)
{
    return ProgramFolder::resolve(QString::fromLatin1(ProgramFolder::Testi) + QLatin1Char('/')
                                  + ProgramFolder::safeFileName(nome) + QStringLiteral(".txt"));
}

bool Brogliaccio(const QString &nome, AppError *error)
{
    return apriFileNote(nome, intestazioneBrogliaccio(nome), error);
}

QString percorsoSorgente(const QString &finestra)
{
    // Joined to the program root as given, without ProgramFolder::resolve, unlike the notes and
    // error paths.
    return ProgramFolder::root() + QLatin1Char('/') + finestra + QStringLiteral(".cpp");
}

QString percorsoLogModificati()
{
    return ProgramFolder::root() + QStringLiteral("/FileModificati.log");
}

bool RegistraFileModificato(const QString &percorso, AppError *error)
{
    const QFileInfo source(percorso);
    // A missing source file counts as success and writes nothing.
    if (!source.exists())
        return true;
    // A file last changed before today's midnight is skipped, for example one changed late
    // yesterday.
    if (source.lastModified() < QDate::currentDate().startOfDay())
        return true;

    const QString logPath = percorsoLogModificati();
    const QString section = QLatin1Char('[') + oggi() + QLatin1Char(']');
    // First use: the log is created with today's section and the path under it.
    if (!QFileInfo::exists(logPath))
        return TextFile::writeLines(logPath, {section, percorso}, error);

    AppError readError;
    const QStringList lines = TextFile::readLines(logPath, &readError);
    // A log that cannot be read stops the call before anything is appended.
    if (readError) {
        setError(error, readError);
        return false;
    }
    // The path counts as listed only when it appears after today's section. Example: the log holds
    // yesterday's section and "a.cpp"; today's change to a.cpp appends today's section, then
    // "a.cpp".
    const int sectionAt = lines.indexOf(section);
    if (sectionAt >= 0 && lines.indexOf(percorso, sectionAt + 1) > sectionAt)
        return true;

    QStringList added;
    if (sectionAt < 0)
        added << section;
    added << percorso;
    return TextFile::appendLines(logPath, added, error);
}

} // namespace RegistroErrori
