/*
 * Turns a double into the plain decimal text a spreadsheet shows in a cell's formula text. It
 * first writes the value in scientific form rounded to 15 significant digits, then places the
 * decimal point by the exponent, padding with zeros where needed. textOfStored parses a number as
 * a workbook file stores it before formatting it, and returns any text that is not a number
 * unchanged.
 */
#include "SpreadsheetNumber.h"

#include <cmath>

namespace SpreadsheetNumber {

QString text(double value)
{
    if (std::isnan(value))
        return QStringLiteral("#NUM!");
    if (std::isinf(value))
        return QStringLiteral("#NUM!");
    // -0 compares equal to 0.0, so it also gives "0" rather than "-0".
    if (value == 0.0)
        return QStringLiteral("0");

    // Rounded to 15 significant digits: "d.dddddddddddddde±x" (Qt's conversion ignores the
    // C locale, so no decimal comma can slip in).
    const QString scientific = QString::number(std::fabs(value), 'e', 14);
    // For 12.5 the scientific text is "1.25000000000000e+01": once the point is removed and the
    // trailing zeros are chopped, digits is "125" and the exponent is 1.
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    QString digits = scientific.left(e);
    digits.remove(QLatin1Char('.'));
    const int exponent = scientific.mid(e + 1).toInt();
    // Trailing zeros are dropped but at least one digit is kept.
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);

    QString result;
    if (value < 0)
        result += QLatin1Char('-');
    // With exponent 1 there are two integer digits, so "125" becomes "12.5". For
    // 123456789012345678 the digits are "123456789012346" with exponent 17, and three zeros are
    // appended.
    if (exponent >= 0) {
        const int integerDigits = exponent + 1;
        if (digits.size() <= integerDigits) {
            result += digits;
            result += QString(integerDigits - digits.size(), QLatin1Char('0'));
        } else {
            result += digits.left(integerDigits);
            result += QLatin1Char('.');
            result += digits.mid(integerDigits);
        }
    } else {
        // For 1e-7 the exponent is -7 and the digits are "1", so six zeros go between "0." and the
        // digits.
        result += QLatin1String("0.");
        result += QString(-exponent - 1, QLatin1Char('0'));
        result += digits;
    }
    return result;
}

QString textOfStored(const QString &stored)
{
    bool ok = false;
    // Blanks around the number are dropped before parsing, and an exponent form such as "1.2E-7"
    // parses too.
    const double value = stored.trimmed().toDouble(&ok);
    if (!ok)
        return stored;
    return text(value);
}

} // namespace SpreadsheetNumber
