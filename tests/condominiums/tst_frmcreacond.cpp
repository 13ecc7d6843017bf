
/*
 * Drives the condominium window FrmCreaCond end to end. Each test gets a fresh AmbienteProva,
 * usually filled by condomini, opens the window, feeds it keys and menu commands through Passi or
 * the window system, and checks its boxes, status label, panel and the database. Questions are
 * answered from the scripted lists risposte and risposteSistema and recorded in messaggi and
 * domandeSistema, so the number and order of the boxes a command raises is part of what is
 * checked. The deletion tests follow three confirmations: units with the proxies row, then
 * assemblies with agenda points, then the condominium's own row.
 */
#include "CartellaProva.h"

#include "support/AmbienteProva.h"
#include "support/BoxInFila.h"
#include "support/MentreChiede.h"
#include "support/Mostra.h"
#include "support/Passi.h"
#include "support/TastiInAnticipo.h"

#include "condominiums/CancellazioneCondominio.h"
#include "condominiums/FrmCreaCond.h"
#include "condominiums/ImportazioneUnita.h"
#include "condominiums/SceltaCondominio.h"

#include "platform/app/ItalianLocale.h"
#include "platform/database/Recordset.h"
#include "platform/files/TextFile.h"
#include "platform/widgets/PanelStatusBar.h"

#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Three condominiums; the first two with units, a proxies row, assemblies and agenda points.
void condomini(AmbienteProva &a)
{
    // Keys derive from the condominium c: units c*10+u (10–12 and 20–22), proxies row Id c,
    // assemblies c*10+s, and points at assembly*10 (100 and 110 for ALFA). So resti for ALFA and
    // BETA starts at {3, 1, 2, 2, 1} and for GAMMA at {0, 0, 0, 0, 1}.
    const char *nomi[] = {"ALFA", "BETA", "GAMMA"};
    for (int id = 1; id <= 3; ++id)
        a.esegui(QStringLiteral("INSERT INTO Condomini (ID, Condominio, Indirizzo, MillesimiTotale, DataInserimento) "
                                "VALUES (?, ?, 'VIA ROMA 1', 1000, ?)"),
                 {id, QString::fromLatin1(nomi[id - 1]), QDate(2024, 1, id)});
    for (int c = 1; c <= 2; ++c) {
        for (int u = 0; u < 3; ++u)
            a.esegui(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Nominativo, Millesimi) VALUES (?, ?, ?, 100)"),
                     {c * 10 + u, c, QStringLiteral("PROPRIETARIO %1").arg(u)});
        a.esegui(QStringLiteral("INSERT INTO Deleghe (Id, IdCondominio, pal1Nome, pal1, nCond1) VALUES (?, ?, 'A', 3, 1)"), {c, c});
        for (int s = 0; s < 2; ++s) {
            const int assemblea = c * 10 + s;
            a.esegui(QStringLiteral("INSERT INTO Assemblea (id, IdCondominio, Luogo) VALUES (?, ?, 'SALA')"), {assemblea, c});
            a.esegui(QStringLiteral("INSERT INTO OrdineGiorno (Id, idcondominio, IdAssemblea, ordinegiorno) VALUES (?, ?, ?, 'PUNTO')"),
                     {assemblea * 10, c, assemblea});
        }
    }
}

// What is left of a condominium: units, proxies rows, assemblies, agenda points, own row.
QList<int> resti(AmbienteProva &a, int id)
{
    return {a.conta(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE IdCondominio = ?"), {id}),
            a.conta(QStringLiteral("SELECT count(*) FROM Deleghe WHERE IdCondominio = ?"), {id}),
            a.conta(QStringLiteral("SELECT count(*) FROM Assemblea WHERE IdCondominio = ?"), {id}),
            a.conta(QStringLiteral("SELECT count(*) FROM OrdineGiorno WHERE idcondominio = ?"), {id}),
            a.conta(QStringLiteral("SELECT count(*) FROM Condomini WHERE ID = ?"), {id})};
}

// The rows of the four tables that name a condominium no longer in the file.
int righeSenzaCondominio(AmbienteProva &a)
{
    int righe = 0;
    for (const char *sql : {"SELECT count(*) FROM ANAGRAFICA WHERE IdCondominio NOT IN (SELECT ID FROM Condomini)",
                            "SELECT count(*) FROM Deleghe WHERE IdCondominio NOT IN (SELECT ID FROM Condomini)",
                            "SELECT count(*) FROM Assemblea WHERE IdCondominio NOT IN (SELECT ID FROM Condomini)",
                            "SELECT count(*) FROM OrdineGiorno WHERE idcondominio NOT IN (SELECT ID FROM Condomini)"})
        righe += a.conta(QString::fromLatin1(sql));
    return righe;
}

// Today's date in the form the window shows for a new record; computed once, when the test program
// starts.
const QString Oggi = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));

} // namespace

class TestFrmCreaCond : public QObject
{
    Q_OBJECT

private slots:
    // The program's own translation of Qt's texts: the system box's buttons are "&Sì" and "&No".
    void initTestCase() { ItalianLocale::install(*qApp); }
    void init();
    void cleanup();

    void finestraEMenu();
    void fileMenu();
    void nuovoCondominio_data();
    void nuovoCondominio();
    void nuovoCondominioSalvato();
    void nuovoCondominioConChiavePresa_data();
    void nuovoCondominioConChiavePresa();
    void aperturaSulCondominio_data();
    void aperturaSulCondominio();
    void cancellazioneACascata_data();
    void cancellazioneACascata();
    void nuovoDopoCancellazione_data();
    void nuovoDopoCancellazione();
    void aggiunteDuranteLUltimaDomanda_data();
    void aggiunteDuranteLUltimaDomanda();
    void testiDelleDomande();
    void chiaveDalRecordMemorizzato();
    void cancellazioneSuTabellaVuota();
    void cancellazioneDellUltimo();
    void gruppoNonRiuscitoResta();
    void importaSenzaCondomini();
    void comandiNascostiInInserimento();
    void chiusura_data();
    void chiusura();
    void chiaveNonModificabile_data();
    void chiaveNonModificabile();
    void testoIncollato();
    void f12DopoModifica();
    void nomeScrittoDopoF5_data();
    void nomeScrittoDopoF5();
    void nuovoDopoRispostaDaTastiera_data();
    void nuovoDopoRispostaDaTastiera();

private:
    // The running test's environment, owned here. It is replaced between tests so no database,
    // answer list or recorded box carries over.
    std::unique_ptr<AmbienteProva> m_ambiente;
};

void TestFrmCreaCond::init()
{
    // QTest calls init before each test function and each data row, so every run starts from a new
    // environment; cleanup destroys it afterwards.
    m_ambiente = std::make_unique<AmbienteProva>();
}

void TestFrmCreaCond::cleanup()
{
    m_ambiente.reset();
}

void TestFrmCreaCond::finestraEMenu()
{
    AmbienteProva &a = *m_ambiente;
    condomini(a);
    FrmCreaCond w;
    mostra(w);
    // The title has ten spaces after Edificio; the seven boxes show ALFA's stored values with the
    // last two empty, and the status shows a backslash between position and total.
    QCOMPARE(w.windowTitle(), QStringLiteral("Condominio  - Edificio") + QString(10, QLatin1Char(' '))
                                  + QStringLiteral(" - (FrmCreaCond.cpp)"));
    const char *campi[] = {"1", "ALFA", "VIA ROMA 1", "1000", "01/01/2024", "", ""};
    for (int n = 0; n < 7; ++n)
        QCOMPARE(w.TxtFields(n)->text(), QString::fromLatin1(campi[n]));
    QCOMPARE(w.TxtFields(1)->maxLength(), 255);
    QCOMPARE(w.lblStatus()->text(), QStringLiteral("Record: 1\\3"));
    QCOMPARE(w.Label2()->text(), QStringLiteral("Condomini inseriti n: "));
    QCOMPARE(w.Frame1()->title(), QStringLiteral("Deleghe per Edificio"));
    QVERIFY(w.voceMenu(QStringLiteral("mnuImporta"))->isVisible());
    QVERIFY(w.voceMenu(QStringLiteral("mnuVisual"))->isVisible());
    QCOMPARE(a.sfondo().findChild<QLabel *>(QStringLiteral("Avviso"))->text(), QStringLiteral("Gestione Condomini "));
    // Status-bar panel 6 is neither shown nor enabled while browsing.
    QVERIFY(!w.StatusBar1()->isPanelShown(6));
    QVERIFY(!w.StatusBar1()->isPanelEnabled(6));
    // Not opened on a condominium: the panel shows the one on screen all the same.
    QCOMPARE(w.idPannello(), 1);
    Passi::esegui(w, {"Down"});
    QCOMPARE(w.idPannello(), 2);
}

void TestFrmCreaCond::fileMenu()
{
    AmbienteProva &a = *m_ambiente;
    {
        // Destroyed at the closing brace, before the file is read.
        FrmCreaCond w;
    }
    // Creating and destroying the window writes INI/FrmCreaCond.mnu in the environment's folder.
    // The list is compared whole, so adding, renaming or moving a menu item must be reflected
    // here.
    const QStringList righe = TextFile::readLines(a.cartella() + QStringLiteral("/INI/FrmCreaCond.mnu"));
    const QStringList attese = {
        "MnuView=&Record", "MnuAdd=&Aggiungi", "mnuModifica=Modifica", "mnuDuplica=Duplica Record", "mnuAddBar1=-",
        "MnuUpdate=&Salva", "mnuAddBar2=-", "MnuDelete=C&ancella", "MnuRicerc=Ricerca", "MnuRicerca=Nuova &Ricerca",
        "MnuSuccessivo=Cerca &Successivo", "mnusep3=-", "MnuStampa=Stampa Pagina", "mnuImposta=Impostazione Stampante",
        "mnuAddBar3=-", "mnuUtility=Utility", "MnuMostraTabella=Mostra Tabella Access 2000",
        "MnuRefresh=Refresh Recordset", "mnuGriglia=Griglia", "MnuCalcola=Calcolatrice",
        "MnuContrChar=Controllo Caratteri NON ammessi", "MnuSepp33=-", "MnuConfiguraMenu=Configura Menu", "MnuSepp3=-",
        "mnuLog=Mostra Log Errore", "MnuEmail=Email - Comunicazione Anomalie Procedura", "MnuHelp=?", "mnuAddBar4=-",
        "MnuClose=&Chiudi", "MnuAnnulla=&Annulla  (F10)", "MnuSalva=&Salva   (F12)", "mnuImporta=Importa Condomini",
        "mnuVisual=Visualizza Condomini", "MnuEsci=&Esci  ", "MnuNascosto=.", "MnuAnnulla2=&Annulla  (F10)",
        "MnuSalva2=&Salva   (F12)",
    };
    QCOMPARE(righe, attese);
}

// A new condominium: its values, and the name only when a caller passes one.
void TestFrmCreaCond::nuovoCondominio_data()
{
    QTest::addColumn<bool>("conRighe");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("id");
    QTest::newRow("first of an empty table") << false << QString() << QStringLiteral("1");
    QTest::newRow("after three, with a name") << true << QStringLiteral("CONDOMINIO ROSSI") << QStringLiteral("4");
}

void TestFrmCreaCond::nuovoCondominio()
{
    QFETCH(bool, conRighe);
    QFETCH(QString, nome);
    QFETCH(QString, id);
    AmbienteProva &a = *m_ambiente;
    if (conRighe)
        condomini(a);
    // ApriInInserimento opens the window straight into a new record and is cleared by it;
    // TestoLavoro must keep the value left before the window opened.
    VariabiliComuni::ApriInInserimento = true;
    VariabiliComuni::TestoLavoro = QStringLiteral("2"); // what the main window's chooser leaves behind
    FrmCreaCond w(nullptr, nome);
    mostra(w);
    QVERIFY(!VariabiliComuni::ApriInInserimento);
    QCOMPARE(w.Modo(), QStringLiteral("I"));
    // The new key is one past the highest stored: 1 on an empty table, 4 after ALFA, BETA and
    // GAMMA. Thousandths default to 1000 and the date to today, and IdCondominioCorrente follows
    // the key before anything is saved.
    QCOMPARE(w.TxtFields(0)->text(), id);
    QCOMPARE(w.TxtFields(1)->text(), nome);
    QCOMPARE(w.TxtFields(3)->text(), QStringLiteral("1000"));
    QCOMPARE(w.TxtFields(4)->text(), Oggi);
    QCOMPARE(w.TxtFields(2)->text(), QString());
    QCOMPARE(VariabiliComuni::IdCondominioCorrente, id.toInt());
    // A new condominium is not stored yet: no proxies row can be its own.
    QCOMPARE(w.idPannello(), 0);
    QCOMPARE(VariabiliComuni::TestoLavoro, QStringLiteral("2"));
    // Import is hidden while a new record is being entered.
    QVERIFY(!w.voceMenu(QStringLiteral("mnuImporta"))->isVisible());
}

void TestFrmCreaCond::nuovoCondominioSalvato()
{
    AmbienteProva &a = *m_ambiente;
    condomini(a);
    FrmCreaCond w;
    mostra(w);
    // F5 starts a new record, scrivi:n:text types into box n, and F12 saves. The name is stored in
    // upper case with the typed apostrophe turned into U+2019, and the date in ISO form.
    Passi::esegui(w, {"F5", "scrivi:1:condominio dell'orto", "scrivi:6:roma", "F12"});
    QCOMPARE(w.Modo(), QStringLiteral("V"));
    const QueryResult r = a.db().query(QStringLiteral("SELECT Condominio, Comune, MillesimiTotale, DataInserimento FROM "
                                                      "Condomini WHERE ID = 4"));
    QCOMPARE(r.rows.size(), 1);
    QCOMPARE(r.value(0, QStringLiteral("Condominio")).toString(), QStringLiteral("CONDOMINIO DELL\u2019ORTO"));
    // F12 normalises the box that still has the focus, as leaving it does.
    QCOMPARE(r.value(0, QStringLiteral("Comune")).toString(), QStringLiteral("ROMA"));
    QCOMPARE(r.value(0, QStringLiteral("MillesimiTotale")).toDouble(), 1000.0);
    QCOMPARE(r.value(0, QStringLiteral("DataInserimento")).toString(), QDate::currentDate().toString(Qt::ISODate));
    QCOMPARE(w.idPannello(), 4);
}

// Another workstation stored a row under the key this window's new condominium was given,
// or a row naming it: the new one is stored under the next key, and the window and the main
// window follow it.
void TestFrmCreaCond::nuovoCondominioConChiavePresa_data()
{
    QTest::addColumn<QString>("altrove");
    QTest::newRow("a condominium") << QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (4, 'ALTRA POSTAZIONE')");
    QTest::newRow("an assembly naming it")
        << QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (4, 'ALTRA POSTAZIONE'); "
                          "INSERT INTO Assemblea (id, IdCondominio) VALUES (40, 4); DELETE FROM Condomini WHERE ID = 4");
}

void TestFrmCreaCond::nuovoCondominioConChiavePresa()
{
    QFETCH(QString, altrove);
    AmbienteProva &a = *m_ambiente;
    condomini(a);
    AppError errore;
    // A second Connection on the same database file plays the other workstation.
    std::unique_ptr<Connection> altra = Connection::open(a.percorsoDatabase(), TestPassword, &errore);
    QVERIFY2(altra, qPrintable(errore.description));
    FrmCreaCond w;
    mostra(w);
    Passi::esegui(w, {"F5", "scrivi:1:condominio nuovo"});
    QCOMPARE(VariabiliComuni::IdCondominioCorrente, 4);
    // Each statement of a data row is run on its own, split on "; ".
    for (const QString &sql : altrove.split(QStringLiteral("; ")))
        QVERIFY2(altra->exec(sql, {}, &errore), qPrintable(errore.description));
    Passi::esegui(w, {"F12"});
    // The save moves to key 5 with no message; the window, IdCondominioCorrente and the panel all
    // follow it, and nothing named CONDOMINIO NUOVO is left under key 4.
    QVERIFY(a.messaggi.isEmpty());
    QCOMPARE(w.Modo(), QStringLiteral("V"));
    QCOMPARE(w.TxtFields(0)->text(), QStringLiteral("5"));
    QCOMPARE(VariabiliComuni::IdCondominioCorrente, 5);
    QCOMPARE(w.idPannello(), 5);
    QCOMPARE(a.conta(QStringLiteral("SELECT count(*) FROM Condomini WHERE ID = 4 AND Condominio = 'CONDOMINIO NUOVO'")), 0);
    QCOMPARE(a.db().scalar(QStringLiteral("SELECT Condominio FROM Condomini WHERE ID = 5")).toString(),
             QStringLiteral("CONDOMINIO NUOVO"));
}

void TestFrmCreaCond::aperturaSulCondominio_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("stato");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("pannello");
    QTest::newRow("none") << 0 << QStringLiteral("Record: 1\\3") << QStringLiteral("ALFA") << 1;
    QTest::newRow("the second") << 2 << QStringLiteral("Record: 2\\3") << QStringLiteral("BETA") << 2;
    QTest::newRow("the last") << 3 << QStringLiteral("Record: 3\\3") << QStringLiteral("GAMMA") << 3;
    // A key not in the table falls back to the first record, like 0.
    QTest::newRow("one that is not there") << 99 << QStringLiteral("Record: 1\\3") << QStringLiteral("ALFA") << 1;
}

void TestFrmCreaCond::aperturaSulCondominio()
{
    QFETCH(int, id);
    QFETCH(QString, stato);
    QFETCH(QString, nome);
    QFETCH(int, pannello);
    AmbienteProva &a = *m_ambiente;
    condomini(a);
    // IdCondominioCorrente picks the record the window opens on.
    VariabiliComuni::IdCondominioCorrente = id;
    FrmCreaCond w;
    mostra(w);
    QCOMPARE(w.lblStatus()->text(), stato);
    QCOMPARE(w.TxtFields(1)->text(), nome);
    QCOMPARE(w.idPannello(), pannello);
    // A resize does not search again.
    Passi::esegui(w, {"Home"});
    // If the resize searched again, the rows preset to 2 or 3 would jump back there instead of
    // staying on ALFA after Home.
    w.resize(w.width() + 50, w.height());
    QCOMPARE(w.TxtFields(1)->text(), QStringLiteral("ALFA"));
}

// The three groups of the deletion, each behind its own confirmation.
void TestFrmCreaCond::cancellazioneACascata_data()
{
    QTest::addColumn<int>("prima");        // the system box: Yes or No
    QTest::addColumn<QList<int>>("conferme"); // 1 CANCELLA, 2 ANNULLA
    QTest::addColumn<QList<int>>("resti");    // units, proxies, assemblies, points, row
    QTest::addColumn<QString>("stato");

    // prima answers the system Yes/No box and conferme answers the three custom boxes in order;
    // after No no custom box appears. While the row stays, the status keeps a leading space; once
    // the row goes, it loses the space and counts one record fewer.
    const int si = QMessageBox::Yes;
    const int no = QMessageBox::No;
    QTest::newRow("No at the first box") << no << QList<int>{} << QList<int>{3, 1, 2, 2, 1} << " Record: 1\\3";
    QTest::newRow("ANNULLA three times") << si << QList<int>{2, 2, 2} << QList<int>{3, 1, 2, 2, 1} << " Record: 1\\3";
    QTest::newRow("units and proxies only") << si << QList<int>{1, 2, 2} << QList<int>{0, 0, 2, 2, 1} << " Record: 1\\3";
    QTest::newRow("assemblies only") << si << QList<int>{2, 1, 2} << QList<int>{3, 1, 0, 0, 1} << " Record: 1\\3";
    QTest::newRow("the row only") << si << QList<int>{2, 2, 1} << QList<int>{3, 1, 2, 2, 0} << "Record: 1\\2";
    QTest::newRow("everything") << si << QList<int>{1, 1, 1} << QList<int>{0, 0, 0, 0, 0} << "Record: 1\\2";
}

void TestFrmCreaCond::cancellazioneACascata()
{
    QFETCH(int, prima);
    QFETCH(QList<int>, conferme);
    QFETCH(QList<int>, resti);
    QFETCH(QString, stato);
    AmbienteProva &a = *m_ambiente;
    condomini(a);
    VariabiliComuni::IdCondominioCorrente = 5; // the condominium last set, not the one shown
    FrmCreaCond w;
    mostra(w);
    Passi::esegui(w, {"Home"});
    // The single system box takes risposteSistema; each custom box uses up one entry of risposte.
    a.risposteSistema = {QMessageBox::StandardButton(prima)};
    a.risposte.assign(conferme.begin(), conferme.end());
    Passi::esegui(w, {"F3"});

    QCOMPARE(a.domandeSistema.size(), 1);
    QCOMPARE(a.messaggi.size(), conferme.size());
    QCOMPARE(::resti(a, 1), resti);
    // The other condominium's rows are untouched.
    QCOMPARE(::resti(a, 2), (QList<int>{3, 1, 2, 2, 1}));
    QCOMPARE(w.lblStatus()->text(), stato);
    // The panel shows the condominium on screen, whatever was set last.
    QCOMPARE(w.idPannello(), w.TxtFields(0)->text().toInt());
    // With ALFA's row gone, the window moves on to BETA.
    if (resti.last() == 0)
        QCOMPARE(w.TxtFields(1)->text(), QStringLiteral("BETA"));
    QVERIFY(w.isVisible());
}

// The highest condominium deleted with a group kept: what is kept stays as it was, the last
// question says so, and a new condominium created after it finds none of it as its own.
void TestFrmCreaCond::nuovoDopoCancellazione_data()
{
    QTest::addColumn<QList<int>>("conferme"); // 1 CANCELLA, 2 ANNULLA
    QTest::addColumn<QList<int>>("resti");    // units, proxies, assemblies, points, row of BETA
    QTest::addColumn<QString>("restano");     // the line of the last question
    QTest::addColumn<int>("nuovo");           // the new condominium's key
    // Every kind of row that stays is named, the proxies row and the points too.
    const QString tutto = QStringLiteral("Restano nel database: 3 unità, la riga delle deleghe per edificio, 2 assemblee e "
                                         "2 punti all'ordine del giorno");
    // Refusing step 1 keeps the proxies row as well as the units, since that step deletes both.
    // The Restano line names only the groups that remain.
    QTest::newRow("units kept") << QList<int>{2, 1, 1} << QList<int>{3, 1, 0, 0, 0}
                                << QStringLiteral("Restano nel database: 3 unità e la riga delle deleghe per edificio") << 3;
    QTest::newRow("assemblies kept") << QList<int>{1, 2, 1} << QList<int>{0, 0, 2, 2, 0}
                                     << QStringLiteral("Restano nel database: 2 assemblee e 2 punti all'ordine del giorno") << 3;
    QTest::newRow("units and assemblies kept") << QList<int>{2, 2, 1} << QList<int>{3, 1, 2, 2, 0} << tutto << 3;
    QTest::newRow("everything kept") << QList<int>{2, 2, 2} << QList<int>{3, 1, 2, 2, 1} << tutto << 3;
    // Every group deleted and step 3 refused: only the row remains, and the question has no
    // Restano line.
    QTest::newRow("only the condominium kept") << QList<int>{1, 1, 2} << QList<int>{0, 0, 0, 0, 1} << QString() << 3;
    // Nothing names its key any longer: the key was given, and is not given again.
    QTest::newRow("nothing kept") << QList<int>{1, 1, 1} << QList<int>{0, 0, 0, 0, 0} << QString() << 3;
}

void TestFrmCreaCond::nuovoDopoCancellazione()
{
    QFETCH(QList<int>, conferme);
    QFETCH(QList<int>, resti);
    QFETCH(QString, restano);
    QFETCH(int, nuovo);
    AmbienteProva &a = *m_ambiente;
    condomini(a);
    a.esegui(QStringLiteral("DELETE FROM Condomini WHERE ID = 3")); // BETA is the highest
    const auto righe = [&a](const QString &sql) { return a.db().query(sql).rows; };
    // A snapshot of every row of BETA in the four tables, tagged U, D, A or P and sorted by tag
    // and key, so the kept rows can be compared value for value later.
    const QString tuttoDiBeta = QStringLiteral(
        "SELECT 'U', ID, Nominativo, Millesimi FROM ANAGRAFICA WHERE IdCondominio = 2 UNION ALL "
        "SELECT 'D', Id, pal1Nome, pal1 FROM Deleghe WHERE IdCondominio = 2 UNION ALL "
        "SELECT 'A', id, Luogo, NULL FROM Assemblea WHERE IdCondominio = 2 UNION ALL "
        "SELECT 'P', Id, ordinegiorno, IdAssemblea FROM OrdineGiorno WHERE idcondominio = 2 ORDER BY 1, 2");
    const QList<QVariantList> prima = righe(tuttoDiBeta);

    VariabiliComuni::IdCondominioCorrente = 2;
    FrmCreaCond w;
    mostra(w);
    QCOMPARE(w.TxtFields(1)->text(), QStringLiteral("BETA"));
    a.risposteSistema = {QMessageBox::Yes};
    a.risposte.assign(conferme.begin(), conferme.end());
    Passi::esegui(w, {"F3"});
    QCOMPARE(a.messaggi.size(), 3);
    // The last question adds the Restano line only when something of BETA remains.
    QCOMPARE(a.messaggi.at(2).testo, QStringLiteral("3) - Cancellazione Condominio \nBETA\n")
                                         + (restano.isEmpty() ? QString() : restano + QStringLiteral("\n"))
                                         + QStringLiteral("Sei sicuro?"));
    QCOMPARE(::resti(a, 2), resti);

    // A new condominium, as the user enters it.
    Passi::esegui(w, {"F5", "scrivi:1:condominio via roma 3"});
    // Every data row expects key 3, whatever of BETA was kept.
    QCOMPARE(w.TxtFields(0)->text(), QString::number(nuovo));
    Passi::esegui(w, {"F12"});
    QCOMPARE(w.Modo(), QStringLiteral("V"));
    QCOMPARE(a.conta(QStringLiteral("SELECT ID FROM Condomini WHERE Condominio = 'CONDOMINIO VIA ROMA 3'")), nuovo);
    QCOMPARE(VariabiliComuni::IdCondominioCorrente, nuovo);
    // It shows no unit, no proxy limit and no assembly of the deleted one.
    QCOMPARE(SceltaCondominio::contaUnita(a.db(), nuovo), std::optional<int>(0));
    QCOMPARE(w.idPannello(), nuovo);
    // The proxies recordset and the TxtFields2 boxes 1 and 21 are empty, so no kept Deleghe row of
    // BETA shows under the new key.
    QCOMPARE(w.DelegheRs()->recordCount(), 0);
    QCOMPARE(w.TxtFields2(1)->text(), QString());
    QCOMPARE(w.TxtFields2(21)->text(), QString());
    if (nuovo != 2) {
        QCOMPARE(::resti(a, nuovo), (QList<int>{0, 0, 0, 0, 1}));
        // What was kept of the deleted condominium is as it was, under its key.
        QCOMPARE(::resti(a, 2), resti);
        QList<QVariantList> tenute;
        // From the snapshot, keep the rows of each group the data row expects to remain; the
        // tables must now hold exactly those.
        for (const QVariantList &r : prima) {
            const QString gruppo = r.first().toString();
            if ((gruppo == QLatin1String("U") && resti.at(0)) || (gruppo == QLatin1String("D") && resti.at(1))
                || (gruppo == QLatin1String("A") && resti.at(2)) || (gruppo == QLatin1String("P") && resti.at(3)))
                tenute << r;
        }
        QCOMPARE(righe(tuttoDiBeta), tenute);
    }
}

// Another workstation stores rows of the condominium while the last question is up: the
// condominium stays, nothing else goes in that step, the box says what was added; deleted
// again, it goes. What the other workstation deleted meanwhile is no obstacle.
void TestFrmCreaCond::aggiunteDuranteLUltimaDomanda_data()
{
    QTest::addColumn<QList<int>>("conferme"); // 1 CANCELLA, 2 ANNULLA
    QTest::addColumn<QStringList>("scritture"); // of the other workstation; "importa" imports two units
    QTest::addColumn<QList<int>>("resti");    // units, proxies, assemblies, points, row of ALFA afterwards
    QTest::addColumn<QString>("aggiunto");    // as the box names it; empty: the condominium went
    QTest::addColumn<QString>("restaCancellato"); // what the box says steps 1 and 2 deleted

    // passi12 and the other restaCancellato texts list what steps 1 and 2 removed; that stays
    // removed when the last step is blocked.
    const QList<int> tutto{1, 1, 1};
    const QString unita = QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Nominativo, Millesimi) VALUES (50, 1, 'ROSSI PIA', 10)");
    const QString assemblea = QStringLiteral("INSERT INTO Assemblea (id, IdCondominio, Luogo) VALUES (50, 1, 'STUDIO')");
    const QString punto = QStringLiteral("INSERT INTO OrdineGiorno (Id, idcondominio, IdAssemblea, ordinegiorno) VALUES (500, 1, 50, 'BILANCIO')");
    const QString deleghe = QStringLiteral("INSERT INTO Deleghe (Id, IdCondominio, pal1Nome, pal1, nCond1) VALUES (50, 1, 'B', 2, 1)");
    const QString passi12 = QStringLiteral(" Quanto cancellato ai passi 1 e 2 resta cancellato: 3 unità, la riga delle deleghe "
                                           "per edificio, 2 assemblee e 2 punti all'ordine del giorno.");
    // Step 2 refused: the unit added during the last question blocks the deletion, ALFA's
    // assemblies stay, and only step 1's deletions are reported.
    QTest::newRow("solo il passo 1") << QList<int>{1, 2, 1} << QStringList{unita} << QList<int>{1, 0, 2, 2, 1} << "1 unità"
                                     << QStringLiteral(" Quanto cancellato al passo 1 resta cancellato: 3 unità e la riga "
                                                       "delle deleghe per edificio.");
    // Step 1 refused: the other workstation adds a second proxies row, so two are counted, and
    // only step 2's deletions are reported.
    QTest::newRow("solo il passo 2") << QList<int>{2, 1, 1} << QStringList{deleghe} << QList<int>{3, 2, 0, 0, 1}
                                     << "la riga delle deleghe per edificio"
                                     << QStringLiteral(" Quanto cancellato al passo 2 resta cancellato: 2 assemblee e 2 punti "
                                                       "all'ordine del giorno.");
    QTest::newRow("un'unità") << tutto << QStringList{unita} << QList<int>{1, 0, 0, 0, 1} << "1 unità" << passi12;
    QTest::newRow("unità importate") << tutto << QStringList{QStringLiteral("importa")} << QList<int>{2, 0, 0, 0, 1}
                                     << "2 unità" << passi12;
    QTest::newRow("la riga delle deleghe") << tutto << QStringList{deleghe} << QList<int>{0, 1, 0, 0, 1}
                                           << "la riga delle deleghe per edificio" << passi12;
    QTest::newRow("un'assemblea con un punto") << tutto << QStringList{assemblea, punto} << QList<int>{0, 0, 1, 1, 1}
                                               << "1 assemblea e 1 punto all'ordine del giorno" << passi12;
    // Everything kept and one unit added: four units stay, and since nothing was deleted at steps
    // 1 and 2, no such sentence is added.
    QTest::newRow("un'unità, delle tre tenute") << QList<int>{2, 2, 1} << QStringList{unita} << QList<int>{4, 1, 2, 2, 1}
                                                << "1 unità" << QString();
    // A unit added and deleted again is not reported; only the proxies row blocks the deletion.
    QTest::newRow("un'unità e la riga delle deleghe, una tolta")
        << tutto << QStringList{unita, deleghe, QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = 50")}
        << QList<int>{0, 1, 0, 0, 1} << "la riga delle deleghe per edificio" << passi12;
    // A deletion by the other workstation blocks nothing: the condominium goes, and with steps 1
    // and 2 refused, its other rows stay.
    QTest::newRow("un'unità tolta, delle tre tenute")
        << QList<int>{2, 2, 1} << QStringList{QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = 10")}
        << QList<int>{2, 1, 2, 2, 0} << QString() << QString();
    // A unit of GAMMA is no addition to ALFA, so everything of ALFA goes.
    QTest::newRow("un'unità di un altro condominio") << tutto
        << QStringList{QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Nominativo) VALUES (50, 3, 'ROSSI PIA')")}
        << QList<int>{0, 0, 0, 0, 0} << QString() << QString();
}

void TestFrmCreaCond::aggiunteDuranteLUltimaDomanda()
{
    QFETCH(QList<int>, conferme);
    QFETCH(QStringList, scritture);
    QFETCH(QList<int>, resti);
    QFETCH(QString, aggiunto);
    QFETCH(QString, restaCancellato);
    AmbienteProva &a = *m_ambiente;
    condomini(a);
    // A two-row spreadsheet of building C, used when the other workstation imports.
    const QString cartella = a.cartella() + QStringLiteral("/unita.xlsx");
    QVERIFY(CartellaProva::scrivi(cartella, {{QStringLiteral("C"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("NERI LIA"), 100.0},
                                             {QStringLiteral("C"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("GIALLI ELIO"), 100.0}}));
    std::unique_ptr<Connection> altra = altraPostazione(a);
    // mentreChiede runs the other workstation's writes while the box marked "3)" is up, so they
    // land after steps 1 and 2 have run.
    mentreChiede(a, QStringLiteral("3)"), [&] {
        for (const QString &sql : scritture) {
            if (sql == QLatin1String("importa"))
                QCOMPARE(ImportazioneUnita::importaFile(*altra, 1, cartella).aggiunte, 2);
            else
                QVERIFY(altra->exec(sql));
        }
    });
    FrmCreaCond w;
    mostra(w);
    a.risposteSistema = {QMessageBox::Yes};
    a.risposte.assign(conferme.begin(), conferme.end());
    Passi::esegui(w, {"F3"});

    QCOMPARE(::resti(a, 1), resti);
    QCOMPARE(::resti(a, 2), (QList<int>{3, 1, 2, 2, 1}));
    // A blocked deletion adds a fourth box, the failure notice with its single OK! button.
    QCOMPARE(a.messaggi.size(), aggiunto.isEmpty() ? 3 : 4);
    QVERIFY(w.isVisible());
    if (aggiunto.isEmpty()) {
        QCOMPARE(w.TxtFields(1)->text(), QStringLiteral("BETA"));
        return;
    }
    QCOMPARE(a.messaggi.last().titolo, QStringLiteral("Cancellazione non riuscita"));
    QCOMPARE(a.messaggi.last().testo, QStringLiteral("Nel frattempo un'altra postazione ha aggiunto ") + aggiunto
                                          + QStringLiteral(" al condominio «ALFA»: il condominio non è stato cancellato.")
                                          + restaCancellato);
    QCOMPARE(a.messaggi.last().pulsanti, QStringList{QStringLiteral("OK!")});
    // The blocked last step leaves no orphan, since the condominium row stays for whatever was
    // added.
    QCOMPARE(righeSenzaCondominio(a), 0);
    // The window stays on the condominium, its panel showing what the file holds.
    QCOMPARE(w.TxtFields(1)->text(), QStringLiteral("ALFA"));
    QCOMPARE(w.lblStatus()->text(), QStringLiteral("Record: 1\\3"));
    QCOMPARE(w.idPannello(), 1);
    // The panel's recordset holds what the file holds now, including any proxies row added
    // meanwhile.
    QCOMPARE(w.DelegheRs()->recordCount(), resti.at(1));

    // Deleted again, everything goes.
    a.risposteSistema = {QMessageBox::Yes};
    a.risposte = {1, 1, 1};
    Passi::esegui(w, {"F3"});
    QCOMPARE(::resti(a, 1), (QList<int>{0, 0, 0, 0, 0}));
    QCOMPARE(righeSenzaCondominio(a), 0);
    QCOMPARE(w.TxtFields(1)->text(), QStringLiteral("BETA"));
}

void TestFrmCreaCond::testiDelleDomande()
{
    AmbienteProva &a = *m_ambiente;
    condomini(a);
    FrmCreaCond w;
    mostra(w);
    a.risposteSistema = {QMessageBox::Yes};
    a.risposte = {2, 2, 2};
    // MnuDelete raises the same sequence of boxes as F3.
    Passi::esegui(w, {"menu:MnuDelete"});
    QCOMPARE(a.domandeSistema.first().titolo, QStringLiteral("Cancellazione vari Record"));
    QCOMPARE(a.domandeSistema.first().testo,
             QStringLiteral("Vuoi cancellare il presente CONDOMINIO? Verranno cancellati \n una serie di dati \n"
                            "e relativi Condòmini  e assemblee legati al condominio.\nSei sicuro?"));
    QCOMPARE(a.messaggi.size(), 3);
    QCOMPARE(a.messaggi.at(0).testo,
             QStringLiteral("1) Vuoi cancellare il presente CONDOMINIO? Verranno cancellati \nanche tutti i verbali di "
                            "Assemblea legati al presente condominio\ne relativi Condòmini legati al condominio.\nSei sicuro?"));
    QCOMPARE(a.messaggi.at(1).testo,
             QStringLiteral("2) - Cancellazione Assemblea e verbali ordine del giorno\nSei sicuro?"));
    // Every group was kept: the last question names what stays.
    QCOMPARE(a.messaggi.at(2).testo, QStringLiteral("3) - Cancellazione Condominio \nALFA\n"
                                                    "Restano nel database: 3 unità, la riga delle deleghe per edificio, 2 assemblee "
                                                    "e 2 punti all'ordine del giorno\nSei sicuro?"));
    for (const MessaggioVisto &m : a.messaggi) {
        QCOMPARE(m.titolo, QStringLiteral("Cancellazione Record ..."));
        QCOMPARE(m.pulsanti, (QStringList{"CANCELLA", "ANNULLA"}));
        // Each custom box has button 2, ANNULLA, as its default.
        QCOMPARE(m.predefinito, 2);
    }
}

void TestFrmCreaCond::chiaveDalRecordMemorizzato()
{
    AmbienteProva &a = *m_ambiente;
    condomini(a);
    FrmCreaCond w;
    mostra(w);
    // The ID box says 2, the row shown is condominium 1.
    Passi::esegui(w, {"scrivi:0:2"});
    a.risposteSistema = {QMessageBox::Yes};
    a.risposte = {1, 1, 1};
    // The deletion uses the key of the record as stored, not the box text, so condominium 1 goes
    // entirely and condominium 2 is untouched.
    Passi::esegui(w, {"F3"});
    QCOMPARE(resti(a, 1), (QList<int>{0, 0, 0, 0, 0}));
    QCOMPARE(resti(a, 2), (QList<int>{3, 1, 2, 2, 1}));
}

void TestFrmCreaCond::cancellazioneSuTabellaVuota()
{
    AmbienteProva &a = *m_ambiente;
    FrmCreaCond w;
    mostra(w);
    // With no record, F3 only beeps, once, and asks nothing.
    Passi::esegui(w, {"F3"});
    QCOMPARE(a.beep, 1);
    QVERIFY(a.domandeSistema.isEmpty());
    QVERIFY(a.messaggi.isEmpty());
}

void TestFrmCreaCond::cancellazioneDellUltimo()
{
    AmbienteProva &a = *m_ambiente;
    condomini(a);
    FrmCreaCond w;
    mostra(w);
    Passi::esegui(w, {"End"});
    a.risposteSistema = {QMessageBox::Yes};
    // Only step 3 is confirmed, so only GAMMA's row goes.
    a.risposte = {2, 2, 1};
    Passi::esegui(w, {"F3"});
    // Moving on from the last row goes back to the first, with a beep.
    QCOMPARE(a.beep, 1);
    QCOMPARE(w.lblStatus()->text(), QStringLiteral("Record: 1\\2"));
    QCOMPARE(w.TxtFields(1)->text(), QStringLiteral("ALFA"));
    // The only one left, and then none.
    for (int k = 0; k < 2; ++k) {
        a.risposteSistema = {QMessageBox::Yes};
        a.risposte = {2, 2, 1};
        Passi::esegui(w, {"F3"});
    }
    // ALFA's and BETA's rows were removed the same way, leaving the table empty, and the status
    // says so.
    QCOMPARE(w.lblStatus()->text(), QStringLiteral("RecordSet Vuoto!!"));
    QCOMPARE(a.conta(QStringLiteral("SELECT count(*) FROM Condomini")), 0);
}

void TestFrmCreaCond::gruppoNonRiuscitoResta()
{
    AmbienteProva &a = *m_ambiente;
    condomini(a);
    // The proxies table cannot be written: the units of that group must stay as well.
    a.esegui(QStringLiteral("CREATE TRIGGER blocca BEFORE DELETE ON Deleghe BEGIN SELECT RAISE(ABORT, 'bloccato'); END"));
    AppError errore;
    // The trigger makes the whole first group fail: units are not deleted even though their own
    // table could be written.
    QVERIFY(!CancellazioneCondominio::cancellaUnitaEDeleghe(a.db(), 1, &errore));
    QVERIFY(errore.isError());
    QCOMPARE(resti(a, 1), (QList<int>{3, 1, 2, 2, 1}));

    FrmCreaCond w;
    mostra(w);
    a.risposteSistema = {QMessageBox::Yes};
    a.risposte = {1};
    Passi::esegui(w, {"F3"});
    // The failed group leaves every count unchanged, the window stays open with the failure notice
    // last, and an error file is written under Errori.
    QCOMPARE(resti(a, 1), (QList<int>{3, 1, 2, 2, 1}));
    QCOMPARE(a.messaggi.last().titolo, QStringLiteral("Cancellazione non riuscita"));
    QVERIFY(w.isVisible());
    QVERIFY(QFile::exists(a.cartella() + QStringLiteral("/Errori/ErrFrmCreaCond.txt")));
}

void TestFrmCreaCond::importaSenzaCondomini()
{
    AmbienteProva &a = *m_ambiente;
    FrmCreaCond w;
    mostra(w);
    // With the table empty, import is refused by a system box that asks for a condominium first.
    w.voceMenu(QStringLiteral("mnuImporta"))->trigger();
    QCOMPARE(a.domandeSistema.size(), 1);
    QCOMPARE(a.domandeSistema.first().titolo, QStringLiteral("K.O. Mancanza di un Condominio"));
    QCOMPARE(a.domandeSistema.first().testo, QStringLiteral("Devi inserire prima un CONDOMINIO e poi inserire i Condòmini."));
}

void TestFrmCreaCond::comandiNascostiInInserimento()
{
    AmbienteProva &a = *m_ambiente;
    condomini(a);
    FrmCreaCond w;
    mostra(w);
    // F5 hides import and view; F10, its question answered with the first button, abandons the new
    // record, shows them again and stores nothing.
    Passi::esegui(w, {"F5"});
    QVERIFY(!w.voceMenu(QStringLiteral("mnuImporta"))->isVisible());
    QVERIFY(!w.voceMenu(QStringLiteral("mnuVisual"))->isVisible());
    a.risposte = {1};
    Passi::esegui(w, {"F10"});
    QVERIFY(w.voceMenu(QStringLiteral("mnuImporta"))->isVisible());
    QVERIFY(w.voceMenu(QStringLiteral("mnuVisual"))->isVisible());
    QCOMPARE(a.conta(QStringLiteral("SELECT count(*) FROM Condomini")), 3);
}

void TestFrmCreaCond::chiusura_data()
{
    // Every key or menu route must leave a text for the main window's menu; the close box must
    // leave none.
    QTest::addColumn<QStringList>("passi");
    QTest::addColumn<bool>("testo");
    QTest::newRow("Esc") << QStringList{"Esc"} << true;
    QTest::newRow("F11") << QStringList{"F11"} << true;
    QTest::newRow("Chiudi") << QStringList{"menu:MnuClose"} << true;
    QTest::newRow("Esci") << QStringList{"menu:MnuEsci"} << true;
    QTest::newRow("close box") << QStringList{} << false;
}

void TestFrmCreaCond::chiusura()
{
    QFETCH(QStringList, passi);
    QFETCH(bool, testo);
    AmbienteProva &a = *m_ambiente;
    condomini(a);
    FrmCreaCond w;
    mostra(w);
    if (passi.isEmpty())
        w.close();
    else
        Passi::esegui(w, passi);
    QVERIFY(!w.isVisible());
    QCOMPARE(w.testoPerMenu().has_value(), testo);
    if (testo)
        QCOMPARE(*w.testoPerMenu(), QStringLiteral("Condomini inseriti n: "));
    // The background notice is hidden whichever way the window closes.
    QVERIFY(a.sfondo().findChild<QLabel *>(QStringLiteral("Avviso"))->isHidden());
}

// The key box cannot be typed in, in any mode: units, proxies row and assemblies keep
// their condominium.
void TestFrmCreaCond::chiaveNonModificabile_data()
{
    QTest::addColumn<QStringList>("prima");
    QTest::addColumn<QString>("salva");
    QTest::addColumn<int>("chiave");
    // Browsing stores edits on moving to another record, Modifica stores through MnuSalva, and a
    // new record is stored by F12 under key 4.
    QTest::newRow("browsing, stored by a move") << QStringList{} << "Down" << 1;
    QTest::newRow("Modifica") << QStringList{"menu:mnuModifica"} << "menu:MnuSalva" << 1;
    QTest::newRow("new record") << QStringList{"F5"} << "F12" << 4;
}

void TestFrmCreaCond::chiaveNonModificabile()
{
    QFETCH(QStringList, prima);
    QFETCH(QString, salva);
    QFETCH(int, chiave);
    AmbienteProva &a = *m_ambiente;
    condomini(a);
    FrmCreaCond w;
    mostra(w);
    Passi::esegui(w, prima);
    // The key box is read-only in every mode, so typing 7 changes nothing; only the name is
    // stored, and the units, proxies and assemblies of condominium 1 stay.
    QVERIFY(w.TxtFields(0)->isReadOnly());
    Passi::esegui(w, {"scrivi:0:7", "scrivi:1:alfa nuovo", salva});
    QCOMPARE(a.conta(QStringLiteral("SELECT count(*) FROM Condomini WHERE ID = 7")), 0);
    QCOMPARE(a.conta(QStringLiteral("SELECT count(*) FROM Condomini WHERE Condominio = 'ALFA NUOVO' AND ID = ?"), {chiave}),
             1);
    QCOMPARE(resti(a, 1), (QList<int>{3, 1, 2, 2, 1}));
    QVERIFY(a.messaggi.isEmpty());
}

// What is pasted into a box goes through the frame's checks, while browsing too: a text
// longer than the field is cut with a word in the status label, control characters go.
void TestFrmCreaCond::testoIncollato()
{
    AmbienteProva &a = *m_ambiente;
    condomini(a);
    FrmCreaCond w;
    mostra(w);
    QLineEdit *nome = w.TxtFields(1);
    // Focuses the box, selects its text and pastes with Ctrl+V, so the clipboard text replaces the
    // whole content.
    auto incolla = [&](QLineEdit *casella, const QString &testo) {
        casella->setFocus();
        casella->selectAll();
        QGuiApplication::clipboard()->setText(testo);
        QTest::keyClick(casella, Qt::Key_V, Qt::ControlModifier);
    };

    incolla(nome, QString(300, QLatin1Char('B')));
    QCOMPARE(nome->text(), QString(255, QLatin1Char('B')));
    QCOMPARE(w.lblStatus()->text(), QStringLiteral("Testo incollato tagliato a 255 caratteri"));
    // The move stores what the box kept and shows the position again.
    QTest::mouseClick(w.findChild<QWidget *>(QStringLiteral("cmdNext")), Qt::LeftButton);
    QCOMPARE(a.db().scalar(QStringLiteral("SELECT Condominio FROM Condomini WHERE ID = 1")).toString(),
             QString(255, QLatin1Char('B')));
    QCOMPARE(w.lblStatus()->text(), QStringLiteral(" Record: 2\\3"));

    // A text that fits, and a key refused by the full box, are not told.
    incolla(nome, QString(255, QLatin1Char('C')));
    QTest::keyClick(nome, Qt::Key_D);
    QCOMPARE(nome->text(), QString(255, QLatin1Char('C')));
    QCOMPARE(w.lblStatus()->text(), QStringLiteral(" Record: 2\\3"));

    // A tab and an escape pasted while browsing do not reach the record the move stores.
    incolla(w.TxtFields(6), QStringLiteral("Roma\tNord\x1b"));
    QTest::mouseClick(w.findChild<QWidget *>(QStringLiteral("cmdNext")), Qt::LeftButton);
    QCOMPARE(a.db().scalar(QStringLiteral("SELECT Comune FROM Condomini WHERE ID = 2")).toString(),
             QStringLiteral("Roma Nord"));
    // Records only shown are not written.
    QVERIFY(a.db().scalar(QStringLiteral("SELECT Comune FROM Condomini WHERE ID = 3")).isNull());
}

// "Modifica" shows the menu bar's "&Salva   (F12)" while the window stays browsing: F12 does
// what that item does, until the save hides it again.
void TestFrmCreaCond::f12DopoModifica()
{
    AmbienteProva &a = *m_ambiente;
    condomini(a);
    FrmCreaCond w;
    mostra(w);
    // Modifica keeps browsing mode, so the name is stored in lower case as typed, and the status
    // shows the position again.
    Passi::esegui(w, {"menu:mnuModifica", "scrivi:1:alfa due", "F12"});
    QCOMPARE(a.beep, 0);
    QCOMPARE(a.db().scalar(QStringLiteral("SELECT Condominio FROM Condomini WHERE ID = 1")).toString(),
             QStringLiteral("alfa due"));
    QVERIFY(!w.voceMenu(QStringLiteral("MnuSalva"))->isVisible());
    QCOMPARE(w.lblStatus()->text(), QStringLiteral(" Record: 1\\3"));
    // Hidden again: F12 while browsing beeps, as before "Modifica".
    Passi::esegui(w, {"scrivi:1:alfa tre", "F12"});
    QCOMPARE(a.beep, 1);
    QCOMPARE(a.db().scalar(QStringLiteral("SELECT Condominio FROM Condomini WHERE ID = 1")).toString(),
             QStringLiteral("alfa due"));
    QVERIFY(a.messaggi.isEmpty());
}

void TestFrmCreaCond::nuovoDopoRispostaDaTastiera_data()
{
    QTest::addColumn<BoxInFila::Risposta>("risposta"); // to the first question, "Sì"
    QTest::newRow("Sì clicked") << BoxInFila::clic(QStringLiteral("Sì"));
    QTest::newRow("Alt+S") << BoxInFila::altCon('s');
}

// The deletion's boxes answered, the window takes the keys as before them: a new condominium
// typed at once, with Tab from box to box, has its name in upper case once left, and the
// thousandths typed over the default, selected by Tab.
void TestFrmCreaCond::nuovoDopoRispostaDaTastiera()
{
    QFETCH(BoxInFila::Risposta, risposta);
    AmbienteProva &a = *m_ambiente;
    condomini(a);
    // Empty responders let the real boxes appear. Risponditore answers four boxes in turn: the
    // system box in the data row's way of saying Sì, then CANCELLA three times.
    MessaggioSfondo::impostaRisponditore({});
    DomandaSistema::impostaRisponditore({});
    VariabiliComuni::IdCondominioCorrente = 2;
    FrmCreaCond w;
    mostra(w);
    QCOMPARE(w.TxtFields(1)->text(), QStringLiteral("BETA"));
    const QString cancella = QStringLiteral("CANCELLA");
    const BoxInFila::Risposta passo = BoxInFila::clic(cancella);
    BoxInFila::Risponditore risposte({risposta, passo, passo, passo});
    QWindow *finestra = w.windowHandle();
    // F3 reaches the window through the window system, as a user's key would.
    TastiInAnticipo::battiDalSistema(finestra, {Qt::Key_F3, QString()});
    QCOMPARE(risposte.titoli.size(), 4);
    // No box beyond the four expected appeared.
    QCOMPARE(risposte.altri, QStringList());
    QCOMPARE(a.conta(QStringLiteral("SELECT count(*) FROM Condomini WHERE ID = 2")), 0);

    // What the window system has to say once the boxes are gone.
    QTest::qWait(50);
    const TastiInAnticipo::Tasto tab{Qt::Key_Tab, QStringLiteral("\t")};
    // Typing goes to the window, not to a box, so it lands where focus is. That is the name box
    // after F5, the address after Tab, and then the thousandths box, where Tab selected 1000 so
    // that 12 replaces it.
    TastiInAnticipo::battiDalSistema(finestra, {Qt::Key_F5, QString()});
    QCOMPARE(w.Modo(), QStringLiteral("I"));
    TastiInAnticipo::scriviAllaFinestra(finestra, QStringLiteral("Condominio Via Garibaldi 8"));
    TastiInAnticipo::battiDalSistema(finestra, tab);
    QCOMPARE(w.TxtFields(1)->text(), QStringLiteral("CONDOMINIO VIA GARIBALDI 8"));
    TastiInAnticipo::scriviAllaFinestra(finestra, QStringLiteral("Via Garibaldi 8"));
    TastiInAnticipo::battiDalSistema(finestra, tab);
    QCOMPARE(w.TxtFields(3)->selectedText(), QStringLiteral("1000"));
    TastiInAnticipo::scriviAllaFinestra(finestra, QStringLiteral("12"));
    TastiInAnticipo::battiDalSistema(finestra, {Qt::Key_F12, QString()});
    QCOMPARE(w.Modo(), QStringLiteral("V"));
    const QList<QVariantList> salvato = a.db().query(QStringLiteral("SELECT Condominio, Indirizzo, MillesimiTotale FROM Condomini WHERE ID > 3")).rows;
    // The stored row has its name and address in upper case and 12 thousandths.
    QCOMPARE(salvato, (QList<QVariantList>{{QStringLiteral("CONDOMINIO VIA GARIBALDI 8"), QStringLiteral("VIA GARIBALDI 8"), 12}}));
}

// Creates a full application object, which the widgets and the clipboard need.
QTEST_MAIN(TestFrmCreaCond)

#include "tst_frmcreacond.moc"

void TestFrmCreaCond::nomeScrittoDopoF5_data()
{
    QTest::addColumn<int>("casellaPrima"); // the box with the cursor before F5; -1: opened for a new record
    QTest::newRow("F5 on the key's box") << 0;
    QTest::newRow("F5 on the town") << 6;
    QTest::newRow("opened for a new record") << -1;
}

// F5, then a name typed at once from the keyboard: it lands whole in "Intestazione
// Condominio", the first box of the new record that takes typing, and F12 stores it.
void TestFrmCreaCond::nomeScrittoDopoF5()
{
    QFETCH(int, casellaPrima);
    AmbienteProva &a = *m_ambiente;
    condomini(a);
    // A negative casellaPrima opens the window already in a new record; otherwise F5 is sent from
    // the chosen box.
    VariabiliComuni::ApriInInserimento = casellaPrima < 0;
    FrmCreaCond w;
    mostra(w);
    if (casellaPrima >= 0) {
        w.TxtFields(casellaPrima)->setFocus();
        TastiInAnticipo::battiDalSistema(w.windowHandle(), {Qt::Key_F5, QString()});
    }
    QCOMPARE(w.Modo(), QStringLiteral("I"));
    TastiInAnticipo::scriviAllaFinestra(w.windowHandle(), QStringLiteral("CONDOMINIO VERDI"));
    QCOMPARE(w.TxtFields(1)->text(), QStringLiteral("CONDOMINIO VERDI"));
    TastiInAnticipo::battiDalSistema(w.windowHandle(), {Qt::Key_F12, QString()});
    QCOMPARE(w.Modo(), QStringLiteral("V"));
    // Stored under key 4, the next after the three fixture condominiums.
    QCOMPARE(a.db().scalar(QStringLiteral("SELECT Condominio FROM Condomini WHERE ID = 4")).toString(),
             QStringLiteral("CONDOMINIO VERDI"));
}
