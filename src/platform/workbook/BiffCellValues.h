#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// The cells of an .xls workbook stream (BIFF8) that FreeXL leaves out or reads otherwise
// than the spreadsheet shows them: the last computed value of each formula cell (FreeXL
// skips formula records altogether) and logical and error constants (FreeXL gives TRUE
// as 1). Formula text is not kept: the file stores formulas compiled.
namespace BiffCellValues {

struct Cell
{
    int row = 0;      // from 1
    int column = 0;   // from 1
    QString text;     // as Worksheet describes a cell's text
};

// The cells of every worksheet, by sheet name. A stream of an older BIFF version gives
// no cells (and no error). false with *problem set (an Italian phrase) when the record
// structure is broken or there are more than maxCells such cells.
bool scan(const QByteArray &stream, int maxCells, QHash<QString, QList<Cell>> *cellsBySheet, QString *problem);

} // namespace BiffCellValues
