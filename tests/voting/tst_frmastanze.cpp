#include "VotoProva.h"

#include "support/ColoreDominante.h"
#include "support/RicercaSenzaEsito.h"
#include "support/TastiTesto.h"
#include "support/TextFits.h"

#include "rollcall/ColoriAppello.h"

#include "condominiums/PannelloDeleghe.h"

#include "printing/ModuloStampa.h"

#include "startup/ProcedureComuni.h"
#include "startup/VariabiliComuni.h"

#include "platform/database/Recordset.h"
#include "platform/widgets/PanelStatusBar.h"
#include "platform/widgets/VbColor.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

using namespace AppelloProva;

// The roll call's fixture with two agenda points of the assembly and one of another.
struct AmbienteAstanze : AmbienteAppello
{
    AmbienteAstanze()
    {
        punto(21, Assemblea, "Approvazione bilancio");
        punto(22, Assemblea, "Lavori al tetto");
        punto(20, 4, "Altra assemblea");
    }

    void punto(int id, int assemblea, const char *testo)
    {
        esegui(QStringLiteral("INSERT INTO OrdineGiorno (Id, idcondominio, IdAssemblea, ordinegiorno, Premessa) "
                              "VALUES (?, ?, ?, ?, 'Premessa')"),
               {id, Condominio, assemblea, QString::fromLatin1(testo)});
    }
};

QString stato(QWidget &w)
{
    return figlio<QLabel>(w, QStringLiteral("lblStatus"))->text();
}

QString rigaStato(QWidget &w)
{
    return figlio<PanelStatusBar>(w, QStringLiteral("StatusBar2"))->panelText(1);
}

QStringList voci(QComboBox *combo)
{
    QStringList v;
    for (int i = 0; i < combo->count(); ++i)
        v << combo->itemText(i);
    return v;
}

QStringList righeFile(const QString &percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
}

} // namespace

class TestFrmAstanze : public VotoProva::ProvaFinestra<AmbienteAstanze>
{
    Q_OBJECT

    void seleziona(FrmAstanze &w, const QString &palazzina)
    {
        QLineEdit *text5 = casella(w, "Text5");
        text5->selectAll();
        text5->del();
        QTest::keyClicks(text5, palazzina);
        clicca(QStringLiteral("Command2"));
    }

private slots:
    void init() { prepara(); }
    void cleanup() { chiudi(); }

    void apertura()
    {
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1, Approva = 1 WHERE ID = 2"));
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = 'BIANCHI' WHERE ID = 4"));
        FrmAstanze &w = apri();
        auto *griglia = figlio<QTableView>(w, QStringLiteral("MyGriglia"));
        QAbstractItemModelTester tester(griglia->model());

        QCOMPARE(VariabiliComuni::FormCaricato, true);
        QVERIFY(!w.inCaricamento());
        QCOMPARE(w.windowTitle(), QStringLiteral("Assemblea Condominio  VILLA"));
        QCOMPARE(figlio<QLabel>(w, QStringLiteral("MyGrigliaCaption"))->text(), QStringLiteral("Condominio :  VILLA"));
        QCOMPARE(stato(w), QStringLiteral("Record: 1\\5"));
        QCOMPARE(casella(w, "TxtFields(3)")->text(), QStringLiteral("BIANCHI"));
        QCOMPARE(casella(w, "Text5")->text(), QStringLiteral("A"));
        QVERIFY(figlio<QRadioButton>(w, QStringLiteral("Option1(2)"))->isChecked());
        // The grid: every unit, the one without a name too; the fourteen columns in their order.
        QCOMPARE(griglia->model()->rowCount(), 5);
        QStringList colonne;
        for (int v = 0; v < griglia->horizontalHeader()->count(); ++v) {
            const int l = griglia->horizontalHeader()->logicalIndex(v);
            if (!griglia->isColumnHidden(l))
                colonne << griglia->model()->headerData(l, Qt::Horizontal).toString();
        }
        QCOMPARE(colonne, (QStringList{"Id", "IdCondominio", "Edificio", "Scala", "Interno", "Condomino", "Millesimi",
                                       "Presenza", "Delega", "SI", "NO", "Astenuto", "Delegato", "indicazione voto"}));
        // The name lists: every name of the condominium once, the unnamed unit's too.
        const QStringList nomi = {QString(), "BIANCHI", "D'ANGELO", "NERI", "ROSSI"};
        for (const char *lista : {"Combo1", "Combo2", "Combo3"})
            QCOMPARE(voci(figlio<QComboBox>(w, QString::fromLatin1(lista))), nomi);
        // The agenda: the assembly's points in order, the first current.
        auto *agenda = figlio<QTableView>(w, QStringLiteral("MyGriglianew"));
        QAbstractItemModelTester testerAgenda(agenda->model());
        QCOMPARE(agenda->model()->rowCount(), 2);
        QCOMPARE(figlio<QPlainTextEdit>(w, QStringLiteral("Text6"))->toPlainText(), QStringLiteral("Approvazione bilancio"));
        QCOMPARE(figlio<QPlainTextEdit>(w, QStringLiteral("Text13"))->toPlainText(), QStringLiteral("Premessa"));
        QVERIFY(figlio<QGroupBox>(w, QStringLiteral("Frame1"))->isEnabled());
        QVERIFY(figlio<QLabel>(w, QStringLiteral("Label12"))->isHidden());
        for (const char *b : {"cmdFirst2", "cmdPrevious2", "cmdNext2", "cmdLast2"})
            QVERIFY(figlio<QWidget>(w, QString::fromLatin1(b))->isVisibleTo(&w));
        QCOMPARE(figlio<QWidget>(w, QStringLiteral("cmdFirst"))->toolTip(), QStringLiteral("Va all'inizio del RecordSet"));
        // The first count: the totals shown and stored, the majority missing.
        QCOMPARE(casella(w, "Text21")->text(), QStringLiteral("1"));
        QCOMPARE(casella(w, "Text22")->text(), QStringLiteral("1"));
        QCOMPARE(casella(w, "Text23")->text(), QStringLiteral("450"));
        QCOMPARE(m_amb->totali(), (QVariantList{1, 1, 450.0}));
        QVERIFY(figlio<QLabel>(w, QStringLiteral("Image2"))->isVisibleTo(&w));
        QCOMPARE(casella(w, "Text23")->toolTip(), QStringLiteral("Maggioranza 501 Millesimi"));
        QCOMPARE(rigaStato(w), QStringLiteral("Presenti 1 su 5 (Deleghe n.1)    -    Mill. tot. presenti 450  Su totale 1000   -    Percentuale 45,00%"));
        // Tabs, hidden controls, and the vote closed to an absent owner.
        QCOMPARE(figlio<QTabWidget>(w, QStringLiteral("SSTab1"))->currentIndex(), 0);
        QCOMPARE(figlio<QTabWidget>(w, QStringLiteral("SSTab2"))->currentIndex(), 0);
        for (const char *nascosto : {"Option1(2)", "CkFields(5)", "Delega", "TxtFields(5)", "TxtFields(7)", "Text9",
                                     "Text10", "Text11", "Command7", "Label1", "Frame2", "Frame6", "Combo3", "Label12",
                                     "Label2", "Label3", "Label4", "Image1"})
            QVERIFY2(!figlio<QWidget>(w, QString::fromLatin1(nascosto))->isVisibleTo(&w), nascosto);
        QVERIFY(!w.StatusBar1()->isVisibleTo(&w));
        for (const char *voto : {"check1", "check2", "check3", "SceltaNome", "Check6"})
            QVERIFY2(!figlio<QWidget>(w, QString::fromLatin1(voto))->isEnabled(), voto);
        for (const char *comando : {"Command1", "Command8", "Command10", "AzzeraVotazione", "Check7"})
            QVERIFY2(figlio<QWidget>(w, QString::fromLatin1(comando))->isEnabled(), comando);
        QVERIFY(!figlio<QCheckBox>(w, QStringLiteral("check1"))->isChecked());
        // The menus.
        QStringList barra;
        for (QAction *a : figlio<QMenuBar>(w, QStringLiteral("MenuBar"))->actions())
            if (a->isVisible())
                barra << a->text();
        QCOMPARE(barra, (QStringList{"&Votazioni e Verbali", "Modifica Anagrafica", "&Esci  ", "."}));
        QStringList menu;
        QStringList attive;
        for (QAction *a : figlio<QMenu>(w, QStringLiteral("MnuVotazioni"))->actions()) {
            menu << a->text();
            if (a->isEnabled() && !a->isSeparator())
                attive << a->text();
        }
        QCOMPARE(menu, (QStringList{"Votazione Unanimità", "Salva  Punto O.d.G  e STAMPA", QString(),
                                    "Resetta Votazione di questo  O.d.G.", "Ripristina Stato votazione presente O.d.G.",
                                    QString(), "Calcola Millesimi", QString(), "Visualizza Verbale Ordine del giorno",
                                    "Salva Modifiche apportate al verbale", QString(), "Impostazione Stampante",
                                    "Stampa Pagina", "Stampa Astanze assemblea"}));
        // No minutes stored for the point: nothing to restore from.
        menu.removeAll(QString());
        menu.removeOne(QStringLiteral("Ripristina Stato votazione presente O.d.G."));
        QCOMPARE(attive, menu);
        // Moving to the present owner shows his vote as stored and opens the vote to him.
        clicca(QStringLiteral("cmdNext"));
        QVERIFY(figlio<QCheckBox>(w, QStringLiteral("check1"))->isChecked());
        QVERIFY(figlio<QCheckBox>(w, QStringLiteral("check1"))->isEnabled());
        QVERIFY(figlio<QCheckBox>(w, QStringLiteral("SceltaNome"))->isEnabled());
        QVERIFY(figlio<QRadioButton>(w, QStringLiteral("Option1(0)"))->isChecked());
    }

    // A first point postponed: the vote frame closed, the notice shown, the upper moves hidden.
    void primoPuntoRimandato()
    {
        m_amb->esegui(QStringLiteral("UPDATE OrdineGiorno SET Rimandato = 1 WHERE Id = 21"));
        FrmAstanze &w = apri();
        QVERIFY(!figlio<QGroupBox>(w, QStringLiteral("Frame1"))->isEnabled());
        QVERIFY(!figlio<QLabel>(w, QStringLiteral("Label12"))->isHidden());
        for (const char *b : {"cmdFirst2", "cmdPrevious2", "cmdNext2", "cmdLast2"})
            QVERIFY(!figlio<QWidget>(w, QString::fromLatin1(b))->isVisibleTo(&w));
        // The next point is not postponed.
        w.RsOrdineGiorno()->moveNext();
        QVERIFY(figlio<QGroupBox>(w, QStringLiteral("Frame1"))->isEnabled());
        QCOMPARE(figlio<QPlainTextEdit>(w, QStringLiteral("Text6"))->toPlainText(), QStringLiteral("Lavori al tetto"));
    }

    // No unit and no agenda point: the window opens empty, counts and stores zeros.
    void vuota()
    {
        FrmAstanze &w = apriSenzaUnita();
        QCOMPARE(stato(w), QStringLiteral("RecordSet Vuoto!!"));
        QVERIFY(casella(w, "Text5")->text().isEmpty());
        for (int i = 0; i < 3; ++i)
            QVERIFY(!figlio<QRadioButton>(w, QStringLiteral("Option1(%1)").arg(i))->isChecked());
        QCOMPARE(figlio<QTableView>(w, QStringLiteral("MyGriglianew"))->model()->rowCount(), 0);
        QVERIFY(figlio<QGroupBox>(w, QStringLiteral("Frame1"))->isEnabled());
        QCOMPARE(m_amb->db().query(QStringLiteral("SELECT Presenti, Deleghe, Millesimi FROM Assemblea WHERE id = 4")).rows.value(0),
                 (QVariantList{0, 0, 0.0}));
        for (const char *b : {"cmdNext", "cmdPrevious2", "Option1(0)", "Command6"})
            clicca(QString::fromLatin1(b));
        QCOMPARE(stato(w), QStringLiteral("RecordSet Vuoto!!"));
        QCOMPARE(m_amb->beep, 0);
        QVERIFY(m_amb->messaggi.isEmpty());
    }

    // Presence, proxy and absence stored at once, the counts and the majority live.
    void appello()
    {
        FrmAstanze &w = apri();
        clicca(QStringLiteral("Option1(0)"));
        QCOMPARE(m_amb->riga(1).mid(0, 2), (QVariantList{1, 0}));
        QCOMPARE(m_amb->totali(), (QVariantList{1, 0, 300.0}));
        clicca(QStringLiteral("cmdNext2"));
        QCOMPARE(stato(w), QStringLiteral("Record: 2\\5"));
        clicca(QStringLiteral("Option1(0)"));
        // 500 of 1000: the majority (501) is missing.
        QCOMPARE(casella(w, "Text23")->text(), QStringLiteral("500"));
        QVERIFY(figlio<QLabel>(w, QStringLiteral("Image2"))->isVisibleTo(&w));
        QCOMPARE(sfondo(casella(w, "Text23")), VbColor::toColor(ColoriAppello::MaggioranzaMancante));
        clicca(QStringLiteral("cmdNext"));
        scegliDelegato(QStringLiteral("ROSSI"));
        QCOMPARE(m_amb->riga(3), (QVariantList{0, 1, QStringLiteral("ROSSI")}));
        QCOMPARE(casella(w, "Text8")->text(), QStringLiteral("1"));
        QCOMPARE(casella(w, "Text8")->toolTip(), QStringLiteral("Palazzina 'A' Max deleghe = 1"));
        QCOMPARE(casella(w, "Text23")->text(), QStringLiteral("750"));
        QVERIFY(figlio<QLabel>(w, QStringLiteral("Image1"))->isVisibleTo(&w));
        QCOMPARE(m_amb->totali(), (QVariantList{2, 1, 750.0}));
        // "X": absent, the holder kept.
        clicca(QStringLiteral("Command6"));
        QCOMPARE(m_amb->riga(3), (QVariantList{0, 0, QStringLiteral("ROSSI")}));
        QCOMPARE(m_amb->totali(), (QVariantList{2, 0, 500.0}));
    }

    // A row clicked in the grid becomes the current owner; the present-or-proxy filter
    // refills the three name lists; "Seleziona" takes the filter off first.
    void grigliaEFiltroPresenti()
    {
        FrmAstanze &w = apri();
        auto *griglia = figlio<QTableView>(w, QStringLiteral("MyGriglia"));
        const int colonna = griglia->horizontalHeader()->logicalIndexAt(5);
        QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {},
                          griglia->visualRect(griglia->model()->index(2, colonna)).center());
        QCOMPARE(casella(w, "TxtFields(3)")->text(), QStringLiteral("D'ANGELO"));
        QCOMPARE(stato(w), QStringLiteral("Record: 3\\5"));
        clicca(QStringLiteral("Option1(0)"));
        clicca(QStringLiteral("Check5"));
        QCOMPARE(griglia->model()->rowCount(), 1);
        for (const char *lista : {"Combo1", "Combo2", "Combo3"})
            QCOMPARE(voci(figlio<QComboBox>(w, QString::fromLatin1(lista))), QStringList{QStringLiteral("D'ANGELO")});
        QVERIFY(rigaStato(w).startsWith(QStringLiteral("Presenti 1 su 1")));
        seleziona(w, QStringLiteral("B"));
        QVERIFY(!figlio<QCheckBox>(w, QStringLiteral("Check5"))->isChecked());
        QCOMPARE(griglia->model()->rowCount(), 1);
        QCOMPARE(casella(w, "TxtFields(3)")->text(), QStringLiteral("NERI"));
    }

    // The check boxes show the colours they stand on: the filter switch its yellow, the
    // vote boxes their headings' colours (disabled, as they open, or enabled), the point's
    // flags their labels' colours.
    void coloriCaselle_data()
    {
        QTest::addColumn<int>("scheda");
        QTest::addColumn<QString>("casella");
        QTest::addColumn<QString>("etichetta");
        QTest::addColumn<QColor>("colore");
        QTest::newRow("filtro") << 0 << QStringLiteral("Check5") << QString() << QColor(0xFF, 0xFF, 0x00);
        QTest::newRow("SI") << 1 << QStringLiteral("check1") << QStringLiteral("LbLabel(7)") << QColor(0xC0, 0xFF, 0xC0);
        QTest::newRow("NO") << 1 << QStringLiteral("check2") << QStringLiteral("LbLabel(8)") << QColor(0xFF, 0x80, 0x80);
        QTest::newRow("NI") << 1 << QStringLiteral("check3") << QStringLiteral("LbLabel(9)") << QColor(0xE0, 0xE0, 0xE0);
        QTest::newRow("unanimita") << 0 << QStringLiteral("Check6") << QStringLiteral("Label10") << QColor(0xC0, 0xFF, 0xFF);
        QTest::newRow("rimandato") << 0 << QStringLiteral("Check7") << QStringLiteral("Label11") << QColor(0xFF, 0xE0, 0xC0);
    }

    void coloriCaselle()
    {
        QFETCH(int, scheda);
        QFETCH(QString, casella);
        QFETCH(QString, etichetta);
        QFETCH(QColor, colore);
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = (ID = 2) WHERE IdCondominio = ?"), {Condominio});
        FrmAstanze &w = apri();
        this->scheda(scheda);
        QCheckBox *c = figlio<QCheckBox>(w, casella);
        QVERIFY(c->isVisible());
        QCOMPARE(coloreDominante(c), colore);
        if (!etichetta.isEmpty())
            QCOMPARE(coloreDominante(figlio<QLabel>(w, etichetta)), colore);
        // The owner present: the vote boxes enabled keep their colours.
        clicRiga(1);
        QCOMPARE(coloreDominante(c), colore);
    }

    // The moves wrap with a beep; the upper buttons are their namesakes.
    void mosse()
    {
        FrmAstanze &w = apri();
        clicca(QStringLiteral("cmdPrevious"));
        QCOMPARE(m_amb->beep, 1);
        QCOMPARE(stato(w), QStringLiteral("Record: 5\\5"));
        QCOMPARE(casella(w, "TxtFields(3)")->text(), QStringLiteral("NERI"));
        clicca(QStringLiteral("cmdNext2"));
        QCOMPARE(m_amb->beep, 2);
        QCOMPARE(stato(w), QStringLiteral("Record: 1\\5"));
        clicca(QStringLiteral("cmdLast2"));
        QCOMPARE(stato(w), QStringLiteral("Record: 5\\5"));
        clicca(QStringLiteral("cmdFirst2"));
        QCOMPARE(stato(w), QStringLiteral("Record: 1\\5"));
        clicca(QStringLiteral("cmdPrevious2"));
        QCOMPARE(stato(w), QStringLiteral("Record: 5\\5"));
        QCOMPARE(m_amb->beep, 3);
        // A move stores nothing of its own.
        QCOMPARE(m_amb->conta(QStringLiteral("SELECT COUNT(*) FROM ANAGRAFICA WHERE PRESENZA = 1 OR DELEGA = 1")), 0);
    }

    void filtroPalazzina_data()
    {
        QTest::addColumn<QString>("palazzina");
        QTest::addColumn<bool>("filtro");
        QTest::addColumn<int>("righe");
        QTest::addColumn<QString>("riga");
        QTest::addColumn<QString>("conteggio");
        // Building A lists every unit, the unnamed one too.
        QTest::newRow("A") << "A" << true << 4 << "Presenti 1 su 4    -    Mill. tot. presenti 300  Su totale 750   -    Percentuale 40,00%"
                           << "Condomini Presenti 1 su 4\r\ndi cui Deleghe n.0\r\nMill.presenti 300  su totale 750\r\nPercentuale 40%";
        QTest::newRow("B") << "B" << true << 1 << "Presenti 0 su 1 (Deleghe n.1)    -    Mill. tot. presenti 250  Su totale 250   -    Percentuale 100,00%"
                           << "Condomini Presenti 0 su 1\r\ndi cui Deleghe n.1\r\nMill.presenti 250  su totale 250\r\nPercentuale 100%";
        QTest::newRow("none") << "Z" << false << 5 << "Presenti 1 su 5 (Deleghe n.1)    -    Mill. tot. presenti 550  Su totale 1000   -    Percentuale 55,00%"
                              << "Condomini Presenti 1 su 5\r\ndi cui Deleghe n.1\r\nMill.presenti 550  su totale 1000\r\nPercentuale 55%";
        QTest::newRow("blank") << " " << false << 5 << "Presenti 1 su 5 (Deleghe n.1)    -    Mill. tot. presenti 550  Su totale 1000   -    Percentuale 55,00%"
                               << "Condomini Presenti 1 su 5\r\ndi cui Deleghe n.1\r\nMill.presenti 550  su totale 1000\r\nPercentuale 55%";
    }

    // "Seleziona": the list, the status line and the F7 box of the building; the totals
    // shown, the majority and the stored totals always the condominium's.
    void filtroPalazzina()
    {
        QFETCH(QString, palazzina);
        QFETCH(bool, filtro);
        QFETCH(int, righe);
        QFETCH(QString, riga);
        QFETCH(QString, conteggio);
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1 WHERE ID = 1"));
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = 'BIANCHI' WHERE ID = 4"));
        FrmAstanze &w = apri();
        seleziona(w, palazzina);
        QCOMPARE(w.filtroPalazzina(), filtro);
        QCOMPARE(figlio<QTableView>(w, QStringLiteral("MyGriglia"))->model()->rowCount(), righe);
        QCOMPARE(stato(w), QStringLiteral("Record: 1\\%1").arg(righe));
        QCOMPARE(rigaStato(w), riga);
        const bool senzaEdificio = palazzina == QLatin1String("Z");
        QCOMPARE(m_amb->domandeSistema.size(), senzaEdificio ? 2 : 1);
        if (senzaEdificio) {
            QCOMPARE(m_amb->domandeSistema.first().titolo, QStringLiteral("Ricerca Fabbricato non riuscita"));
            QCOMPARE(m_amb->domandeSistema.first().testo, QStringLiteral("Nessun Fabbricato corrisponde alla lettera 'Z'"));
        }
        QCOMPARE(m_amb->domandeSistema.last().titolo, QStringLiteral("Conteggio millesimi"));
        QCOMPARE(m_amb->domandeSistema.last().testo, conteggio);
        QCOMPARE(casella(w, "Text21")->text(), QStringLiteral("1"));
        QCOMPARE(casella(w, "Text23")->text(), QStringLiteral("550"));
        QCOMPARE(casella(w, "Text23")->toolTip(), QStringLiteral("Maggioranza 501 Millesimi"));
        QCOMPARE(m_amb->totali(), (QVariantList{1, 1, 550.0}));
        // The lists hold the names of the listed units.
        QCOMPARE(figlio<QComboBox>(w, QStringLiteral("Combo2"))->count(), righe);

        // A change under the filter works at once and still stores the condominium's totals.
        clicca(QStringLiteral("cmdLast"));
        clicca(QStringLiteral("Option1(0)"));
        QCOMPARE(m_amb->conta(QStringLiteral("SELECT COUNT(*) FROM ANAGRAFICA WHERE PRESENZA = 1")), 2);
        QCOMPARE(m_amb->totali().at(0).toInt(), 2);

        // "Cancella Filtro Palazzina": the whole condominium again, the box keeps its text.
        clicca(QStringLiteral("Command3"));
        QVERIFY(!w.filtroPalazzina());
        QCOMPARE(figlio<QTableView>(w, QStringLiteral("MyGriglia"))->model()->rowCount(), 5);
        QCOMPARE(stato(w), QStringLiteral("Record: 1\\5"));
        QCOMPARE(casella(w, "Text5")->text(), palazzina);
        QCOMPARE(voci(figlio<QComboBox>(w, QStringLiteral("Combo1"))),
                 (QStringList{QString(), "BIANCHI", "D'ANGELO", "NERI", "ROSSI"}));
    }

    // A building of several characters can be chosen, and "1" does not pick "10".
    void palazzinaLunga()
    {
        m_amb->unita(6, "10", "1", "VERDI", 0);
        m_amb->unita(7, "1", "1", "GIALLI", 0);
        FrmAstanze &w = apri();
        seleziona(w, QStringLiteral("10"));
        QCOMPARE(casella(w, "Text5")->text(), QStringLiteral("10"));
        QVERIFY(w.filtroPalazzina());
        QCOMPARE(casella(w, "TxtFields(3)")->text(), QStringLiteral("VERDI"));
        QCOMPARE(figlio<QTableView>(w, QStringLiteral("MyGriglia"))->model()->rowCount(), 1);
        seleziona(w, QStringLiteral("1"));
        QCOMPARE(casella(w, "TxtFields(3)")->text(), QStringLiteral("GIALLI"));
        QCOMPARE(figlio<QTableView>(w, QStringLiteral("MyGriglia"))->model()->rowCount(), 1);
        // An apostrophe or "%" only names a building.
        seleziona(w, QStringLiteral("'%"));
        QVERIFY(!w.filtroPalazzina());
        QCOMPARE(figlio<QTableView>(w, QStringLiteral("MyGriglia"))->model()->rowCount(), 7);
    }

    // The attendance list: the building's present units under the filter, the same heading.
    void elencoPresenti()
    {
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1 WHERE ID IN (1, 9)"));
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = 'BIANCHI' WHERE ID = 4"));
        FrmAstanze &w = apri();
        const QString file = m_amb->cartella() + QStringLiteral("/Documenti/Presenti3150320243.txt");
        QTest::keyClick(casella(w, "TxtFields(6)"), Qt::Key_F12);
        QCOMPARE(m_amb->launcher.requests.size(), 1);
        QCOMPARE(m_amb->launcher.requests.first().target, file);
        const QStringList tutti = righeFile(file);
        QCOMPARE(tutti.filter(QStringLiteral("BIANCHI")).size(), 2); // present, and as NERI's holder
        QCOMPARE(tutti.filter(QStringLiteral("NERI")).size(), 1);
        QVERIFY(tutti.filter(QStringLiteral("ESTRANEO")).isEmpty());

        seleziona(w, QStringLiteral("B"));
        QTest::keyClick(casella(w, "TxtFields(6)"), Qt::Key_F12);
        QCOMPARE(m_amb->launcher.requests.size(), 2);
        const QStringList edificio = righeFile(file);
        QCOMPARE(edificio.filter(QStringLiteral("NERI")).size(), 1);
        QCOMPARE(edificio.size(), tutti.size() - 1);
        // The same heading.
        QCOMPARE(edificio.mid(0, 4), tutti.mid(0, 4));
    }

    // A click on another row of the grid shows that owner as a move does.
    void rigaScelta() { rigaSceltaComeSpostamento(); }

    // Names are taken as typed, not completed into the listed "ROSSI ZENO": the holder and the
    // candidate typed and confirmed are "ROSSI"; half a name finds no unit and no owner.
    void nomiComeDigitati()
    {
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = 'ROSSI ZENO' WHERE ID = 2"));
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = 'ROSSI ZENO' WHERE ID = 3"));
        FrmAstanze &w = apri();
        const auto digita = [&w](const char *nome, const QString &testo) {
            auto *combo = figlio<QComboBox>(w, QString::fromLatin1(nome));
            combo->setFocus();
            QTest::keyClicks(combo, testo);
            return combo->currentText();
        };
        QCOMPARE(digita("Combo2", QStringLiteral("ROSSI")), QStringLiteral("ROSSI"));
        QTest::keyClick(figlio<QComboBox>(w, QStringLiteral("Combo2")), Qt::Key_Return);
        QCOMPARE(m_amb->riga(1), (QVariantList{0, 1, QStringLiteral("ROSSI")}));

        scheda(1);
        QVERIFY(figlio<QWidget>(w, QStringLiteral("Frame6"))->isEnabled());
        QCOMPARE(digita("Combo4", QStringLiteral("ROSSI")), QStringLiteral("ROSSI"));
        QTest::keyClick(figlio<QComboBox>(w, QStringLiteral("Combo4")), Qt::Key_Return);
        QCOMPARE(m_amb->db().scalar(QStringLiteral("SELECT NomeScelto FROM ANAGRAFICA WHERE ID = 1")), QVariant("ROSSI"));

        scheda(2);
        QCOMPARE(digita("Combo1", QStringLiteral("ROSSI")), QStringLiteral("ROSSI"));
        QCOMPARE(figlio<QTableView>(w, QStringLiteral("MyGriglia2"))->model()->rowCount(), 0);

        scheda(1);
        clicca(QStringLiteral("Command11"));
        QCOMPARE(digita("Combo3", QStringLiteral("ROSSI")), QStringLiteral("ROSSI"));
        QVERIFY(!w.DatPrimaryRs()->hasCurrent());
    }

    // Pasted into the holder's and the candidate's boxes, control characters and the marks that
    // turn text around never reach the owner's row; a text of nothing else stores nothing.
    void nomiSenzaControlli_data()
    {
        QTest::addColumn<QString>("incollato");
        QTest::addColumn<QString>("delegato");
        QTest::addColumn<QString>("scelta");
        QTest::newRow("SOH") << QStringLiteral("ROSSI\x01MARIO") << QStringLiteral("ROSSIMARIO") << QStringLiteral("ROSSIMARIO");
        QTest::newRow("escape sequence") << QStringLiteral("\x1b[31mRossi\x1b[0m") << QStringLiteral("[31mRossi[0m")
                                         << QStringLiteral("[31MROSSI[0M");
        QTest::newRow("bell and delete") << QStringLiteral("ROSSI\a\x7f") << QStringLiteral("ROSSI") << QStringLiteral("ROSSI");
        QTest::newRow("tab") << QStringLiteral("ROSSI\tMARIO") << QStringLiteral("ROSSI MARIO") << QStringLiteral("ROSSI MARIO");
        QTest::newRow("right-to-left override") << QStringLiteral("\u202EISSOR") << QStringLiteral("ISSOR")
                                                << QStringLiteral("ISSOR");
        // Shown as "VERDI LUCA ROSSI": stored so, or it would be another holder for every count by name.
        QTest::newRow("invisible format characters") << QStringLiteral("VERDI\u200B LU\u00ADCA\u2028ROSSI")
                                                     << QStringLiteral("VERDI LUCA ROSSI")
                                                     << QStringLiteral("VERDI LUCA ROSSI");
        QTest::newRow("controls only") << QStringLiteral("\x01\x1b\a") << QString() << QString();
    }

    void nomiSenzaControlli()
    {
        QFETCH(QString, incollato);
        QFETCH(QString, delegato);
        QFETCH(QString, scelta);
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1 WHERE ID = 2"));
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET NomeScelto = 'IMPRESA ALFA' WHERE ID = 3")); // by candidate
        FrmAstanze &w = apri();
        const auto incollaEConferma = [&w, &incollato](const char *nome) {
            auto *combo = figlio<QComboBox>(w, QString::fromLatin1(nome));
            combo->setFocus();
            combo->clearEditText();
            QGuiApplication::clipboard()->setText(incollato);
            QTest::keyClick(combo->lineEdit(), Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(combo->currentText(), incollato);
            QTest::keyClick(combo, Qt::Key_Return);
        };
        incollaEConferma("Combo2");
        const QVariantList riga = m_amb->riga(1);
        QCOMPARE(riga.at(2).toString(), delegato);
        QCOMPARE(riga.at(1).toInt(), delegato.isEmpty() ? 0 : 1);

        // The candidate chosen for the present owner 2.
        scheda(1);
        vaiA(2);
        QVERIFY(figlio<QWidget>(w, QStringLiteral("Frame6"))->isEnabled());
        incollaEConferma("Combo4");
        QCOMPARE(m_amb->db().scalar(QStringLiteral("SELECT NomeScelto FROM ANAGRAFICA WHERE ID = 2")).toString(), scelta);
        auto *combo4 = figlio<QComboBox>(w, QStringLiteral("Combo4"));
        for (int i = 0; i < combo4->count(); ++i)
            QVERIFY2(ProcedureComuni::testoPulito(combo4->itemText(i)) == combo4->itemText(i), qPrintable(combo4->itemText(i)));
    }

    // The counter follows the owner the search list (behind "Ricerca") made current, and
    // tells none when it found nobody; the search tab's list moves it too.
    void contatoreDellaRicerca()
    {
        FrmAstanze &w = apri();
        QCOMPARE(stato(w), QStringLiteral("Record: 1\\5"));
        scheda(1);
        clicca(QStringLiteral("Command11"));
        auto *combo3 = figlio<QComboBox>(w, QStringLiteral("Combo3"));
        combo3->setFocus();
        digitaSopra(combo3, QStringLiteral("NERI"));
        QCOMPARE(testo("TxtFields(3)"), QStringLiteral("NERI"));
        QCOMPARE(stato(w), QStringLiteral("Record: 5\\5"));
        digitaSopra(combo3, QStringLiteral("rossi"));
        QCOMPARE(testo("TxtFields(3)"), QStringLiteral("ROSSI"));
        QCOMPARE(stato(w), QStringLiteral("Record: 2\\5"));
        QTest::keyClick(combo3, Qt::Key_X);
        QVERIFY(!w.DatPrimaryRs()->hasCurrent());
        QCOMPARE(stato(w), QStringLiteral("Record: 0\\5"));

        esegui({"scheda:2", "digita:Combo1:NERI", "riga:MyGriglia2"});
        QCOMPARE(testo("TxtFields(3)"), QStringLiteral("NERI"));
        QCOMPARE(stato(w), QStringLiteral("Record: 5\\5"));
    }

    void nessunCondominoDopoLaRicerca_data() { RicercaSenzaEsito::righe(); }

    // As in the roll call: after a search that found nobody, a presence command or a value
    // typed on the form is nobody's; one box says so, nothing is written.
    void nessunCondominoDopoLaRicerca()
    {
        QFETCH(QStringList, passi);
        QFETCH(QString, digitato);
        nessunCondominoDopo({"scheda:1", "clic:Command11", "digita:Combo3:NESSUNO", "scheda:0"}, passi, digitato,
                            QStringLiteral("Votazione"));
    }

    void ricercaComeDigitata_data()
    {
        QTest::addColumn<QString>("digitato");
        QTest::newRow("keyboard apostrophe, small letters") << QStringLiteral("nicolò d'angelo");
        QTest::newRow("a blank for the apostrophe") << QStringLiteral("NICOLÒ D ANGELO");
        QTest::newRow("two blanks, typographic apostrophe") << QStringLiteral("nicolò  d’angelo");
    }

    // The search tab finds NICOLÒ D’ANGELO, as the register writes him, typed with the
    // keyboard's apostrophe, a blank or a run of blanks, in any case.
    void ricercaComeDigitata()
    {
        QFETCH(QString, digitato);
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = ? WHERE ID = 3"), {QStringLiteral("NICOLÒ D’ANGELO")});
        FrmAstanze &w = apri();
        auto *combo1 = figlio<QComboBox>(w, QStringLiteral("Combo1"));
        auto *griglia2 = figlio<QTableView>(w, QStringLiteral("MyGriglia2"));
        figlio<QTabWidget>(w, QStringLiteral("SSTab1"))->setCurrentIndex(2);
        combo1->setFocus();
        digitaTesto(combo1, digitato);
        QCOMPARE(combo1->currentText(), digitato);
        QCOMPARE(griglia2->model()->rowCount(), 1);
        QCOMPARE(griglia2->model()->index(0, 0).data().toInt(), 3);
    }

    void unaPersonaInOgniForma_data() { righeGrafie(); }

    // A person's name in other forms of the same letters: one holder, counted with all his
    // proxies, the chooser's list standing on him; the search tab finds his unit.
    void unaPersonaInOgniForma()
    {
        QFETCH(QString, persona);
        QFETCH(QString, grafia);
        QFETCH(bool, incollata);
        delegatoInOgniForma(persona, grafia, incollata);
        if (QTest::currentTestFailed())
            return;
        auto *griglia2 = figlio<QTableView>(*m_finestra, QStringLiteral("MyGriglia2"));
        scheda(2);
        inserisci(figlio<QComboBox>(*m_finestra, QStringLiteral("Combo1")), grafia, incollata);
        QCOMPARE(griglia2->model()->rowCount(), 1);
        QCOMPARE(griglia2->model()->index(0, 0).data().toInt(), 108);
    }

    void unaVoltaNegliElenchi_data() { righeGrafie(); }

    // Registered under two forms of his name, he is once in the chooser's and both searches' lists.
    void unaVoltaNegliElenchi()
    {
        QFETCH(QString, persona);
        QFETCH(QString, grafia);
        elenchiConAltraForma(persona, grafia, {QStringLiteral("Combo1"), QStringLiteral("Combo2"), QStringLiteral("Combo3")});
    }

    void unaVoltaTraIPresenti_data() { righeGrafie(); }

    // His two units present under two forms of his name, the present-only filter lists him once.
    void unaVoltaTraIPresenti()
    {
        QFETCH(QString, persona);
        QFETCH(QString, grafia);
        elenchiConAltraForma(persona, grafia, {QStringLiteral("Combo1"), QStringLiteral("Combo2"), QStringLiteral("Combo3")}, true);
    }

    void ricercaSenzaNome_data() { righeRicercaSenzaNome(); }

    // A text that names nobody, typed into the search list behind "Ricerca", is a blank search:
    // the owner stays.
    void ricercaSenzaNome()
    {
        QFETCH(QString, testo);
        QFETCH(bool, incollato);
        cercaSenzaNome(QStringLiteral("Combo3"), {"scheda:1", "clic:Command11"}, testo, incollato);
    }

    void schedaRicercaSenzaNome_data() { righeRicercaSenzaNome(); }

    // Typed over a name into the search tab, a text that names nobody is a blank search: the
    // grid keeps the units of the name found before.
    void schedaRicercaSenzaNome()
    {
        QFETCH(QString, testo);
        QFETCH(bool, incollato);
        m_amb->unita(6, "B", "2", "ROSSI", 0);
        apri();
        scheda(2);
        auto *combo1 = figlio<QComboBox>(*m_finestra, QStringLiteral("Combo1"));
        auto *griglia2 = figlio<QTableView>(*m_finestra, QStringLiteral("MyGriglia2"));
        inserisci(combo1, QStringLiteral("ROSSI"), false);
        QCOMPARE(griglia2->model()->rowCount(), 2);
        inserisci(combo1, testo, incollato);
        QCOMPARE(griglia2->model()->rowCount(), 2);
        for (int riga = 0; riga < 2; ++riga)
            QCOMPARE(griglia2->model()->index(riga, 0).data().toInt(), riga == 0 ? 2 : 6);
        QVERIFY2(titoliSistema().isEmpty(), qPrintable(titoliSistema().join(QLatin1Char(','))));
    }

    // The search tab: every unit of the name; choosing one moves the list to that very unit.
    void ricercaCondomino()
    {
        m_amb->unita(6, "B", "2", "D'ANGELO", 0);
        m_amb->unita(8, "B", "3", "D'ANGELO", 0);
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = 'ROSSI' WHERE ID = 8"));
        FrmAstanze &w = apri();
        auto *combo1 = figlio<QComboBox>(w, QStringLiteral("Combo1"));
        auto *griglia2 = figlio<QTableView>(w, QStringLiteral("MyGriglia2"));
        figlio<QTabWidget>(w, QStringLiteral("SSTab1"))->setCurrentIndex(2);
        combo1->setFocus();
        // A name nobody has: an empty grid.
        QTest::keyClicks(combo1, QStringLiteral("X"));
        QCOMPARE(griglia2->model()->rowCount(), 0);
        combo1->clearEditText();
        QTest::keyClicks(combo1, QStringLiteral("D'ANGELO"));
        QAbstractItemModelTester tester(griglia2->model());
        QCOMPARE(griglia2->model()->rowCount(), 3);
        QStringList colonne;
        for (int c = 0; c < griglia2->model()->columnCount(); ++c)
            colonne << griglia2->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(colonne, (QStringList{"id", "pal.", "sc.", "int.", "mill.", "Nominativo"}));
        // The third: unit 8, represented; its state stored again and counted.
        QTest::mouseClick(griglia2->viewport(), Qt::LeftButton, {},
                          griglia2->visualRect(griglia2->model()->index(2, 1)).center());
        QCOMPARE(casella(w, "TxtFields(5)")->text(), QStringLiteral("8"));
        QCOMPARE(stato(w), QStringLiteral("Record: 7\\7"));
        QVERIFY(figlio<QRadioButton>(w, QStringLiteral("Option1(1)"))->isChecked());
        QCOMPARE(m_amb->riga(8), (QVariantList{0, 1, QStringLiteral("ROSSI")}));
        QCOMPARE(m_amb->totali(), (QVariantList{0, 1, 0.0}));

        // Under building A's filter a unit of B keeps the current owner.
        seleziona(w, QStringLiteral("A"));
        clicca(QStringLiteral("cmdNext"));
        QCOMPARE(casella(w, "TxtFields(3)")->text(), QStringLiteral("ROSSI"));
        QTest::mouseClick(griglia2->viewport(), Qt::LeftButton, {},
                          griglia2->visualRect(griglia2->model()->index(1, 1)).center());
        QCOMPARE(casella(w, "TxtFields(3)")->text(), QStringLiteral("ROSSI"));
        QCOMPARE(stato(w), QStringLiteral("Record: 2\\4"));
        QCOMPARE(m_amb->riga(6).mid(0, 2), (QVariantList{0, 0}));
    }

    // The limits tab: an unsaved limit does not count, a saved one does; no row, no limit.
    void limiti()
    {
        FrmAstanze &w = apri();
        PannelloDeleghe *pannello = w.Frame4();
        QCOMPARE(pannello->TxtFields2(1)->text(), QStringLiteral("A"));
        QLineEdit *limiteA = pannello->TxtFields2(21);
        limiteA->selectAll();
        QTest::keyClicks(limiteA, QStringLiteral("3"));
        for (int i = 0; i < 2; ++i) {
            scegliDelegato(QStringLiteral("ROSSI"));
            clicca(QStringLiteral("cmdNext"));
        }
        clicca(QStringLiteral("cmdPrevious"));
        QCOMPARE(casella(w, "Text8")->text(), QStringLiteral("2"));
        QCOMPARE(sfondo(casella(w, "Text8")), VbColor::toColor(ColoriAppello::ContatoreAvvisoSfondo));
        QTest::mouseClick(pannello->pulsante(), Qt::LeftButton);
        QCOMPARE(m_amb->db().scalar(QStringLiteral("SELECT nCond1 FROM Deleghe WHERE IdCondominio = ?"), {Condominio}).toInt(), 3);
        clicca(QStringLiteral("cmdPrevious"));
        clicca(QStringLiteral("cmdNext"));
        QCOMPARE(sfondo(casella(w, "Text8")), VbColor::toColor(ColoriAppello::ContatoreSfondo));
        // A limit that is not a number: told, kept in its box, nothing stored.
        limiteA->selectAll();
        QTest::keyClicks(limiteA, QStringLiteral("x"));
        QTest::mouseClick(pannello->pulsante(), Qt::LeftButton);
        QCOMPARE(m_amb->messaggi.size(), 1);
        QCOMPARE(limiteA->text(), QStringLiteral("x"));

        m_finestra.reset();
        m_amb->esegui(QStringLiteral("DELETE FROM Deleghe"));
        FrmAstanze &senza = apri();
        QCOMPARE(senza.Frame4()->larghezza(), 3255);
        QVERIFY(!senza.Frame4()->pulsante()->isEnabled());
    }

    // The unit's correction: refused input keeps the boxes open; stored, it recounts the vote
    // on screen.
    void correzione()
    {
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Approva = 1 WHERE ID IN (1, 4)"));
        FrmAstanze &w = apri();
        auto approvano = [this] {
            return m_amb->db().scalar(QStringLiteral("SELECT approvano FROM OrdineGiorno WHERE Id = 21")).toDouble();
        };
        QAction *voce = w.voceMenu(QStringLiteral("mnuAnagrafica"));
        voce->trigger();
        QLineEdit *millesimi = casella(w, "TxtFields(4)");
        millesimi->selectAll();
        QTest::keyClicks(millesimi, QStringLiteral("tre"));
        voce->trigger();
        QCOMPARE(m_amb->messaggi.size(), 1);
        QCOMPARE(voce->text(), QStringLiteral("Salva Modifica "));
        QCOMPARE(m_amb->db().scalar(QStringLiteral("SELECT Millesimi FROM ANAGRAFICA WHERE ID = 1")).toDouble(), 300.0);
        millesimi->selectAll();
        QTest::keyClicks(millesimi, QStringLiteral("310,5"));
        clicca(QStringLiteral("Option1(0)"));
        voce->trigger();
        QCOMPARE(voce->text(), QStringLiteral("Modifica Anagrafica"));
        QCOMPARE(casella(w, "Text23")->text(), QStringLiteral("310,5"));
        // The correction recounts on screen; the point's result is a vote's to store.
        QCOMPARE(casella(w, "Text1")->text(), QStringLiteral("310,5"));
        QCOMPARE(approvano(), 0.0);
        // A move recounts: a unit marked meanwhile at another workstation is counted.
        QVERIFY(figlio<QCheckBox>(w, QStringLiteral("check1"))->isEnabled());
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1 WHERE ID = 4"));
        clicca(QStringLiteral("cmdNext"));
        QCOMPARE(casella(w, "Text1")->text(), QStringLiteral("560,5"));
        QCOMPARE(approvano(), 0.0);
        QVERIFY(!figlio<QCheckBox>(w, QStringLiteral("check1"))->isEnabled());
    }

    // Keys: F7 one box; F5 asks (answered No), F6, F9 and F11 find no minutes;
    // Esc closes storing what is pending.
    void tastiEChiusura()
    {
        FrmAstanze &w = apri();
        clicca(QStringLiteral("Option1(0)"));
        QTest::keyClick(casella(w, "TxtFields(6)"), Qt::Key_F7);
        QCOMPARE(m_amb->domandeSistema.size(), 1);
        QCOMPARE(m_amb->domandeSistema.first().testo,
                 QStringLiteral("Condomini Presenti 1 su 5\r\ndi cui Deleghe n.0\r\nMill.presenti 300  su totale 1000\r\nPercentuale 30%"));
        m_amb->domandeSistema.clear();
        for (int tasto : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F9, Qt::Key_F11})
            QTest::keyClick(casella(w, "TxtFields(6)"), Qt::Key(tasto));
        const QStringList titoli = titoliSistema();
        QCOMPARE(titoli, (QStringList{"Azzeramento irreversibile Votazione", "KO", "KO", "KO"}));
        QVERIFY(m_amb->launcher.requests.isEmpty());
        QCOMPARE(m_amb->beep, 0);
        // The point's text and the owner's date typed, then Esc: both stored.
        auto *text6 = figlio<QPlainTextEdit>(w, QStringLiteral("Text6"));
        text6->setFocus();
        text6->moveCursor(QTextCursor::End);
        QTest::keyClicks(text6, QStringLiteral(" 2024"));
        QLineEdit *data = casella(w, "TxtFields(9)");
        data->setFocus();
        QTest::keyClicks(data, QStringLiteral("15/03/2024"));
        QTest::keyClick(data, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(m_amb->db().scalar(QStringLiteral("SELECT DATAPRESENZA FROM ANAGRAFICA WHERE ID = 1")).toString(),
                 QStringLiteral("15/03/2024"));
        QCOMPARE(m_amb->db().scalar(QStringLiteral("SELECT ordinegiorno FROM OrdineGiorno WHERE Id = 21")).toString(),
                 QStringLiteral("Approvazione bilancio 2024"));
    }

    // F8: the print dialog once; a double click on the background: the notes file.
    void stampaENote()
    {
        FrmAstanze &w = apri();
        const int dialoghi = stampaConF8(casella(w, "TxtFields(6)"));
        QCOMPARE(dialoghi, 1);
        QCOMPARE(ModuloStampa::istanza().stato().oggettoStampa.data(), &w);
        QTest::mouseDClick(&w, Qt::LeftButton, {}, QPoint(w.width() - 3, w.height() / 2));
        QCOMPARE(m_amb->launcher.requests.size(), 1);
        QVERIFY(m_amb->launcher.requests.last().target.endsWith(QStringLiteral("TESTI/FrmAstanze.txt")));
    }

    // A table that cannot be read: logged, and the window opens with the roll call.
    void agendaIllegibile()
    {
        m_amb->esegui(QStringLiteral("DROP TABLE OrdineGiorno"));
        FrmAstanze &w = apri();
        QCOMPARE(stato(w), QStringLiteral("Record: 1\\5"));
        QVERIFY(figlio<QGroupBox>(w, QStringLiteral("Frame1"))->isEnabled());
        QFile log(m_amb->cartella() + QStringLiteral("/Errori/ErrFrmAstanze.txt"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("Form_Load"));
        clicca(QStringLiteral("Option1(0)"));
        QCOMPARE(m_amb->totali(), (QVariantList{1, 0, 300.0}));
        QTest::keyClick(casella(w, "TxtFields(6)"), Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    // The current point cannot be left: its typed text is refused by the database, as under
    // another workstation's lock. Down on the agenda grid leaves the grid and the point where
    // they are, so the votes go to the point shown, and the failure is told and logged.
    void puntoCheNonSiLascia()
    {
        FrmAstanze &w = apri();
        m_amb->esegui(QStringLiteral("CREATE TRIGGER rifiuta BEFORE UPDATE ON OrdineGiorno "
                                     "BEGIN SELECT RAISE(ABORT, 'punto bloccato'); END"));
        auto *text6 = figlio<QPlainTextEdit>(w, QStringLiteral("Text6"));
        text6->setFocus();
        text6->moveCursor(QTextCursor::End);
        QTest::keyClicks(text6, QStringLiteral(" 2024"));
        auto *agenda = figlio<QTableView>(w, QStringLiteral("MyGriglianew"));
        agenda->setFocus();
        m_amb->messaggi.clear();

        QTest::keyClick(agenda, Qt::Key_Down);
        QTest::qWait(20);

        QCOMPARE(agenda->currentIndex().row(), 0);
        QVERIFY(agenda->selectionModel()->isRowSelected(0, {}));
        QCOMPARE(agenda->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(casella(w, "Text9")->text(), QStringLiteral("21"));
        QCOMPARE(text6->toPlainText(), QStringLiteral("Approvazione bilancio 2024"));
        QCOMPARE(titoli(m_amb->messaggi), QStringList{QStringLiteral("Salvataggio non riuscito")});
        QVERIFY2(m_amb->messaggi.first().testo.contains(QStringLiteral("punto bloccato")),
                 qPrintable(m_amb->messaggi.first().testo));
        QFile log(m_amb->cartella() + QStringLiteral("/Errori/ErrFrmAstanze.txt"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("MyGriglianew_RowColChange"));
        // The lock gone, the same key moves on with the text stored.
        m_amb->esegui(QStringLiteral("DROP TRIGGER rifiuta"));
        QTest::keyClick(agenda, Qt::Key_Down);
        QTest::qWait(20);
        QCOMPARE(agenda->currentIndex().row(), 1);
        QCOMPARE(casella(w, "Text9")->text(), QStringLiteral("22"));
        QCOMPARE(m_amb->db().scalar(QStringLiteral("SELECT ordinegiorno FROM OrdineGiorno WHERE Id = 21")).toString(),
                 QStringLiteral("Approvazione bilancio 2024"));
    }

    // Documenti cannot be made: told, nothing opened, the window usable.
    void documentiNonScrivibile()
    {
        QFile blocco(m_amb->cartella() + QStringLiteral("/Documenti"));
        QVERIFY(blocco.open(QIODevice::WriteOnly));
        blocco.close();
        FrmAstanze &w = apri();
        QTest::keyClick(casella(w, "TxtFields(6)"), Qt::Key_F12);
        QCOMPARE(m_amb->messaggi.size(), 1);
        QCOMPARE(m_amb->messaggi.first().titolo, QStringLiteral("Stampa Astanze assemblea"));
        QVERIFY(m_amb->launcher.requests.isEmpty());
        clicca(QStringLiteral("Option1(0)"));
        QCOMPARE(m_amb->totali(), (QVariantList{1, 0, 300.0}));
    }

    // Opened modally under the caller's hourglass: worked with the normal pointer, the
    // hourglass given back for the caller to take away.
    void aperturaModale()
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        bool normale = false;
        QString titolo;
        QTimer::singleShot(0, this, [&] {
            normale = QApplication::overrideCursor() == nullptr;
            if (auto *w = qobject_cast<FrmAstanze *>(QApplication::activeModalWidget())) {
                titolo = w->windowTitle();
                QTest::keyClick(w->TxtFields(6), Qt::Key_Escape);
            }
        });
        FrmAstanze::apri(nullptr, AmbienteAstanze::contesto());
        QVERIFY(normale);
        QCOMPARE(titolo, QStringLiteral("Assemblea Condominio  VILLA"));
        QVERIFY(QApplication::overrideCursor() != nullptr);
        QApplication::restoreOverrideCursor();
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // Opened on a 1280 x 1024 screen, the window designed 1337 pixels wide: within the screen,
    // centred.
    void sulloSchermo()
    {
        FrmAstanze &w = apri();
        const QRect disponibile = w.screen()->availableGeometry();
        QVERIFY2(disponibile.contains(w.frameGeometry()), "the window goes beyond the screen");
        const int cornice = w.frameGeometry().width() - w.width();
        QCOMPARE(w.frameGeometry().width(), qMin(disponibile.width(), 1337 + cornice));
        QVERIFY(qAbs(w.frameGeometry().center().y() - disponibile.center().y()) <= 1);
    }

    // Every caption and box shows its whole text, on each tab, the current owner with a
    // name of 34 characters, the proxy holder's name in full.
    void testiInteri_data()
    {
        QTest::addColumn<int>("scheda");
        QTest::addColumn<QString>("controllo");
        const char *sempre[] = {"LbLabel(1)", "LbLabel(2)", "LbLabel(3)", "LbLabel(5)", "LbLabel(4)", "TxtFields(0)",
                                "TxtFields(1)", "TxtFields(2)", "TxtFields(4)", "TxtFields(3)", "MyGrigliaCaption",
                                "Check5", "lblStatus", "LbLabel(6)", "LbLabel(14)", "LbLabel(10)", "LbLabel(15)",
                                "Option1(0)", "Option1(1)", "Command6", "TxtFields(9)", "TxtFields(6)", "Label6", "Text8"};
        for (const char *nome : sempre)
            QTest::newRow(nome) << 0 << QString::fromLatin1(nome);
        const struct { int scheda; const char *nome; } schede[] = {
            {0, "Label10"}, {0, "Label11"}, {0, "AzzeraVotazione"}, {0, "Label23"}, {0, "Text21"}, {0, "Label24"},
            {0, "Text22"}, {0, "Label25"}, {0, "Text23"}, {1, "Command11"}, {1, "Frame1"}, {1, "LbLabel(7)"},
            {1, "LbLabel(8)"}, {1, "LbLabel(9)"}, {1, "check1"}, {1, "check2"}, {1, "check3"}, {1, "LbLabel(0)"},
            {1, "LbLabel(11)"}, {1, "LbLabel(12)"}, {1, "Text1"}, {1, "Text2"}, {1, "Text3"}, {1, "Command1"},
            {1, "SceltaNome"}, {1, "Command10"}, {2, "LbLabel(13)"}, {2, "Label5"}, {2, "Text5"}, {2, "Command2"},
            {2, "Command3"}, {3, "Frame3"}, {3, "LbLabel(17)"}, {3, "LbLabel(18)"}, {3, "LbLabel(23)"},
            {3, "Command9"}};
        for (const auto &c : schede)
            QTest::newRow(c.nome) << c.scheda << QString::fromLatin1(c.nome);
    }

    void testiInteri()
    {
        QFETCH(int, scheda);
        QFETCH(QString, controllo);
        m_amb->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = 'IMMOBILIARE BIANCHI MARIO & C. SNC', "
                                     "Millesimi = 1000.125, DELEGA = 1, Delegato = 'BIANCHI MARIO', Approva = 1, "
                                     "DATAPRESENZA = '15/03/2024' WHERE ID = 1"));
        FrmAstanze &w = apri();
        QCOMPARE(casella(w, "TxtFields(3)")->text().size(), 34);
        this->scheda(scheda);
        QWidget *c = figlio<QWidget>(w, controllo);
        QVERIFY2(c->isVisible(), qPrintable(controllo));
        const QString tagliato = TextFits::cut(c);
        QVERIFY2(tagliato.isEmpty(), qPrintable(tagliato));
    }

    // The owner's boxes built as the roll-call window builds them.
    void caselleCondomino()
    {
        apri();
        this->verificaCaselleCondomino();
    }

    // The grids' captions whole.
    void didascalieIntere()
    {
        FrmAstanze &w = apri();
        for (const char *nome : {"MyGriglia", "MyGriglianew"}) {
            const QString tagliate = TextFits::headers(figlio<QTableView>(w, QString::fromLatin1(nome)));
            QVERIFY2(tagliate.isEmpty(), qPrintable(tagliate));
        }
    }

    // The voting window after the roll-call window: the same window.
    void dopoAdunata()
    {
        VariabiliComuni::FormCaricato = true;
        FrmAstanze &w = apri();
        QCOMPARE(stato(w), QStringLiteral("Record: 1\\5"));
        QCOMPARE(figlio<QTableView>(w, QStringLiteral("MyGriglianew"))->model()->rowCount(), 2);
    }
};

QTEST_MAIN(TestFrmAstanze)
#include "tst_frmastanze.moc"
