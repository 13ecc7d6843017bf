#pragma once

#include <QByteArray>

class QFile;

namespace FileBytes {

// The bytes of an open file, at most maxBytes + 1 of them: one more than the cap tells a
// file over it, also one that grew after its size was checked. Memory follows the file's
// size, not the cap: a buffer of the cap's size is never set aside.
QByteArray readAtMost(QFile &file, qint64 maxBytes);

} // namespace FileBytes
