/*
 * Tests how per-building proxy limits are built, looked up, counted and checked. rigaDeleghe
 * writes one Deleghe row into a fresh DatabaseFixture. TabellaPalazzine::leggi, or daDisposizione
 * after the panel is laid out, turns that row into a table. Trovadelega returns a limit as text,
 * where 999 means no limit, and limite returns it as a number. ConteggioDeleghe counts the proxies
 * one delegate holds, normalises a chosen delegate's name, compares a count with a limit and
 * parses a typed maximum. Each test builds its own fixture, so no state is carried from one test
 * to the next.
 */
#include "support/DatabaseFixture.h"

#include "rollcall/ConteggioDeleghe.h"
#include "rollcall/TabellaPalazzine.h"

#include <QtTest>

namespace D = DisposizioneDeleghe;

namespace {

// Every row and every lookup uses this condominium id; tabellaDallaDisposizione reads Condominio +
// 1 to reach an id that has no Deleghe row.
constexpr int Condominio = 3;

// A Deleghe row: names, owners and limits of the first buildings (a null is a blank box).
void rigaDeleghe(DatabaseFixture &f, const QVariantList &nomi, const QVariantList &inquilini, const QVariantList &limiti)
{
    // The columns start with IdCondominio and add three per building, numbered from 1; the values
    // follow in the same order, so campi and valori always have equal length.
    QStringList campi{QStringLiteral("IdCondominio")};
    QVariantList valori{Condominio};
    // The loop runs over nomi only; inquilini and limiti are read with value(k), which gives an
    // empty QVariant past their end, so shorter lists leave blank boxes.
    for (int k = 0; k < nomi.size(); ++k) {
        campi << QStringLiteral("pal%1Nome").arg(k + 1) << QStringLiteral("pal%1").arg(k + 1)
              << QStringLiteral("nCond%1").arg(k + 1);
        valori << nomi.at(k) << inquilini.value(k) << limiti.value(k);
    }
    AppError e;
    // One "?" is made per column; for example, three buildings give 10 columns and 10
    // placeholders, and the values are bound to them in order.
    QVERIFY2(f.db->exec(QStringLiteral("INSERT INTO Deleghe (%1) VALUES (%2)")
                            .arg(campi.join(QLatin1Char(',')), QStringList(campi.size(), QStringLiteral("?")).join(',')),
                        valori, &e),
             qPrintable(e.description));
}

// Looks up each name in turn, so a whole expected list can be checked with one QCOMPARE and the
// failure message shows every building.
QStringList limitiDi(const TabellaPalazzine &t, const QStringList &edifici)
{
    QStringList limiti;
    for (const QString &p : edifici)
        limiti << t.Trovadelega(p);
    return limiti;
}

} // namespace

class TestLimitiDeleghe : public QObject
{
    Q_OBJECT

private slots:
    void tabellaDallaRiga_data();
    void tabellaDallaRiga();
    void limiteNumerico();
    void tabellaDallaDisposizione();
    void conteggiDelDelegato();
    void nomeDelegato_data();
    void nomeDelegato();
    void oltreLimite_data();
    void oltreLimite();
    void leggiMassimo_data();
    void leggiMassimo();
};

// When conRiga is false, no row is written; cercati are the names looked up and attesi are the
// texts expected for them, in the same order.
void TestLimitiDeleghe::tabellaDallaRiga_data()
{
    QTest::addColumn<bool>("conRiga");
    QTest::addColumn<QVariantList>("nomi");
    QTest::addColumn<QVariantList>("inquilini");
    QTest::addColumn<QVariantList>("limiti");
    QTest::addColumn<QStringList>("cercati");
    QTest::addColumn<QStringList>("attesi");

    const QStringList abcd{"A", "B", "C", "D"};
    // Even without a row, leggi succeeds and every name reads 999.
    QTest::newRow("no Deleghe row") << false << QVariantList{} << QVariantList{} << QVariantList{} << abcd
                                    << QStringList{"999", "999", "999", "999"};
    // 12 owners and no limit propose 2, 4 owners propose 0; a building not named has none.
    QTest::newRow("stored and proposed limits")
        << true << QVariantList{"A", "B", "C"} << QVariantList{12, 4, 10} << QVariantList{0, QVariant(), 5} << abcd
        << QStringList{"2", "0", "5", "999"};
    // A null owner count with a null limit gives 999, whereas in the previous row 4 owners with a
    // null limit gave a proposed 0.
    QTest::newRow("blank limit means none")
        << true << QVariantList{"A", "B"} << QVariantList{QVariant(), 8} << QVariantList{QVariant(), 3}
        << QStringList{"A", "B"} << QStringList{"999", "3"};
    // Lookups are exact: "a" does not find "A", and "B" does not find " B".
    QTest::newRow("letter case counts, nothing trimmed")
        << true << QVariantList{"A", " B"} << QVariantList{10, 10} << QVariantList{2, 3} << QStringList{"a", "B", " B"}
        << QStringList{"999", "999", "3"};
    // When a name repeats, the first building's limit (2) wins over the later one (7).
    QTest::newRow("same name twice: the first")
        << true << QVariantList{"A", "A"} << QVariantList{10, 10} << QVariantList{2, 7} << QStringList{"A"}
        << QStringList{"2"};
    // When the first name is blank, the whole table is empty, even though B, C and D are named
    // after it.
    QTest::newRow("blank first name: no building")
        << true << QVariantList{QVariant(), "B", "C", "D"} << QVariantList{5, 10, 10, 10} << QVariantList{1, 2, 3, 4}
        << abcd << QStringList{"999", "999", "999", "999"};
    // An empty name in the middle does not end the table: C is still found with its limit of 3.
    QTest::newRow("a gap: later names still count")
        << true << QVariantList{"A", "", "C"} << QVariantList{10, 0, 15} << QVariantList{2, 0, 3} << abcd
        << QStringList{"2", "999", "3", "999"};
}

void TestLimitiDeleghe::tabellaDallaRiga()
{
    QFETCH(bool, conRiga);
    QFETCH(QVariantList, nomi);
    QFETCH(QVariantList, inquilini);
    QFETCH(QVariantList, limiti);
    QFETCH(QStringList, cercati);
    QFETCH(QStringList, attesi);

    DatabaseFixture f;
    if (conRiga)
        rigaDeleghe(f, nomi, inquilini, limiti);
    AppError e;
    // leggi returns an empty optional only on failure, with the reason in e.
    const std::optional<TabellaPalazzine> t = TabellaPalazzine::leggi(*f.db, Condominio, &e);
    QVERIFY2(t, qPrintable(e.description));
    QCOMPARE(limitiDi(*t, cercati), attesi);
}

void TestLimitiDeleghe::limiteNumerico()
{
    DatabaseFixture f;
    // These are the same shapes as in the text test: 12 owners with limit 0 propose 2, 3 owners
    // with limit 0 propose 0, and blank owners with a blank limit give no limit.
    rigaDeleghe(f, {"A", "B", "C"}, {12, 3, QVariant()}, {0, 0, QVariant()});
    const std::optional<TabellaPalazzine> t = TabellaPalazzine::leggi(*f.db, Condominio);
    QVERIFY(t);
    QCOMPARE(t->limite(QStringLiteral("A")), 2);
    QCOMPARE(t->limite(QStringLiteral("B")), 0);
    QCOMPARE(t->limite(QStringLiteral("C")), TabellaPalazzine::NessunLimite);
    QCOMPARE(t->limite(QStringLiteral("Z")), TabellaPalazzine::NessunLimite);
}

// The table follows the panel's last layout: a limit typed and not saved is not in it until
// the panel is laid out again, and the shown flags decide, not what the database holds.
void TestLimitiDeleghe::tabellaDallaDisposizione()
{
    DatabaseFixture f;
    rigaDeleghe(f, {"A", "B"}, {10, 10}, {2, 2});
    // When the row exists, testiRiga returns one text per box, D::Caselle of them, which the
    // layout state needs.
    std::optional<QStringList> testi = TabellaPalazzine::testiRiga(*f.db, Condominio);
    QVERIFY(testi && testi->size() == D::Caselle);

    D::Stato stato;
    stato.testi = *testi;
    stato.visibili = QVector<bool>(D::Caselle, true);
    D::Esito esito = D::disponi(stato);
    // salvata is built from the state as it was at this layout; the later edit to stato.testi does
    // not reach it.
    const TabellaPalazzine salvata = TabellaPalazzine::daDisposizione(stato, esito);

    stato.testi[20] = QStringLiteral("5"); // typed into A's limit box, not laid out yet
    QCOMPARE(salvata.Trovadelega(QStringLiteral("A")), QStringLiteral("2"));
    // Only after disponi runs again does a new table pick up the typed 5.
    esito = D::disponi(stato);
    QCOMPARE(TabellaPalazzine::daDisposizione(stato, esito).Trovadelega(QStringLiteral("A")), QStringLiteral("5"));

    // No Deleghe row: no texts, and the layout without buildings gives an empty table.
    testi = TabellaPalazzine::testiRiga(*f.db, Condominio + 1);
    QVERIFY(testi && testi->isEmpty());
    D::Stato vuoto;
    // All boxes are blank except box 3, which holds "D"; disponi still reports nessunEdificio, and
    // the table then gives 999 even for "D".
    vuoto.testi = QStringList(D::Caselle, QString());
    vuoto.testi[3] = QStringLiteral("D");
    vuoto.visibili = QVector<bool>(D::Caselle, true);
    esito = D::disponi(vuoto);
    QVERIFY(esito.nessunEdificio);
    QCOMPARE(TabellaPalazzine::daDisposizione(vuoto, esito).Trovadelega(QStringLiteral("D")), QStringLiteral("999"));
}

void TestLimitiDeleghe::conteggiDelDelegato()
{
    DatabaseFixture f;
    // Inserts one ANAGRAFICA unit; the name is "U" followed by the id, and DELEGA and Delegato
    // decide whether the unit counts for that delegate.
    auto unita = [&](int id, int condominio, const QString &pal, bool delega, const QString &delegato) {
        QVERIFY(f.db->exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Palazzina, Nominativo, DELEGA, Delegato) "
                                          "VALUES (?,?,?,?,?,?)"),
                           {id, condominio, pal, QStringLiteral("U%1").arg(id), delega, delegato}));
    };
    unita(1, Condominio, "A", true, "ROSSI");
    unita(2, Condominio, "A", true, "ROSSI");
    unita(3, Condominio, "B", true, "ROSSI");
    unita(4, Condominio, "A", false, "ROSSI"); // no longer represented: not his
    unita(5, Condominio + 1, "A", true, "ROSSI");
    unita(6, Condominio, "A", true, "D'ANGELO");

    // Three units are counted (1, 2 and 3): unit 4 has DELEGA false and unit 5 belongs to another
    // condominium.
    QCOMPARE(ConteggioDeleghe::contaNelCondominio(*f.db, Condominio, "ROSSI"), std::optional<int>(3));
    QCOMPARE(ConteggioDeleghe::contaNellEdificio(*f.db, Condominio, "A", "ROSSI"), std::optional<int>(2));
    QCOMPARE(ConteggioDeleghe::contaNellEdificio(*f.db, Condominio, "B", "ROSSI"), std::optional<int>(1));
    QCOMPARE(ConteggioDeleghe::contaNelCondominio(*f.db, Condominio, "D'ANGELO"), std::optional<int>(1));
    // A name made of quote and SQL text matches no unit, so the count is 0 and not every row.
    QCOMPARE(ConteggioDeleghe::contaNelCondominio(*f.db, Condominio, "' OR 1=1 --"), std::optional<int>(0));
    // The apostrophe becomes a blank in the stored form of the name.
    QCOMPARE(ConteggioDeleghe::nomeDelegato("D'ANGELO"), QStringLiteral("D ANGELO"));
}

void TestLimitiDeleghe::nomeDelegato_data()
{
    QTest::addColumn<QString>("scelta");
    QTest::addColumn<QString>("nome");
    QTest::newRow("vowel and apostrophe, small letters") << QStringLiteral("nicolo' d'angelo") << QStringLiteral("nicolò d angelo");
    QTest::newRow("vowel and apostrophe, capitals") << QStringLiteral("NICOLO' D'ANGELO") << QStringLiteral("NICOLÒ D ANGELO");
    QTest::newRow("vowel and two apostrophes, at the end") << QStringLiteral(" PERU'' ") << QStringLiteral("PERÙ");
    QTest::newRow("quoted name, no accent") << QStringLiteral("impresa 'edile'") << QStringLiteral("impresa  edile");
    QTest::newRow("decomposed accent, invisible characters")
        << QStringLiteral("\u200BCANTU\u0300 LUCA\u00AD") << QStringLiteral("CANTÙ LUCA");
}

// The chooser's name keeps the accent the register's rule reads in a vowel and an apostrophe;
// the other apostrophes are blanks, the case as typed.
void TestLimitiDeleghe::nomeDelegato()
{
    QFETCH(QString, scelta);
    QFETCH(QString, nome);
    QCOMPARE(ConteggioDeleghe::nomeDelegato(scelta), nome);
}

// A warning is given only when the count is above the limit, so a count equal to the limit passes;
// with limit 0, a single proxy already warns.
void TestLimitiDeleghe::oltreLimite_data()
{
    QTest::addColumn<int>("conteggio");
    QTest::addColumn<int>("limite");
    QTest::addColumn<bool>("avviso");
    QTest::newRow("below") << 1 << 2 << false;
    QTest::newRow("equal") << 2 << 2 << false;
    QTest::newRow("one more") << 3 << 2 << true;
    QTest::newRow("limit 0, one proxy") << 1 << 0 << true;
    QTest::newRow("no limit") << 998 << 999 << false;
}

void TestLimitiDeleghe::oltreLimite()
{
    QFETCH(int, conteggio);
    QFETCH(int, limite);
    QFETCH(bool, avviso);
    QCOMPARE(ConteggioDeleghe::oltreLimite(conteggio, limite), avviso);
}

void TestLimitiDeleghe::leggiMassimo_data()
{
    QTest::addColumn<QString>("risposta");
    // value_or(-1) in leggiMassimo maps the empty optional to this -1.
    QTest::addColumn<int>("massimo"); // -1: none
    QTest::newRow("whole") << "3" << 3;
    QTest::newRow("blanks around") << " 4 " << 4;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("cancel") << "" << -1;
    QTest::newRow("decimal") << "2,5" << -1;
    QTest::newRow("letters") << "due" << -1;
    QTest::newRow("negative") << "-1" << -1;
    // Ten digits are refused, as are the empty answer, a decimal comma, words and a minus sign.
    QTest::newRow("too long") << "1234567890" << -1;
}

void TestLimitiDeleghe::leggiMassimo()
{
    QFETCH(QString, risposta);
    QFETCH(int, massimo);
    QCOMPARE(ConteggioDeleghe::leggiMassimo(risposta).value_or(-1), massimo);
}

QTEST_GUILESS_MAIN(TestLimitiDeleghe)
#include "tst_limitideleghe.moc"
