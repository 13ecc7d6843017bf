
#include "support/ApriElenco.h"
#include "support/ColoreDominante.h"
#include "support/ProvaFinestraAppello.h"
#include "support/RicercaSenzaEsito.h"
#include "support/TastiDellaPiattaforma.h"
#include "support/TastiTesto.h"
#include "support/TextFits.h"

#include "rollcall/Adunata.h"
#include "rollcall/ColoriAppello.h"

#include "condominiums/PannelloDeleghe.h"

#include "printing/ModuloStampa.h"

#include "startup/VariabiliComuni.h"

#include "platform/database/Recordset.h"
#include "platform/text/NameKey.h"
#include "platform/widgets/PanelStatusBar.h"
#include "platform/widgets/VbColor.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

using namespace AppelloProva;

// The roll call's fixture, with a second condominium.
struct AmbienteAdunata : AmbienteAppello
{
    AmbienteAdunata() { esegui(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (8, 'ALTRO')")); }

    // PRESENZA, DELEGA, Delegato and the arrival time, Orario, of a unit.
    QVariantList riga(int id)
    {
        return db().query(QStringLiteral("SELECT PRESENZA, DELEGA, Delegato, Orario FROM ANAGRAFICA WHERE ID = ?"), {id})
            .rows.value(0);
    }
};

// Answers the next input box with a text, or cancels it (no text).
void rispondiInput(const std::optional<QString> &risposta, QString *domanda = nullptr)
{
    QTimer::singleShot(0, [risposta, domanda] {
        auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (domanda)
            *domanda = box->windowTitle() + QLatin1Char('|') + box->labelText() + QLatin1Char('|') + box->textValue();
        if (risposta) {
            box->setTextValue(*risposta);
            box->accept();
        } else {
            box->reject();
        }
    });
}

} // namespace

class TestAdunata : public ProvaFinestraAppello<Adunata, AmbienteAdunata>
{
    Q_OBJECT

private slots:
    void init() { prepara(); }
    void cleanup() { chiudi(); }

    // The current owner's boxes, his holder and the counts show their whole texts, with a
    // name of 34 characters; the grid its captions; the window within the screen.
    void testiInteri()
    {
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = 'IMMOBILIARE BIANCHI MARIO & C. SNC', "
                                     "Millesimi = 1000.125, DELEGA = 1, Delegato = 'BIANCHI MARIO', "
                                     "DATAPRESENZA = '15/03/2024' WHERE ID = 1"));
        Adunata &w = apri();
        QVERIFY(w.screen()->availableGeometry().contains(w.frameGeometry()));
        QCOMPARE(casella(w, "TxtFields(3)")->text().size(), 34);
        for (const char *nome : {"TxtFields(0)", "TxtFields(1)", "TxtFields(2)", "TxtFields(3)", "TxtFields(4)",
                                 "TxtFields(9)", "TxtFields(6)", "Option1(0)", "Option1(1)", "Command6", "Label6",
                                 "Text8", "lblStatus", "Text21", "Text22", "Text23", "Check5"}) {
            const QString tagliato = TextFits::cut(figlio<QWidget>(w, QString::fromLatin1(nome)));
            QVERIFY2(tagliato.isEmpty(), qPrintable(tagliato));
        }
        const QString tagliate = TextFits::headers(figlio<QTableView>(w, QStringLiteral("MyGriglia")));
        QVERIFY2(tagliate.isEmpty(), qPrintable(tagliate));
    }

    // The owner's boxes built as the voting window builds them.
    void caselleCondomino()
    {
        apri();
        verificaCaselleCondomino();
    }

    void apertura()
    {
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1, Delegato = 'ROSSI', Orario = '09:00:00' WHERE ID = 2"));
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = 'BIANCHI' WHERE ID = 4"));
        Adunata &w = apri();
        QAbstractItemModelTester tester(figlio<QTableView>(w, QStringLiteral("MyGriglia"))->model());

        QCOMPARE(VariabiliComuni::FormCaricato, true);
        QCOMPARE(w.windowTitle(), QStringLiteral("Assemblea Condominio  VILLA"));
        QCOMPARE(figlio<QLabel>(w, QStringLiteral("MyGrigliaCaption"))->text(), QStringLiteral("Condominio :  VILLA"));
        QCOMPARE(figlio<QLabel>(w, QStringLiteral("lblStatus"))->text(), QStringLiteral("Record: 1\\5"));
        QCOMPARE(casella(w, "TxtFields(3)")->text(), QStringLiteral("BIANCHI"));
        // Every unit of the condominium, the one without a name too.
        QCOMPARE(figlio<QTableView>(w, QStringLiteral("MyGriglia"))->model()->rowCount(), 5);
        const QStringList nomi = {QString(), QStringLiteral("BIANCHI"), QStringLiteral("D'ANGELO"),
                                  QStringLiteral("NERI"), QStringLiteral("ROSSI")};
        for (const char *lista : {"Combo2", "Combo3"}) {
            auto *combo = figlio<QComboBox>(w, QString::fromLatin1(lista));
            QStringList voci;
            for (int i = 0; i < combo->count(); ++i)
                voci << combo->itemText(i);
            QCOMPARE(voci, nomi);
            QVERIFY(combo->currentText().isEmpty());
        }
        // Loading marks nobody: the stored states stay, the holder's name of a present owner too.
        QCOMPARE(m_amb->riga(1), (QVariantList{0, 0, QVariant(), QVariant()}));
        QCOMPARE(m_amb->riga(2).mid(0, 3), (QVariantList{1, 0, QStringLiteral("ROSSI")}));
        QCOMPARE(m_amb->riga(4).mid(0, 3), (QVariantList{0, 1, QStringLiteral("BIANCHI")}));
        // The first recount: shown and stored.
        QCOMPARE(casella(w, "Text21")->text(), QStringLiteral("1"));
        QCOMPARE(casella(w, "Text22")->text(), QStringLiteral("1"));
        QCOMPARE(casella(w, "Text23")->text(), QStringLiteral("450"));
        QCOMPARE(m_amb->totali(), (QVariantList{1, 1, 450.0}));
        QVERIFY(figlio<QLabel>(w, QStringLiteral("Image2"))->isVisibleTo(&w));
        QVERIFY(!figlio<QLabel>(w, QStringLiteral("Image1"))->isVisibleTo(&w));
        QCOMPARE(sfondo(casella(w, "Text23")), VbColor::toColor(ColoriAppello::MaggioranzaMancante));
        QCOMPARE(casella(w, "Text23")->toolTip(), QStringLiteral("Maggioranza 501 Millesimi"));
        QCOMPARE(figlio<PanelStatusBar>(w, QStringLiteral("StatusBar2"))->panelText(1),
                 QStringLiteral("Presenti 1 su 5 (Deleghe n.1)    -    Mill. tot. presenti 450  Su totale 1000   -    Percentuale 45,00%"));
        // Browsing only: no "&Record" menu, no key panels.
        QVERIFY(!w.voceMenu(QStringLiteral("MnuView"))->isVisible());
        QVERIFY(!w.StatusBar1()->isVisibleTo(&w));
        QStringList menu;
        for (QAction *a : figlio<QMenuBar>(w, QStringLiteral("MenuBar"))->actions())
            if (a->isVisible())
                menu << a->text();
        QCOMPARE(menu, (QStringList{QStringLiteral("Stampe"), QStringLiteral("Modifica Anagrafica"),
                                    QStringLiteral("&Esci  "), QStringLiteral(".")}));
        QStringList stampe;
        for (QAction *a : figlio<QMenu>(w, QStringLiteral("MnuStampe"))->actions())
            stampe << a->text();
        QCOMPARE(stampe, (QStringList{QStringLiteral("Calcola Millesimi"), QStringLiteral("Stampa Astanze assemblea"),
                                      QString(), QStringLiteral("Impostazione Stampante"), QStringLiteral("Stampa Pagina")}));
    }

    // No unit in the roll call: the window opens empty, the recount still stores 0, 0, 0.
    void senzaUnita()
    {
        Adunata &w = apriSenzaUnita();
        QCOMPARE(figlio<QLabel>(w, QStringLiteral("lblStatus"))->text(), QStringLiteral("RecordSet Vuoto!!"));
        for (int i = 0; i < 3; ++i)
            QVERIFY(!figlio<QRadioButton>(w, QStringLiteral("Option1(%1)").arg(i))->isChecked());
        QCOMPARE(w.Frame4()->larghezza(), 3255);
        QCOMPARE(casella(w, "Text23")->text(), QStringLiteral("0"));
        QVERIFY(figlio<QLabel>(w, QStringLiteral("Image2"))->isVisibleTo(&w));
        QCOMPARE(m_amb->db().query(QStringLiteral("SELECT Presenti, Deleghe, Millesimi FROM Assemblea WHERE id = 4")).rows.value(0),
                 (QVariantList{0, 0, 0.0}));
        // The buttons and a click on "Presenza" store nothing and the window stays usable.
        clicca(QStringLiteral("cmdNext"));
        clicca(QStringLiteral("Option1(0)"));
        QCOMPARE(figlio<QLabel>(w, QStringLiteral("lblStatus"))->text(), QStringLiteral("RecordSet Vuoto!!"));
        QVERIFY(m_amb->messaggi.isEmpty());
    }

    void cambiPresenza()
    {
        Adunata &w = apri();
        clicca(QStringLiteral("Option1(0)"));
        QCOMPARE(m_amb->riga(1).mid(0, 2), (QVariantList{1, 0}));
        QVERIFY(!m_amb->riga(1).at(3).toString().isEmpty());
        QCOMPARE(casella(w, "Text21")->text(), QStringLiteral("1"));
        QCOMPARE(casella(w, "Text23")->text(), QStringLiteral("300"));
        QCOMPARE(m_amb->totali(), (QVariantList{1, 0, 300.0}));
        QCOMPARE(sfondo(figlio<QWidget>(w, QStringLiteral("Label2(0)")), QPalette::Window),
                 VbColor::toColor(ColoriAppello::PadAttivo));
        QVERIFY(!figlio<QComboBox>(w, QStringLiteral("Combo2"))->isEnabled());

        // Two more owners present pass the majority (501 of 1000).
        clicca(QStringLiteral("cmdNext"));
        clicca(QStringLiteral("Option1(0)"));
        QCOMPARE(casella(w, "Text23")->text(), QStringLiteral("500"));
        QVERIFY(figlio<QLabel>(w, QStringLiteral("Image2"))->isVisibleTo(&w));
        clicca(QStringLiteral("cmdNext"));
        clicca(QStringLiteral("Option1(1)"));
        QCOMPARE(casella(w, "Text23")->text(), QStringLiteral("750"));
        QCOMPARE(casella(w, "Text22")->text(), QStringLiteral("1"));
        QVERIFY(figlio<QLabel>(w, QStringLiteral("Image1"))->isVisibleTo(&w));
        QCOMPARE(sfondo(casella(w, "Text23")), VbColor::toColor(ColoriAppello::MaggioranzaRaggiunta));
        QVERIFY(figlio<QComboBox>(w, QStringLiteral("Combo2"))->isEnabled());
        QCOMPARE(m_amb->totali(), (QVariantList{2, 1, 750.0}));

        // "X (No Presente)": absent, the arrival time kept.
        const QVariant orario = m_amb->riga(3).at(3);
        clicca(QStringLiteral("Command6"));
        QCOMPARE(m_amb->riga(3), (QVariantList{0, 0, QVariant(), orario}));
        QCOMPARE(m_amb->totali(), (QVariantList{2, 0, 500.0}));
        QVERIFY(!figlio<QRadioButton>(w, QStringLiteral("Option1(0)"))->isChecked());
        QVERIFY(!figlio<QRadioButton>(w, QStringLiteral("Option1(1)"))->isChecked());
    }

    void sceltaDelegato()
    {
        Adunata &w = apri();
        scegliDelegato(QStringLiteral("ROSSI"));
        QCOMPARE(m_amb->riga(1).mid(0, 3), (QVariantList{0, 1, QStringLiteral("ROSSI")}));
        QCOMPARE(casella(w, "TxtFields(6)")->text(), QStringLiteral("ROSSI"));
        QCOMPARE(casella(w, "Text8")->text(), QStringLiteral("1"));
        QCOMPARE(casella(w, "Text8")->toolTip(), QStringLiteral("Palazzina 'A' Max deleghe = 1"));
        QCOMPARE(sfondo(casella(w, "Text8")), VbColor::toColor(ColoriAppello::ContatoreSfondo));
        QVERIFY(figlio<QComboBox>(w, QStringLiteral("Combo2"))->currentText().isEmpty());
        QCOMPARE(m_amb->totali(), (QVariantList{0, 1, 300.0}));

        // A second owner of building A for the same holder passes the limit 1.
        clicca(QStringLiteral("cmdNext"));
        QVERIFY(casella(w, "Text8")->text().isEmpty());
        scegliDelegato(QStringLiteral("ROSSI"));
        QCOMPARE(casella(w, "Text8")->text(), QStringLiteral("2"));
        QCOMPARE(sfondo(casella(w, "Text8")), VbColor::toColor(ColoriAppello::ContatoreAvvisoSfondo));
        // Moving back to the first owner counts his holder in the building.
        clicca(QStringLiteral("cmdFirst"));
        QCOMPARE(casella(w, "TxtFields(6)")->text(), QStringLiteral("ROSSI"));
        QCOMPARE(casella(w, "Text8")->text(), QStringLiteral("2"));
    }

    void massimoChiesto_data()
    {
        QTest::addColumn<std::optional<QString>>("risposta");
        QTest::addColumn<bool>("avviso");
        QTest::newRow("answered 1") << std::optional<QString>(QStringLiteral("1")) << false;
        QTest::newRow("cancelled") << std::optional<QString>() << true;
        QTest::newRow("not a number") << std::optional<QString>(QStringLiteral("tre")) << true;
    }

    // Building B's limit is 0: each holder choice asks the maximum, proposing 2.
    void massimoChiesto()
    {
        QFETCH(std::optional<QString>, risposta);
        QFETCH(bool, avviso);
        Adunata &w = apri();
        clicca(QStringLiteral("cmdLast"));
        QCOMPARE(casella(w, "TxtFields(3)")->text(), QStringLiteral("NERI"));
        QString domanda;
        rispondiInput(risposta, &domanda);
        scegliDelegato(QStringLiteral("BIANCHI"));
        QCOMPARE(domanda, QStringLiteral("Numero Massimo di deleghe Procapite|Inserire il numero di deleghe Max procapite\r\n"
                                         "1/5 del Totale Condomini|2"));
        QCOMPARE(casella(w, "Text8")->text(), QStringLiteral("1"));
        QCOMPARE(casella(w, "Text8")->toolTip(), QStringLiteral("Palazzina 'B' Max deleghe = 0"));
        QCOMPARE(sfondo(casella(w, "Text8")),
                 VbColor::toColor(avviso ? ColoriAppello::ContatoreAvvisoSfondo : ColoriAppello::ContatoreSfondo));
        QCOMPARE(m_amb->riga(4).mid(0, 3), (QVariantList{0, 1, QStringLiteral("BIANCHI")}));
    }

    // The limits as the panel shows them: typed and unsaved they do not count; saved they do.
    void limitiDelPannello()
    {
        Adunata &w = apri();
        PannelloDeleghe *pannello = w.Frame4();
        QLineEdit *limiteA = pannello->TxtFields2(21);
        QCOMPARE(pannello->TxtFields2(1)->text(), QStringLiteral("A"));
        QCOMPARE(limiteA->text(), QStringLiteral("1"));
        QVERIFY(pannello->pulsante()->isEnabled());
        limiteA->selectAll();
        QTest::keyClicks(limiteA, QStringLiteral("3"));
        scegliDelegato(QStringLiteral("ROSSI"));
        clicca(QStringLiteral("cmdNext"));
        scegliDelegato(QStringLiteral("ROSSI"));
        QCOMPARE(casella(w, "Text8")->text(), QStringLiteral("2"));
        QCOMPARE(sfondo(casella(w, "Text8")), VbColor::toColor(ColoriAppello::ContatoreAvvisoSfondo));

        QTest::mouseClick(pannello->pulsante(), Qt::LeftButton);
        QCOMPARE(m_amb->db().scalar(QStringLiteral("SELECT nCond1 FROM Deleghe WHERE IdCondominio = ?"), {Condominio}).toInt(), 3);
        clicca(QStringLiteral("cmdNext"));
        scegliDelegato(QStringLiteral("ROSSI"));
        QCOMPARE(casella(w, "Text8")->text(), QStringLiteral("3"));
        QCOMPARE(sfondo(casella(w, "Text8")), VbColor::toColor(ColoriAppello::ContatoreSfondo));

        // A limit that is not a number is not stored: told, and left in its box.
        limiteA->selectAll();
        QTest::keyClicks(limiteA, QStringLiteral("x"));
        QTest::mouseClick(pannello->pulsante(), Qt::LeftButton);
        QCOMPARE(m_amb->messaggi.size(), 1);
        QCOMPARE(limiteA->text(), QStringLiteral("x"));
        QCOMPARE(m_amb->db().scalar(QStringLiteral("SELECT nCond1 FROM Deleghe WHERE IdCondominio = ?"), {Condominio}).toInt(), 3);
    }

    // No Deleghe row: the narrow panel, nothing to save, no building has a limit.
    void senzaRigaDeleghe()
    {
        m_amb->esegui(QStringLiteral("DELETE FROM Deleghe"));
        Adunata &w = apri();
        QCOMPARE(w.Frame4()->larghezza(), 3255);
        QVERIFY(!w.Frame4()->pulsante()->isEnabled());
        clicca(QStringLiteral("cmdLast"));
        QString domanda;
        rispondiInput(QStringLiteral("1"), &domanda);
        scegliDelegato(QStringLiteral("BIANCHI"));
        QVERIFY(domanda.isEmpty());
        QCOMPARE(casella(w, "Text8")->toolTip(), QStringLiteral("Palazzina 'B' Max deleghe = 999"));
        // The answer prepared for a question that never came runs while domanda still exists.
        QApplication::processEvents();
    }

    // The proposal 2 for building A, which had no limit, left untouched while another
    // workstation stores 3 for it: "Salva modifiche" keeps the 3, and the roll call warns by it.
    void limiteAltruiDopoLaProposta()
    {
        m_amb->esegui(QStringLiteral("UPDATE Deleghe SET pal1 = 12, nCond1 = 0"));
        Adunata &w = apri();
        PannelloDeleghe *pannello = w.Frame4();
        QCOMPARE(pannello->TxtFields2(21)->text(), QStringLiteral("2"));
        auto altra = altraPostazione(*m_amb);
        QVERIFY(altra->exec(QStringLiteral("UPDATE Deleghe SET nCond1 = 3 WHERE IdCondominio = ?"), {Condominio}));
        QTest::mouseClick(pannello->pulsante(), Qt::LeftButton);
        QVERIFY(m_amb->messaggi.isEmpty());
        QCOMPARE(m_amb->db().scalar(QStringLiteral("SELECT nCond1 FROM Deleghe WHERE IdCondominio = ?"), {Condominio}).toInt(), 3);
        QCOMPARE(pannello->TxtFields2(21)->text(), QStringLiteral("3"));
        scegliDelegato(QStringLiteral("ROSSI"));
        QCOMPARE(casella(w, "Text8")->toolTip(), QStringLiteral("Palazzina 'A' Max deleghe = 3"));
    }

    // Another workstation deletes the proxies row while its limits are typed here: nothing is
    // stored, the box names the row by its condominium, and the panel shows what is left.
    void rigaDelegheCancellataAltrove()
    {
        Adunata &w = apri();
        PannelloDeleghe *pannello = w.Frame4();
        QLineEdit *limiteA = pannello->TxtFields2(21);
        limiteA->selectAll();
        QTest::keyClicks(limiteA, QStringLiteral("3"));
        QVERIFY(altraPostazione(*m_amb)->exec(QStringLiteral("DELETE FROM Deleghe WHERE IdCondominio = ?"), {Condominio}));
        QTest::mouseClick(pannello->pulsante(), Qt::LeftButton);

        QCOMPARE(m_amb->db().scalar(QStringLiteral("SELECT count(*) FROM Deleghe")).toInt(), 0);
        QCOMPARE(m_amb->messaggi.size(), 1);
        const QString testo = m_amb->messaggi.first().testo;
        QVERIFY2(testo.startsWith(QStringLiteral("La riga delle deleghe del condominio «"))
                     && testo.endsWith(QStringLiteral("» è stata cancellata da un'altra postazione: le modifiche non sono state salvate.")),
                 qPrintable(testo));
        QVERIFY(!pannello->pulsante()->isEnabled());
    }

    // A command on a unit another workstation deleted names it by owner and place.
    void unitaCancellataAltrove_data()
    {
        QTest::addColumn<bool>("letta");
        QTest::addColumn<QString>("comando");
        for (bool letta : {true, false})
            for (const char *comando : {"Option1(0)", "Option1(1)", "Command6", "mnuAnagrafica"})
                QTest::addRow("%s, %s", comando, letta ? "read by the idle check" : "not yet read")
                    << letta << QString::fromLatin1(comando);
    }
    void unitaCancellataAltrove()
    {
        QFETCH(bool, letta);
        QFETCH(QString, comando);
        comandoSuUnitaCancellata(letta, comando, QStringLiteral("Appello nominale"), QStringLiteral("nulla è stato registrato"));
    }

    // A command once the condominium's units, or more, are gone says what is gone, not that no
    // owner is chosen.
    void grigliaSvuotataAltrove_data()
    {
        righeGrigliaSvuotata();
    }
    void grigliaSvuotataAltrove()
    {
        QFETCH(QString, cancellazioni);
        QFETCH(bool, letta);
        QFETCH(QString, detto);
        comandoSuGrigliaSvuotata(cancellazioni, letta, QStringLiteral("Option1(1)"), QStringLiteral("Appello nominale"), detto,
                                 QStringLiteral("nulla è stato registrato"));
    }

    // A building with 12 owners and no limit: the proposal 2 counts before it is saved.
    void limiteProposto()
    {
        m_amb->esegui(QStringLiteral("UPDATE Deleghe SET pal1 = 12, nCond1 = NULL"));
        Adunata &w = apri();
        QCOMPARE(w.Frame4()->TxtFields2(21)->text(), QStringLiteral("2"));
        scegliDelegato(QStringLiteral("ROSSI"));
        QCOMPARE(casella(w, "Text8")->toolTip(), QStringLiteral("Palazzina 'A' Max deleghe = 2"));
        // A click on the frame itself puts the panel away; the limits still count.
        auto *frame2 = figlio<QWidget>(w, QStringLiteral("Frame2"));
        QTest::mouseClick(frame2, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(frame2->isHidden());
        clicca(QStringLiteral("cmdNext"));
        scegliDelegato(QStringLiteral("ROSSI"));
        clicca(QStringLiteral("cmdNext"));
        scegliDelegato(QStringLiteral("ROSSI"));
        QCOMPARE(casella(w, "Text8")->text(), QStringLiteral("3"));
        QCOMPARE(sfondo(casella(w, "Text8")), VbColor::toColor(ColoriAppello::ContatoreAvvisoSfondo));
    }

    void contatoreDoppioClick()
    {
        Adunata &w = apri();
        rispondiInput(QStringLiteral("4"));
        QTest::mouseDClick(casella(w, "Text8"), Qt::LeftButton);
        QCOMPARE(m_amb->db().scalar(QStringLiteral("SELECT NDeleghe FROM Condomini WHERE ID = ?"), {Condominio}).toInt(), 4);
        QCOMPARE(VariabiliComuni::LimiteDeleghe, 4);
        rispondiInput(std::nullopt);
        QTest::mouseDClick(casella(w, "Text8"), Qt::LeftButton);
        QCOMPARE(m_amb->db().scalar(QStringLiteral("SELECT NDeleghe FROM Condomini WHERE ID = ?"), {Condominio}).toInt(), 4);
    }

    void grigliaEFiltro()
    {
        Adunata &w = apri();
        auto *griglia = figlio<QTableView>(w, QStringLiteral("MyGriglia"));
        QAbstractItemModelTester tester(griglia->model());
        // A click on the third row makes it current and shows its state.
        const int colonna = griglia->horizontalHeader()->logicalIndexAt(5);
        QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {},
                          griglia->visualRect(griglia->model()->index(2, colonna)).center());
        QCOMPARE(casella(w, "TxtFields(3)")->text(), QStringLiteral("D'ANGELO"));
        QCOMPARE(figlio<QLabel>(w, QStringLiteral("lblStatus"))->text(), QStringLiteral("Record: 3\\5"));
        clicca(QStringLiteral("Option1(0)"));
        QCOMPARE(m_amb->riga(3).at(0), QVariant(1));
        // The keys in the grid choose a row as a click does: the next is the unit without a name.
        griglia->setFocus();
        QTest::keyClick(griglia, Qt::Key_Down);
        QCOMPARE(casella(w, "TxtFields(5)")->text(), QStringLiteral("5"));
        QCOMPARE(casella(w, "TxtFields(3)")->text(), QString());
        QCOMPARE(figlio<QLabel>(w, QStringLiteral("lblStatus"))->text(), QStringLiteral("Record: 4\\5"));
        QTest::keyClick(griglia, Qt::Key_Up);
        QCOMPARE(casella(w, "TxtFields(3)")->text(), QStringLiteral("D'ANGELO"));

        // The filter: only D'ANGELO; the lists hold the present names; "su" counts the listed.
        clicca(QStringLiteral("Check5"));
        QCOMPARE(griglia->model()->rowCount(), 1);
        QCOMPARE(figlio<QLabel>(w, QStringLiteral("lblStatus"))->text(), QStringLiteral("Record: 1\\1"));
        auto *combo2 = figlio<QComboBox>(w, QStringLiteral("Combo2"));
        QCOMPARE(combo2->count(), 1);
        QCOMPARE(combo2->itemText(0), QStringLiteral("D'ANGELO"));
        QVERIFY(figlio<PanelStatusBar>(w, QStringLiteral("StatusBar2"))->panelText(1).startsWith(QStringLiteral("Presenti 1 su 1")));
        clicca(QStringLiteral("Check5"));
        QCOMPARE(griglia->model()->rowCount(), 5);
        QCOMPARE(figlio<QLabel>(w, QStringLiteral("lblStatus"))->text(), QStringLiteral("Record: 1\\5"));
    }

    // The filter switch shows its yellow, off and on.
    void coloreFiltro()
    {
        apri();
        const QColor giallo = VbColor::toColor(0x0000FFFF);
        QCOMPARE(coloreDominante(spunta("Check5")), giallo);
        clicca(QStringLiteral("Check5"));
        QVERIFY(spunta("Check5")->isChecked());
        QCOMPARE(coloreDominante(spunta("Check5")), giallo);
    }

    // A click on another row of the grid shows that owner as a move does.
    void rigaScelta() { rigaSceltaComeSpostamento(); }

    // Names are taken as typed, not completed into the listed "ROSSI ZENO": the holder typed
    // and confirmed is "ROSSI"; half a name finds nobody, the whole one finds him.
    void nomiComeDigitati()
    {
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = 'ROSSI ZENO' WHERE ID = 2"));
        Adunata &w = apri();
        auto *combo2 = figlio<QComboBox>(w, QStringLiteral("Combo2"));
        combo2->setFocus();
        QTest::keyClicks(combo2, QStringLiteral("ROSSI"));
        QCOMPARE(combo2->currentText(), QStringLiteral("ROSSI"));
        QTest::keyClick(combo2, Qt::Key_Return);
        QCOMPARE(m_amb->riga(1).mid(0, 3), (QVariantList{0, 1, QStringLiteral("ROSSI")}));

        auto *combo3 = figlio<QComboBox>(w, QStringLiteral("Combo3"));
        combo3->setFocus();
        QTest::keyClicks(combo3, QStringLiteral("ROSSI"));
        QCOMPARE(combo3->currentText(), QStringLiteral("ROSSI"));
        QVERIFY(!w.DatPrimaryRs()->hasCurrent());
        QTest::keyClicks(combo3, QStringLiteral(" ZENO"));
        QCOMPARE(casella(w, "TxtFields(3)")->text(), QStringLiteral("ROSSI ZENO"));
    }

    void ricerca()
    {
        Adunata &w = apri();
        auto *combo3 = figlio<QComboBox>(w, QStringLiteral("Combo3"));
        combo3->setFocus();
        QTest::keyClicks(combo3, QStringLiteral("neri"));
        QCOMPARE(casella(w, "TxtFields(3)")->text(), QStringLiteral("NERI"));
        // Not found: no owner is current.
        QTest::keyClick(combo3, Qt::Key_X);
        QVERIFY(!w.DatPrimaryRs()->hasCurrent());
        clicca(QStringLiteral("Command11"));
        QVERIFY(combo3->isHidden());
    }

    void ricercaConElencoAperto_data()
    {
        QTest::addColumn<QString>("digitato");     // into the search list, before its list is opened with F4
        QTest::addColumn<QTestEventList>("tasti"); // sent to the open list, as the platform delivers them
        QTest::addColumn<QString>("trovato");      // the owner current once Return closed the list; empty: none
        // Composed as on X11, where the open list's window has the focus (Al::Widget).
        using namespace TastiDellaPiattaforma;
        const QString neri = QStringLiteral("NERI");
        QTest::newRow("AltGr") << "NER" << conAltGr(Qt::Key_I, "I") << neri;
        QTest::newRow("an input method's commit, the list with the focus") << "NER" << commit("I", Al::Widget) << neri;
        QTest::newRow("an input method's commit past a listed name") << neri << commit("È") << QString();
        QTest::newRow("a dead key and a letter") << "NICOL" << tastoMorto(Qt::Key_Dead_Grave, Qt::Key_O, "O", "Ò", Al::Widget) << "NICOLÒ";
        QTest::newRow("a name begun, Down") << "mar" << tastiNellElenco({}, {Qt::Key_Down}) << "MARINO ELENA";
    }

    // The search list's own list opened over a name begun, the name then typed on however the
    // keyboard delivers its characters, or Down pressed, and Return: the owner found is the one
    // so typed (none when nobody has that name), or the first whose name begins with the text
    // for Down, as in the closed list; never the list's own search or its first row.
    void ricercaConElencoAperto()
    {
        QFETCH(QString, digitato);
        QFETCH(QTestEventList, tasti);
        QFETCH(QString, trovato);
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = 'MARINO ELENA' WHERE ID = 2"));
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = 'NICOLÒ' WHERE ID = 3"));
        Adunata &w = apri();
        auto *combo3 = figlio<QComboBox>(w, QStringLiteral("Combo3"));
        combo3->setFocus();
        QTest::keyClicks(combo3, digitato);
        QAbstractItemView *elenco = apriElenco(combo3);
        QVERIFY(elenco->isVisible());
        tasti.simulate(elenco);
        QTest::keyClick(elenco, Qt::Key_Return);
        QTRY_VERIFY(!elenco->isVisible());
        if (trovato.isEmpty()) {
            QVERIFY(!w.DatPrimaryRs()->hasCurrent());
            return;
        }
        QVERIFY(w.DatPrimaryRs()->hasCurrent());
        QCOMPARE(casella(w, "TxtFields(3)")->text(), trovato);
    }

    // The counter follows the owner the search list made current, and tells none when it
    // found nobody.
    void contatoreDellaRicerca()
    {
        Adunata &w = apri();
        auto *stato = figlio<QLabel>(w, QStringLiteral("lblStatus"));
        QCOMPARE(stato->text(), QStringLiteral("Record: 1\\5"));
        auto *combo3 = figlio<QComboBox>(w, QStringLiteral("Combo3"));
        combo3->setFocus();
        digitaSopra(combo3, QStringLiteral("NERI"));
        QCOMPARE(testo("TxtFields(3)"), QStringLiteral("NERI"));
        QCOMPARE(stato->text(), QStringLiteral("Record: 5\\5"));
        digitaSopra(combo3, QStringLiteral("rossi"));
        QCOMPARE(testo("TxtFields(3)"), QStringLiteral("ROSSI"));
        QCOMPARE(stato->text(), QStringLiteral("Record: 2\\5"));
        QTest::keyClick(combo3, Qt::Key_X);
        QVERIFY(!w.DatPrimaryRs()->hasCurrent());
        QCOMPARE(stato->text(), QStringLiteral("Record: 0\\5"));
    }

    void nessunCondominoDopoLaRicerca_data() { RicercaSenzaEsito::righe(); }

    // A search that finds nobody leaves no owner on the form: a presence command, or a value
    // typed there, is nobody's. One box says so and names what was not stored; nothing is
    // written, and no option shows ticked on nobody.
    void nessunCondominoDopoLaRicerca()
    {
        QFETCH(QStringList, passi);
        QFETCH(QString, digitato);
        nessunCondominoDopo({"digita:Combo3:NESSUNO"}, passi, digitato, QStringLiteral("Appello nominale"));
    }

    void unaPersonaComeDigitata_data()
    {
        QTest::addColumn<QString>("digitato");
        QTest::newRow("keyboard apostrophe, small letters") << QStringLiteral("nicolò d'angelo");
        QTest::newRow("a blank for the apostrophe") << QStringLiteral("NICOLÒ D ANGELO");
        QTest::newRow("two blanks, typographic apostrophe") << QStringLiteral("nicolò  d’angelo");
    }

    // NICOLÒ D’ANGELO, as the register writes him and as ROSSI's holder, typed with other
    // apostrophes or blanks as BIANCHI's holder: the list stands on him, and he is one holder of
    // two proxies, over building A's limit of 1. The search list finds him as typed.
    void unaPersonaComeDigitata()
    {
        QFETCH(QString, digitato);
        const QString nicolo = QStringLiteral("NICOLÒ D’ANGELO");
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = ? WHERE ID = 3"), {nicolo});
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = ? WHERE ID = 2"), {nicolo});
        Adunata &w = apri();
        QCOMPARE(testo("TxtFields(3)"), QStringLiteral("BIANCHI"));
        auto *combo2 = figlio<QComboBox>(w, QStringLiteral("Combo2"));
        combo2->setFocus();
        digitaTesto(combo2, digitato);
        QAbstractItemView *elenco = apriElenco(combo2);
        QCOMPARE(elenco->currentIndex().data().toString(), nicolo);
        QTest::keyClick(elenco, Qt::Key_Escape);
        QTRY_VERIFY(!elenco->isVisible());
        QCOMPARE(combo2->currentText(), digitato);
        QTest::keyClick(combo2, Qt::Key_Return);
        QVERIFY(NameKey::same(m_amb->riga(1).value(2).toString(), nicolo));
        QCOMPARE(contatore(), qMakePair(QStringLiteral("2"), true));

        auto *combo3 = figlio<QComboBox>(w, QStringLiteral("Combo3"));
        combo3->setFocus();
        digitaTesto(combo3, digitato);
        QCOMPARE(testo("TxtFields(3)"), nicolo);
    }

    void unaPersonaInOgniForma_data() { righeGrafie(); }

    // A person's name in other forms of the same letters: one holder, counted with all his
    // proxies, the chooser's list standing on him; the search list finds him.
    void unaPersonaInOgniForma()
    {
        QFETCH(QString, persona);
        QFETCH(QString, grafia);
        QFETCH(bool, incollata);
        delegatoInOgniForma(persona, grafia, incollata);
        if (QTest::currentTestFailed())
            return;
        inserisci(figlio<QComboBox>(*m_finestra, QStringLiteral("Combo3")), grafia, incollata);
        QCOMPARE(testo("TxtFields(3)"), persona);
    }

    void unaVoltaNegliElenchi_data() { righeGrafie(); }

    // Registered under two forms of his name, he is once in the chooser's and the search's lists.
    void unaVoltaNegliElenchi()
    {
        QFETCH(QString, persona);
        QFETCH(QString, grafia);
        elenchiConAltraForma(persona, grafia, {QStringLiteral("Combo2"), QStringLiteral("Combo3")});
    }

    void unaVoltaTraIPresenti_data() { righeGrafie(); }

    // His two units present under two forms of his name, the present-only filter lists him once.
    void unaVoltaTraIPresenti()
    {
        QFETCH(QString, persona);
        QFETCH(QString, grafia);
        elenchiConAltraForma(persona, grafia, {QStringLiteral("Combo2"), QStringLiteral("Combo3")}, true);
    }

    void ricercaSenzaNome_data() { righeRicercaSenzaNome(); }

    // A text that names nobody, typed into the search list, is a blank search: the owner stays.
    void ricercaSenzaNome()
    {
        QFETCH(QString, testo);
        QFETCH(bool, incollato);
        cercaSenzaNome(QStringLiteral("Combo3"), {}, testo, incollato);
    }

    void unitaSenzaScala_data()
    {
        QTest::addColumn<QVariant>("scala");
        QTest::newRow("staircase empty") << QVariant(QStringLiteral(""));
        QTest::newRow("staircase missing") << QVariant();
    }

    // A unit saved without a staircase counts in the totals, so the roll call lists it: found
    // by name, shown with an empty staircase, marked present by a click, stored and counted;
    // the correction gives it a staircase. Nothing is told or logged.
    void unitaSenzaScala()
    {
        QFETCH(QVariant, scala);
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Scala = ? WHERE ID = 3"), {scala});
        Adunata &w = apri();
        QCOMPARE(inGriglia(3, "Nominativo").toString(), QStringLiteral("D'ANGELO"));
        QCOMPARE(inGriglia(3, "Scala", Qt::DisplayRole).toString(), QString());
        QCOMPARE(figlio<QTableView>(w, QStringLiteral("MyGriglia"))->model()->rowCount(), 5);

        clicca(QStringLiteral("cmdLast"));
        auto *combo3 = figlio<QComboBox>(w, QStringLiteral("Combo3"));
        combo3->setFocus();
        QTest::keyClicks(combo3, QStringLiteral("d'angelo"));
        QCOMPARE(testo("TxtFields(5)"), QStringLiteral("3"));
        QCOMPARE(testo("TxtFields(1)"), QString());
        clicca(QStringLiteral("Option1(0)"));
        QCOMPARE(m_amb->riga(3).mid(0, 2), (QVariantList{1, 0}));
        QVERIFY(spuntatoInGriglia(3, "PRESENZA"));
        QCOMPARE(m_amb->totali(), (QVariantList{1, 0, 250.0}));
        QCOMPARE(testo("Text21"), QStringLiteral("1"));
        QCOMPARE(testo("Text23"), QStringLiteral("250"));
        QCOMPARE(figlio<PanelStatusBar>(w, QStringLiteral("StatusBar2"))->panelText(1),
                 QStringLiteral("Presenti 1 su 5    -    Mill. tot. presenti 250  Su totale 1000   -    Percentuale 25,00%"));

        QAction *voce = w.voceMenu(QStringLiteral("mnuAnagrafica"));
        voce->trigger();
        QLineEdit *casellaScala = casella(w, "TxtFields(1)");
        casellaScala->setFocus();
        QTest::keyClicks(casellaScala, QStringLiteral("2"));
        voce->trigger();
        QCOMPARE(m_amb->db().query(QStringLiteral("SELECT Scala, Nominativo, PRESENZA FROM ANAGRAFICA WHERE ID = 3")).rows.value(0),
                 (QVariantList{QStringLiteral("2"), QStringLiteral("D'ANGELO"), 1}));
        QCOMPARE(testo("TxtFields(5)"), QStringLiteral("3"));
        QVERIFY(m_amb->messaggi.isEmpty());
        QVERIFY(!QFile::exists(m_amb->cartella() + QStringLiteral("/Errori/ErrAdunata.txt")));
    }

    void correzione()
    {
        Adunata &w = apri();
        QAction *voce = w.voceMenu(QStringLiteral("mnuAnagrafica"));
        QVERIFY(casella(w, "TxtFields(4)")->isReadOnly());
        voce->trigger();
        QCOMPARE(voce->text(), QStringLiteral("Salva Modifica "));
        QLineEdit *millesimi = casella(w, "TxtFields(4)");
        QVERIFY(!millesimi->isReadOnly());
        millesimi->selectAll();
        QTest::keyClicks(millesimi, QStringLiteral("tre"));
        voce->trigger();
        // Refused: told, the boxes still open with what was typed, nothing written.
        QCOMPARE(m_amb->messaggi.size(), 1);
        QCOMPARE(voce->text(), QStringLiteral("Salva Modifica "));
        QCOMPARE(millesimi->text(), QStringLiteral("tre"));
        QCOMPARE(m_amb->db().scalar(QStringLiteral("SELECT Millesimi FROM ANAGRAFICA WHERE ID = 1")).toDouble(), 300.0);

        millesimi->selectAll();
        QTest::keyClicks(millesimi, QStringLiteral("310,5"));
        clicca(QStringLiteral("Option1(0)"));
        voce->trigger();
        QCOMPARE(voce->text(), QStringLiteral("Modifica Anagrafica"));
        QVERIFY(millesimi->isReadOnly());
        QCOMPARE(m_amb->db().scalar(QStringLiteral("SELECT Millesimi FROM ANAGRAFICA WHERE ID = 1")).toDouble(), 310.5);
        // The stored correction recounts.
        QCOMPARE(casella(w, "Text23")->text(), QStringLiteral("310,5"));
    }

    // A name pasted into the correction with a line break, a zero-width space and a direction
    // override is stored as the name box stores it while browsing: without them, not upper-cased.
    void correzioneNormalizzata()
    {
        Adunata &w = apri();
        QAction *voce = w.voceMenu(QStringLiteral("mnuAnagrafica"));
        voce->trigger();
        QLineEdit *nome = casella(w, "TxtFields(3)");
        nome->setFocus();
        nome->selectAll();
        const QString incollato = QStringLiteral("verdi") + QChar(0x200B) + QStringLiteral("\nluca") + QChar(0x202E)
                                  + QStringLiteral(" d'amico");
        QGuiApplication::clipboard()->setText(incollato);
        QTest::keyClick(nome, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(nome->text(), incollato);
        voce->trigger(); // the menu takes no focus from the box
        QCOMPARE(voce->text(), QStringLiteral("Modifica Anagrafica"));
        QCOMPARE(m_amb->db().scalar(QStringLiteral("SELECT Nominativo FROM ANAGRAFICA WHERE ID = 1")).toString(),
                 QStringLiteral("verdi luca d'amico"));
        QCOMPARE(nome->text(), QStringLiteral("verdi luca d'amico"));
    }

    // The text editor that cannot be started: told and logged, the list written, the window usable.
    void elencoNonAperto()
    {
        Adunata &w = apri();
        clicca(QStringLiteral("Option1(0)"));
        m_amb->launcher.succeed = false;
        figlio<QAction>(w, QStringLiteral("Munstampaastanze"))->trigger();
        QCOMPARE(m_amb->messaggi.size(), 1);
        QCOMPARE(m_amb->messaggi.first().titolo, QStringLiteral("Stampa Astanze assemblea"));
        QVERIFY(QFile::exists(m_amb->cartella() + QStringLiteral("/Documenti/Presenti3150320243.txt")));
        QFile log(m_amb->cartella() + QStringLiteral("/Errori/ErrAdunata.txt"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("Munstampaastanze_Click"));
        clicca(QStringLiteral("cmdNext"));
        clicca(QStringLiteral("Option1(0)"));
        QCOMPARE(m_amb->totali(), (QVariantList{2, 0, 500.0}));
    }

    void tastiEComandi()
    {
        Adunata &w = apri();
        clicca(QStringLiteral("Option1(0)"));
        // F7: one box with the count.
        QTest::keyClick(casella(w, "TxtFields(6)"), Qt::Key_F7);
        QCOMPARE(m_amb->domandeSistema.size(), 1);
        QCOMPARE(m_amb->domandeSistema.first().titolo, QStringLiteral("Conteggio millesimi"));
        QCOMPARE(m_amb->domandeSistema.first().testo,
                 QStringLiteral("Condomini Presenti 1 su 5\r\ndi cui Deleghe n.0\r\nMill.presenti 300  su totale 1000\r\nPercentuale 30%"));
        // F12: the attendance list written and opened once.
        QTest::keyClick(casella(w, "TxtFields(6)"), Qt::Key_F12);
        QCOMPARE(m_amb->launcher.requests.size(), 1);
        QCOMPARE(m_amb->launcher.requests.first().kind, QStringLiteral("text"));
        QVERIFY(m_amb->launcher.requests.first().target.endsWith(QStringLiteral("Presenti3150320243.txt")));
        QVERIFY(QFile::exists(m_amb->launcher.requests.first().target));
        // The frame's other keys do nothing here.
        for (int tasto : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F5, Qt::Key_End})
            QTest::keyClick(casella(w, "TxtFields(6)"), Qt::Key(tasto));
        QCOMPARE(m_amb->launcher.requests.size(), 1);
        QCOMPARE(figlio<QLabel>(w, QStringLiteral("lblStatus"))->text(), QStringLiteral("Record: 1\\5"));
        QCOMPARE(m_amb->conta(QStringLiteral("SELECT COUNT(*) FROM ANAGRAFICA")), 6);

        // F8: the print dialog once, on the whole window.
        const int dialoghi = stampaConF8(casella(w, "TxtFields(6)"));
        QCOMPARE(dialoghi, 1);
        QCOMPARE(ModuloStampa::istanza().stato().nomeDoc, QStringLiteral("Prova stampa: Form tutta pagina"));
        QCOMPARE(ModuloStampa::istanza().stato().oggettoStampa.data(), &w);

        // A double click on the window's background: the notes file.
        QTest::mouseDClick(&w, Qt::LeftButton, {}, QPoint(w.width() - 3, w.height() / 2));
        QCOMPARE(m_amb->launcher.requests.size(), 2);
        QVERIFY(m_amb->launcher.requests.last().target.endsWith(QStringLiteral("TESTI/Adunata.txt")));

        // Esc closes; the date typed for the owner is stored; the banner stays the caller's.
        m_amb->sfondo().mostraScritta(QStringLiteral("Gestione Condomini Presenti in Assemblea"));
        QLineEdit *data = casella(w, "TxtFields(9)");
        data->setFocus();
        QTest::keyClicks(data, QStringLiteral("15/03/2024"));
        QTest::keyClick(data, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        auto *avviso = m_amb->sfondo().findChild<QLabel *>(QStringLiteral("Avviso"));
        QVERIFY(avviso && !avviso->isHidden());
        QCOMPARE(avviso->text(), QStringLiteral("Gestione Condomini Presenti in Assemblea"));
        QCOMPARE(m_amb->db().scalar(QStringLiteral("SELECT DATAPRESENZA FROM ANAGRAFICA WHERE ID = 1")).toString(),
                 QStringLiteral("15/03/2024"));
    }
};

QTEST_MAIN(TestAdunata)
#include "tst_adunata.moc"
