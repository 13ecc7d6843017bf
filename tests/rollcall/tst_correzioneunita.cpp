
/*
 * Checks that CorrezioneUnita::salva writes the five typed boxes (building, stair, interno, name
 * and thousandths) into the unit row open in a recordset from RicercaAnagrafica::apriUnita,
 * passing each text through the normalizing step given to it. A valid entry is stored as typed
 * after that step. A refused one leaves the stored row as it was, sets the error and leaves no
 * edit pending.
 */
#include "support/DatabaseFixture.h"

#include "rollcall/CorrezioneUnita.h"
#include "rollcall/RicercaAnagrafica.h"

#include "platform/database/Recordset.h"

#include <QtTest>

class TestCorrezioneUnita : public QObject
{
    Q_OBJECT

private slots:
    void correzione_data();
    void correzione();
};

void TestCorrezioneUnita::correzione_data()
{
    QTest::addColumn<QStringList>("testi");
    QTest::addColumn<int>("errore");
    QTest::addColumn<QVariantList>("memorizzato");

    const QVariantList originale{"A", "1", "2", "ROSSI", 200.0};
    QTest::newRow("as typed, not upper-cased")
        << QStringList{"B", "2", "3a", "rossi e'", "123,5"} << 0 << QVariantList{"B", "2", "3a", "rossi e'", 123.5};
    // Each line-break character comes out as a blank and the invisible characters are dropped, as
    // the expected name shows.
    QTest::newRow("pasted: a line break and invisible characters")
        << QStringList{"A", "1", "2", QStringLiteral("rossi\r\n\u200Be'\u202E mario"), "200"} << 0
        << QVariantList{"A", "1", "2", "rossi  e' mario", 200.0};
    QTest::newRow("unchanged") << QStringList{"A", "1", "2", "ROSSI", "200"} << 0 << originale;
    // An empty thousandths box stores NULL, not 0.
    QTest::newRow("no thousandths") << QStringList{"A", "1", "2", "ROSSI", ""} << 0
                                    << QVariantList{"A", "1", "2", "ROSSI", QVariant()};
    QTest::newRow("thousandths not a number") << QStringList{"B", "1", "2", "ROSSI", "12x"}
                                              << int(ErrorNumber::InvalidValue) << originale;
    // Only the comma is a decimal sign, so "333.5" is refused like any text that is not a number,
    // and the changed building is not stored either.
    QTest::newRow("a point is not the decimal sign") << QStringList{"B", "1", "2", "ROSSI", "333.5"}
                                                     << int(ErrorNumber::InvalidValue) << originale;
    QTest::newRow("building too long") << QStringList{"ABCDE", "1", "2", "ROSSI", "1"} << int(ErrorNumber::TextTooLong)
                                       << originale;
}

void TestCorrezioneUnita::correzione()
{
    QFETCH(QStringList, testi);
    QFETCH(int, errore);
    QFETCH(QVariantList, memorizzato);

    DatabaseFixture f;
    f.addUnit(1, 7, "A", "1", "1", "BIANCHI", 300);
    f.addUnit(2, 7, "A", "1", "2", "ROSSI", 200);
    std::unique_ptr<Recordset> unita = RicercaAnagrafica::apriUnita(*f.db, 7);
    QVERIFY(unita && unita->moveNext());

    AppError e;
    // The boxes' rule while browsing, which the roll call never leaves.
    const auto normalizza = [](const QString &, const QString &testo) { return NormalizzazioneTesto::applica(testo, {}); };
    QCOMPARE(CorrezioneUnita::salva(*unita, testi, normalizza, &e), errore == 0);
    QCOMPARE(e.number, errore);
    QVERIFY(!unita->isEditing()); // nothing left pending to be written by a move
    // A move would flush a pending edit, so moving before reading back shows what salva alone left
    // in the table.
    QVERIFY(unita->moveFirst());
    const QueryResult q = f.db->query(
        QStringLiteral("SELECT Palazzina, Scala, Interno, Nominativo, Millesimi FROM ANAGRAFICA WHERE ID = 2"));
    QCOMPARE(q.rows.value(0), memorizzato);
}

QTEST_GUILESS_MAIN(TestCorrezioneUnita)
#include "tst_correzioneunita.moc"
