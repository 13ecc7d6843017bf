#pragma once

#include "platform/AppError.h"

#include <QString>
#include <QStringList>

// Documents the program writes in bulk and the user reopens, not settings: the
// convocation letters and the mailing list. The bytes are those of every text file
// (TextFile::fileBytes: Windows-1252, or UTF-8 when a name holds a character the code page
// lacks), CR LF after every line, line ends inside a line made CR LF too. Each file takes the
// place of the old one only once complete, so a run killed half way leaves no letter cut
// short; nothing waits for the disk, so a thousand letters take a fraction of a second.
namespace FileDocumento {

bool scriviRighe(const QString &percorso, const QStringList &righe, AppError *error = nullptr);

// Removes from the folder the hidden copies that a run killed while writing left behind
// (TextFile::replaceBytesUnsynced) of the documents whose names match one of the patterns
// ("*.Txt"), and nothing else: no other file, no folder, no link. A copy that cannot be
// removed stays: the run writes its documents all the same.
void rimuoviCopieInterrotte(const QString &cartella, const QStringList &modelli);

} // namespace FileDocumento
