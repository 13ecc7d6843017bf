/*
 * Drives the main window Menu end to end over MenuFixture's temporary program folder and database.
 * Each test opens a new Menu, waits for its first display and then checks several things: the
 * files written, the window title, the controls, the status panels, the VariabiliComuni globals
 * and the boxes the fixture recorded. init and cleanup wrap every test and data row in setUp and
 * tearDown. fillFixture lays down four condominiums covering each mix of units and assemblies, and
 * most tests start from it. The program's end and its beep are replaced by counters, so tests can
 * count both without the process quitting.
 */
#include "MenuFixture.h"

#include "support/Rotella.h"
#include "support/TextFits.h"

#include "condominiums/SceltaCondominio.h"
#include "mainwindow/Menu.h"
#include "startup/ChiaviNuove.h"
#include "platform/database/Connection.h"
#include "platform/database/Database.h"
#include "platform/database/Recordset.h"
#include "platform/files/TextFile.h"
#include "platform/widgets/PanelStatusBar.h"
#include "platform/widgets/VbColor.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <sqlite3.h>

namespace {

// The fixed start of the window title; every expected title adds the version and the start count
// after it.
const QString kTitolo = QString::fromLatin1(Menu::Titolo);

// Builds version 2.2.revision. The notice file joins the three numbers without dots, so revision
// 95 gives Versione 2295.log. An empty description is the case with no notice shown or recorded.
VersioneProgramma testVersion(int revision = 95, const QString &description = QStringLiteral("Gestione Assemblee"))
{
    return {2, 2, revision, description, QStringLiteral("Copyright (C) Prova"), QStringLiteral("Corvelta")};
}

} // namespace

class TestMenu : public QObject
{
    Q_OBJECT

private:
    // Set up again by init for every test; its temporary directory is the program folder.
    MenuFixture m_fx;
    // Calls to the injected program-end callback.
    int m_ends = 0;
    // Calls to the injected beep; the navigation tests count them.
    int m_beeps = 0;

    QString root() const { return m_fx.dir->path(); }

    // The counting callbacks are installed before show, so an end or a beep during the first
    // display is counted rather than acted on. The wait polls until the first display's steps have
    // run. A timeout only warns, leaving the test's own checks to report what went wrong.
    std::unique_ptr<Menu> openMenu(const VersioneProgramma &version = testVersion())
    {
        auto menu = std::make_unique<Menu>(version);
        menu->impostaFineProgramma([this] { ++m_ends; });
        menu->impostaSegnaleAcustico([this] { ++m_beeps; });
        menu->show();
        if (!QTest::qWaitFor([&] { return menu->primaVisualizzazioneFatta(); }))
            qWarning("first display did not run");
        return menu;
    }

    // findChild searches every descendant by objectName, actions included; a missing control ends
    // the run, since each later check would dereference it.
    template <typename T> static T *child(Menu &menu, const QString &name)
    {
        T *found = menu.findChild<T *>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    static QString text(Menu &menu, const QString &name) { return child<QLineEdit>(menu, name)->text(); }
    static QAction *action(Menu &menu, const QString &name) { return child<QAction>(menu, name); }
    // Text of panel 1 of StatusBar1, where the choice of a condominium writes its message.
    static QString panel1(Menu &menu) { return child<PanelStatusBar>(menu, QStringLiteral("StatusBar1"))->panelText(1); }

    // Four condominiums covering the cases of the choice, by name: ALFA, BETA, DELTA, GAMMA.
    void fillFixture()
    {
        m_fx.addCondominio(1, QStringLiteral("ALFA"));
        m_fx.addCondominio(2, QStringLiteral("BETA"));
        m_fx.addCondominio(3, QStringLiteral("GAMMA"));
        m_fx.addCondominio(4, QStringLiteral("DELTA"));
        m_fx.addUnits(1, 12, 1);  // ALFA: 12 units, 3 assemblies
        m_fx.addUnits(2, 2, 100); // BETA: units, no assembly
        // Inserted out of date order; navigation shows the list runs newest first, 13, then 12,
        // then 11.
        m_fx.addAssemblea(11, 1, QDate(2022, 5, 1));
        m_fx.addAssemblea(13, 1, QDate(2024, 5, 1));
        m_fx.addAssemblea(12, 1, QDate(2023, 5, 1));
        m_fx.addAssemblea(21, 3, QDate(2024, 9, 30)); // GAMMA: one assembly, no unit
    }

    // Finds the list row whose first-column text ends with "| " plus the name, matching the
    // chooser text that testo builds, and clicks its centre as a user would. QFAIL marks the test
    // failed when no row matches.
    void clickCondominium(Menu &menu, const QString &name)
    {
        auto *grid = child<QTableView>(menu, QStringLiteral("MyGriglianew"));
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            if (grid->model()->index(row, 0).data().toString().endsWith(QStringLiteral("| ") + name)) {
                const QRect cell = grid->visualRect(grid->model()->index(row, 0));
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no condominium ") + name));
    }

private slots:
    // Runs before every test function and before every data row, so each starts from an empty
    // database.
    void init()
    {
        m_fx.setUp();
        m_ends = 0;
        m_beeps = 0;
    }
    void cleanup() { m_fx.tearDown(); }

    void firstDisplayInAFreshProgramFolder()
    {
        auto menu = openMenu();

        // The title carries the version, then N. and the start count; in a new folder the count is
        // 1.
        QCOMPARE(menu->windowTitle(), kTitolo + QStringLiteral(" Versione 2.2.95 - N. 1 Compilazione"));
        // The counter file holds one line, the count after a leading blank.
        QCOMPARE(TextFile::readLines(root() + QStringLiteral("/INI/Conta.txt")), QStringList{QStringLiteral(" 1")});
        // One name=caption line for each menu entry is written when the file is missing.
        QCOMPARE(TextFile::readLines(root() + QStringLiteral("/INI/Menu.mnu")),
                 (QStringList{QStringLiteral("MnuGestione=Gestione"), QStringLiteral("mnunewcondominio=Condominio"),
                              QStringLiteral("MnuAnagrafe=Anagrafe  Proprietari"),
                              QStringLiteral("MnuImporta=Importazione nuovi Condòmini"),
                              QStringLiteral("MnuNewODIGI=Nuova Convocazione (o. di g.)"),
                              QStringLiteral("mnuStampaconvocazione=Stampa Convocazione"),
                              QStringLiteral("MnuOrdinedelgiorno=Ordine del giorno Assemblea"),
                              QStringLiteral("MnuAssemblea=Assemblea"),
                              QStringLiteral("mnuAstanze= Astanze e deleghe Assemblea"), QStringLiteral("mnup=-"),
                              QStringLiteral("MnuNewAssemblea=Nuova Assemblea"),
                              QStringLiteral("MnuAssembleaCorrente=Assemblea Odierna"), QStringLiteral("mnuUtility=Utility"),
                              QStringLiteral("mnuInizializza=Inizializza Database"),
                              QStringLiteral("MnuDatabase=Gestione Database"), QStringLiteral("mnuesciRete=Uscita "),
                              QStringLiteral("MnuAbout=?")}));

        // The notice's name joins the version numbers without dots: 2.2.95 gives Versione
        // 2295.log.
        const QString notice = root() + QStringLiteral("/Versioni/Versione 2295.log");
        QCOMPARE(TextFile::readLines(notice),
                 (QStringList{QStringLiteral("Procedura Corvelta"), QStringLiteral("Versione 2.2.95"),
                              QStringLiteral("Copyright (C) Prova"), QStringLiteral("Gestione Assemblee")}));
        // The notice is shown once as a background box, with its file's path in the text and a
        // single OK button.
        QCOMPARE(m_fx.backgroundBoxes.size(), 1);
        const ShownBox &box = m_fx.backgroundBoxes.first();
        QCOMPARE(box.title, QStringLiteral("Procedura Corvelta - Versione 2.2.95"));
        QCOMPARE(box.text, QStringLiteral("Copyright (C) Prova\n\nGestione Assemblee\n\nLe informazioni le trovi in ")
                               + notice + QStringLiteral("\nViene attivata Procedura di verifica DATABASE"));
        QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
        QCOMPARE(box.icon, 21);

        // An empty database: no assembly, the stop sign, no condominium in the chooser.
        QVERIFY(text(*menu, QStringLiteral("TxtFields(0)")).isEmpty());
        QVERIFY(child<QLabel>(*menu, QStringLiteral("Image2"))->isVisible());
        QVERIFY(!child<QLabel>(*menu, QStringLiteral("Image1"))->isVisible());
        QCOMPARE(child<QLabel>(*menu, QStringLiteral("Label5"))->text(), QString::fromUtf8(SceltaCondominio::NessunaUnita));
        // Panel 1 of the other status bar, sb, names the open database file.
        QCOMPARE(child<PanelStatusBar>(*menu, QStringLiteral("sb"))->panelText(1), QStringLiteral("database ") + m_fx.databasePath);

        // Windows not built yet are shown but cannot be opened; the maintenance commands
        // need the window's source file in the program folder.
        QVERIFY(action(*menu, QStringLiteral("MnuAnagrafe"))->isVisible());
        QVERIFY(action(*menu, QStringLiteral("MnuAnagrafe"))->isEnabled());
        QVERIFY(!action(*menu, QStringLiteral("MnuOrdinedelgiorno"))->isVisible());
        QVERIFY(action(*menu, QStringLiteral("mnunewcondominio"))->isEnabled());
        QVERIFY(action(*menu, QStringLiteral("MnuDatabase"))->isEnabled());
        QVERIFY(action(*menu, QStringLiteral("MnuAbout"))->isEnabled());
        // These two stay disabled because the new folder has no Menu.cpp; maintenanceSwitch shows
        // the reverse.
        QVERIFY(!action(*menu, QStringLiteral("CompactDatabase"))->isEnabled());
        QVERIFY(!action(*menu, QStringLiteral("mnuInizializza"))->isEnabled());

        // The steps belong to the first showing only.
        menu->hide();
        menu->show();
        // The short wait lets any step a second show might queue run before the counter is read
        // again.
        QTest::qWait(20);
        QCOMPARE(TextFile::readLines(root() + QStringLiteral("/INI/Conta.txt")), QStringList{QStringLiteral(" 1")});
    }

    void laterStarts()
    {
        // The first start's window is dropped at once; only the files it leaves matter.
        openMenu();
        QFile::remove(root() + QStringLiteral("/INI/Menu.mnu"));
        // The menu list is replaced by a single line, to show that a later start leaves an
        // existing file as it is.
        QVERIFY(TextFile::writeLines(root() + QStringLiteral("/INI/Menu.mnu"), {QStringLiteral("mio")}));
        // The first start's notice is cleared, so only boxes from later starts are counted.
        m_fx.backgroundBoxes.clear();

        // The same version again: no notice, one more start, an existing menu list kept.
        auto second = openMenu();
        QCOMPARE(second->windowTitle(), kTitolo + QStringLiteral(" Versione 2.2.95 - N. 2 Compilazione"));
        QVERIFY(m_fx.backgroundBoxes.isEmpty());
        QCOMPARE(TextFile::readLines(root() + QStringLiteral("/INI/Menu.mnu")), QStringList{QStringLiteral("mio")});

        // A new version: its notice once, recorded beside the first one.
        auto third = openMenu(testVersion(96));
        QCOMPARE(m_fx.backgroundBoxes.size(), 1);
        QVERIFY(QFile::exists(root() + QStringLiteral("/Versioni/Versione 2295.log")));
        QVERIFY(QFile::exists(root() + QStringLiteral("/Versioni/Versione 2296.log")));
        QCOMPARE(third->windowTitle(), kTitolo + QStringLiteral(" Versione 2.2.96 - N. 3 Compilazione"));

        // No file description: no notice and no record, the counter still counts.
        auto fourth = openMenu(testVersion(97, QString()));
        // Still one box: version 96's notice, with none for version 97.
        QCOMPARE(m_fx.backgroundBoxes.size(), 1);
        QVERIFY(!QFile::exists(root() + QStringLiteral("/Versioni/Versione 2297.log")));
        QVERIFY(fourth->windowTitle().endsWith(QStringLiteral(" - N. 4 Compilazione")));
    }

    // Each row gives the counter file's bytes with CRLF ends, the start count the title must show,
    // the line written back, and whether an error reaches ErrMenu.txt. Unreadable text counts as 0
    // and so gives 1 without an error. Only the empty file is logged.
    void startCounterFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("logged");
        QTest::newRow("a number") << QByteArray("41\r\n") << 42 << QStringLiteral(" 42") << false;
        QTest::newRow("as written") << QByteArray(" 7\r\n") << 8 << QStringLiteral(" 8") << false;
        QTest::newRow("number then text") << QByteArray("12abc\r\n") << 13 << QStringLiteral(" 13") << false;
        QTest::newRow("not a number") << QByteArray("abc\r\n") << 1 << QStringLiteral(" 1") << false;
        QTest::newRow("empty file") << QByteArray() << 1 << QStringLiteral(" 1") << true;
    }

    void startCounterFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, count);
        QFETCH(QString, written);
        QFETCH(bool, logged);
        QDir(root()).mkdir(QStringLiteral("ini")); // found whatever its spelling
        QFile file(root() + QStringLiteral("/ini/Conta.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();

        auto menu = openMenu();
        QVERIFY(menu->windowTitle().endsWith(QStringLiteral(" - N. %1 Compilazione").arg(count)));
        QCOMPARE(TextFile::readLines(root() + QStringLiteral("/ini/Conta.txt")), QStringList{written});
        // The Errori log may exist only in the row that expects it.
        QCOMPARE(QFile::exists(root() + QStringLiteral("/Errori/ErrMenu.txt")), logged);
    }

    void failedFirstDisplayStepsAreLoggedUnderTheWindow()
    {
        // No Versioni folder can be made (a file has its name) and the counter file is empty.
        QVERIFY(TextFile::writeLines(root() + QStringLiteral("/Versioni"), {QStringLiteral("x")}));
        QDir(root()).mkdir(QStringLiteral("INI"));
        // An empty list writes an empty counter file, which startCounterFile shows is logged.
        QVERIFY(TextFile::writeLines(root() + QStringLiteral("/INI/Conta.txt"), {}));
        // The window opens under an hourglass; the notice after a failed step sees the normal pointer.
        QList<bool> hourglassAtNotice;
        // Replaces the fixture's answerer for this test only, recording whether an override cursor
        // is set when each notice appears.
        MessaggioSfondo::impostaRisponditore([&hourglassAtNotice](const MessaggioSfondo &) {
            hourglassAtNotice << (QApplication::overrideCursor() != nullptr);
            return 1;
        });
        // Set before the window opens, so the first display begins under the hourglass; the test
        // expects it gone both at the notice and afterwards.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        auto menu = openMenu();
        // Read before the loop pops every level, so a leftover cursor still fails this test but
        // cannot reach later ones.
        const bool hourglassLeft = QApplication::overrideCursor() != nullptr;
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();

        // Exactly one notice, shown with no override cursor.
        QCOMPARE(hourglassAtNotice, QList<bool>{false});
        QVERIFY(!hourglassLeft);
        const QStringList log = TextFile::readLines(root() + QStringLiteral("/Errori/ErrMenu.txt"));
        // The folder, the notice's record and the counter: three errors of six lines each.
        QCOMPARE(log.size(), 18);
        // Each error's fourth line names the procedure, at indexes 3, 9 and 15.
        for (int error = 0; error < 3; ++error)
            QCOMPARE(log.at(6 * error + 3), QStringLiteral("Procedura : Form_Resize"));
        const AppError noFolder{ErrorNumber::FileWriteFailed, QStringLiteral("Impossibile creare la cartella Versioni")};
        // The first error's fifth line is the folder error's own log text.
        QCOMPARE(log.at(4), noFolder.logText());
        // The empty counter file still yields count 1, as in startCounterFile.
        QVERIFY(menu->windowTitle().endsWith(QStringLiteral(" - N. 1 Compilazione")));
    }

    void maintenanceSwitch_data()
    {
        QTest::addColumn<QString>("fileName");
        // The source file's name is matched without regard to letter case.
        QTest::newRow("as spelt") << QStringLiteral("Menu.cpp");
        QTest::newRow("other letter case") << QStringLiteral("menu.CPP");
    }

    void maintenanceSwitch()
    {
        QFETCH(QString, fileName);
        // A source file in the program folder root turns both maintenance commands on.
        QVERIFY(TextFile::writeLines(root() + QLatin1Char('/') + fileName, {QStringLiteral("// sorgente")}));
        auto menu = openMenu();
        QVERIFY(action(*menu, QStringLiteral("CompactDatabase"))->isEnabled());
        QVERIFY(action(*menu, QStringLiteral("mnuInizializza"))->isEnabled());
    }

    // One row for each condominium of fillFixture, each a different mix of units and assemblies.
    // status is the status box text, where 1\3 reads as the first of three. fields are the
    // assembly id, the condominium id and the assembly date. light says which of Image1 and Image2
    // shows. assemblea and stampa say whether MnuAssemblea and the print command are allowed.
    // units is the expected NumeroUnita.
    void choiceOfCondominium_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("status");
        QTest::addColumn<quint32>("statusColour");
        QTest::addColumn<QStringList>("fields"); // TxtFields(0), (1), (4)
        QTest::addColumn<QString>("label5");
        QTest::addColumn<bool>("light");
        QTest::addColumn<bool>("assemblea");
        QTest::addColumn<bool>("stampa");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<int>("units");

        // Panel 1 begins with this whenever the condominium has units or assemblies; DELTA's
        // panel, with neither, has its own text.
        const QString database = QStringLiteral("DATABASE  CRYPTATO E PROTETTO DA PASSWORD");
        // The status box's Base colour as VbColor values: white with assemblies, none without.
        const quint32 white = 0x00FFFFFF;
        const quint32 none = 0x00C0E0FF;
        // ALFA: its newest assembly, 13 of 01/05/2024, becomes current, and the panel counts its
        // 12 units.
        QTest::newRow("assemblies and units")
            << QStringLiteral("ALFA") << QStringLiteral("Convocazioni : 1\\3") << white
            << QStringList{QStringLiteral("13"), QStringLiteral("1"), QStringLiteral("01/05/2024")}
            << QStringLiteral("Unità Imm.ri inserite n: 12    ") << true << true << true
            << database + QStringLiteral(" - >   Condomini Inseriti n. 12") << 12;
        // BETA: units allow the assembly command but, with no assembly, nothing to print.
        QTest::newRow("units, no assembly")
            << QStringLiteral("BETA") << QStringLiteral("Nessuna Convocazione") << none
            << QStringList{QString(), QStringLiteral("2"), QString()}
            << QStringLiteral("Unità Imm.ri inserite n: 2    ") << true << true << false
            << database + QStringLiteral(" - >   Condomini Inseriti n. 2") << 2;
        // GAMMA: an assembly allows printing, but with no unit there is no assembly command and
        // the panel warns that the registry is empty.
        QTest::newRow("assemblies, no unit")
            << QStringLiteral("GAMMA") << QStringLiteral("Convocazioni : 1\\1") << white
            << QStringList{QStringLiteral("21"), QStringLiteral("3"), QStringLiteral("30/09/2024")}
            << QString::fromUtf8(SceltaCondominio::NessunaUnita) << false << false << true
            << database + QStringLiteral("  -> Attenzione, Anagrafica CONDOMINI vuota. Inserire i condomini e poi continuare")
            << 0;
        // DELTA: nothing is allowed, and the panel text lacks the database prefix.
        QTest::newRow("neither")
            << QStringLiteral("DELTA") << QStringLiteral("Nessuna Convocazione") << none
            << QStringList{QString(), QStringLiteral("4"), QString()}
            << QString::fromUtf8(SceltaCondominio::NessunaUnita) << false << false << false
            << QStringLiteral("**** Nessuna Nuova convocazione o Assemblea inserita  ***   Anagrafica CONDOMINI vuota. "
                              "Inserire i condomini e poi continuare ")
            << 0;
    }

    void choiceOfCondominium()
    {
        QFETCH(QString, name);
        QFETCH(QString, status);
        QFETCH(quint32, statusColour);
        QFETCH(QStringList, fields);
        QFETCH(QString, label5);
        QFETCH(bool, light);
        QFETCH(bool, assemblea);
        QFETCH(bool, stampa);
        QFETCH(QString, panel);
        QFETCH(int, units);
        fillFixture();
        auto menu = openMenu();

        clickCondominium(*menu, name);

        // The chooser follows a click in the list.
        QVERIFY(child<QComboBox>(*menu, QStringLiteral("DataCombo1"))->currentText().endsWith(QStringLiteral("| ") + name));
        auto *lblStatus = child<QLineEdit>(*menu, QStringLiteral("lblStatus"));
        QCOMPARE(lblStatus->text(), status);
        // Base is the role of the colour behind a line edit's text.
        QCOMPARE(lblStatus->palette().color(QPalette::Base), VbColor::toColor(statusColour));
        QCOMPARE((QStringList{text(*menu, QStringLiteral("TxtFields(0)")), text(*menu, QStringLiteral("TxtFields(1)")),
                              text(*menu, QStringLiteral("TxtFields(4)"))}),
                 fields);
        QCOMPARE(child<QLabel>(*menu, QStringLiteral("Label5"))->text(), label5);
        QCOMPARE(child<QLabel>(*menu, QStringLiteral("Image1"))->isVisible(), light);
        QCOMPARE(child<QLabel>(*menu, QStringLiteral("Image2"))->isVisible(), !light);
        QCOMPARE(action(*menu, QStringLiteral("MnuAssemblea"))->isEnabled(), assemblea);
        // sceltaConsente and the action's enabled state must agree for the print command.
        QCOMPARE(menu->sceltaConsente(QStringLiteral("mnuStampaconvocazione")), stampa);
        QCOMPARE(action(*menu, QStringLiteral("mnuStampaconvocazione"))->isEnabled(), stampa);
        QCOMPARE(panel1(*menu), panel);
        QCOMPARE(VariabiliComuni::NumeroUnita, units);
        // The second field is the condominium id, which the choice stores as current.
        const int condominio = fields.at(1).toInt();
        QCOMPARE(VariabiliComuni::IdCondominioCorrente, condominio);
        // BETA and DELTA have no assembly, so their current assembly id is not checked.
        if (!fields.at(0).isEmpty())
            QCOMPARE(VariabiliComuni::IdAssembleaCorrente, fields.at(0).toInt());
        // The grid shows the chosen condominium's assemblies only.
        QCOMPARE(child<QTableView>(*menu, QStringLiteral("TDBGrid1"))->model()->rowCount(),
                 status.startsWith(QStringLiteral("Convocazioni")) ? status.section(QLatin1Char('\\'), 1).toInt() : 0);
    }

    void firstDisplayChoosesTheFirstCondominiumByName()
    {
        fillFixture();
        auto menu = openMenu();
        // ALFA comes first here by both name and id; reloadReturnsToTheFirstCondominium shows that
        // the order is by name.
        QVERIFY(child<QComboBox>(*menu, QStringLiteral("DataCombo1"))->currentText() == SceltaCondominio::testo(1, QStringLiteral("ALFA")));
        QCOMPARE(child<QLineEdit>(*menu, QStringLiteral("lblStatus"))->text(), QStringLiteral("Convocazioni : 1\\3"));
        // Captions by column index: the name in MyGriglianew's first column, the place in
        // TDBGrid1's third.
        QCOMPARE(child<QTableView>(*menu, QStringLiteral("MyGriglianew"))->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Condominio"));
        QCOMPARE(child<QTableView>(*menu, QStringLiteral("TDBGrid1"))->model()->headerData(2, Qt::Horizontal).toString(),
                 QStringLiteral("Luogo Assemblea"));
    }

    void gridsShowOnlyTheirCaptionedColumns()
    {
        fillFixture();
        auto menu = openMenu();
        // The ids, the counts and the validity the lists read for the window stay out of sight.
        auto shown = [](const QTableView *grid) {
            QStringList headers;
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                if (!grid->isColumnHidden(c))
                    headers << grid->model()->headerData(c, Qt::Horizontal).toString();
            return headers;
        };
        QCOMPARE(shown(child<QTableView>(*menu, QStringLiteral("MyGriglianew"))), QStringList{QStringLiteral("Condominio")});
        QCOMPARE(shown(child<QTableView>(*menu, QStringLiteral("TDBGrid1"))),
                 (QStringList{QStringLiteral("Id"), QStringLiteral("Data Assemblea"), QStringLiteral("Luogo Assemblea"),
                              QStringLiteral("millesimi"), QStringLiteral("orario"), QStringLiteral("Presenti"),
                              QStringLiteral("deleghe")}));
    }

    void noticeOfAnEarlierChoiceIsNotCarriedOver()
    {
        fillFixture();
        auto menu = openMenu();
        clickCondominium(*menu, QStringLiteral("DELTA")); // its panel begins with "****"
        clickCondominium(*menu, QStringLiteral("GAMMA")); // has assemblies: that notice is not GAMMA's
        // GAMMA's own panel: the database prefix and the empty-registry warning, with nothing left
        // of DELTA's text.
        QCOMPARE(panel1(*menu), QStringLiteral("DATABASE  CRYPTATO E PROTETTO DA PASSWORD  -> Attenzione, Anagrafica "
                                               "CONDOMINI vuota. Inserire i condomini e poi continuare"));
    }

    void noAssemblyInTheDatabase()
    {
        // A single condominium with three units and no assembly anywhere in the database.
        m_fx.addCondominio(5, QStringLiteral("EPSILON"));
        m_fx.addUnits(5, 3, 1);
        auto menu = openMenu();
        // A reset id (as after a command) does not hide the chosen condominium's units.
        VariabiliComuni::IdCondominioCorrente = 0;
        clickCondominium(*menu, QStringLiteral("EPSILON"));
        // With no assembly at all, the status asks for data instead of saying there is no
        // convocation.
        QCOMPARE(child<QLineEdit>(*menu, QStringLiteral("lblStatus"))->text(), QStringLiteral("Inserire Condòmini e Condominio"));
        QCOMPARE(VariabiliComuni::IdCondominioCorrente, 5);
        // The units still count, and the assembly command and light follow them.
        QCOMPARE(panel1(*menu), QStringLiteral("DATABASE  CRYPTATO E PROTETTO DA PASSWORD - >   Condomini Inseriti n. 3"));
        QVERIFY(action(*menu, QStringLiteral("MnuAssemblea"))->isEnabled());
        QVERIFY(child<QLabel>(*menu, QStringLiteral("Image1"))->isVisible());
    }

    // Every caption and box shows its whole text: with no assembly in the database, with
    // a condominium's assemblies and with a condominium without any.
    void textsWhole_data()
    {
        QTest::addColumn<bool>("assemblies");
        QTest::addColumn<QString>("condominium");
        QTest::addColumn<QString>("status");
        QTest::newRow("no assembly at all") << false << QStringLiteral("EPSILON")
                                            << QStringLiteral("Inserire Condòmini e Condominio");
        QTest::newRow("assemblies") << true << QStringLiteral("ALFA") << QStringLiteral("Convocazioni : 1\\3");
        QTest::newRow("none of its own") << true << QStringLiteral("BETA") << QStringLiteral("Nessuna Convocazione");
    }

    void textsWhole()
    {
        QFETCH(bool, assemblies);
        QFETCH(QString, condominium);
        QFETCH(QString, status);
        if (assemblies) {
            fillFixture();
            // Long place and time values make any caption or cell too narrow for them show up as
            // cut.
            m_fx.exec(QStringLiteral("UPDATE Assemblea SET Luogo = 'SALA CONDOMINIALE VIA ROMA 12', orario = '21:00'"));
        } else {
            m_fx.addCondominio(5, QStringLiteral("EPSILON"));
            m_fx.addUnits(5, 3, 1);
        }
        auto menu = openMenu();
        clickCondominium(*menu, condominium);
        QCOMPARE(text(*menu, QStringLiteral("lblStatus")), status);
        for (const char *name : {"lblStatus", "Label1", "Label5", "TxtFields(4)", "TxtFields(0)", "TxtFields(1)",
                                 "Label2(0)", "Label2(1)", "Label2(2)", "DataCombo1"}) {
            // Each widget's text must fit; any cut text becomes the failure message.
            const QString cut = TextFits::cut(child<QWidget>(*menu, QString::fromLatin1(name)));
            QVERIFY2(cut.isEmpty(), qPrintable(cut));
        }
        for (const char *name : {"TDBGrid1", "MyGriglianew"}) {
            // The grids' column captions must fit as well.
            const QString cut = TextFits::headers(child<QTableView>(*menu, QString::fromLatin1(name)));
            QVERIFY2(cut.isEmpty(), qPrintable(cut));
        }
    }

    void typedTextThatNamesNoCondominium()
    {
        fillFixture();
        auto menu = openMenu();
        QLineEdit *edit = child<QComboBox>(*menu, QStringLiteral("DataCombo1"))->lineEdit();
        edit->selectAll();
        // A bar with no number before it names no condominium, so the choice clears the id, the
        // units, the fields and the assembly command.
        QTest::keyClicks(edit, QStringLiteral("1; DROP | x"));
        QTest::qWait(10);
        QCOMPARE(child<QLabel>(*menu, QStringLiteral("Label5"))->text(), QString::fromUtf8(SceltaCondominio::NessunaUnita));
        QCOMPARE(VariabiliComuni::IdCondominioCorrente, 0);
        QVERIFY(text(*menu, QStringLiteral("TxtFields(1)")).isEmpty());
        QVERIFY(!action(*menu, QStringLiteral("MnuAssemblea"))->isEnabled());
        // The table still holds its four rows after the typed text.
        QCOMPARE(m_fx.count(QStringLiteral("Condomini")), 4);
    }

    // Each row clicks buttons in order, then expects the status position, the current assembly id
    // and the beeps. ALFA's assemblies run 13, 12, 11. Stepping past either end beeps once and
    // wraps to the other end: previous from 13 goes to 11. With a single assembly, either step
    // beeps and stays. BETA, with none, neither moves nor beeps.
    void navigation_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("idAssemblea");
        QTest::addColumn<int>("beeps");
        QTest::newRow("next") << QStringLiteral("ALFA") << QStringList{QStringLiteral("cmdNext")}
                              << QStringLiteral("Convocazioni : 2\\3") << QStringLiteral("12") << 0;
        QTest::newRow("last") << QStringLiteral("ALFA") << QStringList{QStringLiteral("cmdLast")}
                              << QStringLiteral("Convocazioni : 3\\3") << QStringLiteral("11") << 0;
        QTest::newRow("next past the oldest") << QStringLiteral("ALFA")
                                              << QStringList{QStringLiteral("cmdLast"), QStringLiteral("cmdNext")}
                                              << QStringLiteral("Convocazioni : 1\\3") << QStringLiteral("13") << 1;
        QTest::newRow("previous before the newest") << QStringLiteral("ALFA") << QStringList{QStringLiteral("cmdPrevious")}
                                                    << QStringLiteral("Convocazioni : 3\\3") << QStringLiteral("11") << 1;
        QTest::newRow("last then first") << QStringLiteral("ALFA")
                                         << QStringList{QStringLiteral("cmdLast"), QStringLiteral("cmdFirst")}
                                         << QStringLiteral("Convocazioni : 1\\3") << QStringLiteral("13") << 0;
        QTest::newRow("single: next") << QStringLiteral("GAMMA") << QStringList{QStringLiteral("cmdNext")}
                                      << QStringLiteral("Convocazioni : 1\\1") << QStringLiteral("21") << 1;
        QTest::newRow("single: previous") << QStringLiteral("GAMMA") << QStringList{QStringLiteral("cmdPrevious")}
                                          << QStringLiteral("Convocazioni : 1\\1") << QStringLiteral("21") << 1;
        QTest::newRow("none") << QStringLiteral("BETA") << QStringList{QStringLiteral("cmdNext"), QStringLiteral("cmdLast")}
                              << QStringLiteral("Nessuna Convocazione") << QString() << 0;
    }

    void navigation()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, buttons);
        QFETCH(QString, status);
        QFETCH(QString, idAssemblea);
        QFETCH(int, beeps);
        fillFixture();
        auto menu = openMenu();
        clickCondominium(*menu, name);
        // Each click presses the tool button as a user would.
        for (const QString &button : buttons)
            QTest::mouseClick(child<QToolButton>(*menu, button), Qt::LeftButton);
        QCOMPARE(child<QLineEdit>(*menu, QStringLiteral("lblStatus"))->text(), status);
        QCOMPARE(text(*menu, QStringLiteral("TxtFields(0)")), idAssemblea);
        QCOMPARE(m_beeps, beeps);
        if (!idAssemblea.isEmpty()) {
            QCOMPARE(VariabiliComuni::IdAssembleaCorrente, idAssemblea.toInt());
            // The grid's current row follows the navigation.
            auto *grid = child<QTableView>(*menu, QStringLiteral("TDBGrid1"));
            // The grid's current row holds the same assembly id in its first column.
            QCOMPARE(grid->model()->index(grid->currentIndex().row(), 0).data().toString(), idAssemblea);
        }
    }

    void typingIntoTheChooserRunsTheChoice_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("fields"); // TxtFields(0), (1), (4)
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("gridRows");
        QTest::newRow("one with an assembly")
            << 3 << QStringLiteral("GAMMA")
            << QStringList{QStringLiteral("21"), QStringLiteral("3"), QStringLiteral("30/09/2024")}
            << QStringLiteral("Convocazioni : 1\\1") << 1;
        QTest::newRow("one without assemblies")
            << 2 << QStringLiteral("BETA") << QStringList{QString(), QStringLiteral("2"), QString()}
            << QStringLiteral("Nessuna Convocazione") << 0;
    }

    // Keys go to the combo box, as a user's do; each release runs the choice.
    void typingIntoTheChooserRunsTheChoice()
    {
        QFETCH(int, id);
        QFETCH(QString, name);
        QFETCH(QStringList, fields);
        QFETCH(QString, status);
        QFETCH(int, gridRows);
        fillFixture();
        auto menu = openMenu();
        QCOMPARE(text(*menu, QStringLiteral("TxtFields(0)")), QStringLiteral("13")); // ALFA's newest
        auto *combo = child<QComboBox>(*menu, QStringLiteral("DataCombo1"));
        combo->setFocus();
        // Ctrl+A selects the chooser's text so the typed text replaces it.
        QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(combo, SceltaCondominio::testo(id, name));
        QCoreApplication::processEvents();

        QCOMPARE(combo->currentText(), SceltaCondominio::testo(id, name));
        // Retried while events run, since the choice follows the key releases rather than a single
        // call.
        QTRY_COMPARE((QStringList{text(*menu, QStringLiteral("TxtFields(0)")), text(*menu, QStringLiteral("TxtFields(1)")),
                                  text(*menu, QStringLiteral("TxtFields(4)"))}),
                     fields);
        QCOMPARE(text(*menu, QStringLiteral("lblStatus")), status);
        QCOMPARE(child<QTableView>(*menu, QStringLiteral("TDBGrid1"))->model()->rowCount(), gridRows);
        QCOMPARE(VariabiliComuni::IdCondominioCorrente, id);
        // GAMMA has no unit, so its panel warns; BETA's panel counts its 2 units.
        QVERIFY(panel1(*menu).contains(name == QLatin1String("GAMMA") ? QStringLiteral("Anagrafica CONDOMINI vuota")
                                                                      : QStringLiteral("Condomini Inseriti n. 2")));
    }

    // The chooser typed key by key while another workstation holds the file with readers kept
    // out: no key waits for it nor opens a box. Once the file is free, the next key shows the
    // condominium typed.
    void typingIntoTheChooserOnAHeldFile()
    {
        fillFixture();
        auto menu = openMenu();
        // Any box after this point comes from the typing.
        m_fx.backgroundBoxes.clear(); // the version's notice, as the window first shows
        auto *combo = child<QComboBox>(*menu, QStringLiteral("DataCombo1"));
        AppError error;
        auto other = Connection::open(m_fx.databasePath, QString::fromLatin1(PosizioneArchivio::PasswordPredefinita), &error);
        // A second connection takes an exclusive transaction, so the window's reads meet a busy
        // file.
        QVERIFY(other && other->exec(QStringLiteral("BEGIN EXCLUSIVE")));
        // A wait that a key could not hide: every key that waited would take it, twice.
        sqlite3_busy_timeout(Database::shared()->handle(), 1000);

        QElapsedTimer elapsed;
        elapsed.start();
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(combo, SceltaCondominio::testo(2, QStringLiteral("BETA")));
        QCoreApplication::processEvents();
        // All the keys together must take less than a single busy wait.
        QVERIFY2(elapsed.elapsed() < 1000, qPrintable(QString::number(elapsed.elapsed())));
        QVERIFY(m_fx.systemBoxes.isEmpty());
        QVERIFY(m_fx.backgroundBoxes.isEmpty());

        // Releasing the lock and then pressing End runs the choice again, which can now read the
        // file.
        other->rollback();
        QTest::keyClick(combo, Qt::Key_End);
        QTRY_COMPARE(child<QLabel>(*menu, QStringLiteral("Label5"))->text(), QStringLiteral("Unità Imm.ri inserite n: 2    "));
        QTRY_COMPARE(text(*menu, QStringLiteral("lblStatus")), QStringLiteral("Nessuna Convocazione"));
        QCOMPARE(VariabiliComuni::IdCondominioCorrente, 2);
        // Puts the shared connection's wait back to the default that Connection holds.
        sqlite3_busy_timeout(Database::shared()->handle(), Connection::busyTimeout());
    }

    void countAfterTypingOnAHeldFile_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("idTyped");
        QTest::addColumn<QString>("whileHeld");
        QTest::addColumn<QString>("onceFree");
        // ALFA's 12 was read before, so it stays while the file is held; GAMMA's was never read,
        // so its label stays empty until the file is free.
        QTest::newRow("a count read before") << QStringLiteral("ALFA") << 1 << QStringLiteral("Unità Imm.ri inserite n: 12    ")
                                             << QStringLiteral("Unità Imm.ri inserite n: 13    ");
        QTest::newRow("a count never read") << QStringLiteral("GAMMA") << 3 << QString()
                                            << QStringLiteral("Unità Imm.ri inserite n: 1    ");
    }

    // From BETA's then ALFA's count shown, a condominium typed in the chooser and confirmed with
    // Return while another workstation holds the file and adds it a unit: no key waits; its count
    // is the last one read, or none, never "Nessuna Unità"; once the file is free it is read
    // again with no other key, and the choice's panel says it too.
    void countAfterTypingOnAHeldFile()
    {
        QFETCH(QString, typed);
        QFETCH(int, idTyped);
        QFETCH(QString, whileHeld);
        QFETCH(QString, onceFree);
        fillFixture();
        auto menu = openMenu();
        m_fx.backgroundBoxes.clear(); // the version's notice, as the window first shows
        clickCondominium(*menu, QStringLiteral("BETA"));
        clickCondominium(*menu, QStringLiteral("ALFA"));
        auto *label = child<QLabel>(*menu, QStringLiteral("Label5"));
        QCOMPARE(label->text(), QStringLiteral("Unità Imm.ri inserite n: 12    "));
        auto *combo = child<QComboBox>(*menu, QStringLiteral("DataCombo1"));
        AppError error;
        auto other = Connection::open(m_fx.databasePath, QString::fromLatin1(PosizioneArchivio::PasswordPredefinita), &error);
        QVERIFY(other && other->exec(QStringLiteral("BEGIN EXCLUSIVE")));
        // The unit is added inside the held transaction, so it shows only after commit: ALFA's 12
        // becomes 13, and GAMMA's none becomes 1.
        QVERIFY(other->exec(QStringLiteral("INSERT INTO ANAGRAFICA (ID, IdCondominio, Palazzina, Scala, Interno, Nominativo) "
                                           "VALUES (500, ?, 'Z', '1', '1', 'NUOVO')"),
                            {idTyped}));
        // A wait that no key could hide.
        const int savedTimeout = Connection::busyTimeout();
        Connection::setBusyTimeout(1000);
        sqlite3_busy_timeout(Database::shared()->handle(), 1000);

        QElapsedTimer elapsed;
        elapsed.start();
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(combo, SceltaCondominio::testo(idTyped, typed));
        QTest::keyClick(combo, Qt::Key_Return);
        QCoreApplication::processEvents();
        QVERIFY2(elapsed.elapsed() < 1000, qPrintable(QString::number(elapsed.elapsed())));
        // The typed text stays in the chooser although the count behind it could not be read.
        QCOMPARE(combo->currentText(), SceltaCondominio::testo(idTyped, typed));
        QCOMPARE(label->text(), whileHeld);

        QVERIFY(other->commit());
        // No key is pressed after commit, so the label must change by itself within three seconds.
        QTRY_COMPARE_WITH_TIMEOUT(label->text(), onceFree, 3000);
        // The fifth blank-separated word of the label is the count: "Unità Imm.ri inserite n: 13"
        // gives 13.
        const int units = onceFree.section(QLatin1Char(' '), 4, 4).toInt();
        QTRY_COMPARE(panel1(*menu), SceltaCondominio::pannelloUnita(units));
        QCOMPARE(VariabiliComuni::NumeroUnita, units);
        QVERIFY(m_fx.systemBoxes.isEmpty());
        QVERIFY(m_fx.backgroundBoxes.isEmpty());
        // Both waits go back to their earlier values, so later tests keep the usual timeout.
        Connection::setBusyTimeout(savedTimeout);
        sqlite3_busy_timeout(Database::shared()->handle(), savedTimeout);
    }

    // The user, in the list of condominiums, scrolls with the pointer resting on the chooser
    // (its frame, then its text): the chooser keeps its condominium, and so does the window.
    void wheelOverTheChooserWhileInTheList()
    {
        fillFixture();
        auto menu = openMenu();
        QVERIFY(QTest::qWaitForWindowActive(menu.get())); // the focus is the active window's
        clickCondominium(*menu, QStringLiteral("ALFA"));
        auto *grid = child<QTableView>(*menu, QStringLiteral("MyGriglianew"));
        QVERIFY(grid->hasFocus());
        auto *combo = child<QComboBox>(*menu, QStringLiteral("DataCombo1"));
        const QString alfa = SceltaCondominio::testo(1, QStringLiteral("ALFA"));
        QCOMPARE(combo->currentText(), alfa);

        // rotella acts first on the chooser's frame and then on its line edit, the two places
        // named above.
        rotella(combo);
        rotella(combo->lineEdit());
        QCoreApplication::processEvents();

        // Nothing of the choice has changed: the chooser text, the focus, the globals and the
        // fields are still ALFA's.
        QCOMPARE(combo->currentText(), alfa);
        QVERIFY(grid->hasFocus());
        QCOMPARE(VariabiliComuni::IdCondominioCorrente, 1);
        QCOMPARE(VariabiliComuni::IdAssembleaCorrente, 13);
        QCOMPARE((QStringList{text(*menu, QStringLiteral("TxtFields(0)")), text(*menu, QStringLiteral("TxtFields(1)"))}),
                 (QStringList{QStringLiteral("13"), QStringLiteral("1")}));
        QCOMPARE(VariabiliComuni::NumeroUnita, 12);
    }

    void reloadReturnsToTheFirstCondominium()
    {
        fillFixture();
        auto menu = openMenu();
        clickCondominium(*menu, QStringLiteral("GAMMA"));
        // A name that sorts before ALFA, with a higher id than any other.
        m_fx.addCondominio(6, QStringLiteral("AAA NUOVO"));
        // Reloading drops the GAMMA picked before and chooses the first by name; having no units,
        // it allows no assembly command.
        menu->RicaricaElenchi();
        QCOMPARE(child<QComboBox>(*menu, QStringLiteral("DataCombo1"))->currentText(),
                 SceltaCondominio::testo(6, QStringLiteral("AAA NUOVO")));
        QCOMPARE(child<QTableView>(*menu, QStringLiteral("MyGriglianew"))->model()->rowCount(), 5);
        QVERIFY(!action(*menu, QStringLiteral("MnuAssemblea"))->isEnabled());
    }

    void escapeAndClosingEndTheProgram()
    {
        fillFixture();
        auto menu = openMenu();
        // Escape in the assembly grid ends the program once and closes the shared connection.
        QTest::keyClick(child<QTableView>(*menu, QStringLiteral("TDBGrid1")), Qt::Key_Escape);
        QCOMPARE(m_ends, 1);
        QVERIFY(!Database::shared());
        // Closing the window calls the end callback a second time.
        menu->close();
        QCOMPARE(m_ends, 2);
    }

    void exitCommand()
    {
        auto menu = openMenu();
        action(*menu, QStringLiteral("mnuesciRete"))->trigger();
        QCOMPARE(m_ends, 1);
    }

    // Keys up to 50 given to condominiums, as a new row's write records them.
    static void givenUpTo50()
    {
        // libera runs inside a transaction that is committed here, so the record of the given keys
        // is stored.
        Transaction write(*Database::shared());
        // libera returns the key it hands out, 50 here.
        QCOMPARE(ChiaviNuove::libera(*Database::shared(), QStringLiteral("Condomini"), 50), std::optional<int>(50));
        QVERIFY(write.commit());
    }

    void emptyingAnsweredNo()
    {
        fillFixture();
        auto menu = openMenu();
        // A single No answers the confirmation box.
        m_fx.systemAnswers = {QMessageBox::No};
        menu->mnuInizializza_Click();
        QCOMPARE(m_fx.systemBoxes.size(), 1);
        QCOMPARE(m_fx.systemBoxes.first().titolo, QStringLiteral("CANCELLAZIONE RECORD DATABASE"));
        // No is the confirmation's default button.
        QCOMPARE(m_fx.systemBoxes.first().pulsantePredefinito, QMessageBox::No);
        // The counts fillFixture left: 14 units are ALFA's 12 plus BETA's 2, and there are 4
        // assemblies.
        QCOMPARE(m_fx.count(QStringLiteral("Condomini")), 4);
        QCOMPARE(m_fx.count(QStringLiteral("ANAGRAFICA")), 14);
        QCOMPARE(m_fx.count(QStringLiteral("Assemblea")), 4);
    }

    void emptyingAnsweredYes()
    {
        fillFixture();
        m_fx.exec(QStringLiteral("INSERT INTO Deleghe (Id, IdCondominio) VALUES (1, 1)"));
        m_fx.exec(QStringLiteral("INSERT INTO OrdineGiorno (Id, idcondominio, IdAssemblea, ordinegiorno) VALUES (1, 1, 13, 'BILANCIO')"));
        givenUpTo50();
        auto menu = openMenu();
        m_fx.systemAnswers = {QMessageBox::Yes};
        menu->mnuInizializza_Click();

        // The emptied file keeps the keys it gave: a window of another workstation may still be
        // open on an emptied row. Also in a table no new row was stored in since the record.
        QCOMPARE(ChiaviNuove::prossima(*Database::shared(), QStringLiteral("Condomini")), std::optional<int>(51));
        // Units had ids up to 101 and OrdineGiorno up to 1, so their next keys are 102 and 2;
        // Condomini follows the 50 given.
        QCOMPARE(ChiaviNuove::prossima(*Database::shared(), QStringLiteral("ANAGRAFICA")), std::optional<int>(102));
        QCOMPARE(ChiaviNuove::prossima(*Database::shared(), QStringLiteral("OrdineGiorno")), std::optional<int>(2));
        for (const QString &table : {QStringLiteral("ANAGRAFICA"), QStringLiteral("Deleghe"), QStringLiteral("Assemblea"),
                                     QStringLiteral("OrdineGiorno"), QStringLiteral("Condomini")})
            QCOMPARE(m_fx.count(table), 0);
        // Three boxes: the confirmation, the emptying's success and then the compaction's.
        QCOMPARE(m_fx.systemBoxes.size(), 3);
        QCOMPARE(m_fx.systemBoxes.at(1).titolo, QStringLiteral("OK."));
        QCOMPARE(m_fx.systemBoxes.at(1).testo, QStringLiteral(" DATABASE AZZERATO CON SUCCESSO "));
        QCOMPARE(m_fx.systemBoxes.at(2).titolo, QStringLiteral("OK"));
        QCOMPARE(m_fx.systemBoxes.at(2).testo, QStringLiteral("Database compattato con successo, tutti gli indici sono stati azzerati"));
        // The window's lists come back empty after the emptying.
        QVERIFY(child<QComboBox>(*menu, QStringLiteral("DataCombo1"))->currentText().isEmpty());
        QCOMPARE(child<QLabel>(*menu, QStringLiteral("Label5"))->text(), QString::fromUtf8(SceltaCondominio::NessunaUnita));
        QCOMPARE(child<QTableView>(*menu, QStringLiteral("MyGriglianew"))->model()->rowCount(), 0);
    }

    void emptyingIsAllOrNothing()
    {
        fillFixture();
        // The last table refuses its delete: the four before it must keep their rows.
        m_fx.exec(QStringLiteral("CREATE TRIGGER blocca BEFORE DELETE ON Condomini BEGIN SELECT RAISE(ABORT, 'bloccato'); END"));
        givenUpTo50();
        auto menu = openMenu();
        m_fx.systemAnswers = {QMessageBox::Yes};
        menu->mnuInizializza_Click();
        // The given keys are still recorded after the failed emptying.
        QCOMPARE(ChiaviNuove::prossima(*Database::shared(), QStringLiteral("Condomini")), std::optional<int>(51));
        QCOMPARE(m_fx.count(QStringLiteral("ANAGRAFICA")), 14);
        QCOMPARE(m_fx.count(QStringLiteral("Assemblea")), 4);
        QCOMPARE(m_fx.count(QStringLiteral("Condomini")), 4);
        // Two boxes: the confirmation and one critical box carrying the trigger's message, with no
        // success box.
        QCOMPARE(m_fx.systemBoxes.size(), 2);
        QCOMPARE(m_fx.systemBoxes.at(1).icona, QMessageBox::Critical);
        QVERIFY(m_fx.systemBoxes.at(1).testo.contains(QStringLiteral("bloccato")));
        QVERIFY(!m_fx.systemBoxes.at(1).testo.contains(QStringLiteral("SUCCESSO")));
    }

    void compactionShrinksTheFile()
    {
        fillFixture();
        // Two hundred rows of 20000 characters, inserted and then deleted, leave free pages in the
        // file that only compaction gives back.
        const QString lettera(20000, QLatin1Char('x'));
        for (int id = 100; id < 300; ++id)
            m_fx.exec(QStringLiteral("INSERT INTO Assemblea (id, IdCondominio, Lettera) VALUES (?, 4, ?)"), {id, lettera});
        m_fx.exec(QStringLiteral("DELETE FROM Assemblea WHERE id >= 100"));
        // The size is measured before the window opens.
        const qint64 before = QFileInfo(m_fx.databasePath).size();
        auto menu = openMenu();
        menu->CompactDatabase_Click();

        // Compaction must remove at least half of the file.
        QVERIFY2(QFileInfo(m_fx.databasePath).size() < before / 2, "the file did not shrink");
        // The shared connection still points at the same path, and the next two lines show it
        // still writes.
        QCOMPARE(Database::shared()->path(), m_fx.databasePath);
        QCOMPARE(m_fx.count(QStringLiteral("Condomini")), 4);
        m_fx.addCondominio(9, QStringLiteral("DOPO"));
        QCOMPARE(m_fx.count(QStringLiteral("Condomini")), 5);
        QVERIFY(child<QComboBox>(*menu, QStringLiteral("DataCombo1"))->currentText().isEmpty());
        // Compacted in place: no copy made beside it, nothing renamed.
        const QStringList files = QDir(root() + QStringLiteral("/DataBase")).entryList(QDir::Files);
        // Any file whose name does not begin with Corvelta.db fails the check.
        QVERIFY2(files.filter(QRegularExpression(QStringLiteral("^(?!Corvelta\\.db)"))).isEmpty(), qPrintable(files.join(u',')));
    }

    void compactionFailureKeepsTheDatabaseWorking()
    {
        fillFixture();
        auto menu = openMenu();
        QVERIFY(m_fx.db().beginTransaction()); // VACUUM cannot run inside a transaction
        menu->CompactDatabase_Click();
        QCOMPARE(m_fx.systemBoxes.size(), 1);
        QCOMPARE(m_fx.systemBoxes.first().titolo, QStringLiteral("KO COMPRESSIONE NON ESEGUITA"));
        QVERIFY(m_fx.systemBoxes.first().testo.endsWith(QStringLiteral("\n *****  CHIUDI IL DATABASE E CONTINUA L'OPERAZIONE ****")));
        QCOMPARE(m_fx.systemBoxes.first().icona, QMessageBox::Critical);
        // The test's own transaction is rolled back; the rows and the file remain.
        QVERIFY(m_fx.db().rollback());
        QCOMPARE(m_fx.count(QStringLiteral("Condomini")), 4);
        QVERIFY(QFile::exists(m_fx.databasePath));
    }
};

// QTEST_MAIN builds a full QApplication, which the window's widgets need.
QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
