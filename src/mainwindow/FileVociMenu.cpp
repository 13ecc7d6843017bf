#include "FileVociMenu.h"

#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace FileVociMenu {

namespace {

void raccogli(const QList<QAction *> &actions, QStringList &out)
{
    for (const QAction *action : actions) {
        const QString name = action->objectName();
        if (name.left(3).toUpper() == QLatin1String("MNU"))
            out << name + QLatin1Char('=') + (action->isSeparator() ? QStringLiteral("-") : action->text());
        if (const QMenu *menu = action->menu())
            raccogli(menu->actions(), out);
    }
}

} // namespace

QStringList righe(const QMenuBar *menuBar)
{
    QStringList out;
    if (menuBar)
        raccogli(menuBar->actions(), out);
    return out;
}

QString percorso(const QString &windowName)
{
    return ProgramFolder::resolve(QString::fromLatin1(ProgramFolder::Ini) + QLatin1Char('/')
                                  + ProgramFolder::safeFileName(windowName) + QStringLiteral(".mnu"));
}

bool scriviSeManca(const QString &windowName, const QMenuBar *menuBar, AppError *error)
{
    const QString file = percorso(windowName);
    if (QFileInfo::exists(file))
        return true;
    if (ProgramFolder::ensureFolder(QString::fromLatin1(ProgramFolder::Ini)).isEmpty()) {
        setError(error, AppError{ErrorNumber::FileWriteFailed, QStringLiteral("Impossibile creare la cartella INI")});
        return false;
    }
    return TextFile::writeLines(file, righe(menuBar), error);
}

} // namespace FileVociMenu
