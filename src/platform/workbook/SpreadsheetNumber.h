#pragma once

#include <QString>

// A number as the spreadsheet writes it in a cell's formula text: at most 15 significant
// digits (the spreadsheet's own precision), a point as decimal separator, no thousands
// separator, never an exponent. 12 -> "12", 12.5 -> "12.5", 0.30000000000000004 -> "0.3",
// 1e-7 -> "0.0000001", 123456789012345678 -> "123456789012346000", -0 -> "0".
namespace SpreadsheetNumber {

QString text(double value);

// A number as a workbook file stores it ("12.5", "1.2E-7") turned into text(); a value
// that is not a number is returned as it stands.
QString textOfStored(const QString &stored);

} // namespace SpreadsheetNumber
