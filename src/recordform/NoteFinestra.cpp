#include "NoteFinestra.h"

#include "startup/ErrorLog.h"

#include "platform/desktop/DesktopLauncher.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QFileInfo>

namespace NoteFinestra {

QStringList intestazione(const QString &nomeFinestra)
{
    QStringList righe = ErrorLog::intestazioneBrogliaccio(nomeFinestra);
    righe[6] = QStringLiteral(".................. Il Programmatore apporrè sucessivamente un visto e data sulle ");
    return righe;
}

QString percorso(const QString &nomeFinestra)
{
    return ProgramFolder::resolve(QString::fromLatin1(ProgramFolder::Testi) + QLatin1Char('/')
                                  + ProgramFolder::safeFileName(nomeFinestra) + QStringLiteral(".txt"));
}

bool apri(const QString &nomeFinestra, AppError *errore)
{
    // A folder that cannot be made is passed over: writing the file then fails and says so.
    ProgramFolder::ensureFolder(QString::fromLatin1(ProgramFolder::Testi));
    const QString file = percorso(nomeFinestra);
    AppError ultimo;
    for (int tentativo = 0; tentativo < 2; ++tentativo) {
        ultimo = AppError{};
        if (!QFileInfo::exists(file) && !TextFile::writeLines(file, intestazione(nomeFinestra), &ultimo))
            continue;
        if (DesktopLauncher::instance().openTextFile(file))
            return true;
        ultimo = AppError{ErrorNumber::FileReadFailed,
                          QStringLiteral("Impossibile aprire il file %1 nell'editor di testo.").arg(file)};
    }
    if (errore)
        *errore = ultimo;
    return false;
}

} // namespace NoteFinestra
