#pragma once

#include <QString>

// The program folder (the executable's folder) and the folders kept beside it.
// Names are found without regard to case; missing folders are created with one
// canonical spelling.
namespace ProgramFolder {

// The canonical folder names.
inline constexpr const char *Ini = "INI";
inline constexpr const char *Documenti = "Documenti";
inline constexpr const char *Errori = "Errori";
inline constexpr const char *Testi = "TESTI";
inline constexpr const char *DataBase = "DataBase";
inline constexpr const char *Versioni = "Versioni";
inline constexpr const char *Picture = "Picture";
inline constexpr const char *Convocazioni = "Convocazioni";

// The program folder, absolute, without a trailing separator.
// Defaults to QCoreApplication::applicationDirPath(); tests point it elsewhere.
QString root();
void setRoot(const QString &folder);

// A relative path under the program folder ("INI/Conta.txt", "ini\\conta.txt",
// "\\Documenti\\Log.ini"), each part matched without regard to case against what exists.
// Parts that do not exist keep the spelling given. Never leaves the program folder:
// ".." parts and absolute paths are refused with an empty result.
QString resolve(const QString &relativePath);

// True when the folder (matched without regard to case) exists under the program folder.
bool folderExists(const QString &name);

// Finds the folder without regard to case, or creates it with the spelling given.
// Returns its absolute path, or an empty text when it cannot be created.
QString ensureFolder(const QString &name);

// A name built from data (an owner's name, a typed date) reduced to characters safe in a
// file name: no separators, no "..", no control characters. Never empty.
QString safeFileName(const QString &name);

} // namespace ProgramFolder
