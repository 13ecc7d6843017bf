#pragma once

#include <QtGlobal>

// How much of a workbook the reader accepts. A workbook comes from outside the program,
// so every size it declares or produces is checked against these before memory is spent
// on it. The defaults are far above any list of units and owners; tests lower them.
struct WorkbookLimits
{
    qint64 maxFileBytes = 64LL * 1024 * 1024;       // the file on disk
    qint64 maxPartBytes = 64LL * 1024 * 1024;       // one part of an .xlsx, uncompressed
    qint64 maxTotalBytes = 256LL * 1024 * 1024;     // all parts read from one .xlsx, uncompressed
    qint64 maxZipEntries = 10000;                   // entries in the .xlsx archive
    int maxSheets = 4096;
    int maxSharedStrings = 1000000;
    int maxCellsPerSheet = 1000000;                 // cells holding some text
    int maxTextLength = 32767;                      // characters of one cell (Excel's own limit)
    // Characters of text one sheet read produces in all: the workbook's shared texts and
    // every cell's text, formulas and the copies of shared formulas included. Cells and
    // part sizes alone do not bound memory: a short part can repeat one long formula
    // into every cell.
    qint64 maxTextCharacters = 16LL * 1024 * 1024;
};

// The grid of the file formats themselves: a reference beyond it is a damaged file.
namespace WorkbookGrid {
inline constexpr int XlsxMaxRows = 1048576;
inline constexpr int XlsxMaxColumns = 16384;
}
