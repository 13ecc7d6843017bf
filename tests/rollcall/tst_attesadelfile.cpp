// What the window puts off while it holds the file runs, in order, as soon as the file is let go.

#include "support/DatabaseFixture.h"

#include "rollcall/AttesaDelFile.h"

#include <QtTest>

class TestAttesaDelFile : public QObject
{
    Q_OBJECT

private slots:
    // Held by the window: put off, then run at the end of the last hold, in the order given,
    // before anything asked later; free: at once.
    void tenute()
    {
        QStringList eseguiti;
        AttesaDelFile attesa({});
        attesa.quandoLibero([&] { eseguiti << QStringLiteral("libero"); });
        QCOMPARE(eseguiti, QStringList{QStringLiteral("libero")});
        {
            const AttesaDelFile::Tenuta lettura(attesa);
            attesa.quandoLibero([&] { eseguiti << QStringLiteral("primo"); });
            {
                const AttesaDelFile::Tenuta scrittura(attesa);
                attesa.quandoLibero([&] { eseguiti << QStringLiteral("secondo"); });
            }
            QVERIFY(attesa.tenuto());
            QCOMPARE(eseguiti.size(), 1);
        }
        QVERIFY(!attesa.tenuto());
        QCOMPARE(eseguiti, (QStringList{QStringLiteral("libero"), QStringLiteral("primo"), QStringLiteral("secondo")}));
    }

    // A step that holds the file itself puts off what it asks for: that runs after it, on a free file.
    void passoCheTiene()
    {
        QStringList eseguiti;
        AttesaDelFile attesa({});
        {
            const AttesaDelFile::Tenuta lettura(attesa);
            attesa.quandoLibero([&] {
                const AttesaDelFile::Tenuta scrittura(attesa);
                attesa.quandoLibero([&] { eseguiti << QStringLiteral("avviso"); });
                eseguiti << QStringLiteral("scrittura");
            });
        }
        QCOMPARE(eseguiti, (QStringList{QStringLiteral("scrittura"), QStringLiteral("avviso")}));
    }

    // A transaction open on the connection holds the file too: the step runs from the event loop
    // once it is over, never within it.
    void transazione()
    {
        DatabaseFixture f;
        AttesaDelFile attesa([&] { return f.db.get(); });
        QList<bool> aperta;
        QVERIFY(f.db->beginTransaction());
        attesa.quandoLibero([&] { aperta << f.db->inTransaction(); });
        QTest::qWait(50);
        QVERIFY(aperta.isEmpty());
        QVERIFY(f.db->commit());
        QTRY_COMPARE(aperta, QList<bool>{false});
    }
};

QTEST_GUILESS_MAIN(TestAttesaDelFile)
#include "tst_attesadelfile.moc"
