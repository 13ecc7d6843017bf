/*
 * Turns the records of one BIFF8 sheet into a Worksheet. read walks from the sheet's BOF to its
 * matching EOF and hands every top-level record to readCell. readCell decodes numbers, RK and
 * MULRK values, shared and inline strings, logical and error constants and formula results, and
 * writes each cell through put. put applies the grid, length, cell-count and text-budget limits;
 * the text budget is shared with the SST through m_textBudget. m_pendingRow and m_pendingColumn
 * carry a text-valued formula's cell over to the STRING record that follows it.
 */
#include "BiffSheetReader.h"

#include "SpreadsheetNumber.h"
#include "WorkbookError.h"

// The text budget starts with what the shared string table left of maxTextCharacters, and it is
// used up across every sheet this object reads.
BiffSheetReader::BiffSheetReader(const QByteArray &stream, const BiffGlobals::Globals &globals, const QString &path,
                                 const WorkbookLimits &limits)
    : m_stream(stream)
    , m_globals(globals)
    , m_path(path)
    , m_limits(limits)
    , m_textBudget(limits.maxTextCharacters - globals.sharedTextLength)
{
}

std::unique_ptr<Worksheet> BiffSheetReader::read(const BiffGlobals::Sheet &sheet, AppError *error)
{
    // The error and the pending formula are reset on each call, so one reader can serve each sheet
    // in turn.
    m_error = AppError();
    m_pendingRow = m_pendingColumn = -1;
    auto result = std::make_unique<Worksheet>(sheet.name);
    bool ok = true;
    // With ok false the reads below are skipped, so only this error is reported.
    if (!sheet.worksheet)
        ok = damaged(QStringLiteral("il foglio \"%1\" non è un foglio di lavoro con celle").arg(sheet.name));

    Biff::RecordReader reader(m_stream, sheet.offset);
    Biff::Record record;
    if (ok && (!reader.next(&record) || record.type != Biff::RecordBof))
        ok = damaged(QStringLiteral("il foglio \"%1\" non inizia dove l'indice dei fogli lo colloca").arg(sheet.name));
    int depth = 1;   // charts embedded in a sheet are nested BOF ... EOF blocks
    while (ok && depth > 0 && reader.next(&record)) {
        if (record.type == Biff::RecordBof)
            ++depth;
        else if (record.type == Biff::RecordEof)
            --depth;
        else if (depth == 1)
            ok = readCell(record, result.get());
    }
    // A depth still above 0 means the records ran out, or one ran past the stream, before the
    // sheet's EOF.
    if (ok && depth > 0)
        ok = damaged(QStringLiteral("un record del foglio \"%1\" è troncato").arg(sheet.name));
    if (!ok) {
        WorkbookError::set(error, m_error);
        return nullptr;
    }
    WorkbookError::clear(error);
    return result;
}

// Keeps the first error recorded here; put assigns m_error directly for its limit errors.
bool BiffSheetReader::damaged(const QString &detail)
{
    if (!m_error)
        m_error = WorkbookError::damaged(m_path, detail);
    return false;
}

// row and column are 0-based as in the records; the Worksheet receives them from 1.
bool BiffSheetReader::put(Worksheet *sheet, int row, int column, const QString &text, bool formula)
{
    // Cells beyond the grid are not of this format: a damaged record, left out.
    if (row >= Biff::MaxRows || column >= Biff::MaxColumns)
        return true;
    if (text.size() > m_limits.maxTextLength) {
        m_error = WorkbookError::tooLarge(m_path, QStringLiteral("una cella contiene %1 caratteri, il massimo è %2")
                                                      .arg(text.size()).arg(m_limits.maxTextLength));
        return false;
    }
    // Only a non-empty text for a cell that is still empty adds a cell, so overwriting a formula's
    // placeholder is allowed even at the limit.
    if (!text.isEmpty() && sheet->cellText(row + 1, column + 1).isEmpty()
        && sheet->cellCount() >= m_limits.maxCellsPerSheet) {
        m_error = WorkbookError::tooManyCells(m_path, sheet->name(), m_limits.maxCellsPerSheet);
        return false;
    }
    // Every text, overwrites included, takes its length from the budget.
    if (!m_textBudget.take(text.size())) {
        m_error = WorkbookError::tooMuchText(m_path, m_limits.maxTextCharacters);
        return false;
    }
    sheet->setCellText(row + 1, column + 1, text, formula);
    return true;
}

bool BiffSheetReader::readCell(const Biff::Record &record, Worksheet *sheet)
{
    const QByteArray &data = record.data();
    const auto truncated = [&] {
        return damaged(QStringLiteral("un record di cella del foglio \"%1\" è troncato").arg(sheet->name()));
    };
    // Between a formula and its STRING record may come the shared, array or table
    // formula the cell belongs to.
    constexpr quint16 SharedFormula = 0x04BC, ArrayFormula = 0x0221, TableFormula = 0x0236;
    // Any other record drops the pending formula, so a STRING record after it is ignored.
    if (record.type != Biff::RecordString && record.type != SharedFormula && record.type != ArrayFormula
        && record.type != TableFormula)
        m_pendingRow = m_pendingColumn = -1;
    switch (record.type) {
    case Biff::RecordNumber:
        // The record holds the row, the column, the format index, then the double at offset 6: 14
        // bytes in all.
        if (data.size() < 14)
            return truncated();
        return put(sheet, Biff::u16At(data, 0), Biff::u16At(data, 2), SpreadsheetNumber::text(Biff::doubleAt(data, 6)));
    case Biff::RecordRk:
        if (data.size() < 10)
            return truncated();
        return put(sheet, Biff::u16At(data, 0), Biff::u16At(data, 2),
                   SpreadsheetNumber::text(Biff::rkValue(Biff::u32At(data, 6))));
    case Biff::RecordMulRk: {
        if (data.size() < 6)
            return truncated();
        const int row = Biff::u16At(data, 0);
        const int first = Biff::u16At(data, 2);
        // After the row and first column come 6-byte entries of format index and RK value; the
        // division drops the last 2 bytes, so 24 bytes give 3 cells, in columns first to first+2.
        const qint64 count = (data.size() - 6) / 6;
        for (qint64 i = 0; i < count; ++i) {
            if (!put(sheet, row, int(first + i), SpreadsheetNumber::text(Biff::rkValue(Biff::u32At(data, 4 + 6 * i + 2)))))
                return false;
        }
        return true;
    }
    case Biff::RecordLabelSst: {
        if (data.size() < 10)
            return truncated();
        // The shared string index at offset 6 must fall inside the SST that BiffGlobals read.
        const quint32 index = Biff::u32At(data, 6);
        if (index >= quint32(m_globals.sharedStrings.size())) {
            return damaged(QStringLiteral("una cella del foglio \"%1\" rimanda a un testo che non esiste (%2)")
                               .arg(sheet->name()).arg(index));
        }
        return put(sheet, Biff::u16At(data, 0), Biff::u16At(data, 2), m_globals.sharedStrings.at(qsizetype(index)));
    }
    case Biff::RecordLabel:
    case Biff::RecordRString: {
        Biff::RecordCursor cursor(record);
        quint16 row = 0;
        quint16 column = 0;
        QString text;
        // Reads the row, the column, a 2-byte format index, then a string with a 16-bit count;
        // RSTRING's runs after it are not read.
        if (!cursor.u16(&row) || !cursor.u16(&column) || !cursor.skip(2) || !cursor.longString(&text))
            return truncated();
        return put(sheet, row, column, text);
    }
    case Biff::RecordBoolErr: {
        if (data.size() < 8)
            return truncated();
        const quint8 value = quint8(data.at(6));
        // When byte 7 is nonzero, byte 6 is an error code; otherwise it is a logical value.
        const QString text = data.at(7) != 0 ? Biff::errorText(value)
                                             : (value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        return put(sheet, Biff::u16At(data, 0), Biff::u16At(data, 2), text);
    }
    case Biff::RecordFormula:
        // Twenty bytes reach past the cached result, which readFormula reads at fixed offsets.
        return data.size() < 20 ? truncated() : readFormula(data, sheet);
    case Biff::RecordString:
        if (m_pendingRow >= 0) {
            Biff::RecordCursor cursor(record);
            QString text;
            if (!cursor.longString(&text))
                return truncated();
            const int row = m_pendingRow;
            const int column = m_pendingColumn;
            // Cleared before put, so a second STRING record finds nothing pending.
            m_pendingRow = m_pendingColumn = -1;
            return put(sheet, row, column, text, true);
        }
        return true;
    // Other record types are passed over.
    default:
        return true;
    }
}

// The cached result: a number, or a marker (FF FF in its last two bytes) for a text (in
// the STRING record that follows), a logical value, an error or the empty text.
bool BiffSheetReader::readFormula(const QByteArray &data, Worksheet *sheet)
{
    const int row = Biff::u16At(data, 0);
    const int column = Biff::u16At(data, 2);
    const auto result = reinterpret_cast<const uchar *>(data.constData() + 6);
    // The result is a number unless its last two bytes are FF FF.
    if (result[6] != 0xFF || result[7] != 0xFF)
        return put(sheet, row, column, SpreadsheetNumber::text(Biff::doubleAt(data, 6)), true);
    switch (result[0]) {
    case 0:
        m_pendingRow = row;
        m_pendingColumn = column;
        // The empty placeholder makes the cell exist even if no STRING record comes; a STRING
        // record that does come then overwrites it.
        return put(sheet, row, column, QString(), true);
    case 1:
        return put(sheet, row, column, result[2] ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), true);
    case 2:
        return put(sheet, row, column, Biff::errorText(result[2]), true);
    default:
        // Empty-text and unknown result kinds both give an empty formula cell.
        return put(sheet, row, column, QString(), true);
    }
}
