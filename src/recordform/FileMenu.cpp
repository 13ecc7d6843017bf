/*
 * Walks the menu bar's actions recursively, keeps those with a matching name as name and caption,
 * turns them into name=caption lines, and writes them to a file per window in the settings folder
 * only when that file is absent.
 */
#include "FileMenu.h"

#include "startup/PosizioneArchivio.h"

#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace FileMenu {

namespace {

void raccogli(const QList<QAction *> &azioni, QVector<Voce> *elenco)
{
    for (QAction *a : azioni) {
        const QString nome = a->objectName();
        // Only the first three letters decide, in any case: "mnuFile" and "MNUFILE" both count. A
        // menu's own action is listed before its items, and a submenu is walked whether or not its
        // action matched.
        if (nome.left(3).toUpper() == QLatin1String("MNU"))
            elenco->append({nome, a->isSeparator() ? QStringLiteral("-") : a->text()});
        if (QMenu *sotto = a->menu())
            raccogli(sotto->actions(), elenco);
    }
}

} // namespace

QVector<Voce> voci(const QMenuBar *barra)
{
    QVector<Voce> elenco;
    if (barra)
        raccogli(barra->actions(), &elenco);
    return elenco;
}

QStringList righe(const QVector<Voce> &elenco)
{
    QStringList r;
    for (const Voce &v : elenco)
        r << v.first + QLatin1Char('=') + v.second;
    return r;
}

QString percorso(const QString &nomeFinestra)
{
    // A missing settings folder is made together with its SDIForm.ini.
    if (!ProgramFolder::folderExists(QString::fromLatin1(ProgramFolder::Ini)))
        PosizioneArchivio::assicuraCartellaImpostazioni();
    const QString cartella = ProgramFolder::ensureFolder(QString::fromLatin1(ProgramFolder::Ini));
    if (cartella.isEmpty())
        return {};
    // The window name goes through safeFileName, so a window "Clienti" gives Clienti.mnu inside
    // the settings folder.
    return cartella + QLatin1Char('/') + ProgramFolder::safeFileName(nomeFinestra) + QStringLiteral(".mnu");
}

bool scriviSeManca(const QString &nomeFinestra, const QMenuBar *barra, AppError *error)
{
    const QString file = percorso(nomeFinestra);
    // An empty path means the settings folder could not be made.
    if (file.isEmpty()) {
        setError(error, {ErrorNumber::FileWriteFailed, QStringLiteral("Impossibile creare la cartella INI.")});
        return false;
    }
    // Existence alone decides: the file's content is never compared with the current menus.
    if (QFileInfo::exists(file))
        return true;
    return TextFile::writeLines(file, righe(voci(barra)), error);
}

} // namespace FileMenu
