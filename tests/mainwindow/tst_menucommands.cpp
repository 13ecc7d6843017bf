/*
 * Drives the main window through its menu items, grid clicks and database command on a fixture
 * database, and checks what each command opens, writes and reloads. recordWindows swaps each
 * window a command opens for a recorder. The recorder copies the shared VariabiliComuni, the last
 * banner on a recording background surface, the menu's visibility and the count of system boxes,
 * then runs m_duringWindow to change the database as the window would. Slots that need the
 * program's own windows reach them through allaProssimaFinestra or a zero-delay timer that picks
 * up the active modal widget. init resets the shared variables and cleanup removes the answerer
 * and surface.
 */
#include "MenuFixture.h"

#include "support/AllaProssimaFinestra.h"

#include "startup/SuperficieSfondo.h"
#include "condominiums/SceltaCondominio.h"
#include "startup/FrmAbout.h"
#include "startup/GestioneRete.h"
#include "mainwindow/DestinazioneImportazione.h"
#include "mainwindow/Menu.h"
#include "assemblies/FrmAssemblea.h"
#include "platform/database/Recordset.h"
#include "platform/files/TextFile.h"
#include "platform/widgets/PanelStatusBar.h"
#include "recordform/DomandaSistema.h"
#include "rollcall/Adunata.h"
#include "voting/FrmAstanze.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QRadioButton>
#include <QStorageInfo>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

// The banner the menu shows once a command has finished; a slot ending with m_surface.last() equal
// to it shows the command put that banner back.
const QString kAvvisoMenu = QString::fromLatin1(Menu::AvvisoMenu);

// Logs each banner shown, and each hiding as <hidden>, and ignores images and status panels; last
// gives an empty string before anything was shown.
class RecordingSurface : public SuperficieSfondo
{
public:
    void mostraScritta(const QString &text) override { banners << text; }
    void nascondiScritta() override { banners << QStringLiteral("<hidden>"); }
    void mostraImmagineErrore() override {}
    void nascondiImmagineErrore() override {}
    void scriviPannelloStato(int, const QString &) override {}
    QString testoPannelloStato(int) const override { return QString(); }
    QString last() const { return banners.isEmpty() ? QString() : banners.last(); }
    QStringList banners;
};

// What the shared variables and the main window looked like while an opened window was open.
struct Opening
{
    QString window;
    int idCondominio = 0;
    int idAssemblea = 0;
    QString dataAssemblea;
    bool apriInInserimento = false;
    bool apriConvocazione = false;
    // The last banner shown before the window opened, empty if none was shown.
    QString banner;
    // Whether the menu was visible while the window was open; ownersCommand expects it hidden.
    bool menuVisible = false;
    // The number of system boxes already shown when the window opened, so a slot can tell that a
    // box came before the window.
    int systemBoxes = 0;
};

// The version the menu is built with; its last text is the banner that todaysAssembly and
// newAssembly expect while the voting window is open.
VersioneProgramma testVersion()
{
    return {2, 2, 95, QStringLiteral("Gestione Assemblee"), QStringLiteral("Copyright (C) Prova"), QStringLiteral("Corvelta")};
}

} // namespace

class TestMenuCommands : public QObject
{
    Q_OBJECT

private:
    MenuFixture m_fx;
    RecordingSurface m_surface;
    // One entry per opened window, in opening order, cleared by init.
    QList<Opening> m_openings;
    // The four arguments each import window got: id, name, address and total shares as text.
    QList<QStringList> m_imports;
    std::function<void()> m_duringWindow; // what the opened window does to the database
    // The contexts handed to the roll-call and voting windows, kept so slots can check what those
    // windows would read.
    QList<ContestoAppello> m_rollCallContexts;
    QList<ContestoAppello> m_votingContexts;
    // Counts calls of the end-of-program callback set in openMenu.
    int m_ends = 0;

    // Builds the menu with a counting end-of-program callback and a silent beep, shows it and
    // waits for its first display. A first display that never runs only warns, leaving the slot's
    // own checks to report the failure.
    std::unique_ptr<Menu> openMenu()
    {
        auto menu = std::make_unique<Menu>(testVersion());
        menu->impostaFineProgramma([this] { ++m_ends; });
        menu->impostaSegnaleAcustico([] {});
        menu->show();
        if (!QTest::qWaitFor([&] { return menu->primaVisualizzazioneFatta(); }))
            qWarning("first display did not run");
        // The surface goes in after the first display and is emptied, so banners hold only what
        // the slot's own steps show.
        SuperficieSfondo::installa(&m_surface);
        m_surface.banners.clear();
        return menu;
    }

    // The recorder holds the menu by reference and the window label by copy, so it must not run
    // after the menu is destroyed. It takes the snapshot before m_duringWindow runs, so the
    // opening shows the state at opening, not what the window did.
    std::function<void()> recorder(Menu &menu, const QString &window)
    {
        return [this, &menu, window] {
            m_openings << Opening{window,
                                  VariabiliComuni::IdCondominioCorrente,
                                  VariabiliComuni::IdAssembleaCorrente,
                                  VariabiliComuni::DataAssembleaCorrente,
                                  VariabiliComuni::ApriInInserimento,
                                  VariabiliComuni::ApriConvocazione,
                                  m_surface.last(),
                                  menu.isVisible(),
                                  int(m_fx.systemBoxes.size())};
            if (m_duringWindow)
                m_duringWindow();
        };
    }

    // Every window the commands open replaced by a recorder.
    void recordWindows(Menu &menu)
    {
        menu.impostaFinestraCondominio(recorder(menu, QStringLiteral("FrmCreaCond")));
        menu.impostaFinestraAnagrafica(recorder(menu, QStringLiteral("FrmAnagrafica")));
        menu.impostaFinestraAssemblee(recorder(menu, QStringLiteral("FrmAssemblea")));
        // These windows take arguments. Each lambda stores them, then builds and runs a recorder
        // at once, so the opening is logged like the others.
        menu.impostaFinestraAppello([this, &menu](const ContestoAppello &contesto) {
            m_rollCallContexts << contesto;
            recorder(menu, QStringLiteral("Adunata"))();
        });
        menu.impostaFinestraVotazione([this, &menu](const ContestoAppello &contesto) {
            m_votingContexts << contesto;
            recorder(menu, QStringLiteral("FrmAstanze"))();
        });
        menu.impostaFinestraImportazione([this, &menu](int id, const QString &nome, const QString &indirizzo, const QString &millesimi) {
            m_imports << QStringList{QString::number(id), nome, indirizzo, millesimi};
            recorder(menu, QStringLiteral("FrmImporta"))();
        });
    }

    QStringList opened() const
    {
        QStringList windows;
        for (const Opening &opening : m_openings)
            windows << opening.window;
        return windows;
    }

    // qFatal ends the whole run when a control is missing, so callers use the pointer without
    // checking it.
    template <typename T> static T *child(Menu &menu, const QString &name)
    {
        T *found = menu.findChild<T *>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    // Controls carry indexed names such as TxtFields(0), looked up by building that text.
    static QString field(Menu &menu, int n) { return child<QLineEdit>(menu, QStringLiteral("TxtFields(%1)").arg(n))->text(); }
    static QString chooser(Menu &menu) { return child<QComboBox>(menu, QStringLiteral("DataCombo1"))->currentText(); }
    static QAction *action(Menu &menu, const QString &name) { return child<QAction>(menu, name); }

    // Grid rows end with "| " and the condominium's name, so a suffix match finds the row; the
    // click lands in the centre of its first cell.
    void clickCondominium(Menu &menu, const QString &name)
    {
        auto *grid = child<QTableView>(menu, QStringLiteral("MyGriglianew"));
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            if (grid->model()->index(row, 0).data().toString().endsWith(QStringLiteral("| ") + name)) {
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
                return;
            }
        }
        // QFAIL returns only from this helper, so the slot carries on but is already marked
        // failed.
        QFAIL(qPrintable(QStringLiteral("no condominium ") + name));
    }

    // ALFA: 3 units and 2 assemblies; BETA: units, no assembly; GAMMA: an assembly, no unit.
    void fillFixture()
    {
        m_fx.addCondominio(1, QStringLiteral("ALFA"));
        m_fx.addCondominio(2, QStringLiteral("BETA"));
        m_fx.addCondominio(3, QStringLiteral("GAMMA"));
        // ALFA's address and total shares are what importQuestion expects in the question and in
        // the import window's arguments.
        m_fx.exec(QStringLiteral("UPDATE Condomini SET Indirizzo = 'VIA ROMA 1', MillesimiTotale = 1000.5 WHERE ID = 1"));
        m_fx.addUnits(1, 3, 1);
        m_fx.addUnits(2, 2, 10);
        m_fx.addAssemblea(11, 1, QDate(2023, 5, 1));
        m_fx.addAssemblea(12, 1, QDate(2024, 5, 1));
        m_fx.addAssemblea(31, 3, QDate(2024, 9, 30));
        // No WHERE, so all five units of ALFA and BETA are present with a delegate and an old
        // date. This lets stamped or cleared rows stand apart from untouched ones.
        m_fx.exec(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 1, Delegato = 'ROSSI', DATAPRESENZA = '01/01/2020'"));
    }

    // DATAPRESENZA of each unit of one condominium, as text in ID order.
    QStringList presenceDates(int idCondominio)
    {
        QStringList dates;
        for (const QVariantList &row : m_fx.db().query(QStringLiteral("SELECT DATAPRESENZA FROM ANAGRAFICA WHERE IdCondominio = ? ORDER BY ID"),
                                                       {idCondominio}).rows)
            dates << row.first().toString();
        return dates;
    }

private slots:
    // Every shared variable a command reads or writes is reset, so a value left by one slot cannot
    // steer the next.
    void init()
    {
        m_fx.setUp();
        m_openings.clear();
        m_rollCallContexts.clear();
        m_votingContexts.clear();
        m_imports.clear();
        m_duringWindow = {};
        m_ends = 0;
        VariabiliComuni::ApriInInserimento = false;
        VariabiliComuni::ApriConvocazione = false;
        VariabiliComuni::DataAssembleaCorrente.clear();
        VariabiliComuni::FormCaricato = false;
        VariabiliComuni::LimiteDeleghe = 0;
        // A fixed today, which newAssembly expects to find stamped as the presence date.
        VariabiliComuni::DataOdierna = QStringLiteral("28/02/2025");
    }
    // The answerer and surface are set through static calls, so they are removed before the
    // fixture is torn down.
    void cleanup()
    {
        DomandaSistema::impostaRisponditore({});
        SuperficieSfondo::installa(nullptr);
        m_fx.tearDown();
    }

    // The commands of windows that do not exist yet stay disabled until their window is set.
    void itemsFollowTheirWindows()
    {
        fillFixture();
        auto menu = openMenu();
        // The owners, assemblies, roll-call and voting windows are part of the program: their items are ready
        // from the start.
        QVERIFY(action(*menu, QStringLiteral("MnuAnagrafe"))->isEnabled());
        QVERIFY(action(*menu, QStringLiteral("MnuNewODIGI"))->isEnabled());
        QVERIFY(action(*menu, QStringLiteral("mnuAstanze"))->isEnabled());
        // These two items are enabled both before and after the recorders go in.
        const QStringList waiting = {QStringLiteral("MnuNewAssemblea"), QStringLiteral("MnuAssembleaCorrente")};
        for (const QString &name : waiting)
            QVERIFY2(action(*menu, name)->isEnabled(), qPrintable(name));
        recordWindows(*menu);
        for (const QString &name : waiting)
            QVERIFY2(action(*menu, name)->isEnabled(), qPrintable(name));
        QVERIFY(action(*menu, QStringLiteral("MnuImporta"))->isEnabled());
        // Setting an empty function disables the items that need that window. The roll-call window
        // drives mnuAstanze, the assemblies window the two convocation items, and the voting
        // window MnuNewAssemblea and MnuAssembleaCorrente.
        menu->impostaFinestraAppello({});
        QVERIFY(!action(*menu, QStringLiteral("mnuAstanze"))->isEnabled());
        menu->impostaFinestraAssemblee({});
        QVERIFY(!action(*menu, QStringLiteral("MnuNewODIGI"))->isEnabled());
        QVERIFY(!action(*menu, QStringLiteral("mnuStampaconvocazione"))->isEnabled());
        menu->impostaFinestraVotazione({});
        QVERIFY(!action(*menu, QStringLiteral("MnuNewAssemblea"))->isEnabled());
        QVERIFY(!action(*menu, QStringLiteral("MnuAssembleaCorrente"))->isEnabled());
    }

    void condominioCommand_data()
    {
        QTest::addColumn<bool>("empty");       // no condominium in the database
        QTest::addColumn<bool>("inserimento"); // ApriInInserimento left at yes by an earlier command
        QTest::newRow("chosen") << false << false;
        QTest::newRow("chosen, new record pending") << false << true;
        QTest::newRow("empty database") << true << false;
    }

    void condominioCommand()
    {
        QFETCH(bool, empty);
        QFETCH(bool, inserimento);
        if (!empty)
            fillFixture();
        auto menu = openMenu();
        recordWindows(*menu);
        if (!empty)
            clickCondominium(*menu, QStringLiteral("BETA"));
        // With an empty database nothing is current, so 77 is planted to show the command passes
        // the id on unchanged; on a filled one the click on BETA left 2.
        VariabiliComuni::IdCondominioCorrente = empty ? 77 : VariabiliComuni::IdCondominioCorrente;
        // Planted too, to show the command leaves ApriInInserimento as it found it.
        VariabiliComuni::ApriInInserimento = inserimento;
        // The window adds a condominium that comes first by name.
        m_duringWindow = [this] {
            m_fx.addCondominio(9, QStringLiteral("AAA NUOVO"));
            m_fx.addUnits(9, 4, 50);
        };
        action(*menu, QStringLiteral("mnunewcondominio"))->trigger();

        QCOMPARE(opened(), QStringList{QStringLiteral("FrmCreaCond")});
        const Opening &at = m_openings.first();
        QCOMPARE(at.idCondominio, empty ? 77 : 2);
        QCOMPARE(at.apriInInserimento, inserimento); // not touched by the command
        QCOMPARE(at.banner, QStringLiteral("Gestione Condomini ed Importazione Nuove Unita immobiliari"));
        // The lists are reloaded: the new condominium is first and its units are counted.
        QCOMPARE(chooser(*menu), SceltaCondominio::testo(9, QStringLiteral("AAA NUOVO")));
        QCOMPARE(child<QLabel>(*menu, QStringLiteral("Label5"))->text(), SceltaCondominio::etichettaUnita(4));
        // The grid counts condominiums: the new one alone on an empty database, or ALFA, BETA,
        // GAMMA and the new one, four in all.
        QCOMPARE(child<QTableView>(*menu, QStringLiteral("MyGriglianew"))->model()->rowCount(), empty ? 1 : 4);
        QCOMPARE(m_surface.last(), kAvvisoMenu);
    }

    // Each item that needs a condominium, with the window it would open on a filled database.
    void missingCondominiumAnswer_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window"); // the command's own window, which must not open
        QTest::newRow("Anagrafe") << QStringLiteral("MnuAnagrafe") << QStringLiteral("FrmAnagrafica");
        QTest::newRow("Nuova Convocazione") << QStringLiteral("MnuNewODIGI") << QStringLiteral("FrmAssemblea");
        QTest::newRow("Stampa Convocazione") << QStringLiteral("mnuStampaconvocazione") << QStringLiteral("FrmAssemblea");
        QTest::newRow("Assemblea Odierna") << QStringLiteral("MnuAssembleaCorrente") << QStringLiteral("FrmAstanze");
        QTest::newRow("Nuova Assemblea") << QStringLiteral("MnuNewAssemblea") << QStringLiteral("FrmAstanze");
    }

    // Empty database: the box, then the condominium window, then the lists read again.
    void missingCondominiumAnswer()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        auto menu = openMenu();
        recordWindows(*menu);
        // The condominium window adds one condominium, which the reload after it must pick up.
        m_duringWindow = [this] { m_fx.addCondominio(5, QStringLiteral("EPSILON")); };
        action(*menu, item)->trigger();

        QCOMPARE(m_fx.systemBoxes.size(), 1);
        const MessaggioSistema::Richiesta &box = m_fx.systemBoxes.first();
        QCOMPARE(box.titolo, QStringLiteral("KO!"));
        QCOMPARE(box.testo, QStringLiteral("Bisogna inserire prima un Condominio con i suoi Condomini"));
        QCOMPARE(box.icona, QMessageBox::Information);
        QCOMPARE(box.pulsanti, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(!opened().contains(window));
        QCOMPARE(opened().count(QStringLiteral("FrmCreaCond")), 1);
        // The box count seen at opening is 1, so the box was shown before the condominium window.
        QCOMPARE(m_openings.first().systemBoxes, 1); // after the box
        QCOMPARE(chooser(*menu), SceltaCondominio::testo(5, QStringLiteral("EPSILON")));
        QCOMPARE(m_fx.count(QStringLiteral("Condomini")), 1);
        // The reload is followed by the choice: the current fields describe the chosen one.
        QCOMPARE(field(*menu, 1), QStringLiteral("5"));
        // Field 0, the current assembly, stays empty because EPSILON has none.
        QVERIFY(field(*menu, 0).isEmpty());
    }

    // Three ways to reach the import with nothing to import into. The database may be empty, the
    // chooser may hold typed text that is not in its own format, or the chosen row may be deleted
    // after the lists were read.
    void importWithoutCondominium_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("empty database") << QStringLiteral("empty");
        QTest::newRow("chooser text names none") << QStringLiteral("typed");
        QTest::newRow("condominium deleted meanwhile") << QStringLiteral("deleted");
    }

    void importWithoutCondominium()
    {
        QFETCH(QString, situation);
        if (situation != QStringLiteral("empty"))
            fillFixture();
        auto menu = openMenu();
        recordWindows(*menu);
        if (situation == QStringLiteral("typed"))
            child<QComboBox>(*menu, QStringLiteral("DataCombo1"))->setEditText(QStringLiteral("ALFA"));
        if (situation == QStringLiteral("deleted"))
            m_fx.exec(QStringLiteral("DELETE FROM Condomini WHERE ID = 1"));
        // Planted so the slot can show that the refusal leaves the current id untouched.
        VariabiliComuni::IdCondominioCorrente = 42;
        action(*menu, QStringLiteral("MnuImporta"))->trigger();

        QCOMPARE(m_fx.systemBoxes.size(), 1);
        QCOMPARE(m_fx.systemBoxes.first().titolo, QStringLiteral("K.O. Mancanza di un Condominio"));
        QCOMPARE(m_fx.systemBoxes.first().testo, QStringLiteral("Devi inserire prima un CONDOMINIO e poi inserire i Condòmini."));
        QCOMPARE(m_fx.systemBoxes.first().icona, QMessageBox::Information);
        QVERIFY(m_openings.isEmpty());
        QCOMPARE(VariabiliComuni::IdCondominioCorrente, 42);
        // No banner at all: the refusal comes before any window work.
        QVERIFY(m_surface.banners.isEmpty());
    }

    void importQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(QMessageBox::Yes);
        QTest::newRow("no") << int(QMessageBox::No);
    }

    void importQuestion()
    {
        QFETCH(int, answer);
        fillFixture();
        auto menu = openMenu();
        recordWindows(*menu);
        clickCondominium(*menu, QStringLiteral("ALFA"));
        // The recordset pointer and label text are kept to show below that the lists were not read
        // again.
        const Recordset *listsBefore = menu->rsCondomini();
        const QString label5 = child<QLabel>(*menu, QStringLiteral("Label5"))->text();
        // Values the question must leave as they are, whichever answer comes.
        VariabiliComuni::IdAssembleaCorrente = 99;
        VariabiliComuni::ApriInInserimento = true;
        m_fx.systemAnswers = {QMessageBox::StandardButton(answer)};
        m_duringWindow = [this] { m_fx.addUnits(1, 2, 200); };
        // A starting banner, so the No branch can show that nothing was written over it.
        m_surface.banners = {QStringLiteral("PRIMA")};
        action(*menu, QStringLiteral("MnuImporta"))->trigger();

        QCOMPARE(m_fx.systemBoxes.size(), 1);
        const MessaggioSistema::Richiesta &box = m_fx.systemBoxes.first();
        QCOMPARE(box.titolo, QStringLiteral("Importazione"));
        QCOMPARE(box.testo, QStringLiteral("Si importeranno i condòmini relativi\nALFA\nVIA ROMA 1\nVuoi procedere? \n"
                                          "(altrimenti posizionati sul condominio senza Condòmini)"));
        QCOMPARE(box.pulsanti, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.pulsantePredefinito, QMessageBox::Yes);
        QCOMPARE(box.icona, QMessageBox::Information);
        // After either answer the current condominium is ALFA, id 1.
        QCOMPARE(VariabiliComuni::IdCondominioCorrente, 1);
        QCOMPARE(VariabiliComuni::IdAssembleaCorrente, 99);
        QCOMPARE(VariabiliComuni::ApriInInserimento, true);

        if (answer == QMessageBox::No) {
            QVERIFY(m_openings.isEmpty());
            QCOMPARE(m_surface.banners, QStringList{QStringLiteral("PRIMA")});
            return;
        }
        // The import window gets the shares as text with a comma, from ALFA's 1000.5.
        QCOMPARE(m_imports, (QList<QStringList>{{QStringLiteral("1"), QStringLiteral("ALFA"), QStringLiteral("VIA ROMA 1"),
                                                  QStringLiteral("1000,5")}}));
        QCOMPARE(m_openings.first().banner, QStringLiteral("Importazione Nuove Unita immobiliari"));
        QCOMPARE(m_surface.last(), kAvvisoMenu);
        // Nothing is reloaded: the count stays as it was.
        QCOMPARE(menu->rsCondomini(), listsBefore);
        QCOMPARE(child<QLabel>(*menu, QStringLiteral("Label5"))->text(), label5);
    }

    void ownersCommand()
    {
        fillFixture();
        auto menu = openMenu();
        recordWindows(*menu);
        // GAMMA has an assembly but no unit.
        clickCondominium(*menu, QStringLiteral("GAMMA"));
        // Planted as yes, which the owners window must see as no.
        VariabiliComuni::ApriInInserimento = true;
        m_duringWindow = [this] { m_fx.addUnits(3, 2, 300); };
        action(*menu, QStringLiteral("MnuAnagrafe"))->trigger();

        QCOMPARE(opened(), QStringList{QStringLiteral("FrmAnagrafica")});
        const Opening &at = m_openings.first();
        QCOMPARE(at.idCondominio, 3);
        QCOMPARE(at.apriInInserimento, false);
        QCOMPARE(at.banner, QStringLiteral("Gestione Unita immobiliari"));
        // The menu hides while the owners window is open and shows again after it.
        QVERIFY(!at.menuVisible);
        QVERIFY(menu->isVisible());
        // Reloaded: back on the first condominium by name.
        QCOMPARE(chooser(*menu), SceltaCondominio::testo(1, QStringLiteral("ALFA")));
        QCOMPARE(m_surface.last(), kAvvisoMenu);
    }

    // Each row gives the item, what the window must see in ApriInInserimento and ApriConvocazione,
    // its banner, and ApriInInserimento once the window has closed.
    void assembliesCommands_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("inserimentoDuring");
        QTest::addColumn<bool>("convocazioneDuring");
        QTest::addColumn<QString>("banner");
        QTest::addColumn<bool>("inserimentoAfter");
        QTest::newRow("Nuova Convocazione") << QStringLiteral("MnuNewODIGI") << false << false
                                            << QStringLiteral("Inserimento o visualizzazione Convocazione Assemblea ") << false;
        QTest::newRow("Stampa Convocazione") << QStringLiteral("mnuStampaconvocazione") << true << true
                                             << QStringLiteral("Stampa Convocazioni ") << true;
    }

    void assembliesCommands()
    {
        QFETCH(QString, item);
        QFETCH(bool, inserimentoDuring);
        QFETCH(bool, convocazioneDuring);
        QFETCH(QString, banner);
        QFETCH(bool, inserimentoAfter);
        fillFixture();
        auto menu = openMenu();
        recordWindows(*menu);
        clickCondominium(*menu, QStringLiteral("ALFA"));
        // Set to the opposite of what the window must see, so a command that did not set it would
        // be caught.
        VariabiliComuni::ApriInInserimento = !inserimentoDuring;
        VariabiliComuni::IdAssembleaCorrente = 11;
        // The window adds the condominium's newest assembly.
        m_duringWindow = [this] { m_fx.addAssemblea(13, 1, QDate(2025, 3, 1)); };
        action(*menu, item)->trigger();

        QCOMPARE(opened(), QStringList{QStringLiteral("FrmAssemblea")});
        const Opening &at = m_openings.first();
        QCOMPARE(at.idCondominio, 1);
        QCOMPARE(at.idAssemblea, 11);
        QCOMPARE(at.apriInInserimento, inserimentoDuring);
        QCOMPARE(at.apriConvocazione, convocazioneDuring);
        QCOMPARE(at.banner, banner);
        // ApriConvocazione is back to no after either command; ApriInInserimento stays yes only
        // after Stampa Convocazione.
        QCOMPARE(VariabiliComuni::ApriConvocazione, false);
        QCOMPARE(VariabiliComuni::ApriInInserimento, inserimentoAfter);
        // The choice ran again on the grid read afresh: the new assembly is shown.
        QCOMPARE(field(*menu, 0), QStringLiteral("13"));
        // Field 4 holds the new assembly's date in day/month/year form.
        QCOMPARE(field(*menu, 4), QStringLiteral("01/03/2025"));
        // Three assemblies now: 11, 12 and the new 13.
        QCOMPARE(child<QTableView>(*menu, QStringLiteral("TDBGrid1"))->model()->rowCount(), 3);
        QCOMPARE(VariabiliComuni::IdAssembleaCorrente, 13);
        QCOMPARE(m_surface.last(), kAvvisoMenu);
    }

    void gridDoubleClick()
    {
        fillFixture();
        auto menu = openMenu();
        clickCondominium(*menu, QStringLiteral("ALFA"));
        auto *grid = child<QTableView>(*menu, QStringLiteral("TDBGrid1"));
        // Row 1 holds assembly 11, the older one, with 12 in row 0.
        const QRect second = grid->visualRect(grid->model()->index(1, 1));
        // Without the assemblies window the double click does nothing.
        menu->impostaFinestraAssemblee({});
        // With no assemblies window, even a double click opens nothing.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, second.center());
        QVERIFY(m_openings.isEmpty());

        recordWindows(*menu);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(opened(), QStringList{QStringLiteral("FrmAssemblea")});
        QCOMPARE(m_openings.first().idCondominio, 1);
        QCOMPARE(m_openings.first().idAssemblea, 11); // the row clicked, the older assembly
        // The window sees ApriInInserimento set. Afterwards both ids are back to 0, the flag stays
        // yes, and no banner is shown.
        QCOMPARE(m_openings.first().apriInInserimento, true);
        QCOMPARE(VariabiliComuni::IdCondominioCorrente, 0);
        QCOMPARE(VariabiliComuni::IdAssembleaCorrente, 0);
        QCOMPARE(VariabiliComuni::ApriInInserimento, true);
        QVERIFY(m_surface.banners.isEmpty());
    }

    // The program's own assemblies window, opened by the grid's double click, shows the
    // assembly clicked among its condominium's.
    void gridDoubleClickOpensTheAssembliesWindow()
    {
        fillFixture();
        auto menu = openMenu();
        clickCondominium(*menu, QStringLiteral("ALFA"));
        auto *grid = child<QTableView>(*menu, QStringLiteral("TDBGrid1"));
        const QRect second = grid->visualRect(grid->model()->index(1, 1));
        QString shown;
        // This local hides the chooser helper inside the slot.
        QString chooser;
        // The callback gets the next FrmAssemblea, reads what it shows and closes it; the checks
        // run after the double click, outside the callback.
        allaProssimaFinestra<FrmAssemblea>([&](FrmAssemblea &window) {
            shown = window.TxtFields(0)->text();
            chooser = window.DataCombo1()->currentText();
            window.MnuClose_Click();
        });
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(shown, QStringLiteral("11"));
        QCOMPARE(chooser, SceltaCondominio::testo(1, QStringLiteral("ALFA")));
        // Once the window has closed, no assembly is current.
        QCOMPARE(VariabiliComuni::IdAssembleaCorrente, 0);
    }

    // "Nuova Convocazione" on a condominium without assemblies: the window opens empty, its
    // boxes take nothing typed until F5 and F12 says so; after F5 the assembly typed is stored.
    void newConvocationOnCondominiumWithoutAssemblies()
    {
        fillFixture();
        // The rights the start-up gives: adding allowed.
        const int level = VariabiliComuni::LivelloUtente;
        // Restores the user level when the slot returns, even after a failed check.
        const auto restoreLevel = qScopeGuard([level] { VariabiliComuni::LivelloUtente = level; });
        VariabiliComuni::LivelloUtente = 6;
        auto menu = openMenu();
        clickCondominium(*menu, QStringLiteral("BETA"));
        m_fx.backgroundBoxes.clear(); // the version notice of the first display
        const QString assembliesOfBeta = QStringLiteral("Assemblea WHERE IdCondominio = 2");
        QString statusAtOpening;
        QString placeTyped;
        QString dateDoubleClicked;
        QStringList boxesOnF12;
        int rowsBeforeF5 = -1;
        QString modeAfterSave;
        bool shown = false;
        // The callback only sets locals. The checks come after the window closes, because a failed
        // check inside would return only from the callback.
        allaProssimaFinestra<FrmAssemblea>([&](FrmAssemblea &window) {
            shown = true;
            statusAtOpening = window.lblStatus()->text();
            QLineEdit *place = window.TxtFields(3);
            place->setFocus();
            // Typed before F5: the empty window must keep none of it.
            QTest::keyClicks(place, QStringLiteral("sala riunioni"));
            placeTyped = place->text();
            // A double click on the date box, which must leave it empty as well.
            QTest::mouseDClick(window.TxtFields(2), Qt::LeftButton);
            dateDoubleClicked = window.TxtFields(2)->text();
            QTest::keyClick(place, Qt::Key_F12);
            for (const ShownBox &box : std::as_const(m_fx.backgroundBoxes))
                boxesOnF12 << box.text;
            rowsBeforeF5 = m_fx.count(assembliesOfBeta);

            // F5 starts a new record; the place is then typed again and F12 saves it.
            QTest::keyClick(place, Qt::Key_F5);
            place->setFocus();
            QTest::keyClicks(place, QStringLiteral("sala riunioni"));
            QTest::keyClick(place, Qt::Key_F12);
            modeAfterSave = window.Modo();
            window.MnuClose_Click();
        });
        action(*menu, QStringLiteral("MnuNewODIGI"))->trigger();

        QVERIFY(shown);
        QCOMPARE(statusAtOpening, QStringLiteral("RecordSet Vuoto!!"));
        QCOMPARE(placeTyped, QString());
        QCOMPARE(dateDoubleClicked, QString());
        QCOMPARE(boxesOnF12, QStringList{QStringLiteral("Nessun record da salvare: premere F5 per inserirne uno.")});
        QCOMPARE(rowsBeforeF5, 0);
        QCOMPARE(modeAfterSave, QStringLiteral("V"));
        // One assembly is stored for BETA, with the place in capitals.
        QCOMPARE(m_fx.count(assembliesOfBeta), 1);
        QCOMPARE(m_fx.db().scalar(QStringLiteral("SELECT Luogo FROM ") + assembliesOfBeta).toString(),
                 QStringLiteral("SALA RIUNIONI"));
    }

    // ALFA has a current assembly, 12, to stamp; BETA has none.
    void rollCallCommand_data()
    {
        QTest::addColumn<QString>("condominio");
        QTest::addColumn<bool>("stamped");
        QTest::newRow("current assembly") << QStringLiteral("ALFA") << true;
        QTest::newRow("no assembly") << QStringLiteral("BETA") << false;
    }

    void rollCallCommand()
    {
        QFETCH(QString, condominio);
        QFETCH(bool, stamped);
        fillFixture();
        auto menu = openMenu();
        recordWindows(*menu);
        clickCondominium(*menu, condominio);
        // Planted values: with no assembly they reach the window as they are, with one they are
        // replaced.
        VariabiliComuni::IdAssembleaCorrente = 77;
        VariabiliComuni::IdCondominioCorrente = 88;
        VariabiliComuni::DataAssembleaCorrente = QStringLiteral("prima");
        VariabiliComuni::FormCaricato = true;
        // What the roll call would store: assembly 12's count of present owners, which the list
        // must show afterwards.
        m_duringWindow = [this] { m_fx.exec(QStringLiteral("UPDATE Assemblea SET Presenti = 9 WHERE id = 12")); };
        action(*menu, QStringLiteral("mnuAstanze"))->trigger();

        QCOMPARE(opened(), QStringList{QStringLiteral("Adunata")});
        const Opening &at = m_openings.first();
        QCOMPARE(at.banner, QStringLiteral("Gestione Condomini Presenti in Assemblea"));
        // ALFA gives assembly 12, condominium 1 and that assembly's date; BETA keeps the planted
        // 77, 88 and "prima".
        QCOMPARE(at.idAssemblea, stamped ? 12 : 77);
        QCOMPARE(at.idCondominio, stamped ? 1 : 88);
        QCOMPARE(at.dataAssemblea, stamped ? QStringLiteral("01/05/2024") : QStringLiteral("prima"));
        // Stamping writes the assembly date on every unit of ALFA only; BETA's units never change.
        QCOMPARE(presenceDates(1), QStringList(3, stamped ? QStringLiteral("01/05/2024") : QStringLiteral("01/01/2020")));
        QCOMPARE(presenceDates(2), QStringList(2, QStringLiteral("01/01/2020")));
        // Nothing follows the window.
        QCOMPARE(VariabiliComuni::IdAssembleaCorrente, at.idAssemblea);
        QCOMPARE(VariabiliComuni::FormCaricato, true);
        // The banner stays the roll call's: the menu does not put its own back after this window.
        QCOMPARE(m_surface.last(), QStringLiteral("Gestione Condomini Presenti in Assemblea"));
        // What the window reads of this one.
        QCOMPARE(m_rollCallContexts.size(), 1);
        const ContestoAppello &contesto = m_rollCallContexts.first();
        QCOMPARE(contesto.testoScelta, chooser(*menu));
        // The context carries the boxes' text, which is empty for BETA because it shows no
        // assembly.
        QCOMPARE(contesto.idAssembleaTesto, stamped ? QStringLiteral("12") : QString());
        QCOMPARE(contesto.dataAssembleaTesto, stamped ? QStringLiteral("01/05/2024") : QString());
        QCOMPARE(contesto.idCondominio, at.idCondominio);
        QCOMPARE(contesto.idAssemblea, at.idAssemblea);
        // The totals stored by the roll call show in the list of assemblies.
        if (stamped) {
            QAbstractItemModel *assemblee = child<QTableView>(*menu, QStringLiteral("TDBGrid1"))->model();
            int presenti = -1;
            // Finds the Presenti column by its header, so the check does not depend on column
            // order.
            for (int c = 0; c < assemblee->columnCount(); ++c)
                if (assemblee->headerData(c, Qt::Horizontal).toString() == QLatin1String("Presenti"))
                    presenti = c;
            QVERIFY(presenti >= 0);
            QStringList valori;
            for (int r = 0; r < assemblee->rowCount(); ++r)
                valori << assemblee->index(r, presenti).data().toString();
            QVERIFY2(valori.contains(QStringLiteral("9")), qPrintable(valori.join(QLatin1Char(','))));
        }
    }

    // The real roll call on the current assembly: an owner marked present, and the
    // assembly's totals in the main window's list once the window has closed.
    void rollCallWindowEndToEnd()
    {
        fillFixture();
        // Every unit starts absent with no delegate, so the count after the window is the one
        // marked here.
        m_fx.exec(QStringLiteral("UPDATE ANAGRAFICA SET PRESENZA = 0, Delegato = NULL"));
        auto menu = openMenu();
        clickCondominium(*menu, QStringLiteral("ALFA"));
        QString titolo;
        int elencati = -1;
        // The zero-delay timer fires once the roll-call window's modal loop runs and finds that
        // window as the active modal widget. It clicks Option1(0), which marks the shown owner
        // present, and leaves with Esc. If no Adunata is active it does nothing, and the checks
        // below fail.
        QTimer::singleShot(0, this, [&] {
            auto *adunata = qobject_cast<Adunata *>(QApplication::activeModalWidget());
            if (!adunata)
                return;
            titolo = adunata->windowTitle();
            elencati = adunata->DatPrimaryRs()->recordCount();
            QTest::mouseClick(adunata->findChild<QRadioButton *>(QStringLiteral("Option1(0)")), Qt::LeftButton);
            QTest::keyClick(adunata->findChild<QLineEdit *>(QStringLiteral("TxtFields(6)")), Qt::Key_Escape);
        });
        action(*menu, QStringLiteral("mnuAstanze"))->trigger();

        QCOMPARE(titolo, QStringLiteral("Assemblea Condominio  ALFA"));
        QCOMPARE(elencati, 3);
        // The window stored one present owner on assembly 12, and the menu's list shows it once
        // the window has closed.
        QCOMPARE(m_fx.db().scalar(QStringLiteral("SELECT Presenti FROM Assemblea WHERE id = 12")).toInt(), 1);
        QAbstractItemModel *assemblee = child<QTableView>(*menu, QStringLiteral("TDBGrid1"))->model();
        QStringList presenti;
        for (int c = 0; c < assemblee->columnCount(); ++c)
            if (assemblee->headerData(c, Qt::Horizontal).toString() == QLatin1String("Presenti"))
                for (int r = 0; r < assemblee->rowCount(); ++r)
                    presenti << assemblee->index(r, c).data().toString();
        QVERIFY2(presenti.contains(QStringLiteral("1")), qPrintable(presenti.join(QLatin1Char(','))));
    }

    // The assemblies window opened by the grid's double click, or by "Stampa Convocazione"
    // with the letter kept, and closed by Esc leaves "open on a new record" set; the roll
    // call and the voting window opened next browse the units as they are: none added, the
    // first shown.
    void assembliesWindowThenRollCall_data()
    {
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("window");
        for (const char *opening : {"double click", "mnuStampaconvocazione"}) {
            QTest::addRow("%s, roll call", opening) << QString::fromLatin1(opening) << QStringLiteral("mnuAstanze");
            QTest::addRow("%s, voting", opening) << QString::fromLatin1(opening) << QStringLiteral("MnuAssembleaCorrente");
        }
    }

    void assembliesWindowThenRollCall()
    {
        QFETCH(QString, opening);
        QFETCH(QString, window);
        // The number of units; the counter and the row counts below are checked against it.
        constexpr int Units = 36;
        m_fx.addCondominio(1, QStringLiteral("ALFA"));
        m_fx.addUnits(1, Units, 1);
        m_fx.addAssemblea(11, 1, QDate(2023, 5, 1));
        m_fx.addAssemblea(12, 1, QDate(2024, 5, 1));
        // With a letter stored, Stampa Convocazione asks about it. The answerer logs the title and
        // says No.
        m_fx.exec(QStringLiteral("UPDATE Assemblea SET Lettera = 'CONVOCAZIONE GIA SCRITTA'"));
        QStringList questions;
        DomandaSistema::impostaRisponditore([&questions](const QString &titolo, const QString &) {
            questions << titolo;
            return QMessageBox::No;
        });
        auto menu = openMenu();
        clickCondominium(*menu, QStringLiteral("ALFA"));

        bool assembliesShown = false;
        allaProssimaFinestra<FrmAssemblea>([&](FrmAssemblea &assemblies) {
            assembliesShown = true;
            // Esc on the date box closes the window, leaving ApriInInserimento set.
            QTest::keyClick(assemblies.TxtFields(2), Qt::Key_Escape);
        });
        if (opening == QLatin1String("double click")) {
            auto *grid = child<QTableView>(*menu, QStringLiteral("TDBGrid1"));
            const QRect row = grid->visualRect(grid->model()->index(0, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, row.center());
        } else {
            action(*menu, opening)->trigger();
            QCOMPARE(questions, QStringList{QStringLiteral("Convocazione già presente")});
        }
        QVERIFY(assembliesShown);
        QCOMPARE(VariabiliComuni::ApriInInserimento, true);

        QString counter;
        QString mode;
        QString unit;
        int listed = -1;
        bool rollCallShown = false;
        // The windows of both commands are caught as FinestraAppello.
        allaProssimaFinestra<FinestraAppello>([&](FinestraAppello &rollCall) {
            rollCallShown = true;
            counter = rollCall.lblStatus()->text();
            mode = rollCall.Modo();
            unit = rollCall.findChild<QLineEdit *>(QStringLiteral("TxtFields(5)"))->text();
            listed = rollCall.DatPrimaryRs()->recordCount();
            QTest::keyClick(rollCall.findChild<QLineEdit *>(QStringLiteral("TxtFields(6)")), Qt::Key_Escape);
        });
        action(*menu, window)->trigger();

        QVERIFY(rollCallShown);
        // The counter must read "Record: 1\36", the first of 36, with the window browsing in mode
        // V on unit 1.
        QCOMPARE(counter, QStringLiteral("Record: 1\\%1").arg(Units));
        QCOMPARE(mode, QStringLiteral("V"));
        QCOMPARE(unit, QStringLiteral("1"));
        QCOMPARE(listed, Units);
        // No unit was added to the table.
        QCOMPARE(m_fx.count(QStringLiteral("ANAGRAFICA")), Units);
        // Left for the next window that starts on a new record.
        QCOMPARE(VariabiliComuni::ApriInInserimento, true);
    }

    // TxtFields(0) naming an assembly of another condominium: nothing stamped or opened.
    void commandsOnAssemblyOfAnotherCondominium_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("Astanze") << QStringLiteral("mnuAstanze");
        QTest::newRow("Assemblea Odierna") << QStringLiteral("MnuAssembleaCorrente");
        QTest::newRow("Nuova Assemblea") << QStringLiteral("MnuNewAssemblea");
    }

    void commandsOnAssemblyOfAnotherCondominium()
    {
        QFETCH(QString, item);
        fillFixture();
        auto menu = openMenu();
        recordWindows(*menu);
        clickCondominium(*menu, QStringLiteral("ALFA"));
        // 31 is GAMMA's assembly, while ALFA is the chosen condominium.
        child<QLineEdit>(*menu, QStringLiteral("TxtFields(0)"))->setText(QStringLiteral("31"));
        // Yes is queued for Nuova Assemblea's question, so that command also reaches the check.
        m_fx.systemAnswers.push_back(QMessageBox::Yes);
        action(*menu, item)->trigger();

        QVERIFY(m_openings.isEmpty());
        QCOMPARE(presenceDates(1), QStringList(3, QStringLiteral("01/01/2020")));
        // All five units of both condominiums are still marked present.
        QCOMPARE(m_fx.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ANAGRAFICA WHERE PRESENZA <> 0")).toInt(), 5);
        QVERIFY(!m_fx.systemBoxes.isEmpty());
        QCOMPARE(m_fx.systemBoxes.last().titolo, QStringLiteral("Operazione non eseguita"));
        // The refusal names the assembly id it was given.
        QVERIFY(m_fx.systemBoxes.last().testo.contains(QStringLiteral("31")));
    }

    void todaysAssembly()
    {
        fillFixture();
        auto menu = openMenu();
        recordWindows(*menu);
        clickCondominium(*menu, QStringLiteral("ALFA"));
        QTest::mouseClick(child<QWidget>(*menu, QStringLiteral("cmdNext")), Qt::LeftButton); // the older assembly
        // The window sets these, and the command must reset them once it closes.
        m_duringWindow = [] {
            VariabiliComuni::FormCaricato = true;
            VariabiliComuni::LimiteDeleghe = 4;
        };
        action(*menu, QStringLiteral("MnuAssembleaCorrente"))->trigger();

        QCOMPARE(opened(), QStringList{QStringLiteral("FrmAstanze")});
        const Opening &at = m_openings.first();
        QCOMPARE(at.idAssemblea, 11);
        QCOMPARE(at.idCondominio, 1);
        QCOMPARE(at.dataAssemblea, QStringLiteral("01/05/2023"));
        // While the voting window is open, the banner is the version's last text.
        QCOMPARE(at.banner, QStringLiteral("Corvelta"));
        // Today's assembly stamps its date on every ALFA unit without clearing the roll call, as
        // the count further down shows.
        QCOMPARE(presenceDates(1), QStringList(3, QStringLiteral("01/05/2023")));
        // The voting window gets the assembly the boxes show.
        QCOMPARE(m_votingContexts.size(), 1);
        QCOMPARE(m_votingContexts.first().testoScelta, chooser(*menu));
        QCOMPARE(m_votingContexts.first().idAssembleaTesto, QStringLiteral("11"));
        QCOMPARE(m_votingContexts.first().dataAssembleaTesto, QStringLiteral("01/05/2023"));
        QCOMPARE(m_votingContexts.first().idCondominio, 1);
        QCOMPARE(m_votingContexts.first().idAssemblea, 11);
        // The roll call already recorded stays.
        QCOMPARE(m_fx.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ANAGRAFICA WHERE PRESENZA = 1 AND Delegato = 'ROSSI'")).toInt(), 5);
        // After the window both ids are 0, both values are cleared and the menu banner is back.
        QCOMPARE(VariabiliComuni::IdAssembleaCorrente, 0);
        QCOMPARE(VariabiliComuni::IdCondominioCorrente, 0);
        QCOMPARE(VariabiliComuni::FormCaricato, false);
        QCOMPARE(VariabiliComuni::LimiteDeleghe, 0);
        QCOMPARE(m_surface.last(), kAvvisoMenu);
    }

    void newAssembly_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(QMessageBox::Yes);
        QTest::newRow("no") << int(QMessageBox::No);
    }

    void newAssembly()
    {
        QFETCH(int, answer);
        fillFixture();
        auto menu = openMenu();
        recordWindows(*menu);
        clickCondominium(*menu, QStringLiteral("ALFA"));
        // A row picked with the mouse moves the grid but not the current-assembly fields.
        auto *grid = child<QTableView>(*menu, QStringLiteral("TDBGrid1"));
        // Row 1, assembly 11, is picked; field 0 still names 12, and 12 is the assembly the
        // command uses.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 1)).center());
        QCOMPARE(field(*menu, 0), QStringLiteral("12"));
        m_fx.systemAnswers = {QMessageBox::StandardButton(answer)};
        action(*menu, QStringLiteral("MnuNewAssemblea"))->trigger();

        QCOMPARE(m_fx.systemBoxes.size(), 1);
        const MessaggioSistema::Richiesta &box = m_fx.systemBoxes.first();
        QCOMPARE(box.titolo, QStringLiteral("Nuova Assemblea"));
        QCOMPARE(box.testo, QStringLiteral("Nuova Assemblea, inserisce nel campo data dei condomini, la data odierna e "
                                          "cancella le Astanze di tutto il condominio\nVuoi Continuare?"));
        // No is the default button; Yes resets the roll call of the whole condominium.
        QCOMPARE(box.pulsantePredefinito, QMessageBox::No);
        QCOMPARE(box.pulsanti, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(m_surface.last(), kAvvisoMenu);
        // BETA is untouched whatever the answer.
        QCOMPARE(presenceDates(2), QStringList(2, QStringLiteral("01/01/2020")));
        if (answer == QMessageBox::No) {
            QVERIFY(m_openings.isEmpty());
            QCOMPARE(presenceDates(1), QStringList(3, QStringLiteral("01/01/2020")));
            return;
        }
        QCOMPARE(opened(), QStringList{QStringLiteral("FrmAstanze")});
        const Opening &at = m_openings.first();
        QCOMPARE(at.banner, QStringLiteral("Corvelta"));
        QCOMPARE(at.idAssemblea, 12);
        QCOMPARE(at.idCondominio, 1);
        QCOMPARE(at.dataAssemblea, QStringLiteral("01/05/2024"));
        QCOMPARE(m_votingContexts.size(), 1);
        QCOMPARE(m_votingContexts.first().idAssembleaTesto, QStringLiteral("12"));
        QCOMPARE(m_votingContexts.first().dataAssembleaTesto, QStringLiteral("01/05/2024"));
        QCOMPARE(m_votingContexts.first().idCondominio, 1);
        QCOMPARE(m_votingContexts.first().idAssemblea, 12);
        // Yes stamps DataOdierna, 28/02/2025 from init, on ALFA's units and clears their presence
        // to 0 and their delegate to empty text.
        QCOMPARE(presenceDates(1), QStringList(3, QStringLiteral("28/02/2025")));
        QCOMPARE(m_fx.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ANAGRAFICA WHERE IdCondominio = 1 AND PRESENZA = 0 AND Delegato = ''")).toInt(), 3);
        QCOMPARE(m_fx.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ANAGRAFICA WHERE IdCondominio = 2 AND PRESENZA = 1")).toInt(), 2);
        // The ids are not reset afterwards.
        QCOMPARE(VariabiliComuni::IdAssembleaCorrente, 12);
        QCOMPARE(VariabiliComuni::IdCondominioCorrente, 1);
    }

    void newAssemblyWithoutCurrentAssembly()
    {
        fillFixture();
        auto menu = openMenu();
        recordWindows(*menu);
        clickCondominium(*menu, QStringLiteral("BETA")); // units, no assembly
        // The click handler is called directly. With no assembly the KO! box comes and the
        // condominium window opens instead.
        menu->MnuNewAssemblea_Click();
        QCOMPARE(m_fx.systemBoxes.size(), 1);
        QCOMPARE(m_fx.systemBoxes.first().titolo, QStringLiteral("KO!"));
        QCOMPARE(opened(), QStringList{QStringLiteral("FrmCreaCond")});
        QCOMPARE(presenceDates(2), QStringList(2, QStringLiteral("01/01/2020")));
    }

    void databaseCommand_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("left without confirming") << false;
        QTest::newRow("confirmed") << true;
    }

    void databaseCommand()
    {
        QFETCH(bool, confirm);
        fillFixture();
        auto menu = openMenu();
        clickCondominium(*menu, QStringLiteral("GAMMA"));
        QString drive;
        QString directory;
        // Runs once the database window is modal and reads the drive and folder it offers. It
        // checks the banner, then confirms with Command2 when confirm is set and the file is
        // selected, or leaves with Command1. It rejects the window if it is still open, so the
        // slot never hangs.
        QTimer::singleShot(0, this, [&] {
            auto *window = qobject_cast<GestioneRete *>(QApplication::activeModalWidget());
            if (!window)
                return;
            drive = window->disco();
            directory = window->cartella();
            QCOMPARE(m_surface.last(), QStringLiteral("Gestione Database operativo"));
            if (confirm && window->selezionaFile(QStringLiteral("Corvelta.db")))
                window->Command2_Click();
            else
                window->Command1_Click();
            if (QApplication::activeModalWidget() == window)
                window->reject();
        });
        menu->MnuDatabase_Click();

        // The drive is the root of the fixture's folder and the folder is its DataBase subfolder;
        // canonical paths keep links in the path from affecting the comparison.
        QCOMPARE(drive, QStorageInfo(m_fx.dir->path()).rootPath());
        QCOMPARE(QDir(directory).canonicalPath(), QDir(m_fx.dir->path() + QStringLiteral("/DataBase")).canonicalPath());
        // Neither path counts as an annulled choice, and a shared connection remains.
        QCOMPARE(VariabiliComuni::SceltaAnnullata, false);
        QVERIFY(Database::shared());
        // Confirmed, the lists are read again and the chooser shows the first condominium.
        QCOMPARE(chooser(*menu), SceltaCondominio::testo(confirm ? 1 : 3, confirm ? QStringLiteral("ALFA") : QStringLiteral("GAMMA")));
        // The current assembly is one of the chosen condominium, not the newest of all (31, GAMMA's).
        QCOMPARE(field(*menu, 0), confirm ? QStringLiteral("12") : QStringLiteral("31"));
        QCOMPARE(field(*menu, 1), confirm ? QStringLiteral("1") : QStringLiteral("3"));
        QCOMPARE(field(*menu, 4), confirm ? QStringLiteral("01/05/2024") : QStringLiteral("30/09/2024"));
        QCOMPARE(m_surface.last(), kAvvisoMenu);
    }

    // A database of the program's key and tables whose Condomini lacks NDeleghe.
    QString olderDatabase()
    {
        const QString path = m_fx.dir->path() + QStringLiteral("/DataBase/Vecchio.db");
        AppError error;
        // Created with the program's default password, then given an older Condomini with a single
        // row, id 9.
        auto db = newTestDatabase(path, QString::fromLatin1(PosizioneArchivio::PasswordPredefinita), &error);
        if (!db)
            qFatal("older database not created: %s", qPrintable(error.description));
        // Any failure aborts the run, because the refusal below needs exactly this file.
        for (const char *sql : {"DROP TABLE Condomini",
                                "CREATE TABLE Condomini (ID INTEGER PRIMARY KEY, Condominio TEXT, Indirizzo TEXT, Comune TEXT, "
                                "CodiceFiscale TEXT, MillesimiTotale REAL, DataInserimento TEXT, PREDEFINITO INTEGER)",
                                "INSERT INTO Condomini (ID, Condominio) VALUES (9, 'VECCHIO')"})
            if (!db->exec(QString::fromLatin1(sql), {}, &error))
                qFatal("older database not built: %s", qPrintable(error.description));
        return path;
    }

    void databaseLackingAColumnIsRefused()
    {
        fillFixture();
        const QString older = olderDatabase();
        auto menu = openMenu();
        clickCondominium(*menu, QStringLiteral("GAMMA"));
        const QString locationFile = PosizioneArchivio::percorsoFilePosizione();
        // The location file's bytes, or none if it does not exist, kept to show the refusal left
        // it as it was.
        const QByteArray locationBefore = QFileInfo::exists(locationFile) ? TextFile::readAll(locationFile).toUtf8() : QByteArray();
        QTimer::singleShot(0, this, [&] {
            auto *window = qobject_cast<GestioneRete *>(QApplication::activeModalWidget());
            if (!window)
                return;
            if (window->selezionaFile(QStringLiteral("Vecchio.db")))
                window->Command2_Click();
            if (QApplication::activeModalWidget() == window)
                window->reject();
        });
        menu->MnuDatabase_Click();

        // The refusal box names the file and the missing column, and the shared connection stays
        // on the fixture's database.
        QVERIFY(!m_fx.backgroundBoxes.isEmpty());
        const ShownBox &refusal = m_fx.backgroundBoxes.last();
        QCOMPARE(refusal.title, QStringLiteral("Database non valido"));
        QVERIFY(refusal.text.contains(older));
        QVERIFY(refusal.text.contains(QStringLiteral("NDeleghe")));
        QCOMPARE(Database::shared()->path(), m_fx.databasePath);
        QCOMPARE(QFileInfo::exists(locationFile) ? TextFile::readAll(locationFile).toUtf8() : QByteArray(), locationBefore);
        // The window goes on reading its own database.
        clickCondominium(*menu, QStringLiteral("ALFA"));
        QCOMPARE(field(*menu, 0), QStringLiteral("12"));
    }

    void anotherDatabaseConfirmed()
    {
        fillFixture();
        const QString other = m_fx.dir->path() + QStringLiteral("/DataBase/Secondo.db");
        {
            AppError error;
            auto db = newTestDatabase(other, QString::fromLatin1(PosizioneArchivio::PasswordPredefinita), &error);
            QVERIFY2(db, qPrintable(error.description));
            QVERIFY(db->exec(QStringLiteral("INSERT INTO Condomini (ID, Condominio) VALUES (7, 'SETTIMO')")));
        }
        auto menu = openMenu();
        QTimer::singleShot(0, this, [&] {
            auto *window = qobject_cast<GestioneRete *>(QApplication::activeModalWidget());
            if (window && window->selezionaFile(QStringLiteral("Secondo.db")))
                window->Command2_Click();
            if (window && QApplication::activeModalWidget() == window)
                window->reject();
        });
        menu->MnuDatabase_Click();

        QCOMPARE(Database::shared()->path(), other);
        QCOMPARE(chooser(*menu), SceltaCondominio::testo(7, QStringLiteral("SETTIMO")));
        QCOMPARE(child<QTableView>(*menu, QStringLiteral("MyGriglianew"))->model()->rowCount(), 1);
        // SETTIMO has no assembly, so field 0 is empty.
        QCOMPARE(field(*menu, 0), QString());
        // Status panel 1 shows the path of the database now in use.
        QCOMPARE(child<PanelStatusBar>(*menu, QStringLiteral("sb"))->panelText(1), QStringLiteral("database ") + other);
    }

    // Whatever reads the lists goes with the connection it read them from, whether or not
    // the new connection gives them again.
    void replacedConnectionLeavesNothingBehind()
    {
        fillFixture();
        auto menu = openMenu();
        // A QPointer turns null when its recordset is deleted, which shows the old lists went with
        // the old connection.
        const QPointer<Recordset> oldCondomini(menu->rsCondomini());
        const QPointer<Recordset> oldAssemblee(menu->rsAssemblee());
        auto *combo = child<QComboBox>(*menu, QStringLiteral("DataCombo1"));
        auto *assemblies = child<QTableView>(*menu, QStringLiteral("TDBGrid1"));
        auto *condominiums = child<QTableView>(*menu, QStringLiteral("MyGriglianew"));
        // A view with no model counts as zero rows.
        const auto rows = [](QAbstractItemView *view) { return view->model() ? view->model()->rowCount() : 0; };

        // A file with none of the tables: the reading fails.
        const QString empty = m_fx.dir->path() + QStringLiteral("/DataBase/Vuoto.db");
        // An empty file opens as a connection but has no tables, so reading the lists fails.
        QVERIFY(QFile(empty).open(QIODevice::WriteOnly));
        AppError error;
        auto other = Connection::open(empty, QString::fromLatin1(PosizioneArchivio::PasswordPredefinita), &error);
        QVERIFY2(other, qPrintable(error.description));
        Database::setShared(std::move(other));

        QVERIFY(!oldCondomini);
        QVERIFY(!oldAssemblee);
        QVERIFY(!menu->rsCondomini());
        QVERIFY(!menu->rsAssemblee());
        QCOMPARE(combo->count(), 0);
        QCOMPARE(rows(assemblies), 0);
        QCOMPARE(rows(condominiums), 0);
        QCOMPARE(field(*menu, 0), QString());
        QCOMPARE(field(*menu, 1), QString());
        // The failed reading is reported in a box titled Elenchi non caricati.
        QVERIFY(!m_fx.systemBoxes.isEmpty());
        QCOMPARE(m_fx.systemBoxes.last().titolo, QStringLiteral("Elenchi non caricati"));

        // A choice afterwards reads nothing of the old connection.
        combo->setFocus();
        QTest::keyClicks(combo, SceltaCondominio::testo(3, QStringLiteral("GAMMA")));
        // processEvents lets the typed choice take effect before the fields are read.
        QCoreApplication::processEvents();
        QCOMPARE(field(*menu, 0), QString());
        QCOMPARE(rows(assemblies), 0);

        // A connection that serves gives the lists back.
        Database::setShared(Connection::open(m_fx.databasePath, QString::fromLatin1(PosizioneArchivio::PasswordPredefinita), &error));
        // Setting a working connection reads the lists again and chooses ALFA, first by name, with
        // its newest assembly 12.
        QCOMPARE(chooser(*menu), SceltaCondominio::testo(1, QStringLiteral("ALFA")));
        QCOMPARE(rows(condominiums), 3);
        // The choice follows the reload: the assembly is the first condominium's.
        QCOMPARE(field(*menu, 0), QStringLiteral("12"));
        QCOMPARE(field(*menu, 1), QStringLiteral("1"));
    }

    void aboutCommand()
    {
        auto menu = openMenu();
        QPointer<FrmAbout> shown;
        int openings = 0;
        for (int n = 0; n < 2; ++n) {
            // Each round queues a timer that counts and closes the About window once it is modal.
            // The QPointer is null afterwards, so the window is deleted when closed.
            QTimer::singleShot(0, this, [&] {
                shown = qobject_cast<FrmAbout *>(QApplication::activeModalWidget());
                if (shown) {
                    ++openings;
                    shown->close();
                }
            });
            action(*menu, QStringLiteral("MnuAbout"))->trigger();
            QVERIFY(!shown); // discarded once closed
        }
        // Two rounds give two windows, a fresh one each time the item is triggered.
        QCOMPARE(openings, 2);
    }
};

// QTEST_MAIN builds a widget application, which the menu and its windows need.
QTEST_MAIN(TestMenuCommands)
#include "tst_menucommands.moc"
