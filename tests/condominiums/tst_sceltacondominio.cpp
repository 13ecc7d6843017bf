/*
 * Checks how SceltaCondominio reads the chooser text "id | name" and how it builds that text.
 * leggiId returns an optional id and hands back, through its out parameter, the text before the
 * first bar with blanks trimmed. The rows show that an id is accepted only when that text is a
 * plain run of ASCII digits that fits in an int. Any other text before the bar gives no id but is
 * still handed back. With no bar at all, the handed-back text is empty.
 */
#include "condominiums/SceltaCondominio.h"

#include <QtTest>

class TestSceltaCondominio : public QObject
{
    Q_OBJECT

private slots:
    void leggiId_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("id"); // -1: no condominium
        // The text found before the first bar, with blanks trimmed; empty when the text has no bar
        // or only blanks before it.
        QTest::addColumn<QString>("idText");
        QTest::newRow("chooser text") << SceltaCondominio::testo(12, QStringLiteral("VIA ROMA")) << 12 << QStringLiteral("12");
        // Only the first bar splits the text, so a name may itself contain bars.
        QTest::newRow("name with a bar") << QStringLiteral("7    | A | B") << 7 << QStringLiteral("7");
        QTest::newRow("no bar") << QStringLiteral("12") << -1 << QString();
        QTest::newRow("nothing before the bar") << QStringLiteral("   | VIA ROMA") << -1 << QString();
        // Text before the bar that is not a number gives no id, yet it still comes back as the id
        // text.
        QTest::newRow("text before the bar") << QStringLiteral("1 OR 1=1 | x") << -1 << QStringLiteral("1 OR 1=1");
        QTest::newRow("decimal") << QStringLiteral("1,5 | x") << -1 << QStringLiteral("1,5");
        // A sign is refused, so an id can never be negative.
        QTest::newRow("sign") << QStringLiteral("-3 | x") << -1 << QStringLiteral("-3");
        // A value past int's range is refused rather than wrapped, while the largest int in the
        // next row is accepted.
        QTest::newRow("too large") << QStringLiteral("99999999999 | x") << -1 << QStringLiteral("99999999999");
        QTest::newRow("largest") << QStringLiteral("2147483647 | x") << 2147483647 << QStringLiteral("2147483647");
        // Digits from another script are refused, although Unicode counts them as digits.
        QTest::newRow("non-latin digits") << QStringLiteral("\u0661\u0662 | x") << -1 << QStringLiteral("\u0661\u0662");
    }

    void leggiId()
    {
        QFETCH(QString, text);
        QFETCH(int, id);
        QFETCH(QString, idText);
        QString parsedText;
        const std::optional<int> parsed = SceltaCondominio::leggiId(text, &parsedText);
        // A missing id compares as -1, the column's marker for no condominium.
        QCOMPARE(parsed.value_or(-1), id);
        QCOMPARE(parsedText, idText);
    }

    void chooserText()
    {
        // The id, three blanks, " | " and the name.
        QCOMPARE(SceltaCondominio::testo(3, QStringLiteral("ALFA")), QStringLiteral("3    | ALFA"));
    }
};

QTEST_GUILESS_MAIN(TestSceltaCondominio)
#include "tst_sceltacondominio.moc"
