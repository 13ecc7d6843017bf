#pragma once

#include <QString>

// A spreadsheet keeps a date as a number of days (the serial number) and a time as the
// fraction of a day. The .xls reader hands dated cells over already written out
// ("2024-01-15", "2024-01-15 08:30:00", "08:30:00"); this turns such a text back into
// the number the cell holds, to the second.
namespace SerialDate {

// In the 1900 date system day 1 is 1900-01-01 and day 60 the 29 February 1900 the
// spreadsheet counts although it never was; in the 1904 system day 0 is 1904-01-01.
// *ok is false when the text is none of the three forms.
double fromText(const QString &text, bool dateSystem1904, bool *ok);

} // namespace SerialDate
