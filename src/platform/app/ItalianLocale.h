#pragma once

#include <QDate>
#include <QString>
#include <QTime>

class QCoreApplication;

// The program speaks Italian whatever the machine's locale: dates "dd/MM/yyyy", times
// "HH:mm:ss", numbers with the decimal comma and the thousands point, and Qt's own
// texts (standard buttons, file and print dialogs) from Qt's Italian translation.
namespace ItalianLocale {

// Makes Italian (Italy) the default locale and loads Qt's Italian translation
// (qtbase_it.qm) into the application, which owns it. Returns whether the translation
// loaded; when it did not, message boxes set "Sì", "No", "OK", "Annulla" themselves.
bool install(QCoreApplication &app);

// What the last install() reported.
bool qtTranslationLoaded();

// "dd/MM/yyyy", empty for an invalid date.
QString shortDate(const QDate &date);
// "HH:mm:ss", empty for an invalid time.
QString shortTime(const QTime &time);

// A number written the Italian way: optional sign, digits with or without thousands points
// (in groups of three), optional decimal comma and decimals; blanks around are ignored.
// "1.234,50" is 1234.5; "1.5" and "1,234,5" are refused, as are exponents and empty text.
// *ok tells whether the text was a number; the result is 0 when it was not.
double parseItalianNumber(const QString &text, bool *ok = nullptr);

// The number with the decimal comma, the thousands point and the given decimals
// ("1.234,50"); never "-0". Empty for a value that is not finite.
QString formatNumber(double value, int decimals);

} // namespace ItalianLocale
