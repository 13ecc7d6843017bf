
/*
 * Each test slot builds its own AmbienteProva, which supplies the database and a launcher that
 * records requests, so no state passes between cases. Database cases insert OrdineGiorno rows,
 * call PuntiOrdineGiorno and read the table back through Recordset. Text cases check
 * TestoMultiriga's conversions, then drive a real CasellaMultiriga with key clicks and the
 * clipboard. Minutes cases call VisualizzaVerbale::mostra and check the written file's bytes and
 * the launcher's requests. QtTest runs each slot with a _data partner once for every row that
 * partner adds.
 */
#include "support/AmbienteProva.h"

#include "agenda/PuntiOrdineGiorno.h"
#include "agenda/VisualizzaVerbale.h"

#include "recordform/CasellaMultiriga.h"
#include "recordform/TestoMultiriga.h"

#include "platform/database/Recordset.h"

#include <QClipboard>
#include <QFile>
#include <QTest>

// The agenda's plain rules: the list of points, the heading, the removal of blank points,
// the text's line ends and limit, the minutes view file.
class TestPuntiOrdineGiorno : public QObject
{
    Q_OBJECT

private slots:
    void elenco_data();
    void elenco();
    void intestazione_data();
    void intestazione();
    void rimozionePuntiVuoti();
    void rimozioneAllaChiusura();
    void testoMultiriga_data();
    void testoMultiriga();
    void casellaMultiriga();
    void verbale();
    void verbaleNonAperto();
};

void TestPuntiOrdineGiorno::elenco_data()
{
    QTest::addColumn<int>("assemblea");
    QTest::addColumn<QList<int>>("punti");
    // Assembly 10 of condominium 1 gives 2, 5 and 9 in Id order: 4 belongs to assembly 11 and 7 to
    // condominium 2.
    QTest::newRow("assemblea") << 10 << QList<int>{2, 5, 9};
    // Assembly 0 takes every point of condominium 1 whatever its assembly, so 4 joins while 7
    // stays out.
    QTest::newRow("nessuna assemblea: tutto il condominio") << 0 << QList<int>{2, 4, 5, 9};
    QTest::newRow("assemblea senza punti") << 12 << QList<int>{};
}

void TestPuntiOrdineGiorno::elenco()
{
    QFETCH(int, assemblea);
    QFETCH(QList<int>, punti);
    AmbienteProva a;
    // Stored out of order, with another condominium's point under the same assembly id.
    const int righe[][3] = {{9, 1, 10}, {2, 1, 10}, {4, 1, 11}, {5, 1, 10}, {7, 2, 10}};
    for (const auto &r : righe)
        a.esegui(QStringLiteral("INSERT INTO OrdineGiorno (Id, idcondominio, IdAssemblea, ordinegiorno) VALUES (?, ?, ?, 'P')"),
                 {r[0], r[1], r[2]});
    // elenco returns a query and its parameters rather than rows, so the test opens them itself on
    // the same database.
    const PuntiOrdineGiorno::Elenco e = PuntiOrdineGiorno::elenco(1, assemblea);
    auto rs = Recordset::open(a.db(), e.query, e.parametri, QStringLiteral("OrdineGiorno"), nullptr);
    QVERIFY(rs);
    QList<int> letti;
    // Ids are read in row order, so the comparison checks the sort as well as the set.
    for (int r = 0; r < rs->recordCount(); ++r)
        letti << rs->valueAt(r, rs->fieldIndex(QStringLiteral("Id"))).toInt();
    QCOMPARE(letti, punti);
}

void TestPuntiOrdineGiorno::intestazione_data()
{
    QTest::addColumn<QString>("scelta");
    QTest::addColumn<QString>("attesa");
    // The text after the first bar is kept as is, leading space included.
    QTest::newRow("id e nome") << QStringLiteral("12   | CONDOMINIO ALFA") << QStringLiteral(" CONDOMINIO ALFA");
    QTest::newRow("due barre: dopo la prima") << QStringLiteral("3   | A|B") << QStringLiteral(" A|B");
    // With no bar the choice is cut to 100 characters: 130 in, 100 out.
    QTest::newRow("senza barra, lungo") << QString(130, QLatin1Char('X')) << QString(100, QLatin1Char('X'));
    QTest::newRow("vuoto") << QString() << QString();
}

void TestPuntiOrdineGiorno::intestazione()
{
    QFETCH(QString, scelta);
    QFETCH(QString, attesa);
    QCOMPARE(PuntiOrdineGiorno::intestazione(scelta), attesa);
}

void TestPuntiOrdineGiorno::rimozionePuntiVuoti()
{
    AmbienteProva a;
    // Each row has minutes text 'VOTATO', so the expected result shows that blank points go even
    // when minutes exist.
    const struct { int id; const char *testo; } righe[] = {
        {1, "PUNTO"}, {2, "   "}, {3, ""}, {4, nullptr}, {5, "-"}, {6, "\r\n"}, {7, "  A  "}};
    for (const auto &r : righe)
        a.esegui(QStringLiteral("INSERT INTO OrdineGiorno (Id, idcondominio, IdAssemblea, ordinegiorno, Verbale) "
                                "VALUES (?, ?, ?, ?, 'VOTATO')"),
                 {r.id, r.id, r.id * 10, r.testo ? QVariant(QString::fromLatin1(r.testo)) : QVariant()});
    QVERIFY(PuntiOrdineGiorno::rimuoviPuntiVuoti(a.db()));
    auto rs = Recordset::open(a.db(), QStringLiteral("SELECT Id FROM OrdineGiorno ORDER BY Id"), {}, QString(), nullptr);
    QList<int> restano;
    for (int r = 0; r < rs->recordCount(); ++r)
        restano << rs->valueAt(r, 0).toInt();
    // Only blanks count as empty: a hyphen or a line break alone is a text.
    QCOMPARE(restano, (QList<int>{1, 5, 6, 7}));
}

void TestPuntiOrdineGiorno::rimozioneAllaChiusura()
{
    AmbienteProva a;
    // The cases show true for no recordset and for one on a record, and false for an empty one and
    // for one moved past its last record.
    QVERIFY(PuntiOrdineGiorno::rimozioneAllaChiusura(nullptr));
    auto vuoto = Recordset::open(a.db(), QStringLiteral("SELECT * FROM OrdineGiorno"), {}, QStringLiteral("OrdineGiorno"), nullptr);
    QVERIFY(!PuntiOrdineGiorno::rimozioneAllaChiusura(vuoto.get()));
    a.esegui(QStringLiteral("INSERT INTO OrdineGiorno (Id, ordinegiorno) VALUES (1, 'A')"));
    auto uno = Recordset::open(a.db(), QStringLiteral("SELECT * FROM OrdineGiorno"), {}, QStringLiteral("OrdineGiorno"), nullptr);
    QVERIFY(PuntiOrdineGiorno::rimozioneAllaChiusura(uno.get()));
    QVERIFY(uno->moveNext());
    QVERIFY(uno->isEOF());
    QVERIFY(!PuntiOrdineGiorno::rimozioneAllaChiusura(uno.get()));
}

void TestPuntiOrdineGiorno::testoMultiriga_data()
{
    QTest::addColumn<QString>("casella");
    QTest::addColumn<QString>("archivio");
    QTest::addColumn<int>("lunghezza");
    QTest::addColumn<int>("limite");
    QTest::addColumn<QString>("entro");
    QTest::newRow("una riga") << QStringLiteral("ABC") << QStringLiteral("ABC") << 3 << 255 << QStringLiteral("ABC");
    // Length counts the stored form, where each break is two characters: "A\nB" is 4.
    QTest::newRow("due righe") << QStringLiteral("A\nB") << QStringLiteral("A\r\nB") << 4 << 255 << QStringLiteral("A\nB");
    // At limit 3, "AB" plus a break would need 4, so the break is dropped whole rather than cut in
    // half.
    QTest::newRow("a capo che non entra intero") << QStringLiteral("AB\nC") << QStringLiteral("AB\r\nC") << 5 << 3
                                                 << QStringLiteral("AB");
    // At limit 4 "AB" and the break fit exactly, and "C" would make 5.
    QTest::newRow("a capo che entra") << QStringLiteral("AB\nC") << QStringLiteral("AB\r\nC") << 5 << 4
                                      << QStringLiteral("AB\n");
    QTest::newRow("vuoto") << QString() << QString() << 0 << 255 << QString();
}

void TestPuntiOrdineGiorno::testoMultiriga()
{
    QFETCH(QString, casella);
    QFETCH(QString, archivio);
    QFETCH(int, lunghezza);
    QFETCH(int, limite);
    QFETCH(QString, entro);
    QCOMPARE(TestoMultiriga::perArchivio(casella), archivio);
    QCOMPARE(TestoMultiriga::perCasella(archivio), casella);
    QCOMPARE(TestoMultiriga::lunghezzaArchiviata(casella), lunghezza);
    QCOMPARE(TestoMultiriga::entroIlLimite(casella, limite), entro);
    // A lone \r also becomes \r\n, while an existing \r\n is not doubled.
    QCOMPARE(TestoMultiriga::perArchivio(QStringLiteral("A\r\nB\rC")), QStringLiteral("A\r\nB\r\nC"));
}

void TestPuntiOrdineGiorno::casellaMultiriga()
{
    CasellaMultiriga casella;
    // The limit counts the stored form, so each typed Return uses 2 of the 6.
    casella.setMaxLength(6);
    casella.show();
    casella.setFocus();
    QTest::keyClicks(&casella, QStringLiteral("AB"));
    QTest::keyClick(&casella, Qt::Key_Return);
    // After "AB" and the break, only "CD" fits and the "E" is refused.
    QTest::keyClicks(&casella, QStringLiteral("CDE"));
    // "AB", a break (2) and "CD" fill the 6 characters.
    QCOMPARE(casella.text(), QStringLiteral("AB\nCD"));
    // A paste takes the room a selection leaves, no more.
    casella.selectAll();
    QApplication::clipboard()->setText(QStringLiteral("UNO\r\nDUE"));
    // The selection frees all 6 characters: "UNO" (3), the pasted \r\n as one break (2) and "D"
    // (1).
    casella.paste();
    QCOMPARE(casella.text(), QStringLiteral("UNO\nD"));
    // setText shows stored \r\n breaks as \n.
    casella.setText(QStringLiteral("X\r\nY"));
    QCOMPARE(casella.text(), QStringLiteral("X\nY"));
}

void TestPuntiOrdineGiorno::verbale()
{
    AmbienteProva a;
    const QString file = VisualizzaVerbale::percorso();
    // Empty text gives Inesistente, writes no file and asks the launcher for nothing.
    QCOMPARE(VisualizzaVerbale::mostra(QString()), VisualizzaVerbale::Esito::Inesistente);
    QVERIFY(!QFile::exists(file));
    QVERIFY(a.launcher.requests.isEmpty());

    QCOMPARE(VisualizzaVerbale::mostra(QStringLiteral("PRIMA RIGA PERCHÈ\r\nSECONDA")), VisualizzaVerbale::Esito::Aperto);
    QFile letto(file);
    QVERIFY(letto.open(QIODevice::ReadOnly));
    // The file holds one byte per character, with \r\n breaks and a final \r\n added.
    QCOMPARE(letto.readAll(), QByteArray("PRIMA RIGA PERCH\xC8\r\nSECONDA\r\n"));
    letto.close();
    // One successful call makes exactly one request, of kind "text", for the written file.
    QCOMPARE(a.launcher.requests.size(), 1);
    QCOMPARE(a.launcher.requests.first().kind, QStringLiteral("text"));
    QCOMPARE(a.launcher.requests.first().target, file);

    // Rewritten, not appended.
    QCOMPARE(VisualizzaVerbale::mostra(QStringLiteral("ALTRO")), VisualizzaVerbale::Esito::Aperto);
    // The file is reopened after close, and only the new text is found in it.
    QVERIFY(letto.open(QIODevice::ReadOnly));
    QCOMPARE(letto.readAll(), QByteArray("ALTRO\r\n"));
}

void TestPuntiOrdineGiorno::verbaleNonAperto()
{
    AmbienteProva a;
    // With the launcher set to fail, mostra reports NonAperto and fills the error passed to it.
    a.launcher.succeed = false;
    AppError errore;
    QCOMPARE(VisualizzaVerbale::mostra(QStringLiteral("X"), &errore), VisualizzaVerbale::Esito::NonAperto);
    QVERIFY(!errore.description.isEmpty());
}

// QTEST_MAIN starts the application that the widget and clipboard cases need, and the .moc include
// is required because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestPuntiOrdineGiorno)
#include "tst_puntiordinegiorno.moc"
