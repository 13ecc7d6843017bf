/*
 * Converts "yyyy-MM-dd", "HH:mm:ss", or both separated by spaces, into a spreadsheet serial
 * number: whole days from the chosen date system's epoch plus the time as a fraction of a day. Any
 * other text gives 0, with *ok false.
 */
#include "SerialDate.h"

#include <QDate>
#include <QStringList>
#include <QTime>

namespace SerialDate {

namespace {

bool dayNumber(const QString &text, bool dateSystem1904, double *days)
{
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return false;
    // In the 1900 system, 1900-01-01 gives 1 and 1900-02-28 gives 59, while 1900-03-01 gives 61.
    if (dateSystem1904)
        *days = double(QDate(1904, 1, 1).daysTo(date));
    else if (date < QDate(1900, 3, 1))
        *days = double(QDate(1899, 12, 31).daysTo(date));
    else
        *days = double(QDate(1899, 12, 30).daysTo(date));   // one more for the day that never was
    return true;
}

bool dayFraction(const QString &text, double *fraction)
{
    const QTime time = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
    if (!time.isValid())
        return false;
    *fraction = time.msecsSinceStartOfDay() / 86400000.0;
    return true;
}

} // namespace

double fromText(const QString &text, bool dateSystem1904, bool *ok)
{
    const QString trimmed = text.trimmed();
    const QStringList parts = trimmed.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    double days = 0;
    double fraction = 0;
    bool valid = false;
    // Two parts must be a date and then a time. A single part is taken as a time when it contains
    // ':', and as a date otherwise.
    if (parts.size() == 2)
        valid = dayNumber(parts.at(0), dateSystem1904, &days) && dayFraction(parts.at(1), &fraction);
    else if (parts.size() == 1 && trimmed.contains(QLatin1Char(':')))
        valid = dayFraction(trimmed, &fraction);
    else if (parts.size() == 1)
        valid = dayNumber(trimmed, dateSystem1904, &days);
    if (ok)
        *ok = valid;
    return valid ? days + fraction : 0.0;
}

} // namespace SerialDate
