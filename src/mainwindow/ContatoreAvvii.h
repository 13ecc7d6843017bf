#pragma once

#include "platform/AppError.h"

#include <QString>

// INI/Conta.txt: the number of first displays of the main window so far, one line
// written as a number preceded by a blank (" 1").
namespace ContatoreAvvii {

QString percorso();

// The number at the start of a line: leading blanks skipped, then digits; a line that
// does not begin with a number (or a number too large to count) gives 0.
int numeroIniziale(const QString &line);

// Counts one more start and returns the new count: 1 for a missing file (which is
// written), the recorded number plus 1 otherwise. An empty file is reported through
// *error and counts from 1. A file that cannot be read is reported, left untouched, and
// gives 0. A count that cannot be written is reported and still returned.
int contaAvvio(AppError *error);

} // namespace ContatoreAvvii
