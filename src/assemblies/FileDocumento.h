#pragma once

#include "platform/AppError.h"

#include <QString>
#include <QStringList>

// Documents the program writes in bulk and the user reopens, not settings: the
// convocation letters and the mailing list. The bytes are TextFile's (Windows-1252,
// CR LF after every line, line ends inside a line made CR LF too), written straight into
// the file. Unlike TextFile's replacement through a synced temporary copy, nothing waits
// for the disk, so a thousand letters take a fraction of a second; a letter cut short by
// a crash is simply written again by the next run.
namespace FileDocumento {

bool scriviRighe(const QString &percorso, const QStringList &righe, AppError *error = nullptr);

} // namespace FileDocumento
