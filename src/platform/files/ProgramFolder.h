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
// "\\Documenti\\Log.ini"), each part matched without regard to case against what exists;
// a leading separator means the program folder itself. Parts that do not exist keep the
// spelling given, except a missing first folder that is one of the canonical names above,
// which takes its canonical spelling. Never leaves the program folder: ".." parts, drive
// letters ("C:\\...") and network paths ("\\\\server\\...") are refused with an empty result.
QString resolve(const QString &relativePath);

// True when the folder (matched without regard to case) exists under the program folder.
bool folderExists(const QString &name);

// Finds the folder (or nested folders, "Documenti/Sub") without regard to case, or creates
// what is missing, spelt as resolve() spells it. Returns its absolute path, or an empty
// text when it cannot be created (or the name is refused by resolve()).
QString ensureFolder(const QString &name);

// A name built from data (an owner's name, a typed date) reduced to characters safe in a
// file name on Linux and Windows: separators, ':', '*', '?', '"', '<', '>', '|' and
// control or invisible format characters become '_'; letters (accented too), digits,
// blanks and other punctuation stay. Never empty, never "." or "..", at most 240 bytes
// in UTF-8 (a short extension is kept when the name is cut).
QString safeFileName(const QString &name);

// The canonical spelling of a top-level folder name ("ini" -> "INI"), or the name itself.
QString canonicalFolderName(const QString &name);

} // namespace ProgramFolder
