#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// An OLE2 compound file (the container of an .xls workbook) read from memory: only the
// lookup of one stream by name. Every sector number and chain is checked against the
// file's own size, so a damaged or crafted file ends in an error, never in a read
// outside the bytes or an endless loop.
namespace CompoundFile {

// The bytes of the first stream whose name is one of names (compared regardless of
// case). false with *problem set (an Italian phrase) when the container is damaged or
// holds no such stream.
bool readStream(const QByteArray &file, const QStringList &names, QByteArray *stream, QString *problem);

} // namespace CompoundFile
