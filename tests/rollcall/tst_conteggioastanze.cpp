
/*
 * Checks the attendance recount on a scratch database: units are inserted into ANAGRAFICA for the
 * condominium under test and for a second one whose rows must never count. riconta's results are
 * then turned into the summary line, the boxes' values, the majority light and its hint, and
 * compared with fixed texts. ContaAstanze and memorizzaTotali are checked on what they write into
 * Assemblea and on how they leave the error they are given. The thousandths summary and the
 * percentage formatters are checked on their own, without a database.
 */
#include "support/DatabaseFixture.h"

#include "rollcall/ConteggioAstanze.h"

#include <QtTest>

namespace C = ConteggioAstanze;

namespace {

// One ANAGRAFICA row to insert: the flags go into PRESENZA and DELEGA, and a unit may carry both
// at once.
struct Unita
{
    QString palazzina;
    QVariant millesimi; // null: no thousandths
    bool presenza = false;
    bool delega = false;
};
using Unitas = QVector<Unita>;

// Ids of the condominium under test and of a neighbour whose units, present or delegating, are
// inserted beside it to show that the recount filters by condominium.
constexpr int Condominio = 7;
constexpr int Altro = 8;

// Inserts the units with consecutive IDs from primoId, Scala always "1", Interno the ID as text
// and a name built from the ID, so every row is distinct without the caller naming it; a refused
// insert reports the database's description.
void aggiungi(DatabaseFixture &f, int condominio, const Unitas &unita, int primoId)
{
    int id = primoId;
    for (const Unita &u : unita) {
        AppError e;
        QVERIFY2(f.db->exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Palazzina, Scala, Interno, "
                                           "Nominativo, Millesimi, PRESENZA, DELEGA) VALUES (?,?,?,?,?,?,?,?,?)"),
                            {id, condominio, u.palazzina, QStringLiteral("1"), QString::number(id),
                             QStringLiteral("PROPRIETARIO %1").arg(id), u.millesimi, u.presenza, u.delega},
                            &e),
                 qPrintable(e.description));
        ++id;
    }
}

Unita u(const QString &p, const QVariant &m, bool pres = false, bool del = false)
{
    return {p, m, pres, del};
}

} // namespace

// Registers Unita with the metatype system, which QTest needs before QVector<Unita> can be a data
// column.
Q_DECLARE_METATYPE(Unita)

class TestConteggioAstanze : public QObject
{
    Q_OBJECT

private slots:
    void riconto_data();
    void riconto();
    void totaliMemorizzati();
    void assembleaDiAltroCondominio();
    void erroreDelRiconto_data();
    void erroreDelRiconto();
    void conteggioMillesimi_data();
    void conteggioMillesimi();
    void percentuale_data();
    void percentuale();
};

void TestConteggioAstanze::riconto_data()
{
    QTest::addColumn<Unitas>("unita");
    QTest::addColumn<QString>("palazzina");
    // The count the window lists, passed to rigaRiepilogo as the "su" of the line; it comes from
    // the row, not from the recount, as the filtered-list row shows with 3 units and su 2.
    QTest::addColumn<int>("elencati");
    QTest::addColumn<QString>("riga");
    QTest::addColumn<QString>("boxPresenti");  // Text21..Text23: always the whole condominium
    QTest::addColumn<QString>("boxDeleghe");
    QTest::addColumn<QString>("boxMillesimi");
    // The threshold the rows expect is total / 2 + 1 of the condominium's thousandths: 1000 gives
    // 501, 999.5 gives 500.75, 100 gives 51, 0 gives 1; reaching it exactly is enough.
    QTest::addColumn<bool>("raggiunta");
    QTest::addColumn<QString>("suggerimento");

    // With nobody present the line stops after the count: no thousandths, total or percentage
    // part.
    QTest::newRow("nobody present")
        << Unitas{u("A", 400), u("A", 300), u("B", 300)} << QString() << 3 << "Presenti 0 su 3" << "0" << "0" << "0"
        << false << "Maggioranza 501 Millesimi";
    // The delegating unit adds its 223.5 to the present thousandths, 300 + 223.5 = 523.5 of 1000 =
    // 52.35%, but it counts under Deleghe, not under Presenti.
    QTest::newRow("present and represented")
        << Unitas{u("A", 300, true), u("A", 223.5, false, true), u("B", 276.5), u("B", 200)} << QString() << 4
        << "Presenti 1 su 4 (Deleghe n.1)    -    Mill. tot. presenti 523,5  Su totale 1000   -    Percentuale 52,35%"
        << "1" << "1" << "523,5" << true << "Maggioranza 501 Millesimi";
    // Exactly half, 500 of 1000, stays below the 501 threshold.
    QTest::newRow("half is not the majority")
        << Unitas{u("A", 500, true), u("A", 500)} << QString() << 2
        << "Presenti 1 su 2    -    Mill. tot. presenti 500  Su totale 1000   -    Percentuale 50,00%" << "1" << "0"
        << "500" << false << "Maggioranza 501 Millesimi";
    // 501 meets the threshold itself, so the majority is reached.
    QTest::newRow("half plus one is")
        << Unitas{u("A", 501, true), u("A", 499)} << QString() << 2
        << "Presenti 1 su 2    -    Mill. tot. presenti 501  Su totale 1000   -    Percentuale 50,10%" << "1" << "0"
        << "501" << true << "Maggioranza 501 Millesimi";
    // The total is 500.75 + 498.75 = 999.5 and the threshold 999.5 / 2 + 1 = 500.75, met exactly;
    // 500.75 / 999.5 shows as 50,10%.
    QTest::newRow("decimal threshold")
        << Unitas{u("A", 500.75, false, true), u("A", 498.75)} << QString() << 2
        << "Presenti 0 su 2 (Deleghe n.1)    -    Mill. tot. presenti 500,75  Su totale 999,5   -    Percentuale 50,10%"
        << "0" << "1" << "500,75" << true << "Maggioranza 500,75 Millesimi";
    // 5 of 1000 is 0.5%, shown as ",50" with no leading zero.
    QTest::newRow("below one per cent")
        << Unitas{u("A", 5, true), u("A", 995)} << QString() << 2
        << "Presenti 1 su 2    -    Mill. tot. presenti 5  Su totale 1000   -    Percentuale ,50%" << "1" << "0" << "5"
        << false << "Maggioranza 501 Millesimi";
    // The shares add up to 100 on paper; the row expects 100 shown, 100,00% and the majority
    // reached with the threshold at 51.
    QTest::newRow("sums read as shown")
        << Unitas{u("A", 33.33, true), u("A", 33.33, true), u("A", 33.34, true)} << QString() << 3
        << "Presenti 3 su 3    -    Mill. tot. presenti 100  Su totale 100   -    Percentuale 100,00%" << "3" << "0"
        << "100" << true << "Maggioranza 51 Millesimi";
    // With a zero total the line ends at "Su totale " with no figure or percentage, and 0 present
    // thousandths miss the threshold of 1.
    QTest::newRow("zero thousandths")
        << Unitas{u("A", 0, true), u("A", 0, true)} << QString() << 2
        << "Presenti 2 su 2    -    Mill. tot. presenti 0  Su totale " << "2" << "0" << "0" << false
        << "Maggioranza 1 Millesimi";
    // A present unit with NULL thousandths still counts as present, but the line has no
    // thousandths part and the box adds 0 for it.
    QTest::newRow("present without thousandths")
        << Unitas{u("A", QVariant(), true), u("A", 1000)} << QString() << 2 << "Presenti 1 su 2" << "1" << "0" << "0"
        << false << "Maggioranza 501 Millesimi";
    // When every unit has NULL thousandths there is no majority hint at all.
    QTest::newRow("no thousandths at all")
        << Unitas{u("A", QVariant(), true)} << QString() << 1 << "Presenti 1 su 1" << "1" << "0" << "0" << false << "";
    // No units: zero counts, no majority and an empty hint.
    QTest::newRow("no units") << Unitas{} << QString() << 0 << "Presenti 0 su 0" << "0" << "0" << "0" << false << "";
    // A unit both present and delegating is one in each count, while its 600 thousandths are added
    // only once.
    QTest::newRow("both flags: heads twice, thousandths once")
        << Unitas{u("A", 600, true, true), u("A", 400)} << QString() << 2
        << "Presenti 1 su 2 (Deleghe n.1)    -    Mill. tot. presenti 600  Su totale 1000   -    Percentuale 60,00%"
        << "1" << "1" << "600" << true << "Maggioranza 501 Millesimi";
    // The line's su is the listed 2, though the condominium has 3 units; 300 present plus 200
    // delegated are 500, exactly half, so the majority is not reached.
    QTest::newRow("filtered list: su counts the listed")
        << Unitas{u("A", 300, true), u("A", 200, false, true), u("A", 500)} << QString() << 2
        << "Presenti 1 su 2 (Deleghe n.1)    -    Mill. tot. presenti 500  Su totale 1000   -    Percentuale 50,00%"
        << "1" << "1" << "500" << false << "Maggioranza 501 Millesimi";
    // The building restricts the line; the boxes, the light and the threshold stay the condominium's.
    QTest::newRow("one building")
        << Unitas{u("A", 300, true), u("B", 200, true), u("B", 500), u("b", 0)} << QString("B") << 3
        << "Presenti 1 su 3    -    Mill. tot. presenti 200  Su totale 700   -    Percentuale 28,57%" << "2" << "0"
        << "500" << false << "Maggioranza 501 Millesimi";
    // A building with no units gives 0 of 0 on the line, while the boxes and the majority still
    // come from the whole condominium's 600 present.
    QTest::newRow("a building no unit has")
        << Unitas{u("A", 600, true), u("A", 400)} << QString("Z") << 0 << "Presenti 0 su 0" << "1" << "0" << "600"
        << true << "Maggioranza 501 Millesimi";
}

void TestConteggioAstanze::riconto()
{
    QFETCH(Unitas, unita);
    QFETCH(QString, palazzina);
    QFETCH(int, elencati);
    QFETCH(QString, riga);
    QFETCH(QString, boxPresenti);
    QFETCH(QString, boxDeleghe);
    QFETCH(QString, boxMillesimi);
    QFETCH(bool, raggiunta);
    QFETCH(QString, suggerimento);

    DatabaseFixture f;
    aggiungi(f, Condominio, unita, 1);
    // Another condominium's owners, all present, never count.
    aggiungi(f, Altro, {u("A", 700, true), u("B", 300, false, true)}, 100);

    AppError e;
    const std::optional<C::Riconto> r = C::riconta(*f.db, Condominio, palazzina, &e);
    QVERIFY2(r, qPrintable(e.description));
    // rigaRiepilogo takes the building-scoped totals and the listed count; the three boxes below
    // read the condominium's totals, formatted as the window shows them.
    QCOMPARE(C::rigaRiepilogo(r->ambito, elencati), riga);
    QCOMPARE(QString::number(r->condominio.numeroPresenti), boxPresenti);
    QCOMPARE(QString::number(r->condominio.numeroDeleganti), boxDeleghe);
    QCOMPARE(C::testoNumero(r->condominio.millesimiPresenti), boxMillesimi);
    QCOMPARE(r->maggioranzaRaggiunta(), raggiunta);
    QCOMPARE(C::suggerimentoMaggioranza(r->maggioranza), suggerimento);
}

void TestConteggioAstanze::totaliMemorizzati()
{
    DatabaseFixture f;
    aggiungi(f, Condominio, {u("A", 300, true), u("B", 223.5, false, true), u("B", 476.5)}, 1);
    QVERIFY(f.db->exec(QStringLiteral("INSERT INTO Assemblea (id, IdCondominio, Presenti, deleghe, millesimi) "
                                      "VALUES (4, ?, 9, 9, 9), (5, ?, 9, 9, 9)"),
                       {Condominio, Condominio}));

    // The building's recount still stores the whole condominium's totals.
    AppError e;
    // Recounts for building B and stores into assembly 4: ambito holds only B's 223.5 delegated,
    // while row 4 gets the condominium's 1 present, 1 delegation and 300 + 223.5 = 523.5.
    std::optional<C::Riconto> r = C::ContaAstanze(*f.db, Condominio, 4, QStringLiteral("B"), &e);
    QVERIFY(r && !e);
    QCOMPARE(r->ambito.millesimiPresenti, 223.5);
    QueryResult q = f.db->query(QStringLiteral("SELECT Presenti, deleghe, millesimi FROM Assemblea ORDER BY id"));
    QCOMPARE(q.rows.at(0), (QVariantList{1, 1, 523.5}));
    QCOMPARE(q.rows.at(1), (QVariantList{9, 9, 9.0})); // another assembly of the condominium is untouched

    // Nobody left: 0, 0, 0 are stored all the same.
    QVERIFY(f.db->exec(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0, DELEGA = 0")));
    // riconta is called here without an error pointer; the zero totals are then stored by
    // memorizzaTotali on its own.
    r = C::riconta(*f.db, Condominio, QString());
    QVERIFY(r);
    // Zero totals still overwrite the 1, 1, 523.5 stored before rather than being skipped.
    QVERIFY(C::memorizzaTotali(*f.db, Condominio, 4, r->condominio));
    q = f.db->query(QStringLiteral("SELECT Presenti, deleghe, millesimi FROM Assemblea WHERE id = 4"));
    QCOMPARE(q.rows.at(0), (QVariantList{0, 0, 0.0}));
}

// Assembly 4 belongs to the other condominium: memorizzaTotali reports success, yet the stored
// Presenti stays 9, so the write matches the condominium as well as the assembly id.
void TestConteggioAstanze::assembleaDiAltroCondominio()
{
    DatabaseFixture f;
    aggiungi(f, Condominio, {u("A", 300, true)}, 1);
    QVERIFY(f.db->exec(QStringLiteral("INSERT INTO Assemblea (id, IdCondominio, Presenti) VALUES (4, ?, 9)"), {Altro}));
    const std::optional<C::Riconto> r = C::riconta(*f.db, Condominio, QString());
    QVERIFY(r);
    QVERIFY(C::memorizzaTotali(*f.db, Condominio, 4, r->condominio));
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT Presenti FROM Assemblea WHERE id = 4")).toInt(), 9);
}

void TestConteggioAstanze::erroreDelRiconto_data()
{
    // *error holds a stale error before each recount: the windows read "*error set" as "not stored".
    QTest::addColumn<QString>("guasto"); // a statement run before the recount, or nothing
    QTest::addColumn<bool>("conto");
    QTest::addColumn<int>("errore");
    QTest::newRow("stored") << QString() << true << 0;
    // The stored values already equal the recount (1 present, 0 delegations, 300), so the update
    // changes nothing and still counts as stored.
    QTest::newRow("stored, nothing to change") << QStringLiteral("UPDATE Assemblea SET Presenti = 1, deleghe = 0, millesimi = 300")
                                               << true << 0;
    // A trigger aborts the update: the recount is returned all the same, with SqlFailed in the
    // error.
    QTest::newRow("store refused: the count all the same")
        << QStringLiteral("CREATE TRIGGER rifiuta BEFORE UPDATE ON Assemblea BEGIN SELECT RAISE(ABORT, 'rifiutato'); END")
        << true << ErrorNumber::SqlFailed;
    // Without ANAGRAFICA the recount itself fails and nothing is returned.
    QTest::newRow("count failed") << QStringLiteral("DROP TABLE ANAGRAFICA") << false << ErrorNumber::SqlFailed;
}

void TestConteggioAstanze::erroreDelRiconto()
{
    QFETCH(QString, guasto);
    QFETCH(bool, conto);
    QFETCH(int, errore);
    DatabaseFixture f;
    aggiungi(f, Condominio, {u("A", 300, true), u("B", 700)}, 1);
    QVERIFY(f.db->exec(QStringLiteral("INSERT INTO Assemblea (id, IdCondominio) VALUES (4, ?)"), {Condominio}));
    if (!guasto.isEmpty())
        QVERIFY(f.db->exec(guasto));
    // The error starts as DatabaseBusy, so a 0 in the success rows proves the call cleared it.
    AppError e{ErrorNumber::DatabaseBusy, QStringLiteral("precedente")};
    const std::optional<C::Riconto> r = C::ContaAstanze(*f.db, Condominio, 4, QStringLiteral("A"), &e);
    QCOMPARE(r.has_value(), conto);
    // 300 is the condominium's present thousandths, even though the recount is scoped to building
    // A.
    if (r)
        QCOMPARE(r->condominio.millesimiPresenti, 300.0);
    QCOMPARE(e.number, errore);
}

void TestConteggioAstanze::conteggioMillesimi_data()
{
    QTest::addColumn<int>("presenti");
    QTest::addColumn<int>("deleganti");
    QTest::addColumn<double>("millesimiPresenti");
    QTest::addColumn<double>("totale");
    QTest::addColumn<QString>("testo");

    // testoConteggioMillesimi takes the number of units, 40 here, as its second argument and joins
    // four lines with CR LF.
    QTest::newRow("usual") << 12 << 3 << 523.5 << 1000.0
                           << "Condomini Presenti 12 su 40\r\ndi cui Deleghe n.3\r\n"
                              "Mill.presenti 523,5  su totale 1000\r\nPercentuale 52,35%";
    // Unlike testoPercentuale, this percentage drops trailing zeros: 52.3 shows as 52,3 and 100 as
    // 100.
    QTest::newRow("trailing zero dropped") << 1 << 0 << 523.0 << 1000.0
                                           << "Condomini Presenti 1 su 40\r\ndi cui Deleghe n.0\r\n"
                                              "Mill.presenti 523  su totale 1000\r\nPercentuale 52,3%";
    QTest::newRow("everybody") << 40 << 0 << 1000.0 << 1000.0
                               << "Condomini Presenti 40 su 40\r\ndi cui Deleghe n.0\r\n"
                                  "Mill.presenti 1000  su totale 1000\r\nPercentuale 100%";
    // A zero total still gives a figure, 0%.
    QTest::newRow("no thousandths") << 2 << 0 << 0.0 << 0.0
                                    << "Condomini Presenti 2 su 40\r\ndi cui Deleghe n.0\r\n"
                                       "Mill.presenti 0  su totale 0\r\nPercentuale 0%";
}

void TestConteggioAstanze::conteggioMillesimi()
{
    QFETCH(int, presenti);
    QFETCH(int, deleganti);
    QFETCH(double, millesimiPresenti);
    QFETCH(double, totale);
    QFETCH(QString, testo);
    C::Totali t;
    t.numeroPresenti = presenti;
    t.numeroDeleganti = deleganti;
    t.millesimiPresenti = millesimiPresenti;
    t.totaleMillesimi = totale;
    // Both null flags are cleared, so each row tests the formatting of real figures.
    t.millesimiPresentiNulli = t.totaleNullo = false;
    QCOMPARE(C::testoConteggioMillesimi(t, 40), testo);
}

void TestConteggioAstanze::percentuale_data()
{
    QTest::addColumn<double>("valore");
    QTest::addColumn<QString>("testo");
    // Always two decimals after a comma, rounded: 52.345678 gives 52,35.
    QTest::newRow("two decimals") << 52.345678 << "52,35";
    QTest::newRow("whole") << 100.0 << "100,00";
    // Below one the leading zero is dropped, so 0.5 gives ",50" and 0.004 rounds to ",00".
    QTest::newRow("below one") << 0.5 << ",50";
    QTest::newRow("rounds to nothing") << 0.004 << ",00";
}

void TestConteggioAstanze::percentuale()
{
    QFETCH(double, valore);
    QFETCH(QString, testo);
    QCOMPARE(C::testoPercentuale(valore), testo);
}

QTEST_GUILESS_MAIN(TestConteggioAstanze)
#include "tst_conteggioastanze.moc"
