/*
 * Checks how ContestoAppello turns the condominium chooser's text into a name and two captions:
 * the name is what follows the first bar, its leading blank kept, or the whole text when there is
 * no bar, cut to 100 characters. The window caption prefixes that name, while the grid caption
 * takes the text after the bar uncut.
 */
#include "rollcall/ContestoAppello.h"

#include <QtTest>

class TestContestoAppello : public QObject
{
    Q_OBJECT

private slots:
    void nomi_data();
    void nomi();
};

void TestContestoAppello::nomi_data()
{
    QTest::addColumn<QString>("scelta");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("finestra");
    QTest::addColumn<QString>("griglia");

    QTest::newRow("chooser text") << "12   | VILLA ROSA" << " VILLA ROSA" << "Assemblea Condominio  VILLA ROSA"
                                  << "Condominio :  VILLA ROSA";
    // Only the first bar splits; the rest stays in the name.
    QTest::newRow("a bar in the name") << "3   | A|B" << " A|B" << "Assemblea Condominio  A|B" << "Condominio :  A|B";
    QTest::newRow("no bar") << "VILLA" << "VILLA" << "Assemblea Condominio VILLA" << "Condominio : VILLA";
    QTest::newRow("empty") << "" << "" << "Assemblea Condominio " << "Condominio : ";
    const QString lungo = QStringLiteral("1   | ") + QString(120, QLatin1Char('N'));
    // The 100 characters include the leading blank, leaving 99 letters, while the grid caption
    // keeps all 120.
    QTest::newRow("long name cut to 100 with its blank")
        << lungo << QStringLiteral(" ") + QString(99, QLatin1Char('N'))
        << QStringLiteral("Assemblea Condominio  ") + QString(99, QLatin1Char('N'))
        << QStringLiteral("Condominio :  ") + QString(120, QLatin1Char('N'));
}

void TestContestoAppello::nomi()
{
    QFETCH(QString, scelta);
    QFETCH(QString, nome);
    QFETCH(QString, finestra);
    QFETCH(QString, griglia);
    ContestoAppello c;
    c.testoScelta = scelta;
    QCOMPARE(c.nomeCondominio(), nome);
    QCOMPARE(c.didascaliaFinestra(), finestra);
    QCOMPARE(c.didascaliaGriglia(), griglia);
}

QTEST_GUILESS_MAIN(TestContestoAppello)
#include "tst_contestoappello.moc"
