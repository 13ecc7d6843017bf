#pragma once

#include "platform/AppError.h"

#include <QString>
#include <QStringList>

// Text files as the program writes them: Windows-1252 with CR LF line ends.
// A text the code page cannot hold (a folder named "Łódź 王") is written as UTF-8, so
// that it reads back exactly; appended lines follow the encoding the file already has.
// Reading also accepts LF line ends and files saved back as valid UTF-8.
// The typographic apostrophe U+2019 is byte 0x92 on disk.
namespace TextFile {

// Every line of the file, without line ends. A missing or unreadable file is an error.
QStringList readLines(const QString &path, AppError *error = nullptr);
// Every line of the file as readLines() gives it, but each line's bytes decoded on their own
// (decode()) when the file is not valid UTF-8 as a whole: one byte of another code page that
// an editor left in a file written as UTF-8 spoils only its own line.
QStringList readLinesEachDecoded(const QString &path, AppError *error = nullptr);
// The whole text, line ends turned into "\r\n".
QString readAll(const QString &path, AppError *error = nullptr);

// Writes (replacing) or appends lines, each followed by CR LF.
bool writeLines(const QString &path, const QStringList &lines, AppError *error = nullptr);
bool appendLines(const QString &path, const QStringList &lines, AppError *error = nullptr);

// Writes a text as it stands (its own line ends are made CR LF).
bool writeText(const QString &path, const QString &text, AppError *error = nullptr);

// Replaces a file with bytes ready for the disk (encode()), through a temporary file beside
// it that is renamed over the file once complete: the name holds the old file or the whole
// new one, never a part, even when the program is killed half way or the disk is full.
// Unlike writeLines, it does not wait for the disk: for documents written by the hundred,
// which a rerun writes again.
bool replaceBytesUnsynced(const QString &path, const QByteArray &bytes, AppError *error = nullptr);
// The hidden temporary copy's name for a file name: ".<name>.tmp" (for a name pattern such
// as "*.Txt", the pattern of those copies).
QString unsyncedTemporaryName(const QString &fileName);

// Why a file cannot be written, naming it: "Impossibile scrivere il file "<path>": " and
// the reason (the folder does not exist, access denied, it is a folder) where one is seen.
QString writeFailureText(const QString &path);

// The conversions themselves, for tests and for callers that hold bytes.
// encode(): a character Windows-1252 cannot hold is written as its base letter when it has
// one the code page holds ("ő" as "o"), otherwise as '?'; an accent typed as a separate
// combining mark is joined to its letter first. decode(): bytes that are valid UTF-8 with
// at least one non-ASCII sequence are read as UTF-8 (a byte-order mark dropped), any
// other bytes as Windows-1252.
QByteArray encode(const QString &text);
QString decode(const QByteArray &bytes);
// The bytes every whole file is written with: Windows-1252 when the code page holds the
// whole text (and decode() takes those bytes back as 1252), otherwise UTF-8. decode() gives
// the text back exactly; line ends are left as they are.
QByteArray fileBytes(const QString &text);

} // namespace TextFile
