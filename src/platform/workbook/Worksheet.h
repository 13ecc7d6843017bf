#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// One sheet of a workbook, read in full when it was opened: asking for a cell is a lookup,
// never a new read of the file.
//
// Rows and columns are numbered from 1, as a spreadsheet numbers them (A = 1). A cell's
// text is what the spreadsheet gives as the cell's formula text:
// - a text as it stands, blanks included;
// - a number written with at most 15 significant digits, a point as decimal separator,
//   no thousands separator and no exponent ("12", "12.5", "0.0000001");
// - a formula as "=" followed by the formula, when the file carries it (.xlsx); an .xls
//   keeps formulas compiled and gives the formula's last computed value, with
//   isFormula() telling such a cell apart;
// - TRUE or FALSE for a logical value, the error code ("#N/A") for an error value.
// Dates and times are numbers in a workbook (days since 1900, the time as the fraction
// of a day) and stay numbers here: no date format is applied, "45292" is 1 January 2024.
// A cell that is empty or lies outside the sheet has the empty text.
class Worksheet
{
public:
    explicit Worksheet(const QString &name = QString());

    const QString &name() const { return m_name; }

    QString cellText(int row, int column) const;
    // The texts of one row from firstColumn to lastColumn, both included.
    QStringList rowTexts(int row, int firstColumn, int lastColumn) const;

    // The last row and the last column that hold a non-empty cell; 0 for an empty sheet.
    int rowCount() const { return m_rowCount; }
    int columnCount() const { return m_columnCount; }
    // How many cells hold a non-empty text.
    int cellCount() const { return int(m_cells.size()); }
    // The characters of all the cells' texts together.
    qint64 textLength() const { return m_textLength; }
    // True when the cell holds a formula, in either format.
    bool isFormula(int row, int column) const { return m_formulaCells.contains(key(row, column)); }

    // Used by the readers while they fill the sheet. An empty text clears the cell.
    void setCellText(int row, int column, const QString &text, bool formula = false);

private:
    static quint64 key(int row, int column) { return (quint64(quint32(row)) << 32) | quint32(column); }
    void recomputeExtent();

    QString m_name;
    QHash<quint64, QString> m_cells;
    QSet<quint64> m_formulaCells;
    qint64 m_textLength = 0;
    int m_rowCount = 0;
    int m_columnCount = 0;
};
