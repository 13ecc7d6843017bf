#pragma once

#include <QString>

// Formulas as an .xlsx file stores them (without the leading "=") turned into the text
// the spreadsheet shows for the cell.
namespace FormulaText {

// "=" and the formula, without the "_xlfn." / "_xlws." / "_xlpm." prefixes the file puts
// before functions newer than the original format (outside quoted texts).
QString shown(const QString &stored);

// A shared formula: the file writes it once, on its first cell, and the other cells of
// the range repeat it with relative references moved by their distance from that cell.
// References with "$" stay; a reference moved off the grid becomes #REF!. Quoted texts,
// quoted sheet names and bracketed table references are left alone.
QString shifted(const QString &formula, int rowOffset, int columnOffset);

} // namespace FormulaText
