/*
 * Splits a BIFF8 stream into records and reads their fields. RecordReader gathers a record and the
 * CONTINUE records right after it into Record::parts, all pointing into the stream without
 * copying. RecordCursor then reads across those parts as one run of bytes, and each read fails at
 * the end of the last part. The free functions read at fixed offsets without bounds checks, so
 * callers test data().size() first.
 */
#include "BiffRecords.h"

#include <QtEndian>

#include <cstring>

namespace Biff {

RecordReader::RecordReader(const QByteArray &stream, qint64 offset)
    : m_stream(stream)
    , m_offset(offset)
{
}

// Reads the 4-byte header at offset without moving the reader; false when fewer than four bytes
// remain.
bool RecordReader::header(qint64 offset, quint16 *type, quint16 *length)
{
    if (offset < 0 || offset + 4 > m_stream.size())
        return false;
    *type = u16At(m_stream, offset);
    *length = u16At(m_stream, offset + 2);
    return true;
}

bool RecordReader::next(Record *record)
{
    quint16 type = 0;
    quint16 length = 0;
    if (!header(m_offset, &type, &length))
        return false;
    record->type = type;
    record->parts.clear();
    while (true) {
        // A part that runs past the stream fails the whole call; parts appended before it stay in
        // *record, and m_offset stays past them.
        if (m_offset + 4 + length > m_stream.size())
            return false;
        record->parts.append(QByteArray::fromRawData(m_stream.constData() + m_offset + 4, length));
        m_offset += 4 + length;
        // Peeks at the next header: a non-CONTINUE record is left for the following call, and the
        // end of the stream ends this record.
        if (!header(m_offset, &type, &length) || type != RecordContinue)
            return true;
    }
}

// Moves past parts already read, empty ones included; false once every part is used.
bool RecordCursor::ensure()
{
    while (m_part < m_parts.size() && m_offset >= m_parts.at(m_part).size()) {
        ++m_part;
        m_offset = 0;
    }
    return m_part < m_parts.size();
}

bool RecordCursor::u8(quint8 *value)
{
    if (!ensure())
        return false;
    *value = quint8(m_parts.at(m_part).at(m_offset++));
    return true;
}

// Built from two u8 reads, so a value split between two parts still reads whole; u32 works the
// same way.
bool RecordCursor::u16(quint16 *value)
{
    quint8 low = 0;
    quint8 high = 0;
    if (!u8(&low) || !u8(&high))
        return false;
    *value = quint16(low | (high << 8));
    return true;
}

bool RecordCursor::u32(quint32 *value)
{
    quint16 low = 0;
    quint16 high = 0;
    if (!u16(&low) || !u16(&high))
        return false;
    *value = quint32(low) | (quint32(high) << 16);
    return true;
}

bool RecordCursor::skip(qint64 bytes)
{
    while (bytes > 0) {
        if (!ensure())
            return false;
        // Each step goes at most to the end of the current part, so one skip can cross several
        // CONTINUE parts.
        const qint64 step = qMin(bytes, m_parts.at(m_part).size() - m_offset);
        m_offset += step;
        bytes -= step;
    }
    return true;
}

bool RecordCursor::string(int characters, QString *text)
{
    text->clear();
    quint8 options = 0;
    if (!u8(&options))
        return false;
    quint16 runs = 0;
    quint32 phoneticBytes = 0;
    // Flag 0x08 adds a 16-bit count of rich-text runs and flag 0x04 a 32-bit byte count of
    // phonetic data, both read before the characters.
    if ((options & 0x08) && !u16(&runs))
        return false;
    if ((options & 0x04) && !u32(&phoneticBytes))
        return false;
    bool wide = options & 0x01;
    text->reserve(characters);
    while (text->size() < characters) {
        if (!ensure())
            return false;
        // Characters that go on in a new CONTINUE record start with their own options byte.
        if (m_offset == 0 && text->size() > 0) {
            // The new part's first byte is its options byte, and only its 0x01 bit is used.
            wide = quint8(m_parts.at(m_part).at(0)) & 0x01;
            m_offset = 1;
            continue;
        }
        const QByteArray &part = m_parts.at(m_part);
        // This is the number of whole characters left in the part: 5 bytes of wide text give 2.
        const qint64 available = (part.size() - m_offset) / (wide ? 2 : 1);
        if (available == 0)
            return false;   // half a wide character at the end of a record
        const int count = int(qMin<qint64>(available, characters - text->size()));
        const char *start = part.constData() + m_offset;
        if (wide) {
            for (int i = 0; i < count; ++i)
                text->append(QChar(qFromLittleEndian<quint16>(start + 2 * i)));
        } else {
            text->append(QString::fromLatin1(start, count));
        }
        m_offset += qint64(count) * (wide ? 2 : 1);
    }
    // Each run takes 4 bytes, so 3 runs skip 12 bytes; the phonetic block is skipped after them.
    return skip(qint64(runs) * 4) && skip(phoneticBytes);
}

bool RecordCursor::longString(QString *text)
{
    quint16 characters = 0;
    return u16(&characters) && string(characters, text);
}

bool RecordCursor::shortString(QString *text)
{
    quint8 characters = 0;
    return u8(&characters) && string(characters, text);
}

// There is no bounds check here: the caller makes sure that offset plus the width lies inside
// data.
quint16 u16At(const QByteArray &data, qint64 offset)
{
    return qFromLittleEndian<quint16>(data.constData() + offset);
}

quint32 u32At(const QByteArray &data, qint64 offset)
{
    return qFromLittleEndian<quint32>(data.constData() + offset);
}

double doubleAt(const QByteArray &data, qint64 offset)
{
    const quint64 bits = qFromLittleEndian<quint64>(data.constData() + offset);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// With bit 1 set, the upper 30 bits are a signed integer, so 0x0E gives 14 >> 2 = 3; with it
// clear, they are the high bits of a double. Bit 0 then divides by 100, so 0x0F gives 0.03.
double rkValue(quint32 rk)
{
    double value = 0;
    if (rk & 0x02) {
        value = double(qint32(rk) >> 2);
    } else {
        // The top 30 bits of a double; the rest are zeros.
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100 : value;
}

// Unknown codes give #N/A.
QString errorText(quint8 code)
{
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    default: return QStringLiteral("#N/A");
    }
}

} // namespace Biff
