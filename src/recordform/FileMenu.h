#pragma once

#include "platform/AppError.h"

#include <QPair>
#include <QString>
#include <QVector>

class QMenuBar;

// The menu list file INI/<window>.mnu: one line per menu item whose name begins with
// "MNU" in any case, "name=caption" with the caption as designed (separators "-"),
// in the order the window declares its menus (a menu, then its items, depth first).
// Written when missing, never read.
namespace FileMenu {

using Voce = QPair<QString, QString>; // name, caption

QVector<Voce> voci(const QMenuBar *barra);
QStringList righe(const QVector<Voce> &voci);

// The file's path for a window.
QString percorso(const QString &nomeFinestra);

// Writes the file when it does not exist; an existing file, even empty, is left alone.
bool scriviSeManca(const QString &nomeFinestra, const QMenuBar *barra, AppError *error = nullptr);

} // namespace FileMenu
