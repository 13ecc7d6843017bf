/*
 * Writes a window's menu-item list to INI/<safe window name>.mnu the first time it is needed. The
 * lines come from FileMenu, the same as the record windows' lines; the window name is first made
 * safe for a file name.
 */
#include "FileVociMenu.h"

#include "recordform/FileMenu.h"

#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QFileInfo>

namespace FileVociMenu {

QStringList righe(const QMenuBar *menuBar)
{
    // The same lines as every record window's file.
    return FileMenu::righe(FileMenu::voci(menuBar));
}

QString percorso(const QString &windowName)
{
    return ProgramFolder::resolve(QString::fromLatin1(ProgramFolder::Ini) + QLatin1Char('/')
                                  + ProgramFolder::safeFileName(windowName) + QStringLiteral(".mnu"));
}

bool scriviSeManca(const QString &windowName, const QMenuBar *menuBar, AppError *error)
{
    const QString file = percorso(windowName);
    // An existing file is kept as it is, even if the menus have changed since it was written, and
    // counts as success.
    if (QFileInfo::exists(file))
        return true;
    // Without the INI folder the file cannot be written, so the call fails with a write error.
    if (ProgramFolder::ensureFolder(QString::fromLatin1(ProgramFolder::Ini)).isEmpty()) {
        setError(error, AppError{ErrorNumber::FileWriteFailed, QStringLiteral("Impossibile creare la cartella INI")});
        return false;
    }
    return TextFile::writeLines(file, righe(menuBar), error);
}

} // namespace FileVociMenu
