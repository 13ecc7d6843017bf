
/*
 * Qt Test cases for the agenda-points window FrmOrdineGiorno. Before each test, init() builds a
 * fresh test environment (AmbienteProva) holding the points seeded by punti(). Each test then
 * opens the window on condominium 1 through apri() and drives it with keys, menu items and panels
 * through Passi or QTest. Answers to the window's questions are queued beforehand in
 * m_a->risposte, and the messages shown and beeps made are read back from m_a. altraPostazione()
 * gives a second connection, which changes the data behind the open window's back. Results are
 * checked on the window's mode, its text box and status label, and on the table itself.
 */
#include "support/AllaProssimaFinestra.h"
#include "support/AmbienteProva.h"
#include "support/Mostra.h"
#include "support/Passi.h"
#include "support/RigaNuova.h"
#include "support/TastiInAnticipo.h"

#include "agenda/FrmOrdineGiorno.h"

#include "recordform/CasellaMultiriga.h"

#include "platform/database/Recordset.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Handed to every opening as the condominium picked; finestra() expects the window's header to
// show " CONDOMINIO ALFA".
const QString Scelta = QStringLiteral("1   | CONDOMINIO ALFA");

// Condominium 1, assembly 10: points 1 "PRIMO", 2 "SECONDO", 3 "TERZO"; assembly 11: point
// 4; assembly 12: none. Elsewhere (condominium 2, assembly 20): a blank point 5, a "-" point 6
// and a point 7 with no text.
void punti(AmbienteProva &a)
{
    a.esegui(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (1, 'CONDOMINIO ALFA'), (2, 'CONDOMINIO BETA')"));
    a.esegui(QStringLiteral("INSERT INTO Assemblea (id, IdCondominio, DataAssemblea) VALUES (10, 1, '2024-03-15'), "
                            "(11, 1, '2024-06-10'), (12, 1, NULL), (20, 2, '2024-01-20')"));
    // A null testo stores NULL, which is different from a blank text; rimozioneAllaChiusura
    // expects points 5 and 7 removed when a window closes, while point 6 "-" stays.
    const struct { int id; int condominio; int assemblea; const char *testo; } righe[] = {
        {1, 1, 10, "PRIMO"}, {2, 1, 10, "SECONDO"}, {3, 1, 10, "TERZO"}, {4, 1, 11, "ALTRA ASSEMBLEA"},
        {5, 2, 20, "   "},   {6, 2, 20, "-"},       {7, 2, 20, nullptr}};
    for (const auto &r : righe)
        a.esegui(QStringLiteral("INSERT INTO OrdineGiorno (Id, idcondominio, IdAssemblea, ordinegiorno, DataInserimento) "
                                "VALUES (?, ?, ?, ?, ?)"),
                 {r.id, r.condominio, r.assemblea, r.testo ? QVariant(QString::fromLatin1(r.testo)) : QVariant(),
                  QDate(2024, 3, 1)});
    // A minutes text with a CR LF break, which duplica expects copied and visualizzaVerbale
    // expects written out.
    a.esegui(QStringLiteral("UPDATE OrdineGiorno SET Verbale = ? WHERE Id = 2"), {QStringLiteral("VERBALE\r\nDEL PUNTO")});
}

QString testoDi(AmbienteProva &a, int id)
{
    // The point's text as stored, with CR LF breaks, not as the window shows it.
    return a.db().scalar(QStringLiteral("SELECT ordinegiorno FROM OrdineGiorno WHERE Id = ?"), {id}).toString();
}

QList<int> idPunti(AmbienteProva &a)
{
    // Every point of the table, in any condominium, in key order; used to check which rows a close
    // removed or a failed save left alone.
    auto rs = Recordset::open(a.db(), QStringLiteral("SELECT Id FROM OrdineGiorno ORDER BY Id"), {}, QString(), nullptr);
    QList<int> ids;
    for (int r = 0; r < rs->recordCount(); ++r)
        ids << rs->valueAt(r, 0).toInt();
    return ids;
}

// The condominium is always 1. punto 0 names no point, and inserimento true opens the window ready
// for a new point.
std::unique_ptr<FrmOrdineGiorno> apri(int assemblea, int punto = 0, bool inserimento = false)
{
    auto w = std::make_unique<FrmOrdineGiorno>(FrmOrdineGiorno::Apertura{1, assemblea, punto, inserimento, Scelta});
    return w;
}

// Types into the point's text box, as the user does.
void scrivi(FrmOrdineGiorno &w, const QString &testo)
{
    // The cursor goes to the end, so the text is appended to what the point holds: " BIS" on
    // SECONDO gives "SECONDO BIS".
    w.testoPunto()->setFocus();
    w.testoPunto()->moveCursor(QTextCursor::End);
    QTest::keyClicks(w.testoPunto(), testo);
}

QString corrente(FrmOrdineGiorno &w)
{
    // The text as the box shows it, with LF breaks.
    return w.testoPunto()->toPlainText();
}

} // namespace

// Each slot is one test; QTest::addColumn in the _data slots gives the rows that the test of the
// same name runs once each.
class TestFrmOrdineGiorno : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() before every test function and cleanup() after it, so no test sees
    // another's data or window state.
    void init();
    void cleanup();

    void finestra();
    void aperture_data();
    void aperture();
    void aperturaModale();
    void nuovoPunto();
    void nuovoPuntoDiAssembleaCancellata_data();
    void nuovoPuntoDiAssembleaCancellata();
    void nuovoPuntoDiAssembleaRifatta();
    void correzioneDiPuntoCancellato_data();
    void correzioneDiPuntoCancellato();
    void puntoVuotoDiUnFileVecchio();
    void cicloModifica_data();
    void cicloModifica();
    void salvataggioFallito();
    void rimozioneAllaChiusura_data();
    void rimozioneAllaChiusura();
    void cancellazione_data();
    void cancellazione();
    void duplica();
    void ricerca();
    void normalizzazioneELimite();
    void testoIncollato();
    void contatore_data();
    void contatore();
    void griglia();
    void visualizzaVerbale();
    void testoDopoF5_data();
    void testoDopoF5();

private:
    // Owns the database, the recorded messages and the queued answers for the current test.
    std::unique_ptr<AmbienteProva> m_a;
};

void TestFrmOrdineGiorno::init()
{
    RecordForm::nuovaEsecuzione();
    m_a = std::make_unique<AmbienteProva>();
    punti(*m_a);
}

void TestFrmOrdineGiorno::cleanup()
{
    m_a.reset();
}

void TestFrmOrdineGiorno::finestra()
{
    // Banner set before the window opens; the checks after close show that opening and closing the
    // window leave it as it was.
    m_a->sfondo().mostraScritta(QStringLiteral("Assemblee"));
    {
        auto w = apri(10);
        mostra(*w);
        QCOMPARE(w->windowTitle(), QStringLiteral("FrmOrdineGiorno          (FrmOrdineGiorno.cpp)"));
        QCOMPARE(w->Intesta()->text(), QStringLiteral(" CONDOMINIO ALFA"));
        // The edit menu item is hidden while the window browses.
        QVERIFY(!w->voceMenu(QStringLiteral("mnuModifica"))->isVisible());
        QCOMPARE(w->testoPunto()->maxLength(), 255);
        QVERIFY(m_a->messaggi.isEmpty());
        w->close();
    }
    // The assemblies window's banner stays; no menu list file.
    auto *avviso = m_a->sfondo().findChild<QLabel *>(QStringLiteral("Avviso"));
    QVERIFY(avviso);
    QVERIFY(!avviso->isHidden());
    QCOMPARE(avviso->text(), QStringLiteral("Assemblee"));
    // Closing writes no menu list file into the INI folder.
    QVERIFY(!QFile::exists(m_a->cartella() + QStringLiteral("/INI/FrmOrdineGiorno.mnu")));
}

void TestFrmOrdineGiorno::aperture_data()
{
    QTest::addColumn<int>("assemblea");
    QTest::addColumn<int>("punto");
    QTest::addColumn<bool>("inserimento");
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("stato");
    // The status label reads "Record: current\total"; the backslash is doubled only because of the
    // C++ string.
    QTest::newRow("pulsante") << 10 << 0 << false << "V" << "PRIMO" << "Record: 1\\3";
    QTest::newRow("doppio click sul terzo") << 10 << 3 << false << "V" << "TERZO" << "Record: 3\\3";
    // Point 4 belongs to assembly 11, so asking for it on assembly 10 falls back to the first
    // point.
    QTest::newRow("punto non elencato") << 10 << 4 << false << "V" << "PRIMO" << "Record: 1\\3";
    QTest::newRow("in inserimento") << 10 << 0 << true << "I" << "" << "Record: 1\\3";
    // Assembly 0 lists every point of condominium 1, assembly 11's included: 4 in all.
    QTest::newRow("nessuna assemblea") << 0 << 0 << false << "V" << "PRIMO" << "Record: 1\\4";
    // An assembly with no points shows an empty box and "RecordSet Vuoto!!".
    QTest::newRow("assemblea senza punti") << 12 << 0 << false << "V" << "" << "RecordSet Vuoto!!";
}

void TestFrmOrdineGiorno::aperture()
{
    QFETCH(int, assemblea);
    QFETCH(int, punto);
    QFETCH(bool, inserimento);
    QFETCH(QString, modo);
    QFETCH(QString, testo);
    QFETCH(QString, stato);
    auto w = apri(assemblea, punto, inserimento);
    mostra(*w);
    QCOMPARE(w->Modo(), modo);
    QCOMPARE(corrente(*w), testo);
    QCOMPARE(w->lblStatus()->text(), stato);
    // The shared open-for-insert flag is false after any opening, even one made with inserimento
    // true.
    QVERIFY(!VariabiliComuni::ApriInInserimento);
    // A new size only lays out.
    w->resize(w->width() + 40, w->height() + 20);
    QCoreApplication::processEvents();
    QCOMPARE(corrente(*w), testo);
    QCOMPARE(w->Modo(), modo);
}

void TestFrmOrdineGiorno::aperturaModale()
{
    // The assemblies window hands over the shared flag itself.
    bool &inserimento = VariabiliComuni::ApriInInserimento;
    inserimento = true;
    // Registered before the call, so that it runs on the window while apri() is still running: it
    // checks the insert mode and leaves with Escape.
    allaProssimaFinestra<FrmOrdineGiorno>([](FrmOrdineGiorno &w) {
        QCOMPARE(w.Modo(), QStringLiteral("I"));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Escape);
    });
    FrmOrdineGiorno::apri(nullptr, 1, 10, 0, inserimento, Scelta);
    // The window clears the flag it was handed.
    QVERIFY(!inserimento);
    QVERIFY(!VariabiliComuni::ApriInInserimento);
    // The point begun and not saved is not stored.
    QCOMPARE(idPunti(*m_a), (QList<int>{1, 2, 3, 4, 6}));

    // With the flag now false, the second opening browses.
    allaProssimaFinestra<FrmOrdineGiorno>([](FrmOrdineGiorno &w) {
        QCOMPARE(w.Modo(), QStringLiteral("V"));
        w.close();
    });
    FrmOrdineGiorno::apri(nullptr, 1, 10, 0, inserimento, Scelta);
}

void TestFrmOrdineGiorno::nuovoPunto()
{
    auto w = apri(10);
    mostra(*w);
    // F5 begins a new point and F12 saves it.
    Passi::esegui(*w, {QStringLiteral("F5")});
    QCOMPARE(w->Modo(), QStringLiteral("I"));
    QCOMPARE(corrente(*w), QString());
    scrivi(*w, QStringLiteral("bilancio"));
    Passi::esegui(*w, {QStringLiteral("F12")});
    QCOMPARE(w->Modo(), QStringLiteral("V"));
    QCOMPARE(w->lblStatus()->text(), QStringLiteral("Record: 4\\4"));
    // Stored in upper case with the next key (8), assembly 10 and today's date, and shown as the
    // 4th of 4.
    const int righe = m_a->conta(QStringLiteral("SELECT count(*) FROM OrdineGiorno WHERE Id = 8 AND idcondominio = 1 "
                                                "AND IdAssemblea = 10 AND ordinegiorno = 'BILANCIO' AND DataInserimento = ?"),
                                 {QDate::currentDate()});
    QCOMPARE(righe, 1);

    // With no assembly the new point belongs to assembly 0.
    w->close();
    auto senza = apri(0);
    mostra(*senza);
    Passi::esegui(*senza, {QStringLiteral("F5")});
    scrivi(*senza, QStringLiteral("x"));
    Passi::esegui(*senza, {QStringLiteral("F12")});
    // conta() returns the first column of the first row, here the assembly of point 9, which is 0.
    QCOMPARE(m_a->conta(QStringLiteral("SELECT IdAssemblea FROM OrdineGiorno WHERE Id = 9")), 0);
    QCOMPARE(m_a->conta(QStringLiteral("SELECT count(*) FROM OrdineGiorno WHERE Id = 9")), 1);
}

void TestFrmOrdineGiorno::nuovoPuntoDiAssembleaCancellata_data()
{
    QTest::addColumn<QStringList>("cancellazioni"); // by the other workstation
    QTest::addColumn<int>("puntiRimasti");          // of assembly 10
    QTest::addColumn<QString>("avviso");
    const QString assemblea = QStringLiteral("L'assemblea del 15/03/2024 del condominio «CONDOMINIO ALFA» è stata cancellata "
                                             "da un'altra postazione: il punto «BILANCIO» non è stato salvato.");
    QTest::newRow("l'assemblea")
        << QStringList{QStringLiteral("DELETE FROM OrdineGiorno WHERE IdAssemblea = 10"), QStringLiteral("DELETE FROM Assemblea WHERE id = 10")}
        << 0 << assemblea;
    QTest::newRow("il condominio con le assemblee")
        << QStringList{QStringLiteral("DELETE FROM OrdineGiorno WHERE idcondominio = 1"),
                       QStringLiteral("DELETE FROM Assemblea WHERE IdCondominio = 1"), QStringLiteral("DELETE FROM Condomini WHERE ID = 1")}
        << 0 << assemblea;
    // Only the condominium is deleted, so assembly 10 keeps its 3 points and the message names the
    // condominium instead of the assembly.
    QTest::newRow("il condominio, le assemblee lasciate")
        << QStringList{QStringLiteral("DELETE FROM Condomini WHERE ID = 1")} << 3
        << QStringLiteral("Il condominio «CONDOMINIO ALFA» è stato cancellato da un'altra postazione: il punto «BILANCIO» "
                          "non è stato salvato.");
}

// A new point of an assembly (or a condominium) another workstation has deleted meanwhile is
// not stored: the box says why, and the window browses the points left.
void TestFrmOrdineGiorno::nuovoPuntoDiAssembleaCancellata()
{
    QFETCH(QStringList, cancellazioni);
    QFETCH(int, puntiRimasti);
    QFETCH(QString, avviso);
    auto w = apri(10);
    mostra(*w);
    Passi::esegui(*w, {QStringLiteral("F5")});
    scrivi(*w, QStringLiteral("bilancio"));
    // A second connection to the same database, standing for another workstation.
    auto altra = altraPostazione(*m_a);
    for (const QString &sql : cancellazioni)
        QVERIFY(altra->exec(sql));
    Passi::esegui(*w, {QStringLiteral("F12")});

    QCOMPARE(m_a->conta(QStringLiteral("SELECT count(*) FROM OrdineGiorno WHERE IdAssemblea = 10")), puntiRimasti);
    QCOMPARE(m_a->conta(QStringLiteral("SELECT count(*) FROM OrdineGiorno WHERE ordinegiorno = 'BILANCIO'")), 0);
    QCOMPARE(titoli(m_a->messaggi), QStringList{QStringLiteral("Salvataggio non riuscito")});
    QCOMPARE(m_a->messaggi.first().testo, avviso);
    QVERIFY(w->isVisible());
    QCOMPARE(w->Modo(), QStringLiteral("V"));
    // After the refused save the window lists the points left from the table, and its grid agrees
    // with it.
    QCOMPARE(w->DatPrimaryRs()->recordCount(), puntiRimasti);
    QCOMPARE(w->MyGriglianew()->model()->rowCount(), puntiRimasti);
    QCOMPARE(corrente(*w), puntiRimasti > 0 ? QStringLiteral("PRIMO") : QString());
}

// An assembly the program made is deleted by another workstation, which then makes a new one
// for the same condominium: the new assembly takes a new key, so the point typed meanwhile
// for the deleted one is refused, not stored in the new assembly.
void TestFrmOrdineGiorno::nuovoPuntoDiAssembleaRifatta()
{
    const QStringList campi{QStringLiteral("IdCondominio"), QStringLiteral("DataAssemblea")};
    // nuovaRiga returns the new row's key, which the window is opened on.
    const int vecchia = nuovaRiga(m_a->db(), QStringLiteral("Assemblea"), campi, {1, QStringLiteral("2024-09-01")});
    QVERIFY(vecchia > 0);
    auto w = apri(vecchia);
    mostra(*w);
    Passi::esegui(*w, {QStringLiteral("F5")});
    scrivi(*w, QStringLiteral("bilancio"));
    auto altra = altraPostazione(*m_a);
    QVERIFY(altra->exec(QStringLiteral("DELETE FROM Assemblea WHERE id = ?"), {vecchia}));
    const int nuova = nuovaRiga(*altra, QStringLiteral("Assemblea"), campi, {1, QStringLiteral("2024-10-01")});
    // The new assembly takes the next key, not the freed one, so the point typed for the old key
    // cannot land in the new assembly.
    QCOMPARE(nuova, vecchia + 1);
    const QList<int> prima = idPunti(*m_a);
    Passi::esegui(*w, {QStringLiteral("F12")});

    // The refused save adds no point anywhere.
    QCOMPARE(idPunti(*m_a), prima);
    QCOMPARE(m_a->conta(QStringLiteral("SELECT count(*) FROM OrdineGiorno WHERE IdAssemblea = ?"), {nuova}), 0);
    QCOMPARE(m_a->messaggi.size(), 1);
    QCOMPARE(m_a->messaggi.first().testo, QStringLiteral("L'assemblea del 01/09/2024 del condominio «CONDOMINIO ALFA» è stata "
                                                         "cancellata da un'altra postazione: il punto «BILANCIO» non è stato salvato."));
    QCOMPARE(w->Modo(), QStringLiteral("V"));
}

void TestFrmOrdineGiorno::correzioneDiPuntoCancellato_data()
{
    QTest::addColumn<QString>("salva");
    QTest::addColumn<bool>("chiusa");
    // Moving up from the corrected point saves it; Esc saves and closes.
    QTest::newRow("spostamento") << QStringLiteral("Up") << false;
    QTest::newRow("Esc") << QStringLiteral("Esc") << true;
}

// Another workstation deletes the point being corrected: nothing is stored, the box names the
// point by its title as the window shows it, and the window browses the points left.
void TestFrmOrdineGiorno::correzioneDiPuntoCancellato()
{
    QFETCH(QString, salva);
    QFETCH(bool, chiusa);
    auto w = apri(10);
    mostra(*w);
    Passi::esegui(*w, {QStringLiteral("Down")});
    // Appended to SECONDO, so the message names the point as typed: "SECONDO BIS".
    scrivi(*w, QStringLiteral(" BIS"));
    QVERIFY(altraPostazione(*m_a)->exec(QStringLiteral("DELETE FROM OrdineGiorno WHERE Id = 2")));
    Passi::esegui(*w, {salva});

    QCOMPARE(m_a->conta(QStringLiteral("SELECT count(*) FROM OrdineGiorno WHERE Id = 2 OR ordinegiorno LIKE '%BIS%'")), 0);
    QCOMPARE(titoli(m_a->messaggi), QStringList{QStringLiteral("Salvataggio non riuscito")});
    QCOMPARE(m_a->messaggi.first().testo, QStringLiteral("Il punto «SECONDO BIS» è stato cancellato da un'altra postazione: "
                                                         "le modifiche non sono state salvate."));
    QCOMPARE(w->isVisible(), !chiusa);
    if (chiusa)
        return;
    QCOMPARE(w->Modo(), QStringLiteral("V"));
    // Points 1 and 3 are left, and the first one is current.
    QCOMPARE(w->DatPrimaryRs()->recordCount(), 2);
    QCOMPARE(w->MyGriglianew()->model()->rowCount(), 2);
    QCOMPARE(corrente(*w), QStringLiteral("PRIMO"));
}

// An older file (no record of the keys given) whose highest point is blank: closing the
// agenda window removes the blank points, and a new point stored afterwards takes a key above
// them, so that a window still on the blank point writes nothing onto the new one and is told
// that its point is gone.
void TestFrmOrdineGiorno::puntoVuotoDiUnFileVecchio()
{
    // Without ChiaviDate the file has no record of the keys already given out.
    m_a->esegui(QStringLiteral("DROP TABLE ChiaviDate"));
    // A blank point with the highest key, 8, which closing a window will remove.
    m_a->esegui(QStringLiteral("INSERT INTO OrdineGiorno (Id, idcondominio, IdAssemblea, ordinegiorno) VALUES (8, 1, 10, '  ')"));
    auto sulVuoto = apri(10, 8);
    mostra(*sulVuoto);
    QCOMPARE(sulVuoto->DatPrimaryRs()->value(QStringLiteral("Id")).toInt(), 8);
    scrivi(*sulVuoto, QStringLiteral("NOMINA AMMINISTRATORE"));
    {
        // Opening and closing any agenda window removes the table's blank points, point 8 among
        // them, while sulVuoto still shows it with unsaved text.
        auto altraFinestra = apri(11);
        mostra(*altraFinestra);
        altraFinestra->close();
    }
    QCOMPARE(idPunti(*m_a), (QList<int>{1, 2, 3, 4, 6}));
    auto altra = altraPostazione(*m_a);
    const QStringList campi{QStringLiteral("idcondominio"), QStringLiteral("IdAssemblea"), QStringLiteral("ordinegiorno")};
    QList<int> nuovi;
    // Inserts until a key of 8 or more comes out; the check below expects the very first insert to
    // take 9, so the removed key 8 is not handed out again.
    while (nuovi.isEmpty() || nuovi.last() < 8) {
        nuovi << nuovaRiga(*altra, QStringLiteral("OrdineGiorno"), campi, {1, 11, QStringLiteral("FONDO CASSA")});
        QVERIFY(nuovi.last() > 0);
    }
    QCOMPARE(nuovi, QList<int>{9});
    // Moving up saves sulVuoto's point 8, which is gone: point 9 must keep its text, and the save
    // is refused with a message.
    Passi::esegui(*sulVuoto, {QStringLiteral("Up")});

    QCOMPARE(testoDi(*m_a, 9), QStringLiteral("FONDO CASSA"));
    QCOMPARE(m_a->conta(QStringLiteral("SELECT count(*) FROM OrdineGiorno WHERE ordinegiorno LIKE '%NOMINA%'")), 0);
    QCOMPARE(titoli(m_a->messaggi), QStringList{QStringLiteral("Salvataggio non riuscito")});
    QCOMPARE(m_a->messaggi.first().testo, QStringLiteral("Il punto «NOMINA AMMINISTRATORE» è stato cancellato da un'altra "
                                                         "postazione: le modifiche non sono state salvate."));
    QCOMPARE(sulVuoto->Modo(), QStringLiteral("V"));
}

void TestFrmOrdineGiorno::cicloModifica_data()
{
    QTest::addColumn<QStringList>("passi");
    QTest::addColumn<QList<int>>("risposte");
    QTest::addColumn<bool>("chiusa");
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QString>("mostrato");
    QTest::addColumn<QString>("testo2");   // point 2 in the table
    QTest::addColumn<int>("punti");        // points of assembly 10 in the table

    // Moves to point 2, then begins a new point with "nuovo" typed; the last step of each row then
    // ends it in a different way.
    const QStringList aggiunta{QStringLiteral("Down"), QStringLiteral("F5"), QStringLiteral("scrivi:nuovo")};
    // The answer 1 queued for the question on F10 lets the cancel go ahead, and the window returns
    // to point 2; the answer 2 refuses it, so adding goes on with the text typed.
    QTest::newRow("annulla confermato") << (aggiunta + QStringList{QStringLiteral("F10")}) << QList<int>{1} << false
                                        << "V" << "SECONDO" << "SECONDO" << 3;
    QTest::newRow("annulla rifiutato") << (aggiunta + QStringList{QStringLiteral("F10")}) << QList<int>{2} << false
                                       << "I" << "nuovo" << "SECONDO" << 3;
    // Leaving while adding asks nothing and stores nothing: assembly 10 still has 3 points.
    QTest::newRow("aggiunta poi Esc") << (aggiunta + QStringList{QStringLiteral("Esc")}) << QList<int>{} << true << "I"
                                      << "" << "SECONDO" << 3;
    QTest::newRow("aggiunta poi F11") << (aggiunta + QStringList{QStringLiteral("F11")}) << QList<int>{} << true << "I"
                                      << "" << "SECONDO" << 3;
    const QStringList correzione{QStringLiteral("Down"), QStringLiteral("scrivi: BIS")};
    // Leaving after a correction saves it, whether by Esc, F11, the Esci menu item or closing the
    // window.
    QTest::newRow("correzione poi Esc") << (correzione + QStringList{QStringLiteral("Esc")}) << QList<int>{} << true
                                        << "V" << "" << "SECONDO BIS" << 3;
    QTest::newRow("correzione poi F11") << (correzione + QStringList{QStringLiteral("F11")}) << QList<int>{} << true
                                        << "V" << "" << "SECONDO BIS" << 3;
    QTest::newRow("correzione poi Esci") << (correzione + QStringList{QStringLiteral("menu:MnuEsci")}) << QList<int>{}
                                         << true << "V" << "" << "SECONDO BIS" << 3;
    QTest::newRow("correzione poi chiusura") << (correzione + QStringList{QStringLiteral("chiudi")}) << QList<int>{}
                                             << true << "V" << "" << "SECONDO BIS" << 3;
    QTest::newRow("correzione poi spostamento") << (correzione + QStringList{QStringLiteral("Up")}) << QList<int>{}
                                                << false << "V" << "PRIMO" << "SECONDO BIS" << 3;
}

void TestFrmOrdineGiorno::cicloModifica()
{
    QFETCH(QStringList, passi);
    QFETCH(QList<int>, risposte);
    QFETCH(bool, chiusa);
    QFETCH(QString, modo);
    QFETCH(QString, mostrato);
    QFETCH(QString, testo2);
    QFETCH(int, punti);
    for (int r : risposte)
        m_a->risposte.push_back(r);
    auto w = apri(10);
    mostra(*w);
    for (const QString &passo : passi) {
        // The 7 characters of "scrivi:" are dropped and the rest is typed; "chiudi" closes the
        // window, and any other step goes to Passi.
        if (passo.startsWith(QLatin1String("scrivi:"))) {
            scrivi(*w, passo.mid(7));
        } else if (passo == QLatin1String("chiudi")) {
            w->close();
        } else {
            Passi::esegui(*w, {passo});
        }
    }
    QCOMPARE(w->isVisible(), !chiusa);
    if (!chiusa) {
        QCOMPARE(w->Modo(), modo);
        QCOMPARE(corrente(*w), mostrato);
    }
    QCOMPARE(testoDi(*m_a, 2), testo2);
    QCOMPARE(m_a->conta(QStringLiteral("SELECT count(*) FROM OrdineGiorno WHERE IdAssemblea = 10")), punti);
}

void TestFrmOrdineGiorno::salvataggioFallito()
{
    // Makes every insert into OrdineGiorno fail, so the save of a new point cannot succeed.
    m_a->esegui(QStringLiteral("CREATE TRIGGER blocco BEFORE INSERT ON OrdineGiorno BEGIN SELECT RAISE(ABORT, 'bloccato'); END"));
    auto w = apri(10);
    mostra(*w);
    Passi::esegui(*w, {QStringLiteral("F5")});
    scrivi(*w, QStringLiteral("da tenere"));
    Passi::esegui(*w, {QStringLiteral("F12")});
    // Still adding, with the typed text, and the user was told.
    QCOMPARE(w->Modo(), QStringLiteral("I"));
    // The text typed is kept, already in upper case, so that the user can try again.
    QCOMPARE(corrente(*w), QStringLiteral("DA TENERE"));
    QVERIFY(!m_a->messaggi.isEmpty());
    QCOMPARE(m_a->messaggi.last().titolo, QStringLiteral("Salvataggio non riuscito"));
    QCOMPARE(m_a->conta(QStringLiteral("SELECT count(*) FROM OrdineGiorno WHERE IdAssemblea = 10")), 3);
}

void TestFrmOrdineGiorno::rimozioneAllaChiusura_data()
{
    QTest::addColumn<int>("assemblea");
    QTest::addColumn<QStringList>("passi");
    QTest::addColumn<QList<int>>("restano");
    // Opened on a point, closing removes the blank points of the whole table, those of condominium
    // 2 included.
    QTest::newRow("su un punto: vuoti di tutta la tabella") << 10 << QStringList{} << QList<int>{1, 2, 3, 4, 6};
    // Opened on an assembly with no points, closing removes nothing, and every blank point stays.
    QTest::newRow("nessun punto") << 12 << QStringList{} << QList<int>{1, 2, 3, 4, 5, 6, 7};
    // A new point saved with no text takes key 8 and is gone after the close.
    QTest::newRow("punto salvato vuoto") << 10 << QStringList{QStringLiteral("F5"), QStringLiteral("F12")}
                                         << QList<int>{1, 2, 3, 4, 6};
    // Point 1 is emptied and saved by the move down, and closing then removes it.
    QTest::newRow("punto svuotato") << 10 << QStringList{QStringLiteral("svuota"), QStringLiteral("Down")}
                                    << QList<int>{2, 3, 4, 6};
}

void TestFrmOrdineGiorno::rimozioneAllaChiusura()
{
    QFETCH(int, assemblea);
    QFETCH(QStringList, passi);
    QFETCH(QList<int>, restano);
    auto w = apri(assemblea);
    mostra(*w);
    for (const QString &passo : passi) {
        if (passo == QLatin1String("svuota")) {
            // Selects all and deletes, leaving the box empty.
            w->testoPunto()->setFocus();
            w->testoPunto()->selectAll();
            QTest::keyClick(w->testoPunto(), Qt::Key_Delete);
        } else {
            Passi::esegui(*w, {passo});
        }
    }
    w->close();
    QCOMPARE(idPunti(*m_a), restano);
}

void TestFrmOrdineGiorno::cancellazione_data()
{
    QTest::addColumn<int>("assemblea");
    QTest::addColumn<QStringList>("passi");
    QTest::addColumn<QList<int>>("risposte");
    QTest::addColumn<QString>("mostrato");
    QTest::addColumn<QString>("stato");
    QTest::addColumn<int>("beep");
    QTest::addColumn<int>("punti");
    // F3 asks "Cancellazione Record ...", and the answer 1 confirms; deleting the first point
    // shows the next one as the new 1 of 2.
    QTest::newRow("primo") << 10 << QStringList{QStringLiteral("F3")} << QList<int>{1} << "SECONDO" << "Record: 1\\2" << 0 << 2;
    // Deleting the last point moves to the first with one beep.
    QTest::newRow("ultimo: il primo con un beep") << 10 << QStringList{QStringLiteral("End"), QStringLiteral("F3")}
                                                  << QList<int>{1} << "PRIMO" << "Record: 1\\2" << 1 << 2;
    QTest::newRow("rifiutata") << 10 << QStringList{QStringLiteral("F3")} << QList<int>{2} << "PRIMO" << "Record: 1\\3" << 0 << 3;
    QTest::newRow("unico punto") << 11 << QStringList{QStringLiteral("F3")} << QList<int>{1} << "" << "RecordSet Vuoto!!"
                                 << 0 << 0;
    // No point to delete: a beep and no question, so no answer is queued.
    QTest::newRow("nessun punto") << 12 << QStringList{QStringLiteral("F3")} << QList<int>{} << "" << "RecordSet Vuoto!!"
                                  << 1 << 0;
}

void TestFrmOrdineGiorno::cancellazione()
{
    QFETCH(int, assemblea);
    QFETCH(QStringList, passi);
    QFETCH(QList<int>, risposte);
    QFETCH(QString, mostrato);
    QFETCH(QString, stato);
    QFETCH(int, beep);
    QFETCH(int, punti);
    for (int r : risposte)
        m_a->risposte.push_back(r);
    auto w = apri(assemblea);
    mostra(*w);
    Passi::esegui(*w, passi);
    QCOMPARE(corrente(*w), mostrato);
    QCOMPARE(w->lblStatus()->text(), stato);
    QCOMPARE(m_a->beep, beep);
    QCOMPARE(m_a->conta(QStringLiteral("SELECT count(*) FROM OrdineGiorno WHERE IdAssemblea = ?"), {assemblea}), punti);
    // The question's title is checked only when one was expected.
    if (!risposte.isEmpty())
        QCOMPARE(m_a->messaggi.first().titolo, QStringLiteral("Cancellazione Record ..."));
    // The other assemblies' points are untouched.
    QCOMPARE(m_a->conta(QStringLiteral("SELECT count(*) FROM OrdineGiorno WHERE idcondominio = 2")), 3);
}

void TestFrmOrdineGiorno::duplica()
{
    // Sets values that the duplicate must copy along with the text and the minutes.
    m_a->esegui(QStringLiteral("UPDATE OrdineGiorno SET approvano = 500, Approvato = 1 WHERE Id = 2"));
    auto w = apri(10);
    mostra(*w);
    Passi::esegui(*w, {QStringLiteral("Down"), QStringLiteral("menu:mnuDuplica")});
    QCOMPARE(w->Modo(), QStringLiteral("V"));
    QCOMPARE(corrente(*w), QStringLiteral("SECONDO"));
    // The copy becomes current, as the 4th of 4, and its key is 8.
    QCOMPARE(w->lblStatus()->text(), QStringLiteral("Record: 4\\4"));
    QCOMPARE(m_a->conta(QStringLiteral("SELECT count(*) FROM OrdineGiorno WHERE Id = 8 AND ordinegiorno = 'SECONDO' "
                                       "AND idcondominio = 1 AND IdAssemblea = 10 AND approvano = 500 AND Approvato = 1 "
                                       "AND Verbale = ?"),
                        {QStringLiteral("VERBALE\r\nDEL PUNTO")}),
             1);

    // With no point: a beep, nothing stored.
    w->close();
    auto vuota = apri(12);
    mostra(*vuota);
    // Beeps counted before, so that only the duplicate's beep is measured.
    const int prima = m_a->beep;
    Passi::esegui(*vuota, {QStringLiteral("menu:mnuDuplica")});
    QCOMPARE(m_a->beep, prima + 1);
    QCOMPARE(m_a->conta(QStringLiteral("SELECT count(*) FROM OrdineGiorno WHERE IdAssemblea = 12")), 0);
}

void TestFrmOrdineGiorno::ricerca()
{
    // Point 1's text starts with "50", so a search that read "%" as a wildcard would stop there; a
    // literal search reaches point 3.
    m_a->esegui(QStringLiteral("UPDATE OrdineGiorno SET ordinegiorno = '50% DEI LAVORI' WHERE Id = 3"));
    m_a->esegui(QStringLiteral("UPDATE OrdineGiorno SET ordinegiorno = '500 EURO' WHERE Id = 1"));
    auto w = apri(10);
    mostra(*w);
    // Matched literally: "%" is not a wildcard.
    Passi::esegui(*w, {QStringLiteral("F4=50%")});
    QCOMPARE(corrente(*w), QStringLiteral("50% DEI LAVORI"));
    QCOMPARE(w->lblStatus()->text(), QStringLiteral("Record: 3\\3"));
    // The lower-case "se" finds "SECONDO", so the search does not depend on case.
    Passi::esegui(*w, {QStringLiteral("F4=se")});
    QCOMPARE(corrente(*w), QStringLiteral("SECONDO"));
    // F7: the next one; none left, back where it was.
    Passi::esegui(*w, {QStringLiteral("F7")});
    QCOMPARE(corrente(*w), QStringLiteral("SECONDO"));
    QCOMPARE(m_a->messaggi.last().titolo, QStringLiteral("RICERCA ...K.O!!"));
}

void TestFrmOrdineGiorno::normalizzazioneELimite()
{
    auto w = apri(10);
    mostra(*w);
    // Browsing: the text stays as typed when the focus leaves.
    scrivi(*w, QStringLiteral(" e' l'ultimo"));
    QTest::keyClick(w->testoPunto(), Qt::Key_Tab);
    QCOMPARE(corrente(*w), QStringLiteral("PRIMO e' l'ultimo"));

    Passi::esegui(*w, {QStringLiteral("F5")});
    // While adding, the text is normalised: "perche'" becomes "PERCHÈ", "e'" becomes "È", and the
    // apostrophe becomes ’.
    scrivi(*w, QStringLiteral("perche' e' l'ora"));
    // Enter: a line break, then the focus moves on.
    QTest::keyClick(w->testoPunto(), Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY(!w->testoPunto()->hasFocus());
    QCOMPARE(corrente(*w), QStringLiteral("PERCHÈ È L’ORA\n"));
    scrivi(*w, QStringLiteral("seconda"));
    Passi::esegui(*w, {QStringLiteral("F12")});
    // Stored with a CR LF break, shown with LF.
    QCOMPARE(testoDi(*m_a, 8), QStringLiteral("PERCHÈ È L’ORA\r\nSECONDA"));
    QCOMPARE(corrente(*w), QStringLiteral("PERCHÈ È L’ORA\nSECONDA"));
    QCOMPARE(testoDi(*m_a, 1), QStringLiteral("PRIMO e' l'ultimo"));

    // The limit counts the line breaks as stored: 252 characters and a break fill 254,
    // so a further break cannot be typed, a character can, and then nothing more.
    Passi::esegui(*w, {QStringLiteral("F5")});
    w->testoPunto()->setFocus();
    // 252 characters and a break take 253 in the box but 254 once stored as CR LF.
    w->testoPunto()->setPlainText(QString(252, QLatin1Char('A')) + QLatin1Char('\n'));
    w->testoPunto()->moveCursor(QTextCursor::End);
    // A second break would make 256 stored characters, over 255, so it is refused.
    QTest::keyClick(w->testoPunto(), Qt::Key_Return);
    QCoreApplication::processEvents();
    w->testoPunto()->setFocus();
    w->testoPunto()->moveCursor(QTextCursor::End);
    // "B" brings the stored text to 255, so "C" is refused.
    QTest::keyClicks(w->testoPunto(), QStringLiteral("BC"));
    QCOMPARE(corrente(*w), QString(252, QLatin1Char('A')) + QStringLiteral("\nB"));
    Passi::esegui(*w, {QStringLiteral("F12")});
    QCOMPARE(testoDi(*m_a, 9).size(), 255);
}

// The point's text of several lines: what is pasted keeps its line breaks but loses every
// other control character, and a paste longer than the field is cut with a word.
void TestFrmOrdineGiorno::testoIncollato()
{
    auto w = apri(10);
    mostra(*w);
    Passi::esegui(*w, {QStringLiteral("F5")});
    CasellaMultiriga *testo = w->testoPunto();
    testo->setFocus();
    // The CR LF break is kept, the tab becomes a blank, and \x01 and \x1b are dropped.
    QGuiApplication::clipboard()->setText(QStringLiteral("bilancio\r\nprima\tvoce\x01\x1b"));
    QTest::keyClick(testo, Qt::Key_V, Qt::ControlModifier);
    Passi::esegui(*w, {QStringLiteral("F12")});
    QCOMPARE(testoDi(*m_a, 8), QStringLiteral("BILANCIO\r\nPRIMA VOCE"));

    Passi::esegui(*w, {QStringLiteral("F5")});
    testo->setFocus();
    // 300 characters pasted are cut to 255, and the status label says so.
    QGuiApplication::clipboard()->setText(QString(300, QLatin1Char('A')));
    QTest::keyClick(testo, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(corrente(*w), QString(255, QLatin1Char('A')));
    QCOMPARE(w->lblStatus()->text(), QStringLiteral("Testo incollato tagliato a 255 caratteri"));
    Passi::esegui(*w, {QStringLiteral("F12")});
    QCOMPARE(testoDi(*m_a, 9).size(), 255);
    // After the save the label shows the record count again: points 1 to 3, 8 and 9 make 5.
    QCOMPARE(w->lblStatus()->text(), QStringLiteral("Record: 5\\5"));
}

void TestFrmOrdineGiorno::contatore_data()
{
    QTest::addColumn<int>("assemblea");
    QTest::addColumn<QStringList>("passi");
    QTest::addColumn<QList<int>>("risposte");
    QTest::addColumn<QString>("stato");
    QTest::newRow("avanti") << 10 << QStringList{QStringLiteral("Down")} << QList<int>{} << "Record: 2\\3";
    // Moving up from the first point wraps to the last.
    QTest::newRow("indietro dal primo") << 10 << QStringList{QStringLiteral("Up")} << QList<int>{} << "Record: 3\\3";
    QTest::newRow("fine") << 10 << QStringList{QStringLiteral("End")} << QList<int>{} << "Record: 3\\3";
    QTest::newRow("inizio") << 10 << QStringList{QStringLiteral("End"), QStringLiteral("Home")} << QList<int>{}
                            << "Record: 1\\3";
    // A new point cancelled with the answer 1 returns to the point current before F5.
    QTest::newRow("annulla") << 10 << QStringList{QStringLiteral("Down"), QStringLiteral("F5"), QStringLiteral("F10")}
                             << QList<int>{1} << "Record: 2\\3";
    QTest::newRow("aggiorna") << 10 << QStringList{QStringLiteral("menu:MnuRefresh")} << QList<int>{} << "Record: 1\\3";
    // On an empty assembly, moves and a cancelled new point keep "RecordSet Vuoto!!".
    QTest::newRow("vuoto: fine") << 12 << QStringList{QStringLiteral("End")} << QList<int>{} << "RecordSet Vuoto!!";
    QTest::newRow("vuoto: avanti") << 12 << QStringList{QStringLiteral("Down")} << QList<int>{} << "RecordSet Vuoto!!";
    QTest::newRow("vuoto: nuovo annullato") << 12 << QStringList{QStringLiteral("F5"), QStringLiteral("F10")}
                                            << QList<int>{1} << "RecordSet Vuoto!!";
}

void TestFrmOrdineGiorno::contatore()
{
    QFETCH(int, assemblea);
    QFETCH(QStringList, passi);
    QFETCH(QList<int>, risposte);
    QFETCH(QString, stato);
    for (int r : risposte)
        m_a->risposte.push_back(r);
    auto w = apri(assemblea);
    mostra(*w);
    Passi::esegui(*w, passi);
    QCOMPARE(w->lblStatus()->text(), stato);
}

void TestFrmOrdineGiorno::griglia()
{
    auto w = apri(10);
    mostra(*w);
    // Checks the grid's model for consistency throughout the test, reporting problems as QtTest
    // failures.
    QAbstractItemModelTester tester(w->MyGriglianew()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(w->MyGriglianew()->model()->rowCount(), 3);
    QCOMPARE(w->MyGriglianew()->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Ordinegiorno"));
    // Choosing a row makes its point current.
    w->MyGriglianew()->setCurrentIndex(w->MyGriglianew()->model()->index(2, 3));
    QCOMPARE(corrente(*w), QStringLiteral("TERZO"));
    QCOMPARE(w->lblStatus()->text(), QStringLiteral("Record: 3\\3"));
    Passi::esegui(*w, {QStringLiteral("Home")});
    QCOMPARE(w->MyGriglianew()->currentIndex().row(), 0);
    // The panels act as keys; those of adding show while adding.
    Passi::esegui(*w, {QStringLiteral("pannello:1")});
    QCOMPARE(w->Modo(), QStringLiteral("I"));
    QVERIFY(!w->StatusBar1()->isPanelShown(1));
    QVERIFY(w->StatusBar1()->isPanelShown(5));
    QVERIFY(w->StatusBar1()->isPanelShown(7));
}

void TestFrmOrdineGiorno::visualizzaVerbale()
{
    auto w = apri(10);
    mostra(*w);
    // The first point has no minutes.
    QTest::mouseClick(w->Command1(), Qt::LeftButton);
    QCOMPARE(m_a->domandeSistema.size(), 1);
    QCOMPARE(m_a->domandeSistema.first().titolo, QStringLiteral("KO"));
    QCOMPARE(m_a->domandeSistema.first().testo, QStringLiteral("Verbale inesistente"));
    QVERIFY(!QFile::exists(m_a->cartella() + QStringLiteral("/Visualizza.txt")));
    QVERIFY(m_a->launcher.requests.isEmpty());

    Passi::esegui(*w, {QStringLiteral("Down")});
    QTest::mouseClick(w->Command1(), Qt::LeftButton);
    QFile file(m_a->cartella() + QStringLiteral("/Visualizza.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The minutes are written with a CR LF added at the end, and that file is handed to the
    // launcher.
    QCOMPARE(file.readAll(), QByteArray("VERBALE\r\nDEL PUNTO\r\n"));
    QCOMPARE(m_a->launcher.requests.size(), 1);
    QCOMPARE(m_a->launcher.requests.first().target, file.fileName());
}

void TestFrmOrdineGiorno::testoDopoF5_data()
{
    QTest::addColumn<bool>("inserimento"); // opened for a new point, else F5 on the agenda list
    QTest::newRow("F5 on the agenda list") << false;
    QTest::newRow("opened for a new point") << true;
}

// F5, then a text typed at once from the keyboard: it lands whole in the new point's text.
void TestFrmOrdineGiorno::testoDopoF5()
{
    QFETCH(bool, inserimento);
    auto w = apri(10, 0, inserimento);
    mostra(*w);
    QWindow *finestra = w->windowHandle();
    if (!inserimento) {
        // The grid holds the focus, and F5 arrives as a system key press, as it would from the
        // agenda list.
        w->findChild<QWidget *>(QStringLiteral("MyGriglianew"))->setFocus();
        TastiInAnticipo::battiDalSistema(finestra, {Qt::Key_F5, QString()});
    }
    QCOMPARE(w->Modo(), QStringLiteral("I"));
    // Keys typed at the window right after F5 must all reach the new point's text box, none lost
    // while it opens.
    TastiInAnticipo::scriviAllaFinestra(finestra, QStringLiteral("NOMINA AMMINISTRATORE"));
    QCOMPARE(w->testoPunto()->toPlainText(), QStringLiteral("NOMINA AMMINISTRATORE"));
}

// Creates the application and runs every private slot of TestFrmOrdineGiorno as a test.
QTEST_MAIN(TestFrmOrdineGiorno)
#include "tst_frmordinegiorno.moc"
