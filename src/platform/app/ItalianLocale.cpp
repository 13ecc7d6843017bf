/*
 * Makes the program Italian whatever the machine's locale. install sets the default locale and
 * loads Qt's Italian translation, at most once per application. The other functions format dates
 * and times, and read and write numbers the Italian way.
 */
#include "ItalianLocale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QTranslator>

#include <cmath>

namespace ItalianLocale {

namespace {

// Result of the last install, returned by qtTranslationLoaded.
bool g_translationLoaded = false;
// The QPointer turns null when its application deletes the translator, so an install for a new
// application loads it again.
QPointer<QTranslator> g_translator; // owned by the application

QLocale italian()
{
    return QLocale(QLocale::Italian, QLocale::Italy);
}

} // namespace

bool install(QCoreApplication &app)
{
    QLocale::setDefault(italian());
    // A second install on the same application keeps the installed translator and repeats its
    // result.
    if (g_translator && g_translator->parent() == &app)
        return g_translationLoaded; // already in place for this application

    auto *translator = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Both loading and installing must succeed; otherwise the translator is deleted at once.
    g_translationLoaded = translator->load(QStringLiteral("qtbase_it"), folder)
                          && QCoreApplication::installTranslator(translator);
    if (g_translationLoaded)
        g_translator = translator;
    else
        delete translator;
    return g_translationLoaded;
}

bool qtTranslationLoaded()
{
    return g_translationLoaded;
}

QString shortDate(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString shortTime(const QTime &time)
{
    return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : QString();
}

double parseItalianNumber(const QString &text, bool *ok)
{
    // Integer part either plain digits or 1-3 digits followed by groups ".ddd";
    // at least one digit before or after the comma.
    static const QRegularExpression pattern(QStringLiteral(
        "^([+-]?)((?:[0-9]{1,3}(?:\\.[0-9]{3})+)|[0-9]*)(?:,([0-9]*))?$"));

    if (ok)
        *ok = false;
    // "-1.234,5" gives sign "-", integer "1.234", decimals "5", and so "-1234.5". "1.5" has no
    // match, because a dot must be followed by three digits. ",5" becomes "0.5".
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return 0.0;
    QString integerPart = match.captured(2);
    const QString decimals = match.captured(3);
    // A sign or comma alone, or an empty text, has no digits and is refused.
    if (integerPart.isEmpty() && decimals.isEmpty())
        return 0.0;
    integerPart.remove(QLatin1Char('.'));

    const QString plain = match.captured(1) + (integerPart.isEmpty() ? QStringLiteral("0") : integerPart)
                          + QLatin1Char('.') + (decimals.isEmpty() ? QStringLiteral("0") : decimals);
    bool converted = false;
    const double value = plain.toDouble(&converted);
    // A digit string too long for a double gives infinity and is refused.
    if (!converted || !std::isfinite(value))
        return 0.0;
    if (ok)
        *ok = true;
    return value;
}

QString formatNumber(double value, int decimals)
{
    if (!std::isfinite(value))
        return QString();
    // Decimals are clamped to 0..15, so -2 formats with none and 20 with fifteen.
    decimals = qBound(0, decimals, 15);
    QString result = italian().toString(value, 'f', decimals);
    // A negative value that rounds to zero would read "-0,00".
    static const QRegularExpression nonZeroDigit(QStringLiteral("[1-9]"));
    // -0.001 with two decimals formats as "-0,00"; having no digit 1-9, it loses the sign and
    // becomes "0,00".
    if (result.startsWith(QLatin1Char('-')) && !result.contains(nonZeroDigit))
        result.remove(0, 1);
    return result;
}

} // namespace ItalianLocale
