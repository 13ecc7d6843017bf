#pragma once

#include "platform/AppError.h"

#include <QString>
#include <QStringList>

class QMenuBar;

// INI/<window>.mnu: one line "name=caption" for every menu item of a window whose name
// begins with "MNU" in any case, menus and their items depth first; separators have the
// caption "-". Written once, when missing, and never read.
namespace FileVociMenu {

QStringList righe(const QMenuBar *menuBar);
QString percorso(const QString &windowName);
// Writes the file when it does not exist; an existing file is left untouched.
bool scriviSeManca(const QString &windowName, const QMenuBar *menuBar, AppError *error = nullptr);

} // namespace FileVociMenu
