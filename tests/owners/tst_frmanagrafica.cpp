
/*
 * Drives FrmAnagrafica, the register of units and owners, through keys, clicks, menus and
 * status-bar panels, against a fresh AmbienteProva for each test. init starts a new RecordForm run
 * and stores condominiums ALFA (1), BETA (2) and GAMMA (3, without units) with seven units, five
 * of them in ALFA. Steps are strings read by the local esegui, which handles the grid, the switch,
 * clicks and typing itself and passes every other step to Passi::esegui. Boxes the window raises
 * are collected in m_a->messaggi, answered from m_a->risposte, or in domandeSistema, answered from
 * risposteSistema. altraPostazione gives a second connection that deletes or changes rows while
 * the window edits, and righe, righeCon and campo read the table back to prove what reached it.
 */
#include "support/AllaProssimaFinestra.h"
#include "support/AmbienteProva.h"
#include "support/ColoreDominante.h"
#include "support/Mostra.h"
#include "support/Passi.h"
#include "support/RigaNuova.h"
#include "support/TastiInAnticipo.h"

#include "owners/FrmAnagrafica.h"
#include "condominiums/ImportazioneUnita.h"
#include "mainwindow/ManutenzioneArchivio.h"

#include "owners/ElencoCondomini.h"
#include "mainwindow/Menu.h"

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"
#include "platform/files/TextFile.h"
#include "platform/widgets/PanelStatusBar.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using Righe = QVector<QVariantList>;

// Passi' steps, and "check" (a click on Check1), "riga:<n>" (a click on row n of the
// grid), "cella:<row>:<field>:<text>" (text typed into a cell of the grid and confirmed),
// "combo:<key>" (a key pressed on the condominium chooser), "clic:<name>" (a click in the
// middle of the named control, enabled or not) and "digita:<text>" (the text typed on the
// keyboard: each key goes where the focus is).
void esegui(FrmAnagrafica &w, const QStringList &passi)
{
    // Runs the steps in order; each branch matches a prefix and strips it with mid, whose argument
    // is the prefix's length (5 for "clic:", 7 for "digita:", 6 for "combo:").
    for (const QString &passo : passi) {
        if (passo == QLatin1String("check")) {
            // Clicks a fixed point 6 pixels from Check1's left edge at half its height.
            QTest::mouseClick(w.Check1(), Qt::LeftButton, {}, QPoint(6, w.Check1()->height() / 2));
        } else if (passo.startsWith(QLatin1String("clic:"))) {
            // The rest of the step is an object name such as "TxtFields(5)"; a control that is not
            // found fails the test with the step as the message.
            auto *controllo = w.findChild<QWidget *>(passo.mid(5));
            QVERIFY2(controllo, qPrintable(passo));
            QTest::mouseClick(controllo, Qt::LeftButton);
        } else if (passo.startsWith(QLatin1String("digita:"))) {
            // Each character goes as one key click to the widget Passi::bersaglio returns for the
            // window, after toLatin1, so only Latin-1 text can be typed this way.
            for (const QChar c : passo.mid(7))
                QTest::keyClick(Passi::bersaglio(w), c.toLatin1());
        } else if (passo.startsWith(QLatin1String("combo:"))) {
            // The chooser gets the focus first, so the key is handled as on a focused combo box;
            // Passi::tasto turns a name such as "Down" into a key code and modifiers, and a name
            // it cannot read fails the test.
            w.DataCombo1()->setFocus();
            int codice = 0;
            Qt::KeyboardModifiers mod;
            QVERIFY(Passi::tasto(passo.mid(6), &codice, &mod));
            QTest::keyClick(w.DataCombo1(), Qt::Key(codice), mod);
        } else if (passo.startsWith(QLatin1String("riga:"))) {
            QTableView *g = w.MyGriglia();
            // Row n of the model at column 5, the owner's name, clicked at its visible centre.
            const QModelIndex cella = g->model()->index(passo.mid(5).toInt(), 5);
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(cella).center());
        } else if (passo.startsWith(QLatin1String("cella:"))) {
            // For "cella:1:Millesimi:120" the parts are row 1, field Millesimi and text 120; the
            // field's index in the recordset is used as the grid column, the two sharing one field
            // order.
            const QStringList parti = passo.split(QLatin1Char(':'));
            QTableView *g = w.MyGriglia();
            const int colonna = w.DatPrimaryRs()->fieldIndex(parti.at(2));
            g->setFocus();
            g->setCurrentIndex(g->model()->index(parti.at(1).toInt(), colonna));
            // The first key opens the cell's editor, which then has the focus.
            const QString testo = parti.mid(3).join(QLatin1Char(':'));
            // testo rejoins the parts from the fourth on, so a colon in the typed text survives:
            // "cella:0:Orario:18:02" types 18:02. Return confirms the edit in the editor that
            // holds the focus.
            QTest::keyClicks(g, testo.left(1));
            QTest::keyClicks(QApplication::focusWidget(), testo.mid(1));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTest::qWait(0); // the grid takes the cell's text once the key is handled
        } else {
            // Anything else, such as "F9", "Esc", "scrivi:5:...", "menu:...", "pannello:6" or
            // "rotella:...", is one Passi step.
            Passi::esegui(w, {passo});
        }
    }
}

} // namespace

class TestFrmAnagrafica : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void apertura();
    void aperturaSuCondominioVuoto();
    void aperturaInInserimento();
    void ordineDelleUnita();
    void salvataggi_data();
    void salvataggi();
    void nuovaUnitaDiCondominioCancellato_data();
    void nuovaUnitaDiCondominioCancellato();
    void nuovaUnitaDiCondominioRifatto();
    void modificaDiUnitaRifatta();
    void modificaDiUnitaCancellata_data();
    void modificaDiUnitaCancellata();
    void modificaDopoLoSvuotamento_data();
    void modificaDopoLoSvuotamento();
    void modificaDiCondominioCancellato_data();
    void modificaDiCondominioCancellato();
    void cancellazioneInUnFileVecchio();
    void rotellaSulCondominio_data();
    void rotellaSulCondominio();
    void nienteArrivaAlDatabase_data();
    void nienteArrivaAlDatabase();
    void annullaPoiModifica();
    void annullaLasciaLeModificheAltrui_data();
    void annullaLasciaLeModificheAltrui();
    void ripristinoNonRiuscito();
    void datiNonValidi_data();
    void datiNonValidi();
    void tastiEPannelli_data();
    void tastiEPannelli();
    void ricerca_data();
    void ricerca();
    void criterioTenutoDopoLaRiapertura();
    void convocazioneEmail();
    void tastiNonDatiAllInterruttore_data();
    void tastiNonDatiAllInterruttore();
    void spazioSullInterruttoreScelto_data();
    void spazioSullInterruttoreScelto();
    void grigliaPerModo();
    void controlloTabellaUnaVolta();
    void pulituraApici();
    void caratteriDiControllo_data();
    void caratteriDiControllo();
    void testoArchiviatoComeDallaCasella_data();
    void testoArchiviatoComeDallaCasella();
    void apertaDallElencoDelleUnita();
    void apertaDalMenu();
    void nomeScrittoDopoF5_data();
    void nomeScrittoDopoF5();
    void nomeScrittoDopoF5SullaGriglia_data();
    void nomeScrittoDopoF5SullaGriglia();

private:
    // The current condominium is set before the window is built, because the window loads that
    // condominium's units when it is constructed; each call builds a new window, so a test can
    // hold two.
    std::unique_ptr<FrmAnagrafica> apri(int condominio = 1)
    {
        VariabiliComuni::IdCondominioCorrente = condominio;
        auto w = std::make_unique<FrmAnagrafica>();
        mostraSenzaVerifiche(*w);
        return w;
    }
    // Every column of every unit in ID order, so two snapshots are equal only if nothing at all
    // changed.
    Righe righe() const { return m_a->db().query(QStringLiteral("SELECT * FROM ANAGRAFICA ORDER BY ID")).rows; }
    // The table as these statements alone would leave it (run, read and rolled back).
    Righe righeCon(const QStringList &istruzioni) const
    {
        // The Transaction is not committed, so leaving the scope undoes the statements once
        // righe() has read their result.
        Transaction transazione(m_a->db());
        for (const QString &sql : istruzioni)
            m_a->esegui(sql);
        return righe();
    }
    QVariant campo(int id, const QString &nome) const
    {
        // The column name goes into the SQL text and the id is bound; a missing unit gives a null
        // value, which annullaLasciaLeModificheAltrui uses to tell whether unit 2 is gone.
        return m_a->db().scalar(QStringLiteral("SELECT %1 FROM ANAGRAFICA WHERE ID = ?").arg(nome), {id});
    }
    // ID of the recordset's current record, the unit the window shows.
    static int idCorrente(FrmAnagrafica &w) { return w.DatPrimaryRs()->value(QStringLiteral("ID")).toInt(); }
    // IDs in the recordset's order, which is the order the window browses and the grid shows.
    QVector<int> ordine(FrmAnagrafica &w) const
    {
        QVector<int> ids;
        Recordset *rs = w.DatPrimaryRs();
        for (int r = 0; r < rs->recordCount(); ++r)
            ids << rs->valueAt(r, rs->fieldIndex(QStringLiteral("ID"))).toInt();
        return ids;
    }

    // Created in init and reset in cleanup, so every test starts on the same table.
    std::unique_ptr<AmbienteProva> m_a;
};

void TestFrmAnagrafica::init()
{
    // Starts a new RecordForm run, so once-per-run work such as the table check of
    // controlloTabellaUnaVolta happens again in each test.
    RecordForm::nuovaEsecuzione();
    m_a = std::make_unique<AmbienteProva>();
    m_a->esegui(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (1, 'ALFA'), (2, 'BETA'), (3, 'GAMMA')"));
    // In ALFA the browse order is 2, 3, 4, 1, 5: buildings "10" and "9" sort as text before "A",
    // units 4 and 1 share A/1/2 and go by name, then A/2/1. Unit 1 has no telephone, only unit 3
    // has PRESENZA and Delegato set, unit 4's name uses a typographic apostrophe, and each
    // DataInserimento's day of month equals the id.
    const struct { int id; int cond; const char *pal; const char *scala; const char *interno; const char *nome; double mill; } unita[] = {
        {1, 1, "A", "1", "2", "ROSSI MARIO", 10.5},
        {2, 1, "10", "1", "1", "BIANCHI ANNA", 20},
        {3, 1, "9", "1", "1", "ROSSI LUCA", 30},
        {4, 1, "A", "1", "2", "DELL\u2019ACQUA PIETRO", 40},
        {5, 1, "A", "2", "1", "ROSSINI ELIO", 50},
        {6, 2, "A", "1", "1", "VERDI GINO", 500},
        {7, 2, "A", "1", "2", "NERI LIA", 500},
    };
    for (const auto &u : unita)
        m_a->esegui(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Palazzina, Scala, Interno, Nominativo, Millesimi, "
                                   "Telefono, DataInserimento, PRESENZA, Delegato) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {u.id, u.cond, QString::fromLatin1(u.pal), QString::fromLatin1(u.scala), QString::fromLatin1(u.interno),
                     QString::fromUtf8(u.nome), u.mill, u.id == 1 ? QVariant() : QVariant(QStringLiteral("06 %1").arg(u.id)),
                     QDate(2024, 3, u.id), u.id == 3, u.id == 3 ? QStringLiteral("ROSSI MARIO") : QString()});
}

void TestFrmAnagrafica::cleanup()
{
    m_a.reset();
    // The user level goes back to 6, since nienteArrivaAlDatabase lowers it for one row.
    VariabiliComuni::LivelloUtente = 6;
}

void TestFrmAnagrafica::apertura()
{
    auto w = apri();
    // The caption, ten blanks and the source file's name in brackets.
    QCOMPARE(w->windowTitle(), QStringLiteral("Anagrafica dei Condomini") + QString(10, QLatin1Char(' '))
                                   + QStringLiteral("(FrmAnagrafica.cpp)"));
    QCOMPARE(w->Modo(), QStringLiteral("V"));
    // Record 1 of 5 is unit 2, first in browse order.
    QCOMPARE(w->lblStatus()->text(), QStringLiteral("Record: 1\\5"));
    QCOMPARE(w->TxtFields(5)->text(), QStringLiteral("BIANCHI ANNA"));
    // Box 14 holds DataInserimento as day/month/year.
    QCOMPARE(w->TxtFields(14)->text(), QStringLiteral("02/03/2024"));
    QCOMPARE(w->DataCombo1()->currentText(), QStringLiteral("ALFA"));
    // All three condominiums are listed, GAMMA too, though it has no units.
    QCOMPARE(w->DataCombo1()->count(), 3);
    // Browsing: the data boxes and the chooser disabled, the switch and the bar not.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 14})
        QVERIFY2(!w->TxtFields(i)->isEnabled(), qPrintable(QString::number(i)));
    QVERIFY(!w->DataCombo1()->isEnabled());
    QVERIFY(w->Check1()->isEnabled());
    QVERIFY(w->picStatBox()->isEnabled());
    QVERIFY(w->TxtFields(0)->isReadOnly());
    // Box lengths: 4 for the building (datiNonValidi refuses five letters in its grid cell), 10
    // for box 4 and for the date, 255 for box 8.
    QCOMPARE(w->TxtFields(2)->maxLength(), 4);
    QCOMPARE(w->TxtFields(4)->maxLength(), 10);
    QCOMPARE(w->TxtFields(8)->maxLength(), 255);
    QCOMPARE(w->TxtFields(14)->maxLength(), 10);
    // Panels: 1 to 4 and "Griglia" shown; the delete right on hidden panel 5.
    PanelStatusBar *sb = w->StatusBar1();
    // Entry p-1 stands for panel p: panels 5 and 7 are hidden, panel 6 is "Griglia".
    const QList<bool> mostrati{true, true, true, true, false, true, false};
    for (int p = 1; p <= 7; ++p)
        QCOMPARE(sb->isPanelShown(p), mostrati.at(p - 1));
    QCOMPARE(sb->panelText(6), QStringLiteral("Griglia"));
    QVERIFY(sb->isPanelEnabled(5));
    // Menus: "Modifica" on F9, no keys on the search and the calculator, "Griglia" there.
    QCOMPARE(w->voceMenu(QStringLiteral("mnuModifica"))->shortcut(), QKeySequence(Qt::Key_F9));
    QVERIFY(w->voceMenu(QStringLiteral("MnuRicerca"))->shortcut().isEmpty());
    QVERIFY(w->voceMenu(QStringLiteral("MnuCalcola"))->shortcut().isEmpty());
    QVERIFY(w->voceMenu(QStringLiteral("mnuGriglia"))->isVisible());
    QVERIFY(w->voceMenu(QStringLiteral("mnuGriglia"))->isEnabled());
    QVERIFY(w->MyGriglia()->isHidden());
    QLabel *avviso = m_a->sfondo().findChild<QLabel *>(QStringLiteral("Avviso"));
    QCOMPARE(avviso->text(), QStringLiteral("Anagrafica Unita Immobiliare / Proprietario "));
    // A different size while browsing the third unit shows the first one again.
    esegui(*w, {QStringLiteral("Down"), QStringLiteral("Down")});
    QCOMPARE(w->lblStatus()->text(), QStringLiteral("Record: 3\\5"));
    // Growing the window by 40x20 pixels sends it back to record 1; QTRY waits because the resize
    // arrives through the event loop.
    w->resize(w->width() + 40, w->height() + 20);
    QTRY_COMPARE(w->lblStatus()->text(), QStringLiteral("Record: 1\\5"));
    esegui(*w, {QStringLiteral("Esc")});
    // Esc closes the window and hides the background notice with it.
    QVERIFY(!w->isVisible());
    QVERIFY(avviso->isHidden());
}

void TestFrmAnagrafica::aperturaSuCondominioVuoto()
{
    auto w = apri(3);
    // GAMMA has no units, so the counter shows the empty-recordset text and the chooser has no
    // current entry.
    QCOMPARE(w->lblStatus()->text(), QStringLiteral("RecordSet Vuoto!!"));
    QCOMPARE(w->DataCombo1()->currentIndex(), -1);
    const Righe prima = righe();
    // One Ok is queued for the system box F9 raises; the box is recorded in domandeSistema with
    // its title and text.
    m_a->risposteSistema.push_back(QMessageBox::Ok);
    esegui(*w, {QStringLiteral("F9")});
    QCOMPARE(m_a->domandeSistema.size(), 1);
    QCOMPARE(m_a->domandeSistema.at(0).titolo, QStringLiteral("Recordset non posizionato"));
    QCOMPARE(m_a->domandeSistema.at(0).testo, QStringLiteral("Modifica non effettuabile in quanto\r\nil database non e posizionato in\r\nalcun record"));
    QCOMPARE(w->Modo(), QStringLiteral("V"));
    // F3 and "Duplica Record" beep; the switch does nothing.
    esegui(*w, {QStringLiteral("F3"), QStringLiteral("menu:mnuDuplica"), QStringLiteral("check"), QStringLiteral("Down"),
                QStringLiteral("Up")});
    // Two beeps, one from F3 and one from Duplica; the switch and the arrows neither beep nor
    // write.
    QCOMPARE(m_a->beep, 2);
    QVERIFY(!w->Check1()->isChecked());
    QVERIFY(m_a->messaggi.isEmpty());
    QCOMPARE(righe(), prima);
    QCOMPARE(w->lblStatus()->text(), QStringLiteral("RecordSet Vuoto!!"));
}

void TestFrmAnagrafica::aperturaInInserimento()
{
    // The flag asks the next window to open on a new unit; the window clears it, so only one
    // opening is affected.
    VariabiliComuni::ApriInInserimento = true;
    auto w = apri();
    QVERIFY(!VariabiliComuni::ApriInInserimento);
    QCOMPARE(w->Modo(), QStringLiteral("I"));
    QVERIFY(w->TxtFields(5)->isEnabled());
    QVERIFY(w->DataCombo1()->isEnabled());
    // The key box shows 8, one above the highest of the seven stored units.
    QCOMPARE(w->TxtFields(0)->text(), QStringLiteral("8"));
    QCOMPARE(w->DataCombo1()->currentText(), QStringLiteral("ALFA"));
    // The add writes no counter.
    QCOMPARE(w->lblStatus()->text(), QStringLiteral("Record: 1\\5"));
    // Esc closes at once, storing nothing.
    const Righe prima = righe();
    // A name typed before Esc changes nothing: no box is raised and no row is stored.
    esegui(*w, {QStringLiteral("scrivi:5:nuovo"), QStringLiteral("Esc")});
    QVERIFY(!w->isVisible());
    QVERIFY(m_a->messaggi.isEmpty());
    QCOMPARE(righe(), prima);
}

void TestFrmAnagrafica::ordineDelleUnita()
{
    // Text order: building "10" before "9"; two owners of one flat by name.
    auto w = apri();
    // ALFA in browse order; init gives the reason for each place.
    QCOMPARE(ordine(*w), (QVector<int>{2, 3, 4, 1, 5}));
    auto b = apri(2);
    // BETA's two units, A/1/1 and A/1/2, by flat.
    QCOMPARE(ordine(*b), (QVector<int>{6, 7}));
}

void TestFrmAnagrafica::salvataggi_data()
{
    QTest::addColumn<QStringList>("passi");
    QTest::addColumn<QList<int>>("risposte");
    QTest::addColumn<QString>("sql");      // a query whose single value is checked
    QTest::addColumn<QVariant>("atteso");
    QTest::addColumn<int>("unita");        // units in the table afterwards
    QTest::addColumn<int>("corrente");     // the unit the window shows afterwards

    // F12 is the storing step in every row that adds or edits.
    const QString ok = QStringLiteral("F12");
    // Typed text is stored upper-case with the apostrophe turned into U+2019, "b" becomes "B",
    // "12,5" with a comma is read as 12.5, and DataInserimento is today's; the new unit takes key
    // 8 and stays current.
    QTest::newRow("aggiungi e salva")
        << QStringList{QStringLiteral("F5"), QStringLiteral("scrivi:5:dell'orto mario"), QStringLiteral("scrivi:2:b"),
                       QStringLiteral("scrivi:6:12,5"), ok}
        << QList<int>{}
        << QStringLiteral("SELECT IdCondominio || '|' || Palazzina || '|' || Nominativo || '|' || Millesimi || '|' || "
                          "DataInserimento FROM ANAGRAFICA WHERE ID = 8")
        << QVariant(QStringLiteral("1|B|DELL’ORTO MARIO|12.5|") + QDate::currentDate().toString(Qt::ISODate)) << 8 << 8;
    // Box 2 is the building, so the typed "c" goes there, and the unit is filed under condominium
    // 1, the window's, as the query checks.
    QTest::newRow("aggiungi in un altro condominio")
        << QStringList{QStringLiteral("F5"), QStringLiteral("scrivi:5:nuovo"), QStringLiteral("scrivi:2:c"), ok}
        << QList<int>{}
        << QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE ID = 8 AND IdCondominio = 1") << QVariant(1) << 8 << 8;
    // Down moves to unit 3; box 1 is the telephone.
    QTest::newRow("modifica e salva")
        << QStringList{QStringLiteral("Down"), QStringLiteral("F9"), QStringLiteral("scrivi:5:rossi luca maria"),
                       QStringLiteral("scrivi:1:06 99"), ok}
        << QList<int>{} << QStringLiteral("SELECT Nominativo || '|' || Telefono FROM ANAGRAFICA WHERE ID = 3")
        << QVariant(QStringLiteral("ROSSI LUCA MARIA|06 99")) << 7 << 3;
    // A Down on the chooser moves unit 2 to BETA; the window still shows unit 2 afterwards.
    QTest::newRow("modifica il condominio")
        << QStringList{QStringLiteral("F9"), QStringLiteral("combo:Down"), QStringLiteral("F12")} << QList<int>{}
        << QStringLiteral("SELECT IdCondominio FROM ANAGRAFICA WHERE ID = 2") << QVariant(2) << 7 << 2;
    // Duplicating unit 3 copies every column the query reads, PRESENZA and Delegato included, into
    // new unit 8, which becomes current.
    QTest::newRow("duplica")
        << QStringList{QStringLiteral("Down"), QStringLiteral("menu:mnuDuplica")} << QList<int>{}
        << QStringLiteral("SELECT IdCondominio || '|' || Palazzina || '|' || Nominativo || '|' || Millesimi || '|' || "
                          "DataInserimento || '|' || PRESENZA || '|' || Delegato FROM ANAGRAFICA WHERE ID = 8")
        << QVariant(QStringLiteral("1|9|ROSSI LUCA|30.0|2024-03-03|1|ROSSI MARIO")) << 8 << 8;
    // F3 with answer 1 deletes unit 3, and the window moves to unit 4, next in browse order.
    QTest::newRow("cancella")
        << QStringList{QStringLiteral("Down"), QStringLiteral("F3")} << QList<int>{1}
        << QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE ID = 3") << QVariant(0) << 6 << 4;
    // End reaches unit 5, the last; panel 4 deletes it and the window lands on unit 2, first of
    // the remaining 2, 3, 4, 1.
    QTest::newRow("cancella l'ultima")
        << QStringList{QStringLiteral("End"), QStringLiteral("pannello:4")} << QList<int>{1}
        << QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE ID = 5") << QVariant(0) << 6 << 2;
}

void TestFrmAnagrafica::salvataggi()
{
    QFETCH(QStringList, passi);
    QFETCH(QList<int>, risposte);
    QFETCH(QString, sql);
    QFETCH(QVariant, atteso);
    QFETCH(int, unita);
    QFETCH(int, corrente);
    auto w = apri();
    // Answers are queued before the steps, so each box raised takes the next one in order.
    for (int r : risposte)
        m_a->risposte.push_back(r);
    esegui(*w, passi);
    QCOMPARE(m_a->conta(QStringLiteral("SELECT count(*) FROM ANAGRAFICA")), unita);
    // Compared as text, so the expected value may be a number or a string.
    QCOMPARE(m_a->db().scalar(sql).toString(), atteso.toString());
    QCOMPARE(w->Modo(), QStringLiteral("V"));
    QCOMPARE(idCorrente(*w), corrente);
    QVERIFY(!w->TxtFields(5)->isEnabled());
    QVERIFY(!w->lblStatus()->text().startsWith(QLatin1Char(' ')));
}

void TestFrmAnagrafica::nuovaUnitaDiCondominioCancellato_data()
{
    QTest::addColumn<QStringList>("prima"); // before the other workstation deletes
    QTest::addColumn<QString>("salva");     // the step that stores the new unit
    QTest::addColumn<QString>("unita");     // as the box names it
    const QStringList nuova{QStringLiteral("F5"), QStringLiteral("scrivi:5:rossi pia")};
    QTest::newRow("F12") << nuova << QStringLiteral("F12") << QStringLiteral("l'unità di ROSSI PIA");
    // F5 hides the grid: it is shown again over the new unit's boxes.
    QTest::newRow("riga scelta nella griglia")
        << (nuova + QStringList{QStringLiteral("menu:mnuGriglia")}) << QStringLiteral("riga:1") << QStringLiteral("l'unità di ROSSI PIA");
    QTest::newRow("spostamento della barra") << nuova << QStringLiteral("successivo") << QStringLiteral("l'unità di ROSSI PIA");
    // Duplica needs no F5: unit 3 is copied, so the box names its owner, ROSSI LUCA.
    QTest::newRow("Duplica") << QStringList{QStringLiteral("Down")} << QStringLiteral("menu:mnuDuplica")
                             << QStringLiteral("l'unità di ROSSI LUCA");
    QTest::newRow("Esci che salva") << nuova << QStringLiteral("esci") << QStringLiteral("l'unità di ROSSI PIA");
    // Only the building is typed, so the box has no owner to name and uses its general wording.
    QTest::newRow("senza nome") << QStringList{QStringLiteral("F5"), QStringLiteral("scrivi:2:b")} << QStringLiteral("F12")
                                << QStringLiteral("la nuova unità");
}

// Another workstation deletes the condominium with all its units while the register is open on
// it: the new unit is stored by no way, the box says why, and the window browses what is left.
void TestFrmAnagrafica::nuovaUnitaDiCondominioCancellato()
{
    QFETCH(QStringList, prima);
    QFETCH(QString, salva);
    QFETCH(QString, unita);
    auto w = apri();
    esegui(*w, prima);
    auto altra = altraPostazione(*m_a);
    // All of ALFA's units, then ALFA itself, go through the second connection while the window
    // keeps its own recordset.
    QVERIFY(altra->exec(QStringLiteral("DELETE FROM ANAGRAFICA WHERE IdCondominio = 1")));
    QVERIFY(altra->exec(QStringLiteral("DELETE FROM Condomini WHERE ID = 1")));
    // "&Esci  " and the bar's moves are the frame's, hidden or disabled while a unit is added.
    if (salva == QLatin1String("esci"))
        w->MnuEsci_Click();
    else if (salva == QLatin1String("successivo"))
        w->cmdNext_Click();
    else
        esegui(*w, {salva});

    // Only BETA's two units are left: the new unit reached the table by none of the paths.
    QCOMPARE(m_a->conta(QStringLiteral("SELECT count(*) FROM ANAGRAFICA")), 2);
    QCOMPARE(titoli(m_a->messaggi), QStringList{QStringLiteral("Salvataggio non riuscito")});
    QCOMPARE(m_a->messaggi.first().testo, QStringLiteral("Il condominio «ALFA» è stato cancellato da un'altra postazione: ")
                                              + unita + QStringLiteral(" non è stata salvata."));
    QVERIFY(w->isVisible());
    QCOMPARE(w->Modo(), QStringLiteral("V"));
    // The window rereads what is left; ALFA has no units now, so recordset and grid are empty and
    // nothing is being edited.
    QCOMPARE(w->DatPrimaryRs()->recordCount(), 0);
    QCOMPARE(w->DatPrimaryRs()->editMode(), Recordset::EditMode::None);
    QCOMPARE(w->TxtFields(5)->text(), QString());
    QVERIFY(!w->TxtFields(5)->isEnabled());
    QCOMPARE(w->MyGriglia()->model()->rowCount(), 0);
}

// A condominium the program made is deleted by another workstation, which then makes a new
// one: the new one takes a new key, so the unit typed meanwhile for the deleted one is
// refused, not stored under the new condominium.
void TestFrmAnagrafica::nuovaUnitaDiCondominioRifatto()
{
    const int delta = nuovaRiga(m_a->db(), QStringLiteral("Condomini"), {QStringLiteral("Condominio")}, {QStringLiteral("DELTA")});
    QVERIFY(delta > 0);
    // The window opens on DELTA, which has no units.
    auto w = apri(delta);
    esegui(*w, {QStringLiteral("F5"), QStringLiteral("scrivi:5:rossi pia")});
    auto altra = altraPostazione(*m_a);
    QVERIFY(altra->exec(QStringLiteral("DELETE FROM Condomini WHERE ID = ?"), {delta}));
    const int epsilon = nuovaRiga(*altra, QStringLiteral("Condomini"), {QStringLiteral("Condominio")}, {QStringLiteral("EPSILON")});
    // EPSILON takes the key after DELTA's, not DELTA's own, so a unit carrying IdCondominio =
    // delta has no condominium, and F12 must refuse it.
    QCOMPARE(epsilon, delta + 1);
    const Righe prima = righe();
    esegui(*w, {QStringLiteral("F12")});

    // The table is exactly as before F12: no unit under either key.
    QCOMPARE(righe(), prima);
    QCOMPARE(m_a->conta(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE Nominativo = 'ROSSI PIA'")), 0);
    QCOMPARE(m_a->messaggi.size(), 1);
    QCOMPARE(m_a->messaggi.first().testo,
             QStringLiteral("Il condominio «DELTA» è stato cancellato da un'altra postazione: l'unità di ROSSI PIA non è stata salvata."));
    QCOMPARE(w->Modo(), QStringLiteral("V"));
}

// One workstation changes a unit's thousandths 100 -> 120 while the other deletes that unit
// and stores a new one, BIANCHI ANNA (50), in the same condominium: the new unit takes a new
// key and the change is refused, not written onto it.
void TestFrmAnagrafica::modificaDiUnitaRifatta()
{
    const QStringList campi{QStringLiteral("IdCondominio"), QStringLiteral("Palazzina"), QStringLiteral("Scala"),
                            QStringLiteral("Interno"), QStringLiteral("Nominativo"), QStringLiteral("Millesimi")};
    // VERDI PIO goes into GAMMA, which had no units, so it is the only and current unit when the
    // window opens.
    const int vecchia = nuovaRiga(m_a->db(), QStringLiteral("ANAGRAFICA"), campi,
                                  {3, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("VERDI PIO"), 100});
    QVERIFY(vecchia > 0);
    auto w = apri(3);
    QCOMPARE(idCorrente(*w), vecchia);
    esegui(*w, {QStringLiteral("F9"), QStringLiteral("scrivi:6:120")});
    auto altra = altraPostazione(*m_a);
    QVERIFY(altra->exec(QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = ?"), {vecchia}));
    const int nuova = nuovaRiga(*altra, QStringLiteral("ANAGRAFICA"), campi,
                                {3, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("BIANCHI ANNA"), 50});
    // The replacement takes the next key, not the deleted one, so the window's edit finds no row
    // with its key.
    QCOMPARE(nuova, vecchia + 1);
    const Righe prima = righe();
    esegui(*w, {QStringLiteral("F12")});

    QCOMPARE(righe(), prima);
    QCOMPARE(campo(nuova, QStringLiteral("Millesimi")).toDouble(), 50.0);
    QCOMPARE(campo(nuova, QStringLiteral("Nominativo")).toString(), QStringLiteral("BIANCHI ANNA"));
    // Exactly one box across both channels, and it is the background message checked below.
    QCOMPARE(m_a->messaggi.size() + m_a->domandeSistema.size(), 1);
    QCOMPARE(m_a->messaggi.value(0).testo,
             QStringLiteral("L'unità di VERDI PIO è stata cancellata da un'altra postazione: le modifiche non sono state salvate."));
}

void TestFrmAnagrafica::modificaDopoLoSvuotamento_data()
{
    QTest::addColumn<bool>("importazione"); // the new units imported, or typed one by one
    QTest::newRow("unità nuove") << false;
    QTest::newRow("importazione") << true;
}

// Another workstation empties the file ("Inizializza Database") while this window edits a
// unit's thousandths, then stores new condominiums and units up to the old keys: the edit
// reaches none of them, and the box names the unit that is gone.
void TestFrmAnagrafica::modificaDopoLoSvuotamento()
{
    QFETCH(bool, importazione);
    auto w = apri(2);
    QCOMPARE(idCorrente(*w), 6);
    esegui(*w, {QStringLiteral("F9"), QStringLiteral("scrivi:6:120")});
    auto altra = altraPostazione(*m_a);
    // The tables are emptied through the second connection, as the maintenance action does.
    QVERIFY(ManutenzioneArchivio::svuotaTabelle(*altra));
    int condominio = 0;
    // New condominiums are added until one has a key of at least 3, so the new units sit under a
    // condominium key the old file also used.
    while (condominio < 3)
        QVERIFY((condominio = nuovaRiga(*altra, QStringLiteral("Condomini"), {QStringLiteral("Condominio")},
                                        {QStringLiteral("NUOVO")})) > 0);
    const QStringList campi{QStringLiteral("IdCondominio"), QStringLiteral("Palazzina"), QStringLiteral("Nominativo"),
                            QStringLiteral("Millesimi")};
    // Seven new units, NUOVO 1 to 7, as many as the file held; an imported unit is added in its
    // own transaction, which records its key as given before committing.
    for (int n = 1; n <= 7; ++n) {
        const QString nome = QStringLiteral("NUOVO %1").arg(n);
        if (importazione) {
            Transaction run(*altra);
            const std::optional<int> chiave =
                ImportazioneUnita::aggiungi(*altra, condominio, {QStringLiteral("B"), QString(), QString::number(n), nome, 7});
            QVERIFY(chiave && ChiaviNuove::registra(*altra, QStringLiteral("ANAGRAFICA"), *chiave) && run.commit());
        } else {
            QVERIFY(nuovaRiga(*altra, QStringLiteral("ANAGRAFICA"), campi, {condominio, QStringLiteral("B"), nome, 7}) > 0);
        }
    }
    const Righe prima = righe();
    esegui(*w, {QStringLiteral("F12")});

    QCOMPARE(righe(), prima);
    // No unit has the typed 120 and none has a key up to 7: the new units took keys above every
    // old one, so the edit of unit 6 found nothing to write onto.
    QCOMPARE(m_a->conta(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE Millesimi = 120 OR ID <= 7")), 0);
    QCOMPARE(titoli(m_a->messaggi), QStringList{QStringLiteral("Salvataggio non riuscito")});
    QCOMPARE(m_a->messaggi.first().testo,
             QStringLiteral("L'unità di VERDI GINO è stata cancellata da un'altra postazione: le modifiche non sono state salvate."));
    QCOMPARE(w->Modo(), QStringLiteral("V"));
}

void TestFrmAnagrafica::modificaDiCondominioCancellato_data()
{
    QTest::addColumn<QString>("salva");
    QTest::newRow("F12") << QStringLiteral("F12");
    QTest::newRow("spostamento della barra") << QStringLiteral("successivo");
}

// Another workstation deletes the condominium and keeps its units (step 1 answered ANNULLA):
// an edit of one of them is stored no more, the box names the condominium, and the window
// shows what the file holds.
void TestFrmAnagrafica::modificaDiCondominioCancellato()
{
    QFETCH(QString, salva);
    auto w = apri(2);
    QCOMPARE(idCorrente(*w), 6);
    // The window edits unit 6's thousandths, from 500 to 150.
    esegui(*w, {QStringLiteral("F9"), QStringLiteral("scrivi:6:150")});
    // Only the condominium row goes; its units stay in ANAGRAFICA.
    QVERIFY(altraPostazione(*m_a)->exec(QStringLiteral("DELETE FROM Condomini WHERE ID = 2")));
    const Righe prima = righe();
    if (salva == QLatin1String("successivo"))
        w->cmdNext_Click();
    else
        esegui(*w, {salva});

    QCOMPARE(righe(), prima);
    // Unit 6 still exists and keeps 500: the edit is refused because its condominium is gone.
    QCOMPARE(campo(6, QStringLiteral("Millesimi")).toDouble(), 500.0);
    QCOMPARE(titoli(m_a->messaggi), QStringList{QStringLiteral("Salvataggio non riuscito")});
    QCOMPARE(m_a->messaggi.first().testo,
             QStringLiteral("Il condominio «BETA» è stato cancellato da un'altra postazione: le modifiche non sono state salvate."));
    QCOMPARE(w->Modo(), QStringLiteral("V"));
    QCOMPARE(w->DatPrimaryRs()->editMode(), Recordset::EditMode::None);
}

// An older file (no record of the keys given): the unit with the highest key deleted by F3
// keeps its key given, so that a window of another workstation still on it writes nothing
// onto the next new unit.
void TestFrmAnagrafica::cancellazioneInUnFileVecchio()
{
    // Without ChiaviDate the file holds no record of the keys already given.
    m_a->esegui(QStringLiteral("DROP TABLE ChiaviDate"));
    // Two windows on BETA, both on unit 7 (browse order 6, 7): the first is mid-edit when the
    // second deletes the unit.
    auto sullUltima = apri(2);
    esegui(*sullUltima, {QStringLiteral("Down")});
    QCOMPARE(idCorrente(*sullUltima), 7);
    esegui(*sullUltima, {QStringLiteral("F9"), QStringLiteral("scrivi:6:120")});
    auto w = apri(2);
    esegui(*w, {QStringLiteral("Down")});
    QCOMPARE(idCorrente(*w), 7);
    // Answer 1 confirms the delete.
    m_a->risposte = {1};
    esegui(*w, {QStringLiteral("F3")});
    QCOMPARE(m_a->conta(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE ID = 7")), 0);
    const int nuova = nuovaRiga(*altraPostazione(*m_a), QStringLiteral("ANAGRAFICA"),
                                {QStringLiteral("IdCondominio"), QStringLiteral("Nominativo"), QStringLiteral("Millesimi")},
                                {2, QStringLiteral("BIANCHI ANNA"), 50});
    // The new unit takes 8, not 7, though 7 was the highest key and is now free, so the first
    // window's key still points at no row.
    QCOMPARE(nuova, 8);
    // Boxes raised by the delete are dropped, so only F12's box is checked.
    m_a->messaggi.clear();
    esegui(*sullUltima, {QStringLiteral("F12")});

    QCOMPARE(campo(nuova, QStringLiteral("Millesimi")).toDouble(), 50.0);
    QCOMPARE(titoli(m_a->messaggi), QStringList{QStringLiteral("Salvataggio non riuscito")});
    QCOMPARE(m_a->messaggi.first().testo,
             QStringLiteral("L'unità di NERI LIA è stata cancellata da un'altra postazione: le modifiche non sono state salvate."));
}

void TestFrmAnagrafica::modificaDiUnitaCancellata_data()
{
    QTest::addColumn<QStringList>("prima"); // before the other workstation deletes
    QTest::addColumn<QString>("salva");     // the step that stores the edit
    // Each path edits unit 3, reached by one Down, to 120, except the grid row.
    const QStringList modifica{QStringLiteral("Down"), QStringLiteral("F9"), QStringLiteral("scrivi:6:120")};
    QTest::newRow("F12") << modifica << QStringLiteral("F12");
    QTest::newRow("spostamento della barra") << modifica << QStringLiteral("successivo");
    QTest::newRow("Esci che salva") << modifica << QStringLiteral("esci");
    // F9 on unit 2, then the grid: row 1 is unit 3, its Millesimi cell is typed, and picking row 2
    // is what tries to store it.
    QTest::newRow("riga scelta nella griglia")
        << QStringList{QStringLiteral("F9"), QStringLiteral("pannello:6"), QStringLiteral("riga:1"),
                       QStringLiteral("cella:1:Millesimi:120")}
        << QStringLiteral("riga:2");
}

// Another workstation deletes the unit while this window edits its thousandths: nothing is
// stored by any way, the box names the unit by its owner, and the window browses what is left.
void TestFrmAnagrafica::modificaDiUnitaCancellata()
{
    QFETCH(QStringList, prima);
    QFETCH(QString, salva);
    auto w = apri();
    esegui(*w, prima);
    QCOMPARE(idCorrente(*w), 3);
    // The expected table: the initial rows with only the other workstation's delete applied.
    const Righe attese = righeCon({QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = 3")});
    QVERIFY(altraPostazione(*m_a)->exec(QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = 3")));
    if (salva == QLatin1String("esci"))
        w->MnuEsci_Click();
    else if (salva == QLatin1String("successivo"))
        w->cmdNext_Click();
    else
        esegui(*w, {salva});

    QCOMPARE(righe(), attese);
    QCOMPARE(titoli(m_a->messaggi), QStringList{QStringLiteral("Salvataggio non riuscito")});
    QCOMPARE(m_a->messaggi.first().testo,
             QStringLiteral("L'unità di ROSSI LUCA è stata cancellata da un'altra postazione: le modifiche non sono state salvate."));
    QVERIFY(w->isVisible());
    QCOMPARE(w->Modo(), QStringLiteral("V"));
    QCOMPARE(w->DatPrimaryRs()->editMode(), Recordset::EditMode::None);
    // Four units left, 2, 4, 1 and 5; the window is back on the first of them, browsing.
    QCOMPARE(w->DatPrimaryRs()->recordCount(), 4);
    QVERIFY(!ordine(*w).contains(3));
    QCOMPARE(idCorrente(*w), 2);
    QCOMPARE(w->TxtFields(5)->text(), QStringLiteral("BIANCHI ANNA"));
    QVERIFY(!w->TxtFields(6)->isEnabled());
}

void TestFrmAnagrafica::rotellaSulCondominio_data()
{
    QTest::addColumn<QStringList>("passi");
    QTest::addColumn<int>("id"); // the unit filed
    QTest::newRow("a new unit")
        << QStringList{QStringLiteral("F5"), QStringLiteral("scrivi:5:nuovo"), QStringLiteral("scrivi:2:c")} << 8;
    QTest::newRow("a unit modified") << QStringList{QStringLiteral("F9"), QStringLiteral("scrivi:5:bianchi anna maria")} << 2;
}

// The user scrolls with the pointer resting on the chooser, the focus in a text box: the unit
// stays under the condominium shown.
void TestFrmAnagrafica::rotellaSulCondominio()
{
    QFETCH(QStringList, passi);
    QFETCH(int, id);
    auto w = apri();
    esegui(*w, passi);
    QWidget *fuoco = QApplication::focusWidget();
    // The focus is in a text box, not on the chooser, when the wheel turns.
    QVERIFY(qobject_cast<QLineEdit *>(fuoco));
    // The wheel turns with the pointer over the chooser; neither the condominium nor the focus may
    // change.
    esegui(*w, {QStringLiteral("rotella:DataCombo1")});
    QCOMPARE(w->DataCombo1()->currentText(), QStringLiteral("ALFA"));
    QCOMPARE(QApplication::focusWidget(), fuoco);
    esegui(*w, {QStringLiteral("F12")});
    QCOMPARE(w->Modo(), QStringLiteral("V"));
    // The unit is filed under ALFA (1), the condominium shown.
    QCOMPARE(campo(id, QStringLiteral("IdCondominio")).toInt(), 1);
}

void TestFrmAnagrafica::nienteArrivaAlDatabase_data()
{
    QTest::addColumn<QStringList>("passi");
    QTest::addColumn<QList<int>>("risposte");
    QTest::addColumn<QStringList>("messaggi"); // titles of the background message boxes
    QTest::addColumn<QString>("modo");
    QTest::addColumn<int>("corrente");

    // F10 is Annulla; a box answered 1 goes ahead and one answered 2 refuses, as the refused rows
    // show.
    const QString annulla = QStringLiteral("F10");
    // Title of the confirmation box; "O.K.!!" follows a restore, which only an edit raises, not an
    // add.
    const QString conferma = QStringLiteral("Annullo Movimento");
    const QString ripristinato = QStringLiteral("O.K.!!");
    // From unit 3, reached by Down, a new unit is dropped and the window goes back to unit 3.
    QTest::newRow("aggiungi e annulla")
        << QStringList{QStringLiteral("Down"), QStringLiteral("F5"), QStringLiteral("scrivi:5:nuovo"), QStringLiteral("scrivi:2:b"), annulla}
        << QList<int>{1} << QStringList{conferma} << QStringLiteral("V") << 3;
    // Grid rows picked while adding; the cancel leaves the window on unit 2, first in order.
    QTest::newRow("aggiungi, riga scelta nella griglia, annulla")
        << QStringList{QStringLiteral("F5"), QStringLiteral("scrivi:5:nuovo"),
                       QStringLiteral("scrivi:2:b"), QStringLiteral("menu:mnuGriglia"), QStringLiteral("riga:3"), QStringLiteral("scrivi:5:cambiato"),
                       QStringLiteral("riga:0"), annulla}
        << QList<int>{1} << QStringList{conferma} << QStringLiteral("V") << 2;
    QTest::newRow("modifica e annulla")
        << QStringList{QStringLiteral("F9"), QStringLiteral("scrivi:5:cambiato"), QStringLiteral("scrivi:6:1"),
                       QStringLiteral("check"), annulla}
        << QList<int>{1} << QStringList{conferma, ripristinato} << QStringLiteral("V") << 2;
    // Edits on unit 5 and on grid cells of units 3 and 4: picking rows writes those cells to the
    // table, yet after the cancel righe() equals the snapshot, so all of them were undone.
    QTest::newRow("modifica, altre righe nella griglia, annulla")
        << QStringList{QStringLiteral("End"), QStringLiteral("F9"), QStringLiteral("scrivi:5:cambiato"),
                       QStringLiteral("scrivi:1:06 0"), QStringLiteral("pannello:6"), QStringLiteral("riga:1"),
                       QStringLiteral("cella:1:Telefono:333"), QStringLiteral("riga:2"), QStringLiteral("cella:2:Nominativo:X"),
                       QStringLiteral("riga:0"), annulla}
        << QList<int>{1} << QStringList{conferma, ripristinato} << QStringLiteral("V") << 5;
    // The first cancel refused (2), the second confirmed (1): two confirmation boxes, then the
    // restore.
    QTest::newRow("annullo rifiutato poi annullato")
        << QStringList{QStringLiteral("F9"), QStringLiteral("scrivi:5:cambiato"), annulla, annulla}
        << QList<int>{2, 1} << QStringList{conferma, conferma, ripristinato} << QStringLiteral("V") << 2;
    // A refused cancel leaves the window in edit mode, M.
    QTest::newRow("annullo rifiutato")
        << QStringList{QStringLiteral("F9"), QStringLiteral("scrivi:5:cambiato"), annulla}
        << QList<int>{2} << QStringList{conferma} << QStringLiteral("M") << 2;
    QTest::newRow("cancellazione rifiutata")
        << QStringList{QStringLiteral("F3")} << QList<int>{2} << QStringList{QStringLiteral("Cancellazione Record ...")}
        << QStringLiteral("V") << 2;
    // At user level 5 the window refuses F3 and deletes nothing.
    QTest::newRow("livello insufficiente")
        << QStringList{QStringLiteral("livello:5"), QStringLiteral("F3")} << QList<int>{}
        << QStringList{QStringLiteral("Operazione NON consentita")} << QStringLiteral("V") << 2;
}

void TestFrmAnagrafica::nienteArrivaAlDatabase()
{
    QFETCH(QStringList, passi);
    QFETCH(QList<int>, risposte);
    QFETCH(QStringList, messaggi);
    QFETCH(QString, modo);
    QFETCH(int, corrente);
    // The level step is taken off and applied before the window opens, since esegui has no such
    // step.
    if (passi.first().startsWith(QLatin1String("livello:")))
        VariabiliComuni::LivelloUtente = passi.takeFirst().mid(8).toInt();
    // The snapshot is taken before opening: no step of any row may leave a change in the table.
    const Righe prima = righe();
    auto w = apri();
    for (int r : risposte)
        m_a->risposte.push_back(r);
    esegui(*w, passi);
    QCOMPARE(titoli(m_a->messaggi), messaggi);
    QCOMPARE(righe(), prima);
    QCOMPARE(w->Modo(), modo);
    QCOMPARE(idCorrente(*w), corrente);
    if (modo == QLatin1String("V")) {
        // What the window shows is what the database holds.
        QCOMPARE(w->TxtFields(5)->text(), campo(corrente, QStringLiteral("Nominativo")).toString());
        QCOMPARE(w->DatPrimaryRs()->recordCount(), 5);
        QVERIFY(!w->TxtFields(5)->isEnabled());
        // Back in browse mode the grid is read-only again.
        QVERIFY(!w->grigliaModificabile());
        if (messaggi.contains(QStringLiteral("O.K.!!"))) {
            QCOMPARE(m_a->messaggi.last().testo, QStringLiteral("Record ripristinato allo stato originale"));
            // The restore box carries icon code 21.
            QCOMPARE(m_a->messaggi.last().icona, 21);
        }
    }
}

void TestFrmAnagrafica::annullaPoiModifica()
{
    // After a cancel the next F9 enters edit mode on the unit shown.
    auto w = apri();
    m_a->risposte = {1};
    esegui(*w, {QStringLiteral("Down"), QStringLiteral("F9"), QStringLiteral("scrivi:5:cambiato"), QStringLiteral("F10"),
                QStringLiteral("F9")});
    QCOMPARE(w->Modo(), QStringLiteral("M"));
    QCOMPARE(idCorrente(*w), 3);
    QVERIFY(w->TxtFields(5)->isEnabled());
    // The box shows the stored name, not the cancelled text.
    QCOMPARE(w->TxtFields(5)->text(), QStringLiteral("ROSSI LUCA"));
}

void TestFrmAnagrafica::annullaLasciaLeModificheAltrui_data()
{
    QTest::addColumn<QStringList>("prima");  // this window's steps before the other workstation's
    QTest::addColumn<QStringList>("altra");  // what the other workstation stores meanwhile
    QTest::addColumn<QStringList>("dopo");   // this window's steps after it, before "Annulla"
    QTest::addColumn<QString>("avviso");     // what the message after "Annulla" says

    const QString f9 = QStringLiteral("F9");
    const QString nome = QStringLiteral("scrivi:5:cambiato");
    const QString griglia = QStringLiteral("pannello:6");
    // A vote stored by the other workstation on unit 2, the unit this window edits.
    const QString voto = QStringLiteral("UPDATE ANAGRAFICA SET Approva = 1 WHERE ID = 2");
    const QString ripristinato = QStringLiteral("Record ripristinato allo stato originale");
    QTest::newRow("vote on the unit") << QStringList{f9} << QStringList{voto} << QStringList{} << ripristinato;
    QTest::newRow("arrival on the unit")
        << QStringList{f9} << QStringList{QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1, Orario = '18:02:00' WHERE ID = 2")}
        << QStringList{} << ripristinato;
    QTest::newRow("holder on the unit")
        << QStringList{f9} << QStringList{QStringLiteral("UPDATE ANAGRAFICA SET DELEGA = 1, Delegato = 'VERDI' WHERE ID = 2")}
        << QStringList{} << ripristinato;
    QTest::newRow("name typed, vote") << QStringList{f9, nome} << QStringList{voto} << QStringList{} << ripristinato;
    // The name reaches the file when another unit is picked in the grid.
    QTest::newRow("name stored, then vote")
        << QStringList{f9, nome, griglia, QStringLiteral("riga:1")} << QStringList{voto} << QStringList{} << ripristinato;
    // The vote lands first, then this window types and stores the name: the cancel still restores
    // the name and keeps the vote.
    QTest::newRow("vote, then name stored")
        << QStringList{f9} << QStringList{voto} << QStringList{nome, griglia, QStringLiteral("riga:1")} << ripristinato;
    // Units 3 and 4 are picked in the grid and left; the changes the other workstation stored on
    // them stay.
    QTest::newRow("other units picked in the grid")
        << QStringList{f9, griglia, QStringLiteral("riga:1"), QStringLiteral("riga:2"), QStringLiteral("riga:0")}
        << QStringList{QStringLiteral("UPDATE ANAGRAFICA SET Approva = 1 WHERE ID = 3"),
                       QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1, Orario = '18:05:00' WHERE ID = 4")}
        << QStringList{} << ripristinato;
    QTest::newRow("a cell of another unit typed in the grid")
        << QStringList{f9, griglia, QStringLiteral("cella:1:Telefono:333"), QStringLiteral("riga:0")}
        << QStringList{QStringLiteral("UPDATE ANAGRAFICA SET Approva = 1 WHERE ID = 3")} << QStringList{} << ripristinato;

    // Stored by this window, then stored over or deleted by the other: the other's stays.
    const QStringList nomeETelefonoScritti{f9, QStringLiteral("scrivi:5:condomino c"), QStringLiteral("scrivi:1:06 77"), griglia,
                                           QStringLiteral("riga:1")};
    // Name and telephone of unit 2 are stored by picking row 1; in the rows below, the other
    // workstation then changes or deletes unit 2.
    const QString salvo = QStringLiteral(", salvo i campi cambiati nel frattempo da un'altra postazione: ");
    const QString cancellata =
        QStringLiteral("L'unità di BIANCHI ANNA è stata cancellata da un'altra postazione: non c'è nulla da ripristinare.");
    // The telephone is restored, while Nominativo stays as the other wrote it and is named in the
    // message.
    QTest::newRow("name stored, then renamed by the other")
        << nomeETelefonoScritti << QStringList{QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = 'BIANCHI LUCA' WHERE ID = 2")}
        << QStringList{} << ripristinato + salvo + QStringLiteral("Nominativo.");
    // Both fields this window stored were changed by the other: both are left and named,
    // Nominativo before Data Inserimento whatever the order in the other's statement.
    QTest::newRow("name and date stored, both changed by the other")
        << QStringList{f9, QStringLiteral("scrivi:5:condomino c"), QStringLiteral("scrivi:14:01/01/2025"), griglia,
                       QStringLiteral("riga:1")}
        << QStringList{QStringLiteral("UPDATE ANAGRAFICA SET DataInserimento = '2025-02-02', Nominativo = 'BIANCHI LUCA' "
                                      "WHERE ID = 2")}
        << QStringList{} << ripristinato + salvo + QStringLiteral("Nominativo, Data Inserimento.");
    // Unit 2 deleted: nothing can be restored, and the message says so in place of the restore
    // text.
    QTest::newRow("name stored, then the unit deleted by the other")
        << nomeETelefonoScritti << QStringList{QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = 2")} << QStringList{}
        << cancellata;
    QTest::newRow("name typed, the unit deleted by the other")
        << QStringList{f9, nome} << QStringList{QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = 2")} << QStringList{}
        << cancellata;
    // Unit 2 is restored, and unit 3, picked in the grid and then deleted, is named on a second
    // line.
    QTest::newRow("a unit picked in the grid deleted by the other")
        << QStringList{f9, nome, griglia, QStringLiteral("riga:1"), QStringLiteral("riga:0")}
        << QStringList{QStringLiteral("DELETE FROM ANAGRAFICA WHERE ID = 3")} << QStringList{}
        << ripristinato + QStringLiteral("\nL'unità di ROSSI LUCA è stata cancellata da un'altra postazione: "
                                         "non c'è nulla da ripristinare.");
}

// Another workstation stores votes, arrivals, holders or names, or deletes a unit, while this
// window edits: a confirmed "Annulla" gives back only what this window wrote and the file
// still holds as it wrote it, what the other stored stays, and the message tells what was
// left and which units are gone.
void TestFrmAnagrafica::annullaLasciaLeModificheAltrui()
{
    QFETCH(QStringList, prima);
    QFETCH(QStringList, altra);
    QFETCH(QStringList, dopo);
    QFETCH(QString, avviso);
    // The expected table: the initial rows with only the other workstation's statements applied,
    // so each change of this window must be undone.
    const Righe attese = righeCon(altra);
    auto w = apri();
    esegui(*w, prima);
    auto postazione = altraPostazione(*m_a);
    for (const QString &sql : altra)
        QVERIFY(postazione->exec(sql));
    esegui(*w, dopo);
    // One answer, confirming the cancel.
    m_a->risposte = {1};
    esegui(*w, {QStringLiteral("F10")});
    QCOMPARE(titoli(m_a->messaggi), (QStringList{QStringLiteral("Annullo Movimento"), QStringLiteral("O.K.!!")}));
    QCOMPARE(righe(), attese);
    QCOMPARE(m_a->messaggi.last().testo, avviso);
    QCOMPARE(w->Modo(), QStringLiteral("V"));
    // Back on the unit edited, as the file holds it; on the first unit when it is gone.
    const bool sparita = campo(2, QStringLiteral("ID")).isNull();
    QCOMPARE(idCorrente(*w), sparita ? 3 : 2);
    QCOMPARE(w->TxtFields(5)->text(), campo(idCorrente(*w), QStringLiteral("Nominativo")).toString());
    QCOMPARE(w->DatPrimaryRs()->recordCount(),
             m_a->conta(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE IdCondominio = 1")));
}

void TestFrmAnagrafica::ripristinoNonRiuscito()
{
    auto w = apri();
    // Picking row 1 writes unit 2's edited name to the table, so the cancel has to write it back.
    esegui(*w, {QStringLiteral("F9"), QStringLiteral("scrivi:5:cambiato"), QStringLiteral("pannello:6"), QStringLiteral("riga:1")});
    QCOMPARE(campo(2, QStringLiteral("Nominativo")).toString(), QStringLiteral("CAMBIATO"));
    // The trigger aborts every update, so the restore fails.
    m_a->esegui(QStringLiteral("CREATE TRIGGER blocco BEFORE UPDATE ON ANAGRAFICA BEGIN SELECT RAISE(ABORT, 'archivio bloccato'); END"));
    m_a->risposte = {1};
    esegui(*w, {QStringLiteral("F10")});
    // Said, logged, and the window stays in edit mode.
    QCOMPARE(titoli(m_a->messaggi), (QStringList{QStringLiteral("Annullo Movimento"), QStringLiteral("Annullo Movimento")}));
    QVERIFY(m_a->messaggi.last().testo.contains(QStringLiteral("archivio bloccato")));
    QCOMPARE(w->Modo(), QStringLiteral("M"));
    QVERIFY(QFile::exists(m_a->cartella() + QStringLiteral("/Errori/ErrFrmAnagrafica.txt")));
    // Once the database takes it again, the cancel gives the old name back.
    m_a->esegui(QStringLiteral("DROP TRIGGER blocco"));
    // A new confirmed cancel now gives the old name back.
    m_a->risposte = {1};
    esegui(*w, {QStringLiteral("F10")});
    QCOMPARE(w->Modo(), QStringLiteral("V"));
    QCOMPARE(campo(2, QStringLiteral("Nominativo")).toString(), QStringLiteral("BIANCHI ANNA"));
}

void TestFrmAnagrafica::datiNonValidi_data()
{
    QTest::addColumn<QStringList>("passi");
    QTest::addColumn<QString>("campo");     // named by the message
    QTest::addColumn<int>("casella");       // the box that keeps what was typed (-1: a grid cell)
    QTest::addColumn<QString>("digitato");

    // A point is not read as the decimal mark (salvataggi stores "12,5" as 12.5), so "1.5" is
    // refused.
    QTest::newRow("millesimi col punto") << QStringList{QStringLiteral("scrivi:6:1.5")} << QStringLiteral("Millesimi") << 6
                                         << QStringLiteral("1.5");
    // The box keeps the refused text upper-cased.
    QTest::newRow("millesimi in lettere") << QStringList{QStringLiteral("scrivi:6:dieci")} << QStringLiteral("Millesimi") << 6
                                          << QStringLiteral("DIECI");
    // A day that February does not have.
    QTest::newRow("data impossibile") << QStringList{QStringLiteral("scrivi:14:31/02/2024")} << QStringLiteral("DataInserimento")
                                      << 14 << QStringLiteral("31/02/2024");
    QTest::newRow("millesimi nella griglia")
        << QStringList{QStringLiteral("pannello:6"), QStringLiteral("cella:0:Millesimi:1.5")} << QStringLiteral("Millesimi") << -1
        << QStringLiteral("1.5");
    QTest::newRow("data nella griglia")
        << QStringList{QStringLiteral("pannello:6"), QStringLiteral("cella:0:DataInserimento:32/01/2024")}
        << QStringLiteral("DataInserimento") << -1 << QStringLiteral("32/01/2024");
    // Five letters where the building takes at most four.
    QTest::newRow("palazzina troppo lunga nella griglia")
        << QStringList{QStringLiteral("pannello:6"), QStringLiteral("cella:0:Palazzina:ABCDE")} << QStringLiteral("Palazzina") << -1
        << QStringLiteral("ABCDE");
}

void TestFrmAnagrafica::datiNonValidi()
{
    QFETCH(QStringList, passi);
    QFETCH(QString, campo);
    QFETCH(int, casella);
    QFETCH(QString, digitato);
    const Righe prima = righe();
    auto w = apri();
    // Each case edits unit 2, enters the bad value, changes the telephone and presses F12; the
    // telephone must not reach the table either.
    esegui(*w, QStringList{QStringLiteral("F9")} + passi + QStringList{QStringLiteral("scrivi:1:06 2"), QStringLiteral("F12")});
    QCOMPARE(m_a->messaggi.size(), 1);
    QVERIFY2(m_a->messaggi.at(0).testo.contains(campo), qPrintable(m_a->messaggi.at(0).testo));
    QCOMPARE(w->Modo(), QStringLiteral("M"));
    QCOMPARE(righe(), prima);
    if (casella >= 0) {
        QCOMPARE(w->TxtFields(casella)->text(), digitato);
    } else {
        QTableView *g = w->MyGriglia();
        // The grid cell still shows the refused text.
        QCOMPARE(g->model()->index(0, w->DatPrimaryRs()->fieldIndex(campo)).data().toString(), digitato);
        // Nor can another row be chosen while it stands.
        esegui(*w, {QStringLiteral("riga:2")});
        QCOMPARE(m_a->messaggi.size(), 2);
        QVERIFY(m_a->messaggi.at(1).testo.contains(campo));
        // The window stays on unit 2.
        QCOMPARE(idCorrente(*w), 2);
        QCOMPARE(righe(), prima);
    }
}

void TestFrmAnagrafica::tastiEPannelli_data()
{
    QTest::addColumn<QString>("prima");  // the step that sets the mode
    QTest::addColumn<QString>("passo");
    QTest::addColumn<int>("beep");
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QString>("stato");  // the record-position text afterwards

    // Every case starts after one Down (unit 3, "Record: 2\5"); prima first puts the window in
    // mode M (F9) or I (F5), an empty prima leaves it browsing.
    struct Caso { const char *nome; const char *prima; const char *passo; int beep; const char *modo; const char *stato; };
    const Caso casi[] = {
        {"V: F10 suona", "", "F10", 1, "V", "Record: 2\\5"},
        {"V: F12 suona", "", "F12", 1, "V", "Record: 2\\5"},
        {"V: F9 modifica", "", "F9", 0, "M", "Record: 2\\5"},
        {"V: F5 aggiunge", "", "F5", 0, "I", "Record: 2\\5"},
        {"V: pannello F5", "", "pannello:1", 0, "I", "Record: 2\\5"},
        {"V: Home", "", "Home", 0, "V", "Record: 1\\5"},
        {"V: End", "", "End", 0, "V", "Record: 5\\5"},
        {"V: Ctrl+Down", "", "Ctrl+Down", 0, "V", "Record: 5\\5"},
        {"V: Ctrl+Shift+Down", "", "Ctrl+Shift+Down", 0, "V", "Record: 3\\5"},
        {"V: Ctrl+PgUp", "", "Ctrl+PgUp", 0, "V", "Record: 1\\5"},
        {"V: F7 senza ricerca", "", "F7", 0, "V", "Record: 2\\5"},
        {"M: F3 suona", "F9", "F3", 1, "M", "Record: 2\\5"},
        {"M: F4 suona", "F9", "F4", 1, "M", "Record: 2\\5"},
        {"M: F5 suona", "F9", "F5", 1, "M", "Record: 2\\5"},
        {"M: F7 suona", "F9", "F7", 1, "M", "Record: 2\\5"},
        {"M: F8 suona", "F9", "F8", 1, "M", "Record: 2\\5"},
        {"M: F9 niente", "F9", "F9", 0, "M", "Record: 2\\5"},
        {"M: Down niente", "F9", "Down", 0, "M", "Record: 2\\5"},
        {"M: End niente", "F9", "End", 0, "M", "Record: 2\\5"},
        {"M: F12 salva", "F9", "F12", 0, "V", "Record: 2\\5"},
        {"I: F9 niente", "F5", "F9", 0, "I", "Record: 2\\5"},
        {"I: F3 suona", "F5", "F3", 1, "I", "Record: 2\\5"},
        {"I: pannello F5 nascosto", "F5", "Home", 0, "I", "Record: 2\\5"},
    };
    for (const Caso &c : casi)
        QTest::newRow(c.nome) << QString::fromLatin1(c.prima) << QString::fromLatin1(c.passo) << c.beep
                              << QString::fromLatin1(c.modo) << QString::fromLatin1(c.stato);
}

void TestFrmAnagrafica::tastiEPannelli()
{
    QFETCH(QString, prima);
    QFETCH(QString, passo);
    QFETCH(int, beep);
    QFETCH(QString, modo);
    QFETCH(QString, stato);
    auto w = apri();
    esegui(*w, {QStringLiteral("Down")});
    if (!prima.isEmpty())
        esegui(*w, {prima});
    QCOMPARE(m_a->beep, 0);
    // The check runs before passo, on the mode prima set: with prima empty the window still
    // browses, so panels 1 to 4 and 6 show; after F9 or F5 only panel 6 does.
    if (modo != QLatin1String("V")) {
        // Edit mode: only the panel "Griglia" shown, the bar and "&Record" disabled.
        for (int p = 1; p <= 7; ++p)
            QCOMPARE(w->StatusBar1()->isPanelShown(p), p == 6 || (prima.isEmpty() && p <= 4));
    }
    esegui(*w, {passo});
    QCOMPARE(m_a->beep, beep);
    QCOMPARE(w->Modo(), modo);
    QCOMPARE(w->lblStatus()->text(), stato);
    // The record bar and the View menu work only while browsing; Salva shows only while editing or
    // adding.
    QCOMPARE(w->picStatBox()->isEnabled(), modo == QLatin1String("V"));
    QCOMPARE(w->voceMenu(QStringLiteral("MnuView"))->isEnabled(), modo == QLatin1String("V"));
    QCOMPARE(w->voceMenu(QStringLiteral("MnuSalva"))->isVisible(), modo != QLatin1String("V"));
    QCOMPARE(w->TxtFields(5)->isEnabled(), modo != QLatin1String("V"));
    QCOMPARE(w->StatusBar1()->isPanelShown(1), modo == QLatin1String("V"));
    QVERIFY(!w->StatusBar1()->isPanelShown(5));
    QVERIFY(!w->StatusBar1()->isPanelShown(7));
    // F11 closes in every mode.
    esegui(*w, {QStringLiteral("F11")});
    QVERIFY(!w->isVisible());
}

void TestFrmAnagrafica::ricerca_data()
{
    QTest::addColumn<QStringList>("passi");
    QTest::addColumn<QVector<int>>("visitate"); // the unit shown after each step
    QTest::addColumn<int>("nonTrovati");

    // From unit 2, "rossi" finds unit 3; F7 goes on in browse order, past unit 4, to 1 (ROSSI
    // MARIO) and 5 (ROSSINI ELIO), then finds no more and stays on 5 with one box.
    QTest::newRow("trovato, poi F7 fino all'ultimo")
        << QStringList{QStringLiteral("F4=rossi"), QStringLiteral("F7"), QStringLiteral("F7"), QStringLiteral("F7")}
        << QVector<int>{3, 1, 5, 5} << 1;
    // End then Up leaves unit 1; a name that is not there keeps the window on unit 1.
    QTest::newRow("non trovato, di nuovo dove era")
        << QStringList{QStringLiteral("End"), QStringLiteral("Up"), QStringLiteral("F4=zanzi")} << QVector<int>{5, 1, 1} << 1;
    // The ASCII apostrophe typed finds unit 4, whose name has the typographic one.
    QTest::newRow("apostrofo dopo una consonante")
        << QStringList{QStringLiteral("F4=dell'acqua")} << QVector<int>{4} << 0;
    // Three misses in a row, the window still on unit 2: "%" and "_" match only themselves and a
    // lone apostrophe matches no name.
    QTest::newRow("apostrofi e segni presi alla lettera")
        << QStringList{QStringLiteral("F4=ro%si"), QStringLiteral("F4=_ossi"), QStringLiteral("F4='")} << QVector<int>{2, 2, 2} << 3;
    // With an empty answer F7 neither moves nor raises a box.
    QTest::newRow("risposta vuota: F7 non cerca")
        << QStringList{QStringLiteral("Down"), QStringLiteral("F4!"), QStringLiteral("F7")} << QVector<int>{3, 3, 3} << 0;
}

void TestFrmAnagrafica::ricerca()
{
    QFETCH(QStringList, passi);
    QFETCH(QVector<int>, visitate);
    QFETCH(int, nonTrovati);
    auto w = apri();
    QVector<int> viste;
    for (const QString &passo : passi) {
        esegui(*w, {passo});
        // The unit after each step is kept, so the whole path is compared at once.
        viste << idCorrente(*w);
        QVERIFY(w->lblStatus()->text().startsWith(QLatin1String("Record: ")));
    }
    QCOMPARE(viste, visitate);
    QCOMPARE(m_a->messaggi.size(), nonTrovati);
    for (const MessaggioVisto &m : std::as_const(m_a->messaggi)) {
        QCOMPARE(m.titolo, QStringLiteral("RICERCA ...K.O!!"));
        QCOMPARE(m.testo, QStringLiteral("ELEMENTO non trovato!!"));
    }
}

void TestFrmAnagrafica::criterioTenutoDopoLaRiapertura()
{
    {
        // Each pair of braces closes its window before the next one opens.
        auto w = apri();
        esegui(*w, {QStringLiteral("F4=rossi")});
        QCOMPARE(idCorrente(*w), 3);
        esegui(*w, {QStringLiteral("Esc")});
    }
    // Another condominium, then this one again: F7 goes on with the last criterion.
    {
        auto b = apri(2);
        // BETA has no ROSSI: F7 with the kept criterion finds nothing.
        esegui(*b, {QStringLiteral("F7")});
        QCOMPARE(m_a->messaggi.size(), 1);
    }
    auto w = apri();
    // Back in ALFA, F7 starts from the first unit and finds 3, then 1.
    esegui(*w, {QStringLiteral("F7")});
    QCOMPARE(idCorrente(*w), 3);
    esegui(*w, {QStringLiteral("F7")});
    QCOMPARE(idCorrente(*w), 1);
}

void TestFrmAnagrafica::convocazioneEmail()
{
    auto w = apri();
    // The switch stands red, as its red caption beside it.
    const QColor rosso(0xFF, 0x00, 0x00);
    QCOMPARE(coloreDominante(w->Check1()), rosso);
    QCOMPARE(coloreDominante(w->findChild<QLabel *>(QStringLiteral("Label14"))), rosso);
    // Browsing: stored at once.
    esegui(*w, {QStringLiteral("check")});
    QVERIFY(w->Check1()->isChecked());
    QCOMPARE(campo(2, QStringLiteral("ConvocaEmail")).toInt(), 1);
    // While browsing, the click stores the flag without putting the recordset into edit mode.
    QVERIFY(!w->DatPrimaryRs()->isEditing());
    esegui(*w, {QStringLiteral("Down"), QStringLiteral("Up")});
    QVERIFY(w->Check1()->isChecked());
    esegui(*w, {QStringLiteral("check")});
    QCOMPARE(campo(2, QStringLiteral("ConvocaEmail")).toInt(), 0);
    // Editing: part of the record, stored with it or dropped with it.
    m_a->risposte = {1};
    esegui(*w, {QStringLiteral("F9"), QStringLiteral("check")});
    // While editing, the new value is not stored yet.
    QCOMPARE(campo(2, QStringLiteral("ConvocaEmail")).toInt(), 0);
    esegui(*w, {QStringLiteral("F10")});
    QCOMPARE(campo(2, QStringLiteral("ConvocaEmail")).toInt(), 0);
    QVERIFY(!w->Check1()->isChecked());
    esegui(*w, {QStringLiteral("F9"), QStringLiteral("check"), QStringLiteral("F12")});
    QCOMPARE(campo(2, QStringLiteral("ConvocaEmail")).toInt(), 1);
    // Closing keeps what was stored.
    esegui(*w, {QStringLiteral("Down"), QStringLiteral("check"), QStringLiteral("Esc")});
    QCOMPARE(campo(3, QStringLiteral("ConvocaEmail")).toInt(), 1);
}

// Browsing, the boxes are grey: a name typed after a click into one of them, or right
// after the opening, reaches no switch and stores nothing, then or at the next move.
void TestFrmAnagrafica::tastiNonDatiAllInterruttore_data()
{
    // Each row leaves the keyboard where a key could reach Check1 or a grey box; the typed text
    // has blanks, so a blank reaching the switch would tick it.
    QTest::addColumn<QStringList>("passi");
    QTest::newRow("click into the grey name") << QStringList{"clic:TxtFields(5)", "digita:Mario Rossi"};
    QTest::newRow("click into the grey telephone") << QStringList{"clic:TxtFields(1)", "digita:06 1234567"};
    QTest::newRow("click into the grey condominium") << QStringList{"clic:DataCombo1", "digita: via Roma 3"};
    QTest::newRow("typed right after the opening") << QStringList{"digita:Mario Rossi"};
    // Tab from the grey name box reaches the switch (spazioSullInterruttoreScelto shows a blank
    // there ticks it); the later click into grey box 7 must take that away.
    QTest::newRow("tabbed to the switch, then a click into a grey box")
        << QStringList{"clic:TxtFields(5)", "Tab", "clic:TxtFields(7)", "digita:mario rossi@posta.it"};
    QTest::newRow("switch clicked twice, then a click into a grey box")
        << QStringList{"check", "check", "clic:TxtFields(5)", "digita:Mario Rossi"};
}

void TestFrmAnagrafica::tastiNonDatiAllInterruttore()
{
    QFETCH(QStringList, passi);
    auto w = apri();
    const int id = idCorrente(*w);
    const Righe prima = righe();
    // The switch as the unit opened, compared after the typing and after moving away and back.
    const bool spunta = w->Check1()->isChecked();
    esegui(*w, passi);
    QCOMPARE(w->Check1()->isChecked(), spunta);
    QCOMPARE(campo(id, QStringLiteral("ConvocaEmail")).toInt(), 0);
    QCOMPARE(w->Modo(), QStringLiteral("V"));
    // Down then Up rereads the unit: a tick held only in the window would be lost, one that was
    // stored would show.
    esegui(*w, {QStringLiteral("Down"), QStringLiteral("Up")});
    QCOMPARE(idCorrente(*w), id);
    QCOMPARE(righe(), prima);
    QCOMPARE(w->Check1()->isChecked(), spunta);
}

// The switch the user went to, by Tab or a click, takes the blank as before.
void TestFrmAnagrafica::spazioSullInterruttoreScelto_data()
{
    QTest::addColumn<QStringList>("passi");
    QTest::addColumn<int>("convoca");
    // After Tab the switch has the focus; the blank ticks it and stores 1.
    QTest::newRow("Tab, then the blank") << QStringList{"clic:TxtFields(5)", "Tab", "digita: "} << 1;
    // The click ticks it (1) and the blank unticks it (0); the focus stays on the switch.
    QTest::newRow("click, then the blank") << QStringList{"check", "digita: "} << 0;
}

void TestFrmAnagrafica::spazioSullInterruttoreScelto()
{
    QFETCH(QStringList, passi);
    QFETCH(int, convoca);
    auto w = apri();
    const int id = idCorrente(*w);
    esegui(*w, passi);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->Check1()));
    QCOMPARE(w->Check1()->isChecked(), convoca != 0);
    QCOMPARE(campo(id, QStringLiteral("ConvocaEmail")).toInt(), convoca);
    QVERIFY(!w->DatPrimaryRs()->isEditing());
}

void TestFrmAnagrafica::grigliaPerModo()
{
    auto w = apri();
    QTableView *g = w->MyGriglia();
    QAbstractItemModelTester tester(g->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The menu: shown at its own width, where it stands; read-only.
    esegui(*w, {QStringLiteral("menu:mnuGriglia")});
    QVERIFY(g->isVisible());
    // From the menu the grid keeps a fixed width of 915 pixels.
    QCOMPARE(g->width(), 915);
    // It fills the space between the status bar and the record bar.
    QCOMPARE(g->y(), w->StatusBar1()->geometry().bottom() + 1);
    QCOMPARE(g->y() + g->height(), w->picStatBox()->y());
    QVERIFY(!w->grigliaModificabile());
    QCOMPARE(g->model()->rowCount(), 5);
    QCOMPARE(g->currentIndex().row(), 0);
    // A row chosen in the grid is the window's unit; the navigation keys move it once.
    esegui(*w, {QStringLiteral("riga:3")});
    QCOMPARE(idCorrente(*w), 1);
    QCOMPARE(w->TxtFields(5)->text(), QStringLiteral("ROSSI MARIO"));
    g->setFocus();
    // One Down moves one row, to unit 5 at row 4, not two.
    esegui(*w, {QStringLiteral("Down")});
    QCOMPARE(idCorrente(*w), 5);
    QCOMPARE(g->currentIndex().row(), 4);
    esegui(*w, {QStringLiteral("menu:mnuGriglia")});
    QVERIFY(g->isHidden());
    // The panel while browsing: in front, the window's width less 150 twips, read-only.
    esegui(*w, {QStringLiteral("pannello:6")});
    QVERIFY(g->isVisible());
    // At 15 twips a pixel, 150 twips are 10 pixels.
    QCOMPARE(g->width(), w->width() - 10);
    QVERIFY(!w->grigliaModificabile());
    QVERIFY(!(g->model()->flags(g->model()->index(0, 5)) & Qt::ItemIsEditable));
    // While browsing, a double click on a row hides the grid.
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(1, 5)).center());
    QVERIFY(g->isHidden());
    // While modifying: editable, the key column excepted.
    esegui(*w, {QStringLiteral("F9"), QStringLiteral("pannello:6")});
    QVERIFY(g->isVisible());
    QVERIFY(w->grigliaModificabile());
    QVERIFY(g->model()->flags(g->model()->index(0, 5)) & Qt::ItemIsEditable);
    QVERIFY(!(g->model()->flags(g->model()->index(0, 0)) & Qt::ItemIsEditable));
    // Row 4 is unit 5; F12 stores its telephone cell.
    esegui(*w, {QStringLiteral("cella:4:Telefono:06 55"), QStringLiteral("F12")});
    QCOMPARE(campo(5, QStringLiteral("Telefono")).toString(), QStringLiteral("06 55"));
    QCOMPARE(w->Modo(), QStringLiteral("V"));
    QVERIFY(!w->grigliaModificabile());
    esegui(*w, {QStringLiteral("pannello:6")});
    QVERIFY(g->isHidden());
    // While inserting the panel only brings the grid to the front.
    esegui(*w, {QStringLiteral("F5"), QStringLiteral("pannello:6")});
    QVERIFY(g->isHidden());
    QCOMPARE(w->Modo(), QStringLiteral("I"));
}

void TestFrmAnagrafica::controlloTabellaUnaVolta()
{
    // A table without PREDEFINITO: the warning at the first opening of the run only.
    m_a->esegui(QStringLiteral("ALTER TABLE ANAGRAFICA RENAME TO VECCHIA"));
    // The copy keeps only the listed columns, so PREDEFINITO and the other columns not listed are
    // missing.
    m_a->esegui(QStringLiteral("CREATE TABLE ANAGRAFICA AS SELECT ID, IdCondominio, Palazzina, Scala, Interno, Nominativo, "
                               "Millesimi, Telefono, Email, Recapito, ConvocaEmail, DataInserimento FROM VECCHIA"));
    const QString mnu = m_a->cartella() + QStringLiteral("/INI/FrmAnagrafica.mnu");
    {
        auto w = apri();
        // The warning names the missing PREDEFINITO but not ID, which the copy kept.
        QCOMPARE(titoli(m_a->messaggi), QStringList{QStringLiteral("Tabella non conforme!!")});
        QVERIFY(m_a->messaggi.at(0).testo.contains(QStringLiteral("Manca campo  PREDEFINITO - tipo BOOLEAN")));
        QVERIFY(!m_a->messaggi.at(0).testo.contains(QStringLiteral("Manca campo ID")));
        QCOMPARE(w->lblStatus()->text(), QStringLiteral("Record: 1\\5"));
    }
    AppError errore;
    const QStringList righeMnu = TextFile::readLines(mnu, &errore);
    // The check also writes the window's menu file under INI, 35 lines long.
    QCOMPARE(righeMnu.size(), 35);
    QVERIFY(righeMnu.contains(QStringLiteral("MnuAdd=&Aggiungi")));
    QVERIFY(righeMnu.contains(QStringLiteral("mnuModifica=Modifica")));
    // Removed, to see whether the next opening writes it again.
    QVERIFY(QFile::remove(mnu));
    {
        auto w = apri(2);
        // Same run: no new warning and no menu file.
        QCOMPARE(m_a->messaggi.size(), 1);
        QVERIFY(!QFile::exists(mnu));
    }
    // A new run checks again.
    RecordForm::nuovaEsecuzione();
    auto w = apri();
    // After nuovaEsecuzione both the warning and the file come back.
    QCOMPARE(m_a->messaggi.size(), 2);
    QVERIFY(QFile::exists(mnu));
}

void TestFrmAnagrafica::pulituraApici()
{
    // ASCII apostrophes in the name, address and holder of ALFA's units 1 and 5, and in the name
    // of BETA's unit 6.
    m_a->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = 'D''ARCO', Recapito = 'VIA DELL''ORTO' WHERE ID = 1"));
    m_a->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Delegato = 'L''AMICO' WHERE ID = 5"));
    m_a->esegui(QStringLiteral("UPDATE ANAGRAFICA SET Nominativo = 'VERDI''S' WHERE ID = 6"));
    {
        // A failure on one unit changes none, and says so.
        m_a->esegui(QStringLiteral("CREATE TRIGGER blocco BEFORE UPDATE ON ANAGRAFICA WHEN OLD.ID = 5 "
                                   "BEGIN SELECT RAISE(ABORT, 'bloccato'); END"));
        // The trigger blocks updates of unit 5 only, yet unit 1's apostrophes must stay as well.
        const Righe prima = righe();
        auto w = apri();
        esegui(*w, {QStringLiteral("menu:MnuContrChar")});
        // Not one unit changed: the cleanup is stored whole or not at all.
        QCOMPARE(righe(), prima);
        QCOMPARE(m_a->messaggi.size(), 1);
        QVERIFY(m_a->messaggi.at(0).testo.contains(QStringLiteral("bloccato")));
        // The window stays on unit 2.
        QCOMPARE(w->TxtFields(5)->text(), QStringLiteral("BIANCHI ANNA"));
        m_a->esegui(QStringLiteral("DROP TRIGGER blocco"));
    }
    auto w = apri();
    esegui(*w, {QStringLiteral("End"), QStringLiteral("menu:MnuContrChar")});
    // Each ASCII apostrophe became a blank; unit 4's typographic one stays, and BETA's unit 6 is
    // not touched.
    QCOMPARE(campo(1, QStringLiteral("Nominativo")).toString(), QStringLiteral("D ARCO"));
    QCOMPARE(campo(1, QStringLiteral("Recapito")).toString(), QStringLiteral("VIA DELL ORTO"));
    QCOMPARE(campo(5, QStringLiteral("Delegato")).toString(), QStringLiteral("L AMICO"));
    QCOMPARE(campo(4, QStringLiteral("Nominativo")).toString(), QStringLiteral("DELL’ACQUA PIETRO"));
    QCOMPARE(campo(6, QStringLiteral("Nominativo")).toString(), QStringLiteral("VERDI'S")); // another condominium
    QVERIFY(campo(1, QStringLiteral("Telefono")).isNull());
    // The window stays on the fifth record, where End put it.
    QCOMPARE(w->lblStatus()->text(), QStringLiteral("Record: 5\\5"));
}

void TestFrmAnagrafica::caratteriDiControllo_data()
{
    QTest::addColumn<QString>("incollato"); // pasted over the name with Ctrl+V
    QTest::addColumn<QString>("digitato");  // typed after it
    QTest::addColumn<QString>("archiviato");
    // A tab becomes a blank and other control characters go: SOH vanishes, ESC vanishes and leaves
    // "[1m" upper-cased, CR and LF become one blank each.
    QTest::newRow("tab") << QStringLiteral("ROSSI\tMARIO") << QString() << QStringLiteral("ROSSI MARIO");
    QTest::newRow("SOH") << QStringLiteral("ROSSI\x01MARIO") << QString() << QStringLiteral("ROSSIMARIO");
    QTest::newRow("escape sequence") << QStringLiteral("\x1b[1mrossi mario") << QString()
                                     << QStringLiteral("[1MROSSI MARIO");
    QTest::newRow("CR LF") << QStringLiteral("ROSSI\r\nMARIO") << QString() << QStringLiteral("ROSSI  MARIO");
    // U+202E typed through the key path is dropped and the rest upper-cased.
    QTest::newRow("override typed") << QStringLiteral("ROSSI ") << QString(QChar(0x202E)) + QStringLiteral("oiram")
                                    << QStringLiteral("ROSSI OIRAM");
    // The apostrophe becomes U+2019 and the pasted tab a blank before "pia".
    QTest::newRow("apostrophe and tab") << QStringLiteral("dell'orto\t") << QStringLiteral("pia")
                                        << QStringLiteral("DELL\u2019ORTO PIA");
    // A combining grave after U composes to Ù; a zero-width space between them is dropped first,
    // and an accent typed later still joins its letter.
    QTest::newRow("accent combining") << QStringLiteral("cantu\u0300 luca") << QString() << QStringLiteral("CANTÙ LUCA");
    QTest::newRow("zero-width space between letter and accent")
        << QStringLiteral("CANTU\u200B\u0300 LUCA") << QString() << QStringLiteral("CANTÙ LUCA");
    QTest::newRow("accent typed after its letter") << QStringLiteral("CANTU") << QStringLiteral("\u0300 luca")
                                                   << QStringLiteral("CANTÙ LUCA");
    // Straight quotes around a word both become U+2019; with a typed U+2018 opening the quote,
    // only the closing one changes.
    QTest::newRow("quoted word") << QStringLiteral("impresa 'edile'") << QString() << QStringLiteral("IMPRESA ’EDILE’");
    QTest::newRow("quote opened by the left quotation mark")
        << QStringLiteral("STUDIO ") << QStringLiteral("‘rossi'") << QStringLiteral("STUDIO ‘ROSSI’");
    // An apostrophe after the name's final vowel becomes that vowel's grave accent (NICOLÒ), while
    // the one in d'angelo stays an apostrophe, as U+2019.
    QTest::newRow("vowel and apostrophe") << QStringLiteral("nicolo' d'angelo") << QString()
                                          << QStringLiteral("NICOLÒ D’ANGELO");
}

// What a user pastes or types into a data box reaches the unit without control or invisible
// characters, in its composed form, its apostrophes as the register writes them.
void TestFrmAnagrafica::caratteriDiControllo()
{
    QFETCH(QString, incollato);
    QFETCH(QString, digitato);
    QFETCH(QString, archiviato);
    auto w = apri();
    // Unit 3 in edit mode; the paste replaces its whole name.
    esegui(*w, {QStringLiteral("Down"), QStringLiteral("F9")});
    QCOMPARE(idCorrente(*w), 3);
    QLineEdit *nome = w->TxtFields(5);
    nome->setFocus();
    nome->selectAll();
    QGuiApplication::clipboard()->setText(incollato);
    QTest::keyClick(nome, Qt::Key_V, Qt::ControlModifier);
    // A character beyond Latin-1 comes as a key whose text is that character, as from an
    // input method or a compose sequence.
    for (const QChar c : digitato) {
        if (c.unicode() < 0x80)
            QTest::keyClick(nome, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, nome, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // Before F12 the box starts with the pasted text unchanged.
    QVERIFY(nome->text().startsWith(incollato.left(3)));
    esegui(*w, {QStringLiteral("F12")});
    // F12 stores the cleaned name, and the box then shows the stored form.
    QCOMPARE(campo(3, QStringLiteral("Nominativo")).toString(), archiviato);
    QCOMPARE(nome->text(), archiviato);
}

void TestFrmAnagrafica::testoArchiviatoComeDallaCasella_data()
{
    QTest::addColumn<QString>("via");
    QTest::newRow("box changed while another has the focus (a drop)") << QStringLiteral("casella");
    QTest::newRow("grid cell, F2 and a paste") << QStringLiteral("griglia");
}

// A name with a line break, a zero-width space and a direction override reaches the unit as
// the name box stores it while modifying, whichever way it was put there.
void TestFrmAnagrafica::testoArchiviatoComeDallaCasella()
{
    QFETCH(QString, via);
    // Stored as "VERDI LUCA D’AMICO": the zero-width space and the override dropped, the line feed
    // turned into a blank, the apostrophe into U+2019.
    const QString incollato = QStringLiteral("verdi") + QChar(0x200B) + QStringLiteral("\nluca") + QChar(0x202E)
                              + QStringLiteral(" d'amico");
    auto w = apri();
    esegui(*w, {QStringLiteral("F9"), QStringLiteral("scrivi:1:06 9")});
    const int id = idCorrente(*w);
    if (via == QLatin1String("casella")) {
        // A drop inserts into the box under the mouse; the focus stays where it was.
        QLineEdit *nome = w->TxtFields(5);
        nome->selectAll();
        // insert() changes the box's text without moving the focus, which typing the telephone
        // left in box 1.
        nome->insert(incollato);
        QCOMPARE(QApplication::focusWidget(), w->TxtFields(1));
    } else {
        esegui(*w, {QStringLiteral("pannello:6")});
        QTableView *g = w->MyGriglia();
        g->setFocus();
        g->setCurrentIndex(g->model()->index(0, w->DatPrimaryRs()->fieldIndex(QStringLiteral("Nominativo"))));
        // F2 opens the cell's editor, which takes the focus.
        QTest::keyClick(g, Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        QGuiApplication::clipboard()->setText(incollato);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(editor->text(), incollato);
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::qWait(0);
    }
    esegui(*w, {QStringLiteral("F12")});
    QCOMPARE(w->Modo(), QStringLiteral("V"));
    QCOMPARE(campo(id, QStringLiteral("Nominativo")).toString(), QStringLiteral("VERDI LUCA D\u2019AMICO"));
    // The telephone typed first is stored along with the name.
    QCOMPARE(campo(id, QStringLiteral("Telefono")).toString(), QStringLiteral("06 9"));
}

void TestFrmAnagrafica::apertaDallElencoDelleUnita()
{
    VariabiliComuni::IdCondominioCorrente = 2;
    ElencoCondomini elenco;
    elenco.show();
    QVERIFY(QTest::qWaitForWindowExposed(&elenco));
    QCOMPARE(elenco.MyGriglia()->model()->rowCount(), 2);
    QString vista;
    // Registered before the action that opens the window; vista is filled by the time trigger
    // returns.
    allaProssimaFinestra<FrmAnagrafica>([&](FrmAnagrafica &w) {
        vista = w.TxtFields(5)->text();
        // A unit added there shows in the list afterwards.
        esegui(w, {QStringLiteral("F5"), QStringLiteral("scrivi:5:nuovo"), QStringLiteral("scrivi:2:z"), QStringLiteral("F12"),
                   QStringLiteral("Esc")});
    });
    elenco.findChild<QAction *>(QStringLiteral("mnuAnagrafica"))->trigger();
    QCOMPARE(vista, QStringLiteral("VERDI GINO"));
    // The current condominium stays 2 and the list rereads, showing the unit added.
    QCOMPARE(VariabiliComuni::IdCondominioCorrente, 2);
    QCOMPARE(elenco.MyGriglia()->model()->rowCount(), 3);
}

void TestFrmAnagrafica::apertaDalMenu()
{
    Menu menu;
    menu.impostaFineProgramma([] {});
    menu.show();
    // Waits for the menu's first display; the boxes that raised are then cleared.
    QVERIFY(QTest::qWaitFor([&] { return menu.primaVisualizzazioneFatta(); }));
    m_a->messaggi.clear();
    // Set to show that an opening from the menu clears it and still browses.
    VariabiliComuni::ApriInInserimento = true;
    bool menuNascosto = false;
    QString stato;
    allaProssimaFinestra<FrmAnagrafica>([&](FrmAnagrafica &w) {
        menuNascosto = menu.isHidden();
        stato = w.lblStatus()->text() + QLatin1Char('|') + w.Modo() + QLatin1Char('|') + w.DataCombo1()->currentText();
        esegui(w, {QStringLiteral("Esc")});
    });
    menu.findChild<QAction *>(QStringLiteral("MnuAnagrafe"))->trigger();
    // The first condominium by name, browsing: the main window does not ask for a new unit.
    QCOMPARE(stato, QStringLiteral("Record: 1\\5|V|ALFA"));
    // The menu hides while the register is open and comes back after Esc.
    QVERIFY(menuNascosto);
    QVERIFY(menu.isVisible());
    QVERIFY(!VariabiliComuni::ApriInInserimento);
}

void TestFrmAnagrafica::nomeScrittoDopoF5_data()
{
    QTest::addColumn<QString>("prima"); // the control with the cursor before F5; empty: opened for a new unit
    QTest::newRow("F5 on the e-mail switch") << QStringLiteral("Check1");
    QTest::newRow("F5 on the address") << QStringLiteral("TxtFields(8)");
    QTest::newRow("opened for a new unit") << QString();
}

// F5, then a building typed at once (a blank in it) from the keyboard: it lands whole in the unit's first box
// (the condominium is the window's), its blank ticks no switch, and Tab goes on to the stair.
void TestFrmAnagrafica::nomeScrittoDopoF5()
{
    QFETCH(QString, prima);
    // An empty prima opens the window already in insert mode; otherwise F5 is pressed with the
    // focus on the named control.
    VariabiliComuni::ApriInInserimento = prima.isEmpty();
    auto w = apri();
    QWindow *finestra = w->windowHandle();
    if (!prima.isEmpty()) {
        w->findChild<QWidget *>(prima)->setFocus();
        // battiDalSistema and scriviAllaFinestra deliver keys to the window handle, not to a
        // widget, so where each key lands depends on the focus the window has set.
        TastiInAnticipo::battiDalSistema(finestra, {Qt::Key_F5, QString()});
    }
    QCOMPARE(w->Modo(), QStringLiteral("I"));
    TastiInAnticipo::scriviAllaFinestra(finestra, QStringLiteral("C 2"));
    TastiInAnticipo::battiDalSistema(finestra, {Qt::Key_Tab, QStringLiteral("\t")});
    TastiInAnticipo::scriviAllaFinestra(finestra, QStringLiteral("3"));
    QCOMPARE(w->TxtFields(2)->text(), QStringLiteral("C 2"));
    QCOMPARE(w->TxtFields(3)->text(), QStringLiteral("3"));
    // The blank in "C 2" went into the box, not to the switch.
    QVERIFY(!w->Check1()->isChecked());
    TastiInAnticipo::battiDalSistema(finestra, {Qt::Key_F12, QString()});
    QCOMPARE(w->Modo(), QStringLiteral("V"));
    const QueryResult r = m_a->db().query(
        QStringLiteral("SELECT IdCondominio, Palazzina, Scala, Recapito, ConvocaEmail FROM ANAGRAFICA WHERE ID = 8"));
    QCOMPARE(r.rows.size(), 1);
    // Condominium 1, building "C 2", staircase "3", no Recapito, ConvocaEmail 0.
    QCOMPARE(r.rows.first(), (QVariantList{1, QStringLiteral("C 2"), QStringLiteral("3"), QVariant(), 0}));
}

void TestFrmAnagrafica::nomeScrittoDopoF5SullaGriglia_data()
{
    QTest::addColumn<QString>("griglia"); // how the grid was shown
    QTest::newRow("menu Griglia") << QStringLiteral("menu:mnuGriglia");
    QTest::newRow("pannello Griglia") << QStringLiteral("pannello:6");
}

// F5 while the grid lies over the unit's boxes, then a building typed at once: the boxes come in
// front, and what is typed lands in the building box the user sees.
void TestFrmAnagrafica::nomeScrittoDopoF5SullaGriglia()
{
    QFETCH(QString, griglia);
    auto w = apri();
    esegui(*w, {griglia});
    QVERIFY(w->MyGriglia()->isVisible());
    QLineEdit *palazzina = w->TxtFields(2);
    const QPoint centro = palazzina->mapTo(w.get(), palazzina->rect().center());
    // Before F5 the point at the building box's centre belongs to the grid.
    QCOMPARE_NE(w->childAt(centro), palazzina); // the grid covers it
    QWindow *finestra = w->windowHandle();
    TastiInAnticipo::battiDalSistema(finestra, {Qt::Key_F5, QString()});
    QCOMPARE(w->Modo(), QStringLiteral("I"));
    TastiInAnticipo::scriviAllaFinestra(finestra, QStringLiteral("C 2"));
    // F5 hid the grid and gave the building box the focus, so the typed text landed there.
    QVERIFY(w->MyGriglia()->isHidden());
    QCOMPARE(QApplication::focusWidget(), palazzina);
    QCOMPARE(w->childAt(centro), palazzina);
    QCOMPARE(palazzina->text(), QStringLiteral("C 2"));
}

QTEST_MAIN(TestFrmAnagrafica)
#include "tst_frmanagrafica.moc"
