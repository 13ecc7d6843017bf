#include "CartellaProva.h"

#include "support/AmbienteProva.h"
#include "support/Mostra.h"
#include "support/Passi.h"

#include "condominiums/FrmCreaCond.h"
#include "condominiums/FrmImporta.h"
#include "owners/ElencoCondomini.h"

#include "startup/MessaggioSistema.h"

#include "platform/database/Recordset.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

using CartellaProva::Riga;

// Three condominiums, ALFA, BETA and GAMMA; BETA has a proxies row with one building of 12.
void condomini(AmbienteProva &a)
{
    const char *nomi[] = {"ALFA", "BETA", "GAMMA"};
    for (int id = 1; id <= 3; ++id)
        a.esegui(QStringLiteral("INSERT INTO Condomini (ID, Condominio, Indirizzo, MillesimiTotale) VALUES (?, ?, ?, 1000)"),
                 {id, QString::fromLatin1(nomi[id - 1]), QStringLiteral("VIA %1").arg(id)});
    a.esegui(QStringLiteral("INSERT INTO Deleghe (IdCondominio, pal1Nome, pal1, nCond1) VALUES (2, 'A', 12, 0)"));
}

// A Deleghe row for a condominium: names, units and limits of its first columns.
void rigaDeleghe(AmbienteProva &a, int condominio, const QStringList &nomi, const QList<int> &unita,
                 const QList<int> &limiti)
{
    a.esegui(QStringLiteral("DELETE FROM Deleghe WHERE IdCondominio = ?"), {condominio});
    a.esegui(QStringLiteral("INSERT INTO Deleghe (IdCondominio) VALUES (?)"), {condominio});
    for (int k = 1; k <= nomi.size(); ++k)
        a.esegui(QStringLiteral("UPDATE Deleghe SET pal%1Nome = ?, pal%1 = ?, nCond%1 = ? WHERE IdCondominio = ?").arg(k),
                 {nomi.at(k - 1), unita.value(k - 1), limiti.value(k - 1), condominio});
}

// Two condominiums, ALFA and BETA, each with its proxies row: ALFA one building "X" of 10
// units with limit 3, BETA one building "A" of 12 units with limit 0.
void dueCondomini(AmbienteProva &a)
{
    a.esegui(QStringLiteral("DELETE FROM Condomini WHERE ID = 3"));
    rigaDeleghe(a, 1, {QStringLiteral("X")}, {10}, {3});
}

// The box's text replaced by typing, as the user does: the box entered, its text selected.
void scrivi(QLineEdit *casella, const QString &testo)
{
    casella->setFocus();
    casella->selectAll();
    QTest::keyClicks(casella, testo);
}

// A limit typed into the panel and "Salva modifiche" pressed.
void salvaLimite(FrmCreaCond &w, const QString &limite)
{
    scrivi(w.TxtFields2(21), limite);
    QTest::mouseClick(w.Command1(), Qt::LeftButton);
}

QList<int> limiti(AmbienteProva &a)
{
    return {a.conta(QStringLiteral("SELECT nCond1 FROM Deleghe WHERE IdCondominio = 1")),
            a.conta(QStringLiteral("SELECT nCond1 FROM Deleghe WHERE IdCondominio = 2"))};
}

// Boxes the user can see: shown, and inside the frame's width.
QList<int> caselleInVista(const FrmCreaCond &w)
{
    QList<int> n;
    for (int i = 1; i <= 30; ++i) {
        QLineEdit *c = w.TxtFields2(i);
        if (c->isVisibleTo(w.Frame1()) && c->geometry().right() < w.Frame1()->width())
            n << i;
    }
    return n;
}

QList<Riga> edifici(const QList<QPair<QString, int>> &quanti)
{
    QList<Riga> righe;
    for (const auto &e : quanti)
        for (int i = 1; i <= e.second; ++i)
            righe.append({e.first, QStringLiteral("1"), QString::number(i), QStringLiteral("N %1%2").arg(e.first).arg(i),
                          10.0});
    return righe;
}

} // namespace

class TestPannelloDeleghe : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void disposizione_data();
    void disposizione();
    void salvaLaProposta();
    void limiteDaUnAltraPostazione_data();
    void limiteDaUnAltraPostazione();
    void salvataggioNonRiuscito();
    void modifichePerseSpostandosi();
    void suggerimentoDelLimite();
    void pannelloSegueLaRiga_data();
    void pannelloSegueLaRiga();
    void pannelloDopoLaCancellazione_data();
    void pannelloDopoLaCancellazione();
    void pannelloVuotoSenzaRigaCorrente();

    void importaDalCondominio();
    void importaConPannelloSuUnAltro();
    void importaDiNuovoDopoUnErrore();
    void refreshRileggeLaRiga();
    void importaSenzaUnita();
    void importaSuCondominioCancellato();
    void limitiSuCondominioCancellato();
    void salvaSuRigaCancellata_data();
    void salvaSuRigaCancellata();
    void salvaSuCondominioCancellato();
    void elencoDalCondominio();

private:
    // Runs the condominium window's import command on the workbook; the import window
    // is driven as the user would.
    void importa(FrmCreaCond &w, const QList<Riga> &righe);

    std::unique_ptr<AmbienteProva> m_ambiente;
    QStringList m_titoli;
};

void TestPannelloDeleghe::init()
{
    m_ambiente = std::make_unique<AmbienteProva>();
    m_titoli.clear();
    MessaggioSistema::impostaRisponditore([this](const MessaggioSistema::Richiesta &r) {
        m_titoli << r.titolo;
        return r.pulsanti.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    });
    condomini(*m_ambiente);
}

void TestPannelloDeleghe::cleanup()
{
    MessaggioSistema::impostaRisponditore({});
    m_ambiente.reset();
}

void TestPannelloDeleghe::importa(FrmCreaCond &w, const QList<Riga> &righe)
{
    const QString file = m_ambiente->cartella() + QStringLiteral("/condomini.xlsx");
    QFile::remove(file);
    QVERIFY(CartellaProva::scrivi(file, righe));
    bool aperta = false;
    QTimer::singleShot(0, this, [&] {
        auto *importa = qobject_cast<FrmImporta *>(QApplication::activeModalWidget());
        if (!importa)
            return;
        aperta = true;
        importa->Text2()->setText(file);
        QTest::mouseClick(importa->findChild<QPushButton *>(QStringLiteral("Command5")), Qt::LeftButton);
    });
    w.voceMenu(QStringLiteral("mnuImporta"))->trigger();
    QVERIFY(aperta);
}

void TestPannelloDeleghe::disposizione_data()
{
    QTest::addColumn<QStringList>("nomi");
    QTest::addColumn<QList<int>>("unita");
    QTest::addColumn<QList<int>>("limiti");
    QTest::addColumn<int>("larghezza");
    QTest::addColumn<bool>("pulsante");
    QTest::addColumn<QList<int>>("inVista");
    QTest::addColumn<QStringList>("testiLimiti");

    QTest::newRow("no row") << QStringList{} << QList<int>{} << QList<int>{} << 3255 << false << QList<int>{}
                            << QStringList{"", "", ""};
    QTest::newRow("three buildings") << QStringList{"A", "B", "C"} << QList<int>{12, 4, 3} << QList<int>{0, 0, 1} << 3915
                                     << true << QList<int>{1, 2, 3, 11, 12, 13, 21, 22, 23} << QStringList{"2", "0", "1"};
    QTest::newRow("third name empty") << QStringList{"A", "B", "", "D"} << QList<int>{5, 5, 0, 5} << QList<int>{}
                                      << 3255 << true << QList<int>{1, 2, 11, 12, 21, 22}
                                      << QStringList{"1", "1", "0"};
    QStringList dieci;
    QList<int> seiUnita, tutte;
    for (int k = 1; k <= 10; ++k) {
        dieci << QStringLiteral("E%1").arg(k);
        seiUnita << 6;
    }
    for (int n = 1; n <= 30; ++n)
        tutte << n;
    QTest::newRow("ten buildings") << dieci << seiUnita << QList<int>{} << 8175 << true << tutte
                                   << QStringList{"1", "1", "1"};
    // The pass ends at the first column: the second gets no proposal.
    QTest::newRow("first name empty") << QStringList{"", "B"} << QList<int>{0, 7} << QList<int>{} << 3255 << false
                                      << QList<int>{} << QStringList{"0", "0", ""};
}

void TestPannelloDeleghe::disposizione()
{
    QFETCH(QStringList, nomi);
    QFETCH(QList<int>, unita);
    QFETCH(QList<int>, limiti);
    QFETCH(int, larghezza);
    QFETCH(bool, pulsante);
    QFETCH(QList<int>, inVista);
    QFETCH(QStringList, testiLimiti);
    AmbienteProva &a = *m_ambiente;
    if (!nomi.isEmpty())
        rigaDeleghe(a, 1, nomi, unita, limiti);
    VariabiliComuni::IdCondominioCorrente = 1;
    FrmCreaCond w;
    mostra(w);
    QCOMPARE(w.idPannello(), 1);
    QCOMPARE(w.larghezzaFrame1(), larghezza);
    QCOMPARE(w.Frame1()->width(), qRound(larghezza / 15.0));
    QCOMPARE(w.Command1()->isEnabled(), pulsante);
    QCOMPARE(w.Command1()->text(), QStringLiteral("Salva modifiche"));
    QCOMPARE(caselleInVista(w), inVista);
    for (int k = 0; k < testiLimiti.size(); ++k)
        QCOMPARE(w.TxtFields2(21 + k)->text(), testiLimiti.at(k));
    for (const char *etichetta : {"LbLabel(13)", "LbLabel(6)", "LbLabel(23)"})
        QVERIFY(w.Frame1()->findChild<QLabel *>(QString::fromLatin1(etichetta))->isVisible());
    // The frame centred on the window and the button in the frame.
    const int centroFrame = w.Frame1()->mapTo(&w, QPoint(w.Frame1()->width() / 2, 0)).x();
    QVERIFY2(qAbs(centroFrame - w.width() / 2) <= 1, qPrintable(QString::number(centroFrame)));
    QVERIFY(qAbs(w.Command1()->geometry().center().x() - w.Frame1()->width() / 2) <= 1);
    // The proposals are not stored by loading.
    QCOMPARE(a.conta(QStringLiteral("SELECT count(*) FROM Deleghe WHERE IdCondominio = 1 AND nCond1 <> 0")),
             limiti.value(0) != 0 ? 1 : 0);
}

void TestPannelloDeleghe::salvaLaProposta()
{
    AmbienteProva &a = *m_ambiente;
    VariabiliComuni::IdCondominioCorrente = 2;
    FrmCreaCond w;
    mostra(w);
    QCOMPARE(w.TxtFields2(21)->text(), QStringLiteral("2"));
    scrivi(w.TxtFields2(1), QStringLiteral("TORRE"));
    QTest::mouseClick(w.Command1(), Qt::LeftButton);
    const QueryResult r = a.db().query(QStringLiteral("SELECT pal1Nome, pal1, nCond1 FROM Deleghe WHERE IdCondominio = 2"));
    QCOMPARE(r.rows.size(), 1);
    QCOMPARE(r.value(0, QStringLiteral("pal1Nome")).toString(), QStringLiteral("TORRE"));
    QCOMPARE(r.value(0, QStringLiteral("pal1")).toInt(), 12);
    QCOMPARE(r.value(0, QStringLiteral("nCond1")).toInt(), 2);
    QVERIFY(a.messaggi.isEmpty());
}

void TestPannelloDeleghe::limiteDaUnAltraPostazione_data()
{
    QTest::addColumn<int>("casella");   // the box typed into (0: none)
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("campo"); // the field of that box
    QTest::addColumn<int>("limite");    // building A's limit afterwards, stored and shown

    QTest::newRow("nothing typed") << 0 << QString() << QString() << 3;
    QTest::newRow("another building's limit typed") << 22 << QStringLiteral("4") << QStringLiteral("nCond2") << 3;
    QTest::newRow("a name typed") << 1 << QStringLiteral("TORRE") << QStringLiteral("pal1Nome") << 3;
    QTest::newRow("the limit itself typed") << 21 << QStringLiteral("5") << QStringLiteral("nCond1") << 5;
}

// Building A of BETA has 12 units and no limit: the panel proposes 2. Another workstation
// stores 3 for it meanwhile; "Salva modifiche" leaves that 3 unless the user typed a limit
// into A's box himself, and stores whatever was typed.
void TestPannelloDeleghe::limiteDaUnAltraPostazione()
{
    QFETCH(int, casella);
    QFETCH(QString, testo);
    QFETCH(QString, campo);
    QFETCH(int, limite);
    AmbienteProva &a = *m_ambiente;
    rigaDeleghe(a, 2, {QStringLiteral("A"), QStringLiteral("B")}, {12, 10}, {0, 1});
    VariabiliComuni::IdCondominioCorrente = 2;
    FrmCreaCond w;
    mostra(w);
    QCOMPARE(w.TxtFields2(21)->text(), QStringLiteral("2"));
    if (casella > 0)
        scrivi(w.TxtFields2(casella), testo);
    auto altra = altraPostazione(a);
    QVERIFY(altra->exec(QStringLiteral("UPDATE Deleghe SET nCond1 = 3 WHERE IdCondominio = 2")));
    QTest::mouseClick(w.Command1(), Qt::LeftButton);
    QVERIFY(a.messaggi.isEmpty());
    QCOMPARE(a.conta(QStringLiteral("SELECT nCond1 FROM Deleghe WHERE IdCondominio = 2")), limite);
    QCOMPARE(w.TxtFields2(21)->text(), QString::number(limite));
    if (casella > 0)
        QCOMPARE(a.db().scalar(QStringLiteral("SELECT %1 FROM Deleghe WHERE IdCondominio = 2").arg(campo)).toString(), testo);
}

void TestPannelloDeleghe::salvataggioNonRiuscito()
{
    AmbienteProva &a = *m_ambiente;
    VariabiliComuni::IdCondominioCorrente = 2;
    FrmCreaCond w;
    mostra(w);
    QLineEdit *unita = w.TxtFields2(11);
    scrivi(unita, QStringLiteral("dodici"));
    QTest::mouseClick(w.Command1(), Qt::LeftButton);
    QCOMPARE(a.messaggi.size(), 1);
    QCOMPARE(a.messaggi.at(0).titolo, QStringLiteral("Salva modifiche"));
    QVERIFY(!a.messaggi.at(0).testo.isEmpty());
    QCOMPARE(unita->text(), QStringLiteral("dodici"));
    QCOMPARE(a.conta(QStringLiteral("SELECT pal1 FROM Deleghe WHERE IdCondominio = 2")), 12);
    QVERIFY(QFile::exists(a.cartella() + QStringLiteral("/Errori/ErrFrmCreaCond.txt")));

    // Corrected, it is saved.
    unita->selectAll();
    QTest::keyClicks(unita, QStringLiteral("15"));
    QTest::mouseClick(w.Command1(), Qt::LeftButton);
    QCOMPARE(a.messaggi.size(), 1);
    QCOMPARE(a.conta(QStringLiteral("SELECT pal1 FROM Deleghe WHERE IdCondominio = 2")), 15);
    QCOMPARE(a.conta(QStringLiteral("SELECT nCond1 FROM Deleghe WHERE IdCondominio = 2")), 2);
}

void TestPannelloDeleghe::modifichePerseSpostandosi()
{
    AmbienteProva &a = *m_ambiente;
    FrmCreaCond w;
    mostra(w);
    Passi::esegui(w, {"Down"});
    QCOMPARE(w.idPannello(), 2);
    scrivi(w.TxtFields2(21), QStringLiteral("7"));
    w.activateWindow();
    Passi::esegui(w, {"Down"});
    QCOMPARE(w.idPannello(), 3);
    QCOMPARE(w.larghezzaFrame1(), 3255);
    QVERIFY(!w.Command1()->isEnabled());
    Passi::esegui(w, {"Up"});
    QCOMPARE(w.idPannello(), 2);
    QCOMPARE(w.TxtFields2(21)->text(), QStringLiteral("2"));
    QCOMPARE(a.conta(QStringLiteral("SELECT nCond1 FROM Deleghe WHERE IdCondominio = 2")), 0);
}

void TestPannelloDeleghe::suggerimentoDelLimite()
{
    VariabiliComuni::IdCondominioCorrente = 2;
    FrmCreaCond w;
    mostra(w);
    QTest::mouseMove(w.TxtFields2(21));
    QTRY_COMPARE(w.TxtFields2(21)->toolTip(), QStringLiteral("Calcolo 1/5 su 12 = 2"));
    // A count that is not a number leaves the tooltip as it was.
    w.TxtFields2(11)->setText(QStringLiteral("molti"));
    w.TxtFields2_MouseMove(21);
    QCOMPARE(w.TxtFields2(21)->toolTip(), QStringLiteral("Calcolo 1/5 su 12 = 2"));
    w.TxtFields2(11)->setText(QStringLiteral("23"));
    w.TxtFields2_MouseMove(21);
    QCOMPARE(w.TxtFields2(21)->toolTip(), QStringLiteral("Calcolo 1/5 su 23 = 4"));
    // Names and counts get no tooltip.
    w.TxtFields2_MouseMove(11);
    QCOMPARE(w.TxtFields2(11)->toolTip(), QString());
}

// Whatever makes another condominium current, the panel shows its row and "Salva modifiche"
// stores that row, whatever condominium the window was opened on.
void TestPannelloDeleghe::pannelloSegueLaRiga_data()
{
    QTest::addColumn<int>("apertura");       // IdCondominioCorrente when the window opens
    QTest::addColumn<QStringList>("passi");
    QTest::addColumn<QString>("nome");        // the condominium on screen afterwards
    QTest::addColumn<QList<int>>("limiti");   // after "Salva modifiche" with 5
    QTest::newRow("saved after a move") << 1 << QStringList{"Down", "menu:mnuModifica", "scrivi:2:via nuova", "menu:MnuSalva"}
                                        << "BETA" << QList<int>{3, 5};
    QTest::newRow("refreshed") << 2 << QStringList{"menu:MnuRefresh"} << "ALFA" << QList<int>{5, 0};
    QTest::newRow("duplicated: the copy has no row") << 2 << QStringList{"menu:mnuDuplica"} << "BETA" << QList<int>{3, 0};
}

void TestPannelloDeleghe::pannelloSegueLaRiga()
{
    QFETCH(int, apertura);
    QFETCH(QStringList, passi);
    QFETCH(QString, nome);
    QFETCH(QList<int>, limiti);
    AmbienteProva &a = *m_ambiente;
    dueCondomini(a);
    VariabiliComuni::IdCondominioCorrente = apertura;
    FrmCreaCond w;
    mostra(w);
    Passi::esegui(w, passi);
    QCOMPARE(w.TxtFields(1)->text(), nome);
    QCOMPARE(w.idPannello(), w.TxtFields(0)->text().toInt());
    salvaLimite(w, QStringLiteral("5"));
    QCOMPARE(::limiti(a), limiti);
    QVERIFY(a.messaggi.isEmpty());
}

void TestPannelloDeleghe::pannelloDopoLaCancellazione_data()
{
    QTest::addColumn<QList<int>>("conferme"); // 1 CANCELLA, 2 ANNULLA
    QTest::addColumn<QString>("nome");        // the condominium on screen afterwards
    QTest::addColumn<QList<int>>("limiti");   // after "Salva modifiche" with 6
    QTest::newRow("nothing deleted") << QList<int>{2, 2, 2} << "BETA" << QList<int>{3, 6};
    QTest::newRow("BETA's row deleted") << QList<int>{2, 2, 1} << "ALFA" << QList<int>{6, 0};
}

void TestPannelloDeleghe::pannelloDopoLaCancellazione()
{
    QFETCH(QList<int>, conferme);
    QFETCH(QString, nome);
    QFETCH(QList<int>, limiti);
    AmbienteProva &a = *m_ambiente;
    dueCondomini(a);
    VariabiliComuni::IdCondominioCorrente = 1;
    FrmCreaCond w;
    mostra(w);
    Passi::esegui(w, {"Down"});
    a.risposteSistema = {QMessageBox::Yes};
    a.risposte.assign(conferme.begin(), conferme.end());
    Passi::esegui(w, {"F3"});
    QCOMPARE(w.TxtFields(1)->text(), nome);
    QCOMPARE(w.idPannello(), w.TxtFields(0)->text().toInt());
    salvaLimite(w, QStringLiteral("6"));
    QCOMPARE(::limiti(a), limiti);
}

// With no condominium left on screen the panel is empty and "Salva modifiche" writes nothing,
// though the proxies rows of the deleted condominiums are still in their table.
void TestPannelloDeleghe::pannelloVuotoSenzaRigaCorrente()
{
    AmbienteProva &a = *m_ambiente;
    dueCondomini(a);
    VariabiliComuni::IdCondominioCorrente = 1;
    FrmCreaCond w;
    mostra(w);
    for (int volte = 0; volte < 2; ++volte) {
        a.risposteSistema = {QMessageBox::Yes};
        a.risposte = {2, 2, 1};
        Passi::esegui(w, {"F3"});
    }
    QCOMPARE(a.conta(QStringLiteral("SELECT count(*) FROM Condomini")), 0);
    QCOMPARE(a.conta(QStringLiteral("SELECT count(*) FROM Deleghe")), 2);
    QCOMPARE(w.idPannello(), 0);
    QCOMPARE(w.TxtFields2(1)->text(), QString());
    QVERIFY(!w.Command1()->isEnabled());
    QLineEdit *casella = w.TxtFields2(21);
    casella->setText(QStringLiteral("9"));
    emit casella->textEdited(casella->text());
    w.Command1_Click();
    QCOMPARE(limiti(a), (QList<int>{3, 0}));
}

void TestPannelloDeleghe::importaDalCondominio()
{
    AmbienteProva &a = *m_ambiente;
    FrmCreaCond w; // on ALFA, which has no proxies row: the panel empty
    mostra(w);
    QCOMPARE(w.idPannello(), 1);
    QVERIFY(!w.Command1()->isEnabled());
    importa(w, edifici({{"B", 10}, {"A", 7}, {"C", 3}}));
    QCOMPARE(m_titoli, (QStringList{"OK!", "OK"}));
    QCOMPARE(VariabiliComuni::IdCondominioCorrente, 1);
    QCOMPARE(w.Label2()->text(), QStringLiteral("Condomini inseriti n: 20    "));
    const QueryResult r = a.db().query(QStringLiteral("SELECT * FROM Deleghe WHERE IdCondominio = 1"));
    QCOMPARE(r.rows.size(), 1);
    const char *nomi[] = {"A", "B", "C"};
    const int unita[] = {7, 10, 3};
    const int limiti[] = {1, 2, 0};
    for (int k = 1; k <= 3; ++k) {
        QCOMPARE(r.value(0, QStringLiteral("pal%1Nome").arg(k)).toString(), QString::fromLatin1(nomi[k - 1]));
        QCOMPARE(r.value(0, QStringLiteral("pal%1").arg(k)).toInt(), unita[k - 1]);
        QCOMPARE(r.value(0, QStringLiteral("nCond%1").arg(k)).toInt(), limiti[k - 1]);
    }
    QCOMPARE(w.idPannello(), 1);
    QCOMPARE(w.larghezzaFrame1(), 3915);
    QVERIFY(w.Command1()->isEnabled());
    // Building C's limit is 0 and shown, so that one can be set.
    QCOMPARE(caselleInVista(w), (QList<int>{1, 2, 3, 11, 12, 13, 21, 22, 23}));
    QCOMPARE(w.TxtFields2(23)->text(), QStringLiteral("0"));
    salvaLimite(w, QStringLiteral("4"));

    // A second import: the count follows, the new building takes the next column, the
    // limits set stay.
    m_titoli.clear();
    importa(w, edifici({{"A", 7}, {"D", 5}}));
    QCOMPARE(m_titoli, (QStringList{"OK!", "OK"}));
    QCOMPARE(w.Label2()->text(), QStringLiteral("Condomini inseriti n: 25    "));
    QCOMPARE(a.conta(QStringLiteral("SELECT count(*) FROM Deleghe WHERE IdCondominio = 1")), 1);
    QCOMPARE(a.db().scalar(QStringLiteral("SELECT pal4Nome FROM Deleghe WHERE IdCondominio = 1")).toString(), QStringLiteral("D"));
    QCOMPARE(a.conta(QStringLiteral("SELECT pal4 FROM Deleghe WHERE IdCondominio = 1")), 5);
    QCOMPARE(a.conta(QStringLiteral("SELECT nCond1 FROM Deleghe WHERE IdCondominio = 1")), 4);
    QCOMPARE(w.larghezzaFrame1(), 4575);
    QCOMPARE(w.TxtFields2(24)->text(), QStringLiteral("1"));

    // Closing hands the count to the main window.
    Passi::esegui(w, {"Esc"});
    QCOMPARE(w.testoPerMenu(), std::optional<QString>(QStringLiteral("Condomini inseriti n: 25    ")));
}

void TestPannelloDeleghe::importaConPannelloSuUnAltro()
{
    // BETA already has its row; the window stands on BETA while its panel shows nothing.
    AmbienteProva &a = *m_ambiente;
    FrmCreaCond w;
    mostra(w);
    w.cmdNext_Click();
    w.VerificaNew(0);
    importa(w, edifici({{"A", 12}}));
    QCOMPARE(VariabiliComuni::IdCondominioCorrente, 2);
    QCOMPARE(a.conta(QStringLiteral("SELECT count(*) FROM Deleghe WHERE IdCondominio = 2")), 1);
    QCOMPARE(a.conta(QStringLiteral("SELECT pal1 FROM Deleghe WHERE IdCondominio = 2")), 12);
    QCOMPARE(w.idPannello(), 2);
    QCOMPARE(w.TxtFields2(21)->text(), QStringLiteral("2"));
}

// An import stopped by a wrong row, then the corrected workbook imported again: the row
// made after the first import follows the second, and the panel shows it.
void TestPannelloDeleghe::importaDiNuovoDopoUnErrore()
{
    AmbienteProva &a = *m_ambiente;
    FrmCreaCond w; // on ALFA, no proxies row
    mostra(w);
    const QList<Riga> corrette = edifici({{"A", 5}, {"B", 14}});
    QList<Riga> sbagliate = corrette;
    sbagliate[5 + 4][4] = QStringLiteral("dieci"); // the fifth unit of B: thousandths not a number
    importa(w, sbagliate);
    QCOMPARE(m_titoli, (QStringList{"OK!", "KO"}));
    QCOMPARE(a.conta(QStringLiteral("SELECT pal2 FROM Deleghe WHERE IdCondominio = 1")), 4);

    importa(w, corrette);
    QCOMPARE(a.conta(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE IdCondominio = 1")), 19);
    QCOMPARE(a.conta(QStringLiteral("SELECT pal2 FROM Deleghe WHERE IdCondominio = 1")), 14);
    QCOMPARE(a.conta(QStringLiteral("SELECT nCond2 FROM Deleghe WHERE IdCondominio = 1")), 2);
    QCOMPARE(w.TxtFields2(12)->text(), QStringLiteral("14"));
    QCOMPARE(w.TxtFields2(22)->text(), QStringLiteral("2"));
    QCOMPARE(caselleInVista(w), (QList<int>{1, 2, 11, 12, 21, 22}));
}

// "Refresh Recordset" reads the proxies row again: another window (the roll call) may
// have saved it meanwhile.
void TestPannelloDeleghe::refreshRileggeLaRiga()
{
    AmbienteProva &a = *m_ambiente;
    dueCondomini(a);
    VariabiliComuni::IdCondominioCorrente = 1;
    FrmCreaCond w;
    mostra(w);
    QCOMPARE(w.TxtFields2(11)->text(), QStringLiteral("10"));
    a.esegui(QStringLiteral("UPDATE Deleghe SET pal1 = 15, nCond1 = 4 WHERE IdCondominio = 1"));
    w.voceMenu(QStringLiteral("MnuRefresh"))->trigger();
    QCOMPARE(w.TxtFields(1)->text(), QStringLiteral("ALFA"));
    QCOMPARE(w.TxtFields2(11)->text(), QStringLiteral("15"));
    QCOMPARE(w.TxtFields2(21)->text(), QStringLiteral("4"));
}

// Another workstation deletes the condominium shown before its units are imported: the import
// says so, and the window then shows the condominiums left.
void TestPannelloDeleghe::importaSuCondominioCancellato()
{
    AmbienteProva &a = *m_ambiente;
    VariabiliComuni::IdCondominioCorrente = 1;
    FrmCreaCond w;
    mostra(w);
    QCOMPARE(w.TxtFields(1)->text(), QStringLiteral("ALFA"));
    QVERIFY(altraPostazione(a)->exec(QStringLiteral("DELETE FROM Condomini WHERE ID = 1")));
    importa(w, edifici({{QStringLiteral("A"), 2}}));

    QCOMPARE(m_titoli.last(), QStringLiteral("KO")); // the import's box, naming ALFA
    QCOMPARE(a.conta(QStringLiteral("SELECT count(*) FROM ANAGRAFICA")), 0);
    QCOMPARE(a.conta(QStringLiteral("SELECT count(*) FROM Deleghe WHERE IdCondominio = 1")), 0);
    QVERIFY(a.messaggi.isEmpty());
    QCOMPARE(w.Modo(), QStringLiteral("V"));
    QCOMPARE(w.DatPrimaryRs()->recordCount(), 2);
    QCOMPARE(w.TxtFields(1)->text(), QStringLiteral("BETA"));
    QCOMPARE(w.idPannello(), 2);
    QCOMPARE(w.TxtFields2(1)->text(), QStringLiteral("A"));
}

// The condominium is deleted once its units are stored, before its proxies row is made: the
// row is not made, the box names the condominium, and the window shows those left.
void TestPannelloDeleghe::limitiSuCondominioCancellato()
{
    AmbienteProva &a = *m_ambiente;
    for (int u = 1; u <= 2; ++u)
        a.esegui(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Palazzina, Nominativo, Millesimi) VALUES (?, 1, 'A', ?, 10)"),
                 {u, QStringLiteral("N %1").arg(u)});
    VariabiliComuni::IdCondominioCorrente = 1;
    FrmCreaCond w;
    mostra(w);
    QVERIFY(altraPostazione(a)->exec(QStringLiteral("DELETE FROM Condomini WHERE ID = 1")));
    w.InserisciVerifica(); // the recount that follows an import

    QCOMPARE(a.conta(QStringLiteral("SELECT count(*) FROM Deleghe WHERE IdCondominio = 1")), 0);
    QCOMPARE(titoli(a.messaggi), QStringList{QStringLiteral("Salvataggio non riuscito")});
    QCOMPARE(a.messaggi.first().testo, QStringLiteral("Il condominio «ALFA» è stato cancellato da un'altra postazione: "
                                                      "i limiti delle deleghe non sono stati salvati."));
    QCOMPARE(w.Modo(), QStringLiteral("V"));
    QCOMPARE(w.DatPrimaryRs()->recordCount(), 2);
    QCOMPARE(w.TxtFields(1)->text(), QStringLiteral("BETA"));
    QCOMPARE(w.idPannello(), 2);
}

void TestPannelloDeleghe::salvaSuRigaCancellata_data()
{
    QTest::addColumn<bool>("condominio"); // deleted with its proxies row
    QTest::addColumn<QString>("mostrato"); // the condominium shown after the box
    QTest::newRow("la riga delle deleghe") << false << QStringLiteral("BETA");
    QTest::newRow("il condominio con la riga") << true << QStringLiteral("ALFA");
}

// Another workstation deletes the proxies row while a limit is typed on it: "Salva modifiche"
// stores nothing, the box names the row by its condominium, and the window shows what is left.
void TestPannelloDeleghe::salvaSuRigaCancellata()
{
    QFETCH(bool, condominio);
    QFETCH(QString, mostrato);
    AmbienteProva &a = *m_ambiente;
    VariabiliComuni::IdCondominioCorrente = 2;
    FrmCreaCond w;
    mostra(w);
    scrivi(w.TxtFields2(21), QStringLiteral("4"));
    auto altra = altraPostazione(a);
    QVERIFY(altra->exec(QStringLiteral("DELETE FROM Deleghe WHERE IdCondominio = 2")));
    if (condominio)
        QVERIFY(altra->exec(QStringLiteral("DELETE FROM Condomini WHERE ID = 2")));
    QTest::mouseClick(w.Command1(), Qt::LeftButton);

    QCOMPARE(a.conta(QStringLiteral("SELECT count(*) FROM Deleghe")), 0);
    QCOMPARE(titoli(a.messaggi), QStringList{QStringLiteral("Salvataggio non riuscito")});
    QCOMPARE(a.messaggi.first().testo, QStringLiteral("La riga delle deleghe del condominio «BETA» è stata cancellata da "
                                                      "un'altra postazione: le modifiche non sono state salvate."));
    QCOMPARE(w.Modo(), QStringLiteral("V"));
    QCOMPARE(w.TxtFields(1)->text(), mostrato);
    QCOMPARE(w.DatPrimaryRs()->recordCount(), condominio ? 2 : 3);
    QCOMPARE(w.TxtFields2(21)->text(), QString());
}

// Another workstation deletes the condominium and keeps its proxies row (step 1 answered
// ANNULLA) while a limit is typed on it: "Salva modifiche" stores nothing in the row left
// behind, the box names the condominium, and the window shows what is left.
void TestPannelloDeleghe::salvaSuCondominioCancellato()
{
    AmbienteProva &a = *m_ambiente;
    VariabiliComuni::IdCondominioCorrente = 2;
    FrmCreaCond w;
    mostra(w);
    scrivi(w.TxtFields2(21), QStringLiteral("4"));
    QVERIFY(altraPostazione(a)->exec(QStringLiteral("DELETE FROM Condomini WHERE ID = 2")));
    const QVector<QVariantList> prima = a.db().query(QStringLiteral("SELECT * FROM Deleghe ORDER BY Id")).rows;
    QTest::mouseClick(w.Command1(), Qt::LeftButton);

    QCOMPARE(a.db().query(QStringLiteral("SELECT * FROM Deleghe ORDER BY Id")).rows, prima);
    QCOMPARE(titoli(a.messaggi), QStringList{QStringLiteral("Salvataggio non riuscito")});
    QCOMPARE(a.messaggi.first().testo, QStringLiteral("Il condominio «BETA» è stato cancellato da un'altra postazione: "
                                                      "le modifiche non sono state salvate."));
    QCOMPARE(w.Modo(), QStringLiteral("V"));
    QCOMPARE(w.DatPrimaryRs()->recordCount(), 2);
    QCOMPARE(w.TxtFields(1)->text(), QStringLiteral("ALFA"));
}

void TestPannelloDeleghe::importaSenzaUnita()
{
    AmbienteProva &a = *m_ambiente;
    FrmCreaCond w;
    mostra(w);
    importa(w, {});
    QCOMPARE(m_titoli, (QStringList{"OK!", "Nessun record inserito "}));
    QCOMPARE(w.Label2()->text(), QStringLiteral("Nessun Condomino inserito      "));
    QCOMPARE(a.conta(QStringLiteral("SELECT count(*) FROM Deleghe WHERE IdCondominio = 1")), 0);
    QCOMPARE(w.larghezzaFrame1(), 3255);
    QVERIFY(!w.Command1()->isEnabled());
}

void TestPannelloDeleghe::elencoDalCondominio()
{
    AmbienteProva &a = *m_ambiente;
    for (int i = 1; i <= 3; ++i)
        a.esegui(QStringLiteral("INSERT INTO ANAGRAFICA (IdCondominio, Palazzina, Nominativo) VALUES (?, 'A', ?)"),
                 {i == 3 ? 2 : 1, QStringLiteral("N%1").arg(i)});
    FrmCreaCond w;
    mostra(w);
    VariabiliComuni::IdCondominioCorrente = 0;
    QString didascalia;
    int righe = -1;
    QTimer::singleShot(0, this, [&] {
        auto *elenco = qobject_cast<ElencoCondomini *>(QApplication::activeModalWidget());
        if (!elenco)
            return;
        didascalia = elenco->windowTitle();
        righe = elenco->MyGriglia()->model()->rowCount();
        elenco->reject();
    });
    w.voceMenu(QStringLiteral("mnuVisual"))->trigger();
    QCOMPARE(didascalia, QStringLiteral("Elenco Condomini * Condominio ALFA"));
    QCOMPARE(righe, 2);
    QCOMPARE(VariabiliComuni::IdCondominioCorrente, 1);
}

QTEST_MAIN(TestPannelloDeleghe)
#include "tst_pannellodeleghe.moc"
