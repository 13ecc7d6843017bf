/*
 * Checks ItalianLocale's installing and its Italian formats against fixed expectations. Installing
 * sets Italian (Italy) as the default locale and loads Qt's Italian translation, but only where
 * qtbase_it.qm is installed; a second call adds no translator. Dates read dd/MM/yyyy and times
 * always carry seconds, with invalid values giving empty text. Numbers parse and format with
 * points grouping thousands and a comma for decimals.
 */
#include "platform/app/ItalianLocale.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QtTest>

class TstItalianLocale : public QObject
{
    Q_OBJECT

private slots:
    void installMakesTheProgramItalian();
    void shortDateAndTime();
    void parseItalianNumber_data();
    void parseItalianNumber();
    void formatNumber_data();
    void formatNumber();
};

void TstItalianLocale::installMakesTheProgramItalian()
{
    // Starting from American English means the locale checks pass only if install really switched
    // the default.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const bool loaded = ItalianLocale::install(*QCoreApplication::instance());

    QCOMPARE(QLocale().language(), QLocale::Italian);
    QCOMPARE(QLocale().territory(), QLocale::Italy);
    QCOMPARE(ItalianLocale::qtTranslationLoaded(), loaded);

    const QString qm = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_it.qm");
    // The result of install must match whether the Italian catalogue exists in Qt's translations
    // directory; without that file the translated captions cannot be checked, so the test is
    // skipped rather than failed.
    QCOMPARE(loaded, QFile::exists(qm));
    if (!loaded)
        QSKIP("qtbase_it.qm is not installed (package qt6-translations-l10n)");
    // The standard buttons of the message boxes.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes").remove(QLatin1Char('&')), QString::fromUtf8("Sì"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&No").remove(QLatin1Char('&')), QStringLiteral("No"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annulla"));

    // A second install changes nothing.
    QCOMPARE(ItalianLocale::install(*QCoreApplication::instance()), loaded);
    // One QTranslator under the application shows that repeating the install loaded nothing more.
    QCOMPARE(QCoreApplication::instance()->findChildren<QTranslator *>().size(), 1);
}

void TstItalianLocale::shortDateAndTime()
{
    QCOMPARE(ItalianLocale::shortDate(QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
    QCOMPARE(ItalianLocale::shortDate(QDate()), QString());
    QCOMPARE(ItalianLocale::shortTime(QTime(9, 5, 7)), QStringLiteral("09:05:07"));
    // Seconds are shown even when the time has none: 21:30 gives "21:30:00".
    QCOMPARE(ItalianLocale::shortTime(QTime(21, 30)), QStringLiteral("21:30:00"));
    QCOMPARE(ItalianLocale::shortTime(QTime()), QString());
}

void TstItalianLocale::parseItalianNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");

    // Points must cut the integer part into groups of three: "1.234.567" and "1.500" pass, but
    // "12.34,5" and "1.5" do not. A plain run of digits such as "1234,5" passes too.
    QTest::newRow("thousands and decimals") << "1.234,50" << true << 1234.5;
    QTest::newRow("decimal comma") << "0,5" << true << 0.5;
    QTest::newRow("negative integer") << "-3" << true << -3.0;
    QTest::newRow("plus sign") << "+7,25" << true << 7.25;
    QTest::newRow("no thousands point") << "1234,5" << true << 1234.5;
    QTest::newRow("two groups") << "-1.234.567" << true << -1234567.0;
    QTest::newRow("thousands only") << "1.500" << true << 1500.0;
    QTest::newRow("comma first") << ",5" << true << 0.5;
    QTest::newRow("comma last") << "5," << true << 5.0;
    QTest::newRow("blanks around") << "  12,5 " << true << 12.5;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("sign alone") << "-" << false << 0.0;
    QTest::newRow("comma alone") << "," << false << 0.0;
    QTest::newRow("point as decimal separator") << "1.5" << false << 0.0;
    QTest::newRow("english form") << "1,234.50" << false << 0.0;
    QTest::newRow("two commas") << "1,234,5" << false << 0.0;
    QTest::newRow("misplaced group") << "12.34,5" << false << 0.0;
    QTest::newRow("exponent") << "1e5" << false << 0.0;
    QTest::newRow("blank inside") << "1 234" << false << 0.0;
    QTest::newRow("trailing letters") << "12,5 euro" << false << 0.0;
    // Four hundred nines exceed the largest double (about 1.8e308), so the text is refused.
    QTest::newRow("too large") << QString(400, QLatin1Char('9')) << false << 0.0;
}

void TstItalianLocale::parseItalianNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);

    // ok starts at the opposite of the expected answer, so the check after the call proves the
    // parser wrote it. A refused text must also return 0.0.
    bool ok = !valid;
    QCOMPARE(ItalianLocale::parseItalianNumber(text, &ok), value);
    QCOMPARE(ok, valid);
}

void TstItalianLocale::formatNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");

    QTest::newRow("thousands and decimals") << 1234.5 << 2 << "1.234,50";
    QTest::newRow("millions, no decimals") << 1234567.0 << 0 << "1.234.567";
    QTest::newRow("small") << 0.5 << 3 << "0,500";
    // Rounds to the given count: 2.675 at one decimal gives "2,7".
    QTest::newRow("rounded") << 2.675 << 1 << "2,7";
    QTest::newRow("negative") << -3.0 << 2 << "-3,00";
    // A negative value that rounds to zero loses its minus sign.
    QTest::newRow("negative rounding to zero") << -0.001 << 2 << "0,00";
    // A negative count of decimals acts as zero, so 12.6 rounds to "13".
    QTest::newRow("negative decimals taken as none") << 12.6 << -1 << "13";
    QTest::newRow("not a number") << qQNaN() << 2 << "";
}

void TstItalianLocale::formatNumber()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(ItalianLocale::formatNumber(value, decimals), text);
}

QTEST_GUILESS_MAIN(TstItalianLocale)
#include "tst_italianlocale.moc"
