/*
 * Turns field values into the Italian text shown in boxes and reads typed text back into values of
 * a field's type. toText picks a form from the FieldType and the variant's stored type, and falls
 * back to the variant's own string. fromText trims the text and treats blank text as null (false
 * for yes/no). It then parses by type through parseDecimal, parseDate and parseTime, which try
 * their accepted forms in order. Every refusal goes through refuse, which fills an InvalidValue
 * error with the trimmed text, the field name, the type description and a hint.
 */
#include "FieldFormat.h"

#include "platform/app/ItalianLocale.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include <cmath>
#include <limits>

namespace FieldFormat {

namespace {

// The locale is built anew on each call. OmitGroupSeparator keeps decimalText from writing
// thousands points, so 1234.5 shows as "1234,5" and not "1.234,5".
QLocale italian()
{
    QLocale locale(QLocale::Italian, QLocale::Italy);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// Always returns false, so each caller can end with "return refuse(...)". An empty hint ends the
// message with a period; otherwise the hint follows a colon.
bool refuse(const QString &text, FieldType type, const QString &fieldName, const QString &hint, AppError *error)
{
    setError(error, {ErrorNumber::InvalidValue,
                     QStringLiteral("Il valore \"%1\" non è valido per il campo %2 (%3)%4")
                         .arg(text, fieldName, Schema::typeDescription(type), hint.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + hint)});
    return false;
}

// Refuses infinities and NaN as well as unreadable text, so only finite numbers reach the Integer
// and Double cases.
bool parseDecimal(const QString &text, double *out)
{
    // The Italian form: comma for decimals; the thousands point is accepted where it
    // is well placed ("1.000,5"), so "333.5" is refused rather than read as 3335.
    bool ok = false;
    const double d = ItalianLocale::parseItalianNumber(text, &ok);
    if (!ok || !std::isfinite(d))
        return false;
    *out = d;
    return true;
}

QDate parseDate(const QString &text)
{
    // The Italian d/M/yyyy form is tried first, so the day always comes before the month, and a
    // one-digit day or month is accepted. The ISO yyyy-MM-dd form is the fallback.
    for (const QString &format : {QStringLiteral("d/M/yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate d = QDate::fromString(text, format);
        if (d.isValid())
            return d;
    }
    return {};
}

QTime parseTime(const QString &text)
{
    // Seconds are optional, and a colon or a point may separate the parts. H takes one or two
    // digits, so "9.30" and "09:30:00" both read as half past nine.
    for (const QString &format : {QStringLiteral("H:mm:ss"), QStringLiteral("H:mm"), QStringLiteral("H.mm.ss"), QStringLiteral("H.mm")}) {
        const QTime t = QTime::fromString(text, format);
        if (t.isValid())
            return t;
    }
    return {};
}

} // namespace

QString decimalText(double value)
{
    // FloatingPointShortest writes the fewest digits that read back to the same double, so 0.1
    // gives "0,1" and 2.0 gives "2".
    return italian().toString(value, 'f', QLocale::FloatingPointShortest);
}

QString toText(const QVariant &value, FieldType type)
{
    // Null and invalid variants both show as empty text, which fromText reads back as null, or as
    // false for a yes/no field.
    if (!value.isValid() || value.isNull())
        return {};
    switch (type) {
    case FieldType::Integer:
        return value.toString();
    case FieldType::Double:
        // A double stored as text still shows in the Italian decimal form when it converts. A
        // value that does not convert falls through to its own string.
        if (value.typeId() == QMetaType::Double || value.canConvert<double>()) {
            bool ok = false;
            const double d = value.toDouble(&ok);
            if (ok)
                return decimalText(d);
        }
        return value.toString();
    case FieldType::Date:
        // A date-time held in a date field loses its time part.
        if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
            return ItalianLocale::shortDate(value.toDate());
        return value.toString();
    case FieldType::DateTime:
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        if (value.typeId() == QMetaType::QDate)
            return ItalianLocale::shortDate(value.toDate());
        return value.toString();
    case FieldType::Time:
        if (value.typeId() == QMetaType::QTime)
            return ItalianLocale::shortTime(value.toTime());
        return value.toString();
    case FieldType::YesNo:
        // Any variant that converts to true shows as "Sì". fromText accepts both words back.
        return value.toBool() ? QStringLiteral("Sì") : QStringLiteral("No");
    case FieldType::Text:
    case FieldType::Memo:
        return value.toString();
    }
    return value.toString();
}

bool fromText(const QString &text, FieldType type, const QString &fieldName, QVariant *value, AppError *error)
{
    // Only the emptiness test and the parsers use the trimmed text. Text and Memo store the
    // original text, leading and trailing blanks included.
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        *value = type == FieldType::YesNo ? QVariant(false) : QVariant();
        return true;
    }
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo:
        *value = text;
        return true;
    case FieldType::Integer: {
        double d = 0;
        // Fractions are refused rather than rounded: "2,5" fails the floor test, while "2" and
        // "2,0" both give 2.
        if (!parseDecimal(t, &d) || d != std::floor(d))
            return refuse(t, type, fieldName, QStringLiteral("serve un numero intero"), error);
        // The limit is the 32-bit range. The test runs on the double before the int cast, so the
        // cast only ever sees values inside that range.
        if (d < std::numeric_limits<qint32>::min() || d > std::numeric_limits<qint32>::max())
            return refuse(t, type, fieldName, QStringLiteral("il numero è fuori dai limiti del campo"), error);
        *value = int(d);
        return true;
    }
    case FieldType::Double: {
        double d = 0;
        if (!parseDecimal(t, &d))
            return refuse(t, type, fieldName, QStringLiteral("serve un numero, con la virgola per i decimali"), error);
        *value = d;
        return true;
    }
    case FieldType::Date: {
        const QDate d = parseDate(t);
        if (!d.isValid())
            return refuse(t, type, fieldName, QStringLiteral("serve una data nella forma gg/mm/aaaa"), error);
        *value = d;
        return true;
    }
    case FieldType::DateTime: {
        // The text is split at its first blank. With no blank, the whole text is the date and the
        // time is midnight. If a blank is followed by a time that does not parse, the whole text
        // is refused.
        const int blank = t.indexOf(QLatin1Char(' '));
        const QDate d = parseDate(blank < 0 ? t : t.left(blank));
        const QTime tm = blank < 0 ? QTime(0, 0) : parseTime(t.mid(blank + 1).trimmed());
        if (!d.isValid() || !tm.isValid())
            return refuse(t, type, fieldName, QStringLiteral("serve una data nella forma gg/mm/aaaa hh:mm:ss"), error);
        *value = QDateTime(d, tm);
        return true;
    }
    case FieldType::Time: {
        const QTime tm = parseTime(t);
        if (!tm.isValid())
            return refuse(t, type, fieldName, QStringLiteral("serve un'ora nella forma hh:mm:ss"), error);
        *value = tm;
        return true;
    }
    case FieldType::YesNo: {
        const QString l = t.toLower();
        // Comparison uses the lowered text, so "SÌ", "Vero" and "TRUE" are accepted. Both -1 and 1
        // read as true.
        if (l == QStringLiteral("sì") || l == QLatin1String("si") || l == QLatin1String("vero") || l == QLatin1String("true")
            || l == QLatin1String("-1") || l == QLatin1String("1")) {
            *value = true;
            return true;
        }
        if (l == QLatin1String("no") || l == QLatin1String("falso") || l == QLatin1String("false") || l == QLatin1String("0")) {
            *value = false;
            return true;
        }
        return refuse(t, type, fieldName, QStringLiteral("serve Sì o No"), error);
    }
    }
    // Reached only for a FieldType value that none of the cases above handles.
    return refuse(t, type, fieldName, {}, error);
}

} // namespace FieldFormat
