#pragma once

#include "platform/AppError.h"

#include <QString>
#include <QStringList>

#include <optional>

// The minutes file of a point and the copy of it that the point stores.
namespace FileVerbale {

// Documenti/<point id><assembly date without "/"><assembly id>.txt; the folder is created when
// missing. Empty, with *error, when it cannot be.
QString percorso(int idPunto, const QString &dataAssemblea, int idAssemblea, AppError *error = nullptr);

// Writes the lines (replacing the file as a whole), each followed by CR LF, in the bytes of
// every text file (TextFile::fileBytes): Windows-1252, or UTF-8 when a name holds a character
// the code page lacks, so that the minutes keep every character. Unlike TextFile::writeLines,
// a lone CR inside a line stays as it is (the winner line of the candidate minutes); a failure
// leaves any earlier file as it was.
bool scrivi(const QString &percorso, const QStringList &righe, AppError *error = nullptr);

// The stored copy of minutes lines: in each line every "," becomes "." and then every "'" a
// blank, and each line is followed by CR LF. Lossy on purpose: the restore reads this copy.
QString copiaArchiviata(const QStringList &righe);

// The stored copy of a file as it stands on disk: read back line by line (a line ends at
// CR LF, LF or a lone CR, so the winner line comes back as two lines; a file not valid UTF-8
// as a whole has each line read as UTF-8 when it is valid UTF-8, otherwise as Windows-1252),
// then as above.
std::optional<QString> rileggi(const QString &percorso, AppError *error = nullptr);

// A piece of text as the stored copy gives it back once written into a minutes file: in the
// file's bytes (scrivi()), read back, then changed as the copy is. Line ends inside it stay as
// they are.
QString comeNellaCopia(const QString &testo);
// The same piece as any stored copy may hold it, two forms (often equal): comeNellaCopia(),
// then as minutes stored while the file was always Windows-1252 hold it (a character the code
// page lacks written as its base letter or "?": TextFile::encode).
QStringList comeNelleCopie(const QString &testo);

} // namespace FileVerbale
