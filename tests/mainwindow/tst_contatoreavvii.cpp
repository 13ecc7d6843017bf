/*
 * Checks how ContatoreAvvii::numeroIniziale reads the start count from a counter line. A leading
 * number is taken, even with blanks before it or text after it. Plain text, an empty line, a
 * negative number or one past int's range all give 0.
 */
#include "mainwindow/ContatoreAvvii.h"

#include <QtTest>

class TestContatoreAvvii : public QObject
{
    Q_OBJECT

private slots:
    void numeroIniziale_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("value");
        // A leading blank, as the counter file is written, is skipped.
        QTest::newRow("written") << QStringLiteral(" 41") << 41;
        QTest::newRow("bare") << QStringLiteral("41") << 41;
        QTest::newRow("text after") << QStringLiteral("5 avvii") << 5;
        QTest::newRow("text") << QStringLiteral("abc") << 0;
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("negative") << QStringLiteral("-4") << 0;
        QTest::newRow("overflow") << QStringLiteral("99999999999") << 0;
    }

    void numeroIniziale()
    {
        QFETCH(QString, line);
        QFETCH(int, value);
        QCOMPARE(ContatoreAvvii::numeroIniziale(line), value);
    }
};

QTEST_GUILESS_MAIN(TestContatoreAvvii)
#include "tst_contatoreavvii.moc"
