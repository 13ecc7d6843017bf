#pragma once

#include "BiffGlobals.h"
#include "BiffRecords.h"
#include "TextBudget.h"
#include "Worksheet.h"

#include <memory>

// Reads the cells of one sheet of an .xls workbook stream (BIFF8) into a Worksheet:
// numbers, texts, logical and error values, and formulas as the value the spreadsheet
// last computed for them (the file keeps formulas compiled, not as text), marked as
// formulas.
class BiffSheetReader
{
public:
    BiffSheetReader(const QByteArray &stream, const BiffGlobals::Globals &globals, const QString &path,
                    const WorkbookLimits &limits);

    // nullptr with the error filled when the sheet is damaged or beyond the limits.
    std::unique_ptr<Worksheet> read(const BiffGlobals::Sheet &sheet, AppError *error);

private:
    bool readCell(const Biff::Record &record, Worksheet *sheet);
    bool readFormula(const QByteArray &data, Worksheet *sheet);
    bool put(Worksheet *sheet, int row, int column, const QString &text, bool formula = false);
    bool damaged(const QString &detail);

    const QByteArray &m_stream;
    const BiffGlobals::Globals &m_globals;
    QString m_path;
    WorkbookLimits m_limits;
    TextBudget m_textBudget;
    AppError m_error;
    // The formula cell whose text result comes in the STRING record that follows it.
    int m_pendingRow = -1;
    int m_pendingColumn = -1;
};
