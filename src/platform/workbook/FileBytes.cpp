/*
 * Reads an open file in chunks of at most one megabyte, stopping at end of file or once one byte
 * beyond maxBytes has been read.
 */
#include "FileBytes.h"

#include <QFile>

namespace FileBytes {

QByteArray readAtMost(QFile &file, qint64 maxBytes)
{
    constexpr qint64 Chunk = 1024 * 1024;
    QByteArray bytes;
    bytes.reserve(qMin(file.size(), maxBytes) + 1);
    while (bytes.size() <= maxBytes) {
        const QByteArray chunk = file.read(qMin(Chunk, maxBytes + 1 - bytes.size()));
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    return bytes;
}

} // namespace FileBytes
