/*
 * Writes, once per window, a text file under the Ini folder that lists the menu bar's actions
 * whose names start with MNU. Each action becomes a name=text line, and a separator's text is
 * written as -. Submenus are walked recursively.
 */
#include "MenuListFile.h"

#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace MenuListFile {

namespace {

void collect(const QList<QAction *> &actions, QStringList &out)
{
    for (const QAction *action : actions) {
        const QString name = action->objectName();
        // The match ignores case, so mnuEsci and MnuAbout both count; an action with any other
        // name is skipped, but its submenu is still walked.
        if (name.left(3).toUpper() == QLatin1String("MNU"))
            out << name + QLatin1Char('=') + (action->isSeparator() ? QStringLiteral("-") : action->text());
        if (const QMenu *menu = action->menu())
            collect(menu->actions(), out);
    }
}

} // namespace

QStringList lines(const QMenuBar *menuBar)
{
    QStringList out;
    if (menuBar)
        collect(menuBar->actions(), out);
    return out;
}

QString path(const QString &windowName)
{
    return ProgramFolder::resolve(QString::fromLatin1(ProgramFolder::Ini) + QLatin1Char('/')
                                  + ProgramFolder::safeFileName(windowName) + QStringLiteral(".mnu"));
}

bool writeIfMissing(const QString &windowName, const QMenuBar *menuBar, AppError *error)
{
    const QString file = path(windowName);
    // An existing file is kept as it is, even if the menus have changed since it was written.
    if (QFileInfo::exists(file))
        return true;
    if (ProgramFolder::ensureFolder(QString::fromLatin1(ProgramFolder::Ini)).isEmpty()) {
        setError(error, AppError{ErrorNumber::FileWriteFailed, QStringLiteral("Impossibile creare la cartella INI")});
        return false;
    }
    // A null menu bar gives no lines to write.
    return TextFile::writeLines(file, lines(menuBar), error);
}

} // namespace MenuListFile
