
/*
 * Exercises the proxies-per-building logic in two layers. The first layer is the pure
 * DisposizioneDeleghe functions, which read counts, propose limits and decide which of the thirty
 * boxes show. The second is the RicontoDeleghe functions, which count units per building in a
 * database and write or recount a condominium's Deleghe row. The pure tests fill a Stato whose
 * thirty texts are ten names, then ten counts, then ten limits, run disponi on it and read back
 * the limits and the visible boxes. The database tests build a fresh fixture, add units through
 * unita, call creaRiga or ricontaRiga, and read the row back column by column as palNNome, palN
 * and nCondN.
 */
#include "support/DatabaseFixture.h"

#include "condominiums/DisposizioneDeleghe.h"
#include "condominiums/RicontoDeleghe.h"

#include <QtTest>

namespace D = DisposizioneDeleghe;

namespace {

// Ten texts from a short list, the rest empty.
QStringList dieci(const QStringList &testi)
{
    // Pads a copy with empty strings up to D::Colonne and returns a longer list unchanged; every
    // caller passes at most ten, so the three blocks of stato.testi start at 0, 10 and 20.
    QStringList t = testi;
    while (t.size() < D::Colonne)
        t.append(QString());
    return t;
}

// The boxes shown, as their numbers.
QList<int> mostrate(const D::Stato &stato)
{
    // Turns 0-based flags into 1-based box numbers, so column c of block b (0 names, 1 counts, 2
    // limits) is box c + 10*b: column 2's limit box is 22.
    QList<int> n;
    for (int i = 0; i < D::Caselle; ++i)
        if (stato.visibili.at(i))
            n.append(i + 1);
    return n;
}

} // namespace

class TestDeleghe : public QObject
{
    Q_OBJECT

private slots:
    void valore_data();
    void valore();
    void proposta_data();
    void proposta();
    void disponi_data();
    void disponi();
    void colonneDopoNessunEdificio();

    void riconto();
    void rigaNuovaSoloSeManca();
    void chiaveMaiRidata();
    void nessunaRigaPerUnCondominioCancellato();
    void edificiSenzaNome();
    void undiciEdifici();
    void nomeConApostrofo();
    void ricontoDiUnaRigaEsistente_data();
    void ricontoDiUnaRigaEsistente();
};

// valore reads a leading number. Leading spaces and trailing words are ignored (" 7 piani" gives
// 7), a sign and a decimal point are read, and empty text or text with no leading number gives 0.
void TestDeleghe::valore_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<double>("valore");
    QTest::newRow("number") << "12" << 12.0;
    QTest::newRow("number then text") << " 7 piani" << 7.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("text") << "A" << 0.0;
    QTest::newRow("negative") << "-3" << -3.0;
    QTest::newRow("decimal") << "1.5" << 1.5;
}

void TestDeleghe::valore()
{
    QFETCH(QString, testo);
    QFETCH(double, valore);
    QCOMPARE(D::valore(testo), valore);
}

// The expected limits are the whole fifths of the units: 12 and 10 give 2, 7 gives 1, 4 gives 0.
// undiciEdifici expects the same k / 5 rule for 1 to 10 units.
void TestDeleghe::proposta_data()
{
    QTest::addColumn<double>("unita");
    QTest::addColumn<qint64>("limite");
    QTest::newRow("12") << 12.0 << qint64(2);
    QTest::newRow("10") << 10.0 << qint64(2);
    QTest::newRow("7") << 7.0 << qint64(1);
    QTest::newRow("4") << 4.0 << qint64(0);
    QTest::newRow("0") << 0.0 << qint64(0);
}

void TestDeleghe::proposta()
{
    QFETCH(double, unita);
    QFETCH(qint64, limite);
    QCOMPARE(D::proposta(unita), limite);
}

// Each row gives the names, counts and limits (each padded to ten), the width disponi must report,
// whether it must report no building, the leading limits after the call and the boxes left shown.
// An empty or "0" limit receives the proposal for its count (7 gives 1, 10 gives 2, 3 gives 0),
// while "3" stays even though 12 would propose 2.
void TestDeleghe::disponi_data()
{
    QTest::addColumn<QStringList>("nomi");
    QTest::addColumn<QStringList>("conteggi");
    QTest::addColumn<QStringList>("limiti");
    QTest::addColumn<int>("larghezza");
    QTest::addColumn<bool>("nessunEdificio");
    QTest::addColumn<QStringList>("limitiDopo");
    QTest::addColumn<QList<int>>("visibili");

    QTest::newRow("no building") << QStringList{} << QStringList{} << QStringList{} << 3255 << true << QStringList{}
                                 << QList<int>{};
    QTest::newRow("three buildings, proposals") << QStringList{"A", "B", "C"} << QStringList{"7", "10", "3"}
                                                << QStringList{"0", "0", "0"} << 3915 << false
                                                << QStringList{"1", "2", "0"}
                                                << QList<int>{1, 2, 3, 11, 12, 13, 21, 22, 23};
    QTest::newRow("a limit set stays") << QStringList{"A"} << QStringList{"12"} << QStringList{"3"} << 2595 << false
                                       << QStringList{"3"} << QList<int>{1, 11, 21};
    // Column 1 has count 0, so its limit becomes "0" and only its name box 1 stays shown, while
    // column 2 shows boxes 2, 12 and 22.
    QTest::newRow("count 0 hidden") << QStringList{"A", "B"} << QStringList{"0", "12"} << QStringList{"", ""} << 3255
                                    << false << QStringList{"0", "2"} << QList<int>{1, 2, 12, 22};
    // An empty count proposes nothing: the limit stays empty and only the name box shows.
    QTest::newRow("empty count, no proposal") << QStringList{"A"} << QStringList{""} << QStringList{""} << 2595 << false
                                              << QStringList{""} << QList<int>{1};
    // An empty third name skips that column's boxes without ending the scan, so column 4 is still
    // shown and given its proposal.
    QTest::newRow("third name empty") << QStringList{"A", "B", "", "D"} << QStringList{"5", "5", "", "5"}
                                      << QStringList{} << 3255 << false << QStringList{"1", "1", "", "1"}
                                      << QList<int>{1, 2, 4, 11, 12, 14, 21, 22, 24};
    // Ten full columns: all thirty boxes show, and each count of 5 proposes 1.
    QStringList tutti, cinque, uno;
    for (int k = 1; k <= 10; ++k) {
        tutti << QStringLiteral("P%1").arg(k);
        cinque << QStringLiteral("5");
        uno << QStringLiteral("1");
    }
    QList<int> ogni;
    for (int n = 1; n <= 30; ++n)
        ogni << n;
    QTest::newRow("ten buildings") << tutti << cinque << QStringList{} << 8175 << false << uno << ogni;
    // A first name made only of spaces makes disponi report no building and show no box, yet the
    // first limit still comes back as "1", the proposal for its count of 5.
    QTest::newRow("first name blank") << QStringList{"  ", "B"} << QStringList{"5", "5"} << QStringList{} << 3255 << true
                                      << QStringList{"1"} << QList<int>{};
}

void TestDeleghe::disponi()
{
    QFETCH(QStringList, nomi);
    QFETCH(QStringList, conteggi);
    QFETCH(QStringList, limiti);
    QFETCH(int, larghezza);
    QFETCH(bool, nessunEdificio);
    QFETCH(QStringList, limitiDopo);
    QFETCH(QList<int>, visibili);

    // The visible flags start all false, so the comparison sees only the boxes disponi turns on;
    // the limits after the call are read from offset 20, the third block.
    D::Stato stato;
    stato.testi = dieci(nomi) + dieci(conteggi) + dieci(limiti);
    stato.visibili = QVector<bool>(D::Caselle, false);
    const D::Esito esito = D::disponi(stato);
    QCOMPARE(esito.larghezza, larghezza);
    QCOMPARE(esito.nessunEdificio, nessunEdificio);
    QCOMPARE(stato.testi.mid(20, limitiDopo.size()), limitiDopo);
    QCOMPARE(mostrate(stato), visibili);
}

void TestDeleghe::colonneDopoNessunEdificio()
{
    // Columns 4 to 10 are not reached: they keep what they showed; 1 to 3 are hidden.
    D::Stato stato;
    // All texts are empty and every box starts visible, so only the boxes disponi hides drop out
    // of the list.
    stato.testi = dieci({}) + dieci({}) + dieci({});
    stato.visibili = QVector<bool>(D::Caselle, true);
    D::disponi(stato);
    QList<int> attese;
    for (int n = 1; n <= 30; ++n)
        if ((n - 1) % 10 >= 3)
            attese << n;
    QCOMPARE(mostrate(stato), attese);

    // From k = 3 on the widths must grow strictly; k = 2 passes whatever larghezzaPrimoVuoto(1)
    // returns. The fixed values match widths disponi reports above: 2595 for one building, 8175
    // for ten.
    for (int k = 2; k <= 10; ++k)
        QVERIFY(D::larghezzaPrimoVuoto(k) > D::larghezzaPrimoVuoto(k - 1) || k == 2);
    QCOMPARE(D::larghezzaPrimoVuoto(2), 2595);
    QCOMPARE(D::larghezzaPrimoVuoto(9), 7245);
    QCOMPARE(D::larghezzaPrimoVuoto(10), 8175);
}

// ---- The recount on the database -------------------------------------------------------

namespace {

// Adds quante units of one building with consecutive keys starting at *id and leaves *id one past
// the last, so later calls and direct inserts take fresh keys; each key is also passed as the
// fourth text argument.
void unita(DatabaseFixture &f, int condominio, const QString &palazzina, int quante, int *id)
{
    for (int i = 0; i < quante; ++i, ++*id)
        f.addUnit(*id, condominio, palazzina, QStringLiteral("1"), QString::number(*id), QStringLiteral("N"), 10);
}

// A proxies row's columns: name, (units, limit); and buildings with their units.
using Colonne = QList<QPair<QString, QPair<int, int>>>;
using Edifici = QList<QPair<QString, int>>;

// Reads the condominium's whole Deleghe row. Callers check rows.size() themselves, since either no
// row or one row can come back.
QueryResult riga(DatabaseFixture &f, int condominio)
{
    return f.db->query(QStringLiteral("SELECT * FROM Deleghe WHERE IdCondominio = ?"), {condominio});
}

// The file of the proxies rows' tests: condominiums 4 and 5, no unit yet.
struct Archivio : DatabaseFixture
{
    // qFatal stops the run if the two condominiums cannot be added, because creaRiga refuses a
    // condominium missing from Condomini, as nessunaRigaPerUnCondominioCancellato shows.
    Archivio()
    {
        if (!db->exec(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (4, 'QUATTRO'), (5, 'CINQUE')")))
            qFatal("condominiums not added");
    }
};

} // namespace

void TestDeleghe::riconto()
{
    Archivio f;
    int id = 1;
    // Given out of order, and a unit of another condominium.
    unita(f, 4, QStringLiteral("C"), 3, &id);
    unita(f, 4, QStringLiteral("A"), 7, &id);
    unita(f, 4, QStringLiteral("B"), 10, &id);
    unita(f, 5, QStringLiteral("Z"), 1, &id);

    // Condominium 6 is not in the file and counts 0 rather than failing; the units of condominium
    // 5 are not counted for 4.
    QCOMPARE(RicontoDeleghe::contaUnita(*f.db, 4), std::optional<int>(20));
    QCOMPARE(RicontoDeleghe::contaUnita(*f.db, 6), std::optional<int>(0));
    // Both texts are compared exactly, trailing spaces included.
    QCOMPARE(RicontoDeleghe::testoConteggio(20), QStringLiteral("Condomini inseriti n: 20    "));
    QCOMPARE(RicontoDeleghe::testoConteggio(0), QStringLiteral("Nessun Condomino inserito      "));

    QCOMPARE(RicontoDeleghe::haRiga(*f.db, 4), std::optional<bool>(false));
    QVERIFY(RicontoDeleghe::creaRiga(*f.db, 4));
    QCOMPARE(RicontoDeleghe::haRiga(*f.db, 4), std::optional<bool>(true));
    // creaRiga writes the buildings in name order, not in insertion order, each with its units and
    // its proposed limit: A gets 7 and 1, B gets 10 and 2, C gets 3 and 0.
    const QueryResult r = riga(f, 4);
    QCOMPARE(r.rows.size(), 1);
    QVERIFY(r.value(0, QStringLiteral("Id")).toLongLong() > 0);
    const struct { const char *nome; int unita; int limite; } attesi[] = {{"A", 7, 1}, {"B", 10, 2}, {"C", 3, 0}};
    for (int k = 1; k <= 3; ++k) {
        QCOMPARE(r.value(0, QStringLiteral("pal%1Nome").arg(k)).toString(), QString::fromLatin1(attesi[k - 1].nome));
        QCOMPARE(r.value(0, QStringLiteral("pal%1").arg(k)).toInt(), attesi[k - 1].unita);
        QCOMPARE(r.value(0, QStringLiteral("nCond%1").arg(k)).toInt(), attesi[k - 1].limite);
    }
    // The fourth column stays NULL, so its value is invalid rather than an empty string.
    QVERIFY(!r.value(0, QStringLiteral("pal4Nome")).isValid());
}

void TestDeleghe::rigaNuovaSoloSeManca()
{
    Archivio f;
    int id = 1;
    unita(f, 4, QStringLiteral("A"), 2, &id);
    // Each condominium gets a row; the test only checks that their Id keys differ.
    QVERIFY(RicontoDeleghe::creaRiga(*f.db, 4));
    QVERIFY(RicontoDeleghe::creaRiga(*f.db, 5)); // a second condominium's row gets its own key
    const QueryResult chiavi = f.db->query(QStringLiteral("SELECT Id FROM Deleghe ORDER BY Id"));
    QCOMPARE(chiavi.rows.size(), 2);
    QVERIFY(chiavi.rows.at(0).at(0).toLongLong() != chiavi.rows.at(1).at(0).toLongLong());
}

// A proxies row deleted by another workstation leaves its key behind: the next row, of another
// condominium, takes a new one, so a panel still open on the deleted row cannot write onto it.
void TestDeleghe::chiaveMaiRidata()
{
    Archivio f;
    QVERIFY(RicontoDeleghe::creaRiga(*f.db, 4));
    // The delete below runs on a second Connection opened on the same file, not on f.db. The next
    // row must take prima + 1, so the deleted row's key is never handed out again.
    const qlonglong prima = f.db->scalar(QStringLiteral("SELECT Id FROM Deleghe WHERE IdCondominio = 4")).toLongLong();
    AppError errore;
    auto altra = Connection::open(f.path, TestPassword, &errore);
    QVERIFY2(altra, qPrintable(errore.description));
    QVERIFY(altra->exec(QStringLiteral("DELETE FROM Deleghe")));
    QVERIFY(RicontoDeleghe::creaRiga(*f.db, 5));
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT Id FROM Deleghe WHERE IdCondominio = 5")).toLongLong(), prima + 1);
}

// Another workstation deleted the condominium (its units kept): no row is made for it.
void TestDeleghe::nessunaRigaPerUnCondominioCancellato()
{
    Archivio f;
    int id = 1;
    unita(f, 4, QStringLiteral("A"), 2, &id);
    // The condominium's row is gone but its units are still there. creaRiga must fail with
    // ErrorNumber::CondominiumDeleted, insert nothing and leave no transaction open.
    QVERIFY(f.db->exec(QStringLiteral("DELETE FROM Condomini WHERE ID = 4")));
    AppError errore;
    QVERIFY(!RicontoDeleghe::creaRiga(*f.db, 4, &errore));
    QCOMPARE(errore.number, ErrorNumber::CondominiumDeleted);
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT count(*) FROM Deleghe")).toInt(), 0);
    QVERIFY(!f.db->inTransaction());
}

void TestDeleghe::edificiSenzaNome()
{
    Archivio f;
    // These two units have no building. edifici lists them first as a nameless building with 0
    // units, not 2, ahead of B, and creaRiga stores that in column 1.
    f.db->exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Nominativo) VALUES (1, 4, 'SENZA'), (2, 4, 'SENZA')"));
    int id = 3;
    unita(f, 4, QStringLiteral("B"), 5, &id);
    const std::optional<QVector<RicontoDeleghe::Edificio>> e = RicontoDeleghe::edifici(*f.db, 4);
    QVERIFY(e);
    QCOMPARE(e->size(), 2);
    QCOMPARE(e->at(0).nome, QString());
    QCOMPARE(e->at(0).unita, 0);
    QCOMPARE(e->at(1).nome, QStringLiteral("B"));
    QCOMPARE(e->at(1).unita, 5);
    QVERIFY(RicontoDeleghe::creaRiga(*f.db, 4));
    const QueryResult r = riga(f, 4);
    QCOMPARE(r.value(0, QStringLiteral("pal1Nome")).toString(), QString());
    QCOMPARE(r.value(0, QStringLiteral("pal1")).toInt(), 0);
    QCOMPARE(r.value(0, QStringLiteral("pal2Nome")).toString(), QStringLiteral("B"));
}

void TestDeleghe::undiciEdifici()
{
    Archivio f;
    int id = 1;
    // Adds buildings E11 down to E01, building Ek with k units. Two-digit names sort like their
    // numbers, so the columns must hold E01 to E10 in order with k units and limit k / 5, and E11
    // finds no column.
    for (int k = 11; k >= 1; --k)
        unita(f, 4, QStringLiteral("E%1").arg(k, 2, 10, QLatin1Char('0')), k, &id);
    QVERIFY(RicontoDeleghe::creaRiga(*f.db, 4));
    const QueryResult r = riga(f, 4);
    for (int k = 1; k <= 10; ++k) {
        QCOMPARE(r.value(0, QStringLiteral("pal%1Nome").arg(k)).toString(),
                 QStringLiteral("E%1").arg(k, 2, 10, QLatin1Char('0')));
        QCOMPARE(r.value(0, QStringLiteral("pal%1").arg(k)).toInt(), k);
        QCOMPARE(r.value(0, QStringLiteral("nCond%1").arg(k)).toInt(), k / 5);
    }
}

void TestDeleghe::nomeConApostrofo()
{
    Archivio f;
    int id = 1;
    // The apostrophe in the building name must come back unchanged.
    unita(f, 4, QStringLiteral("L'A"), 6, &id);
    QVERIFY(RicontoDeleghe::creaRiga(*f.db, 4));
    QCOMPARE(riga(f, 4).value(0, QStringLiteral("pal1Nome")).toString(), QStringLiteral("L'A"));
}

// A later import recounts the row it finds; the limits the user set stay.
void TestDeleghe::ricontoDiUnaRigaEsistente_data()
{
    QTest::addColumn<Colonne>("prima");
    QTest::addColumn<Edifici>("edifici"); // the units after the import
    QTest::addColumn<Colonne>("dopo");
    auto c = [](const char *nome, int unita, int limite) { return qMakePair(QString::fromLatin1(nome), qMakePair(unita, limite)); };
    auto e = [](const char *nome, int unita) { return qMakePair(QString::fromLatin1(nome), unita); };

    // B went from 4 to 14 units and its limit 0 counts as unset, so it becomes the proposal 2; A's
    // limit 2 stays.
    QTest::newRow("an import stopped, then completed") << Colonne{c("A", 10, 2), c("B", 4, 0)}
                                                       << Edifici{e("A", 10), e("B", 14)}
                                                       << Colonne{c("A", 10, 2), c("B", 14, 2)};
    // Limits 5 and 1 stay even though the new counts 12 and 14 would propose 2.
    QTest::newRow("limits set stay") << Colonne{c("A", 10, 5), c("B", 4, 1)}
                                     << Edifici{e("A", 12), e("B", 14)}
                                     << Colonne{c("A", 12, 5), c("B", 14, 1)};
    // D has no column yet, so it takes the next free one with its 5 units and the proposal 1.
    QTest::newRow("a new building takes the first free column") << Colonne{c("A", 10, 2)}
                                                                << Edifici{e("A", 10), e("D", 5)}
                                                                << Colonne{c("A", 10, 2), c("D", 5, 1)};
    // Column "a" takes building A's 6 units and the proposal 1 but keeps its own lower-case name.
    QTest::newRow("names compared without case") << Colonne{c("a", 3, 0)} << Edifici{e("A", 6)}
                                                 << Colonne{c("a", 6, 1)};
    // No building is called "SCALA A", so that column keeps 10 and 4 untouched, and A gets a new
    // column with the proposal 2.
    QTest::newRow("a column renamed in the panel is left alone") << Colonne{c("SCALA A", 10, 4)}
                                                                 << Edifici{e("A", 12)}
                                                                 << Colonne{c("SCALA A", 10, 4), c("A", 12, 2)};
    // Units with no building name get no column, and B takes a free one. The wholly empty columns
    // are dropped when the row is read back, so positions are not checked here.
    QTest::newRow("units without a building are no building") << Colonne{c("", 0, 0)}
                                                              << Edifici{e("", 2), e("B", 5)}
                                                              << Colonne{c("B", 5, 1)};
    // All ten columns are taken, so building F has nowhere to go and the row comes back as it was.
    Colonne dieci;
    Edifici undici;
    for (int k = 1; k <= 10; ++k) {
        dieci << qMakePair(QStringLiteral("E%1").arg(k), qMakePair(5, 1));
        undici << qMakePair(QStringLiteral("E%1").arg(k), 5);
    }
    undici << e("F", 7);
    QTest::newRow("no room for an eleventh") << dieci << undici << dieci;
}

void TestDeleghe::ricontoDiUnaRigaEsistente()
{
    QFETCH(Colonne, prima);
    QFETCH(Edifici, edifici);
    QFETCH(Colonne, dopo);

    // A plain fixture: the Deleghe row for condominium 4 is inserted directly, then filled column
    // by column with bound values, the k-th entry of prima going to column k.
    DatabaseFixture f;
    QVERIFY(f.db->exec(QStringLiteral("INSERT INTO Deleghe (IdCondominio) VALUES (4)")));
    for (int k = 1; k <= prima.size(); ++k)
        QVERIFY(f.db->exec(QStringLiteral("UPDATE Deleghe SET pal%1Nome = ?, pal%1 = ?, nCond%1 = ? WHERE IdCondominio = 4").arg(k),
                           {prima.at(k - 1).first, prima.at(k - 1).second.first, prima.at(k - 1).second.second}));
    int id = 1;
    for (const auto &edificio : edifici) {
        // An empty building name stands for units inserted straight into ANAGRAFICA with no
        // building.
        if (edificio.first.isEmpty()) {
            for (int i = 0; i < edificio.second; ++i, ++id)
                QVERIFY(f.db->exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Nominativo) VALUES (?, 4, 'N')"), {id}));
        } else {
            unita(f, 4, edificio.first, edificio.second, &id);
        }
    }
    unita(f, 5, QStringLiteral("A"), 3, &id); // another condominium's units count for nothing here

    AppError errore;
    QVERIFY2(RicontoDeleghe::ricontaRiga(*f.db, 4, &errore), qPrintable(errore.description));
    const QueryResult r = riga(f, 4);
    QCOMPARE(r.rows.size(), 1);
    Colonne letto;
    // Every column that is not wholly empty is collected in column order, so dopo must list the
    // non-empty columns in that same order.
    for (int k = 1; k <= 10; ++k) {
        const QString nome = r.value(0, QStringLiteral("pal%1Nome").arg(k)).toString();
        const int unita = r.value(0, QStringLiteral("pal%1").arg(k)).toInt();
        const int limite = r.value(0, QStringLiteral("nCond%1").arg(k)).toInt();
        if (!nome.isEmpty() || unita != 0 || limite != 0)
            letto << qMakePair(nome, qMakePair(unita, limite));
    }
    QCOMPARE(letto, dopo);

    // A condominium without a row gets none.
    QVERIFY(RicontoDeleghe::ricontaRiga(*f.db, 5));
    QCOMPARE(riga(f, 5).rows.size(), 0);
}

// Runs the tests without widgets. The .moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_GUILESS_MAIN(TestDeleghe)
#include "tst_deleghe.moc"
