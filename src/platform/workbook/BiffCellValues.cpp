/*
 * Pulls, from a BIFF8 workbook stream, the cached result of each formula cell and each logical or
 * error constant, as text grouped by sheet. scan reads the globals from offset 0 up to their EOF,
 * collecting worksheet names and the offsets of their BOF records, then runs scanSheet on each
 * sheet in order. A local RecordReader walks plain records without joining CONTINUE records. A
 * formula whose result is text gets an empty cell first, which is filled when the STRING record
 * after it arrives. The cell count is shared by all sheets, so maxCells bounds the whole workbook.
 */
#include "BiffCellValues.h"

#include "SpreadsheetNumber.h"

#include <QtEndian>

#include <cstring>

namespace BiffCellValues {

namespace {

constexpr quint16 RecordFormula = 0x0006;
constexpr quint16 RecordEof = 0x000A;
constexpr quint16 RecordFilePass = 0x002F;
constexpr quint16 RecordBoundSheet = 0x0085;
constexpr quint16 RecordBoolErr = 0x0205;
constexpr quint16 RecordString = 0x0207;
constexpr quint16 RecordBof = 0x0809;
constexpr quint16 Biff8 = 0x0600;
// The BIFF8 grid; a cell record beyond it is skipped rather than reported.
constexpr int XlsMaxRows = 65536;
constexpr int XlsMaxColumns = 256;

struct Record
{
    quint16 type = 0;
    QByteArray data;
};

// Walks the records of a stream from an offset; false at the end or on a broken record.
class RecordReader
{
public:
    // Keeps a reference to the stream, which must outlive the reader and every Record it fills.
    RecordReader(const QByteArray &stream, qint64 offset) : m_stream(stream), m_offset(offset) {}

    bool next(Record *record)
    {
        // Fewer than four bytes left for the header is a clean end, not a broken record.
        if (m_offset < 0 || m_offset + 4 > m_stream.size())
            return false;
        const quint16 type = qFromLittleEndian<quint16>(m_stream.constData() + m_offset);
        const quint16 length = qFromLittleEndian<quint16>(m_stream.constData() + m_offset + 2);
        // A length that runs past the stream marks the reader broken, so callers can tell damage
        // from the plain end.
        if (m_offset + 4 + length > m_stream.size()) {
            m_broken = true;
            return false;
        }
        record->type = type;
        // fromRawData does not copy: record->data points into the stream and is valid only while
        // the stream lives unchanged.
        record->data = QByteArray::fromRawData(m_stream.constData() + m_offset + 4, length);
        m_offset += 4 + length;
        return true;
    }
    bool broken() const { return m_broken; }

private:
    const QByteArray &m_stream;
    qint64 m_offset;
    bool m_broken = false;
};

quint16 u16(const QByteArray &data, int offset)
{
    return qFromLittleEndian<quint16>(data.constData() + offset);
}

// A BIFF8 string of cch characters at offset: a flags byte, then 8-bit (Latin-1) or
// UTF-16LE characters. Cut at the end of the record when it is longer.
QString biffString(const QByteArray &data, int offset, int characters)
{
    // An offset at or past the end gives an empty string instead of reading a flags byte.
    if (offset >= data.size())
        return QString();
    const bool wide = data.at(offset) & 0x01;
    const char *start = data.constData() + offset + 1;
    // These are the bytes after the flags byte, and the count is cut to them: 5 characters at
    // offset 7 of a 10-byte record leave 2 bytes, which hold 2 Latin-1 characters or 1 wide one.
    const int available = int(data.size()) - offset - 1;
    if (wide) {
        const int count = qMin(characters, available / 2);
        QString text(count, Qt::Uninitialized);
        for (int i = 0; i < count; ++i)
            text[i] = QChar(qFromLittleEndian<quint16>(start + 2 * i));
        return text;
    }
    return QString::fromLatin1(start, qMin(characters, available));
}

QString errorText(quint8 code)
{
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    // 0x2A and any unknown code both give #N/A.
    case 0x2A: return QStringLiteral("#N/A");
    default: return QStringLiteral("#N/A");
    }
}

struct Sheet
{
    QString name;
    qint64 offset = 0;
};

// Reads one sheet from its BOF, appending cells with 1-based row and column to *cells and counting
// them in the shared *cellCount. Returns false with *problem set on a missing BOF, a truncated
// record or too many cells.
bool scanSheet(const QByteArray &stream, const Sheet &sheet, int maxCells, int *cellCount, QList<Cell> *cells,
               QString *problem)
{
    RecordReader reader(stream, sheet.offset);
    Record record;
    if (!reader.next(&record) || record.type != RecordBof) {
        *problem = QStringLiteral("il foglio \"%1\" non inizia dove l'indice dei fogli lo colloca").arg(sheet.name);
        return false;
    }
    int depth = 1;   // charts embedded in a sheet are nested BOF ... EOF blocks
    // The index in *cells of the formula cell that is waiting for its STRING record, or -1.
    int pendingStringIndex = -1;
    const auto add = [&](int row, int column, const QString &text) {
        // The count is raised before the test, so with maxCells at 100 the 101st cell fails and
        // the count is left at 101.
        if (++*cellCount > maxCells) {
            *problem = QStringLiteral("più di %1 celle con formule o valori logici").arg(maxCells);
            return false;
        }
        cells->append(Cell{row + 1, column + 1, text});
        return true;
    };
    // Stops at the sheet's own EOF (depth back to 0), at the stream's end or at a broken record.
    while (depth > 0 && reader.next(&record)) {
        if (record.type == RecordBof) {
            ++depth;
            continue;
        }
        if (record.type == RecordEof) {
            --depth;
            continue;
        }
        // Records inside an embedded chart's block belong to the chart, not to the sheet's cells.
        if (depth != 1)
            continue;
        const QByteArray &data = record.data;
        // Twenty bytes cover the row, the column, the format index, the 8-byte result at offset 6
        // and the option flags, so the fixed reads below stay inside the record.
        if (record.type == RecordFormula && data.size() >= 20) {
            const int row = u16(data, 0);
            const int column = u16(data, 2);
            // A new formula drops any earlier one that is still waiting for its text.
            pendingStringIndex = -1;
            if (row >= XlsMaxRows || column >= XlsMaxColumns)
                continue;
            const auto result = reinterpret_cast<const uchar *>(data.constData() + 6);
            // FF FF in the last two result bytes marks a non-number result; its kind is in the
            // first byte and a logical or error value is in the third.
            if (result[6] == 0xFF && result[7] == 0xFF) {
                switch (result[0]) {
                case 0:   // a text, in the STRING record that follows
                    if (!add(row, column, QString()))
                        return false;
                    pendingStringIndex = int(cells->size()) - 1;
                    break;
                case 1:
                    if (!add(row, column, result[2] ? QStringLiteral("TRUE") : QStringLiteral("FALSE")))
                        return false;
                    break;
                case 2:
                    if (!add(row, column, errorText(result[2])))
                        return false;
                    break;
                // This case adds no cell, so it takes nothing from maxCells.
                default:  // an empty text
                    break;
                }
            } else {
                // Any other bit pattern is the IEEE double itself; memcpy reads it without
                // aliasing the bytes.
                double value = 0;
                const quint64 bits = qFromLittleEndian<quint64>(result);
                std::memcpy(&value, &bits, sizeof value);
                if (!add(row, column, SpreadsheetNumber::text(value)))
                    return false;
            }
        } else if (record.type == RecordString && pendingStringIndex >= 0 && data.size() >= 3) {
            (*cells)[pendingStringIndex].text = biffString(data, 2, u16(data, 0));
            // Only the first STRING record after the formula fills the cell; later ones find
            // nothing pending.
            pendingStringIndex = -1;
        } else if (record.type == RecordBoolErr && data.size() >= 8) {
            const int row = u16(data, 0);
            const int column = u16(data, 2);
            if (row >= XlsMaxRows || column >= XlsMaxColumns)
                continue;
            // Byte 6 holds the value, and byte 7 says whether that value is an error code or a
            // logical.
            const quint8 value = quint8(data.at(6));
            const bool isError = data.at(7) != 0;
            const QString text = isError ? errorText(value) : (value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
            if (!add(row, column, text))
                return false;
        }
    }
    // A truncated record ends the loop just as the stream's end does; only the broken flag tells
    // the two apart.
    if (reader.broken()) {
        *problem = QStringLiteral("un record del foglio \"%1\" è troncato").arg(sheet.name);
        return false;
    }
    return true;
}

} // namespace

// The map is cleared first, and a failure partway leaves the cells of the sheets already scanned
// in it.
bool scan(const QByteArray &stream, int maxCells, QHash<QString, QList<Cell>> *cellsBySheet, QString *problem)
{
    cellsBySheet->clear();
    RecordReader reader(stream, 0);
    Record record;
    if (!reader.next(&record) || record.type != RecordBof || record.data.size() < 2) {
        *problem = QStringLiteral("il flusso della cartella di lavoro non inizia con un record BOF");
        return false;
    }
    // Any BIFF version other than BIFF8 returns true with the map empty.
    if (u16(record.data, 0) != Biff8)
        return true;

    QList<Sheet> sheets;
    while (reader.next(&record) && record.type != RecordEof) {
        // No sheet has been scanned yet, so an encrypted workbook gives an empty map and no error.
        if (record.type == RecordFilePass)
            return true;   // encrypted records: nothing to read here
        if (record.type == RecordBoundSheet && record.data.size() >= 8) {
            // Byte 5 of BOUNDSHEET is the sheet type, byte 6 is the name's character count, and
            // the name's flags byte is at 7.
            const quint8 sheetType = quint8(record.data.at(5));
            if (sheetType != 0)
                continue;   // macro, chart and VBA sheets have no cells of their own
            Sheet sheet;
            // The first four bytes give the stream offset of the sheet's BOF record.
            sheet.offset = qFromLittleEndian<quint32>(record.data.constData());
            sheet.name = biffString(record.data, 7, quint8(record.data.at(6)));
            sheets.append(sheet);
        }
    }
    if (reader.broken()) {
        *problem = QStringLiteral("un record della cartella di lavoro è troncato");
        return false;
    }
    // This count is shared across sheets, so maxCells limits the whole workbook, not each sheet.
    int cellCount = 0;
    for (const Sheet &sheet : sheets) {
        QList<Cell> cells;
        if (!scanSheet(stream, sheet, maxCells, &cellCount, &cells, problem))
            return false;
        // Sheets without such cells get no entry, and two sheets of the same name share one list.
        if (!cells.isEmpty())
            (*cellsBySheet)[sheet.name].append(cells);
    }
    return true;
}

} // namespace BiffCellValues
