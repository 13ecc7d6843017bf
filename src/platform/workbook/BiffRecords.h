#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The record layer of an .xls workbook stream (BIFF8): records of a type and a length,
// a long record carried on in CONTINUE records, and the string forms the records use.
// Every read is checked against the record's own length: a damaged or crafted stream
// gives a failed read, never a read outside its bytes.
namespace Biff {

inline constexpr quint16 RecordFormula = 0x0006;
inline constexpr quint16 RecordEof = 0x000A;
inline constexpr quint16 RecordFilePass = 0x002F;
inline constexpr quint16 RecordContinue = 0x003C;
inline constexpr quint16 RecordBoundSheet = 0x0085;
inline constexpr quint16 RecordMulRk = 0x00BD;
inline constexpr quint16 RecordRString = 0x00D6;
inline constexpr quint16 RecordSst = 0x00FC;
inline constexpr quint16 RecordLabelSst = 0x00FD;
inline constexpr quint16 RecordNumber = 0x0203;
inline constexpr quint16 RecordLabel = 0x0204;
inline constexpr quint16 RecordBoolErr = 0x0205;
inline constexpr quint16 RecordString = 0x0207;
inline constexpr quint16 RecordRk = 0x027E;
inline constexpr quint16 RecordBof = 0x0809;
inline constexpr quint16 Biff8Version = 0x0600;

// The grid of the format.
inline constexpr int MaxRows = 65536;
inline constexpr int MaxColumns = 256;

struct Record
{
    quint16 type = 0;
    // The record's data, then the data of each CONTINUE record that follows it.
    QList<QByteArray> parts;
    const QByteArray &data() const { return parts.first(); }
};

// Walks the records of a stream from an offset, each with its CONTINUE records.
class RecordReader
{
public:
    RecordReader(const QByteArray &stream, qint64 offset);

    // false at the end of the stream or at a record that runs past it.
    bool next(Record *record);

private:
    bool header(qint64 offset, quint16 *type, quint16 *length);

    const QByteArray &m_stream;
    qint64 m_offset;
};

// Reads the fields of a record and its CONTINUE records in order.
class RecordCursor
{
public:
    explicit RecordCursor(const Record &record) : m_parts(record.parts) {}

    bool u8(quint8 *value);
    bool u16(quint16 *value);
    bool u32(quint32 *value);
    bool skip(qint64 bytes);
    // A string of `characters` characters whose options byte comes first: 8-bit
    // (Latin-1) or UTF-16LE characters, with rich-text runs and phonetic data skipped.
    // Characters that run into a CONTINUE record go on after a new options byte there.
    bool string(int characters, QString *text);
    // The two string forms: a 16-bit or an 8-bit character count, then string().
    bool longString(QString *text);
    bool shortString(QString *text);

private:
    bool ensure();

    const QList<QByteArray> &m_parts;
    int m_part = 0;
    qint64 m_offset = 0;
};

quint16 u16At(const QByteArray &data, qint64 offset);
quint32 u32At(const QByteArray &data, qint64 offset);
double doubleAt(const QByteArray &data, qint64 offset);
// A compressed number of an RK or MULRK record.
double rkValue(quint32 rk);
// The text of a cell error code ("#DIV/0!").
QString errorText(quint8 code);

} // namespace Biff
