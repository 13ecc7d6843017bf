/*
 * Tests for the print dialog frmStampa as opened by ModuloStampa::StampaFCPB. Printing goes to a
 * RecordingPrintSystem, which records the documents, pages and calls it receives. The messages go
 * to AvvisiStampaRegistrati, which collects errors and questions and gives back queued answers.
 * The helper withDialog runs the module's print command and, from a polling timer, acts on the
 * modal dialog once it is visible, with the same call order each time: FoglioStampa for a
 * landscape sheet, then StampaFCPB. Each test starts from init: Italian locale, a temporary
 * program folder, the printers "Laser" (the default) and "Ufficio", and a red 297 × 210 window.
 */
#include "support/RecordingPrintSystem.h"
#include "support/Rotella.h"
#include "support/TextFits.h"

#include "printing/AvvisiStampa.h"
#include "printing/ModuloStampa.h"
#include "printing/SuperficieAnteprima.h"
#include "printing/frmStampa.h"

#include "platform/files/ProgramFolder.h"
#include "platform/widgets/ScreenFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using Risposta = AvvisiStampa::Risposta;

namespace {

// Builds a printer record with the given name, reporting colour unless told otherwise.
RecordingPrintSystem::Printer printer(const QString &name, bool colour = true)
{
    RecordingPrintSystem::Printer p;
    p.name = name;
    p.colour = colour;
    return p;
}

// Finds a dialog control by its object name. The result is null when nothing has that name and
// type.
template <typename T>
T *child(QWidget &parent, const char *name)
{
    return parent.findChild<T *>(QString::fromLatin1(name));
}

QLineEdit *box(QWidget &d, const char *name)
{
    return child<QLineEdit>(d, name);
}

// Replaces a box's text by typing, as the user does.
void type(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

} // namespace

// Each slot exercises one behaviour of the dialog or of the module's sheet and error handling. The
// slot names describe the behaviour checked.
class TestFrmStampa : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void sheetSize_data();
    void sheetSize();
    void sheetSizeFailures_data();
    void sheetSizeFailures();
    void refusedObjects_data();
    void refusedObjects();

    void dialogOpensOnTheWindow();
    void dialogOpensWhereEveryWindowOpens();
    void scaleStartsFromTheObjectsWidth();
    void boxRulesWhileTyping_data();
    void boxRulesWhileTyping();
    void proportionsFollowOnKeyRelease();
    void centringAndTheBlinkingWarning();
    void largestSizeAndMarginsToZero();
    void scaleAppliedOnEnter();
    void propertiesCopiesAndPaper();
    void chiudiRestoresEscKeeps_data();
    void chiudiRestoresEscKeeps();
    void printsOncePerCopyOnTheChosenPrinter();
    void wheelOverThePrintersLeavesTheOneShown();
    void printKeepsTheWindowsShape();
    void failedPrintKeepsTheDialogOpen();
    void shrinkCancelledKeepsTheDialogOpen();
    void monochromePrinterGreysThePreview();
    void noPrinterInstalled();
    void unmeasurableSheet();
    void enlargedPreviewOpensAndCloses();
    void doubleClickSavesThePreview();

private:
    // Opens the print dialog on the widget as the record windows do and runs act on it;
    // the dialog is closed afterwards if act left it open. Returns whether it was shown.
    bool withDialog(QObject *object, const std::function<void(frmStampa &)> &act, int w = 297, int h = 210,
                    float scale = 500000.0f);

    // Shared with the module built in init. Tests change its printers, default printer, failures
    // and properties dialog before opening the dialog.
    std::shared_ptr<RecordingPrintSystem> m_system;
    // Collects the error and question texts shown and holds the queued answers in risposte. Tests
    // compare these lists exactly.
    std::shared_ptr<AvvisiStampaRegistrati> m_messages;
    std::unique_ptr<ModuloStampa> m_module;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<QTemporaryDir> m_folder;
    // The return value of the last StampaFCPB call made by withDialog.
    bool m_lastResult = false;
};

// Runs before every test, so each test gets new objects with no printers, messages or documents
// left over from the one before.
void TestFrmStampa::init()
{
    // The Italian locale makes the scale appear with a dot as thousands separator, for example
    // "500.000".
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    m_folder = std::make_unique<QTemporaryDir>();
    // The program root points to a temporary folder, so files saved by the dialog, such as the
    // preview bitmap, land there.
    ProgramFolder::setRoot(m_folder->path());
    m_system = std::make_shared<RecordingPrintSystem>(
        QList<RecordingPrintSystem::Printer>{printer(QStringLiteral("Laser")), printer(QStringLiteral("Ufficio"))},
        QStringLiteral("Laser"));
    m_messages = std::make_shared<AvvisiStampaRegistrati>();
    m_module = std::make_unique<ModuloStampa>(m_system, m_messages);
    m_window = std::make_unique<QWidget>();
    // The window gets a solid colour, (200, 30, 30). Its pixels can then be told apart from the
    // preview's background and from the grey of a monochrome printer.
    m_window->setObjectName(QStringLiteral("FrmCreaCond"));
    // Shaped as the landscape sheet: printed on the whole sheet with its proportions, it fills it.
    m_window->resize(297, 210);
    m_window->setAutoFillBackground(true);
    QPalette p = m_window->palette();
    p.setColor(QPalette::Window, QColor(200, 30, 30));
    m_window->setPalette(p);
}

// StampaFCPB does not return while the dialog is open. The test's actions therefore run from timer
// callbacks inside the dialog's own event loop.
bool TestFrmStampa::withDialog(QObject *object, const std::function<void(frmStampa &)> &act, int w, int h, float scale)
{
    bool shown = false;
    // Waits for the dialog to be up (the print command lets pending events run first).
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, this, [&] {
        // QPointer becomes null if act causes the dialog to be destroyed, so the visibility check
        // afterwards never touches a deleted object.
        QPointer<frmStampa> dialog = qobject_cast<frmStampa *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // The timer stops before act runs, so act runs only once, even when it waits or processes
        // events itself.
        poll.stop();
        shown = true;
        act(*dialog);
        // The dialog is rejected if act leaves it open. This way StampaFCPB returns and the test
        // goes on.
        if (dialog && dialog->isVisible())
            dialog->reject();
    });
    poll.start();
    // Nothing may stay open waiting for an answer.
    QTimer guard;
    guard.setSingleShot(true);
    // After 20 seconds, any modal widget left, such as an unanswered message box, is closed so the
    // test run cannot hang.
    connect(&guard, &QTimer::timeout, this, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    guard.start(20000);
    int sw = 0, sh = 0;
    // Asks for the landscape sheet first, as the record windows do. This is also why each later
    // opening shows landscape again.
    m_module->FoglioStampa(sw, sh, 2);
    m_lastResult = m_module->StampaFCPB(object, 0, 0, w, h, 0, QStringLiteral("Prova stampa: Form tutta pagina"),
                                        scale, false);
    return shown;
}

// An orientation of 0 means FoglioStampa is called without one, and the printer's own portrait A4
// sheet is then expected.
void TestFrmStampa::sheetSize_data()
{
    QTest::addColumn<int>("orientation"); // 0: not given
    QTest::addColumn<QSize>("sheet");
    QTest::newRow("landscape") << 2 << QSize(297, 210);
    QTest::newRow("portrait") << 1 << QSize(210, 297);
    QTest::newRow("the printer's own") << 0 << QSize(210, 297);
}

void TestFrmStampa::sheetSize()
{
    QFETCH(int, orientation);
    QFETCH(QSize, sheet);
    int w = 0, h = 0;
    const bool ok = orientation ? m_module->FoglioStampa(w, h, orientation) : m_module->FoglioStampa(w, h);
    QVERIFY(ok);
    QCOMPARE(QSize(w, h), sheet);
    QCOMPARE(m_module->stato().nomeStampante, QStringLiteral("Laser"));
    QVERIFY(m_messages->errori.isEmpty());
}

// Each row gives the default printer, whether the printer can be opened, the orientation passed
// and the single error expected. An explicit orientation of 0 is refused, unlike the call without
// one in sheetSize.
void TestFrmStampa::sheetSizeFailures_data()
{
    QTest::addColumn<QString>("defaultPrinter");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("message");
    QTest::newRow("orientation 3") << QStringLiteral("Laser") << true << 3
                                   << QStringLiteral(" Errore in frmStampaFCPB/FoglioStampa|Orientamento errato");
    QTest::newRow("orientation 0") << QStringLiteral("Laser") << true << 0
                                   << QStringLiteral(" Errore in frmStampaFCPB/FoglioStampa|Orientamento errato");
    QTest::newRow("no default printer")
        << QString() << true << 2
        << QStringLiteral(" Errore in frmStampaFCPB/GetDefPrinterName|Stampante di default non specificata.");
    QTest::newRow("printer cannot be opened")
        << QStringLiteral("Laser") << false << 2
        << QStringLiteral(" Errore in frmStampaFCPB/OpenDocPrinter|Non posso accedere alla stampante richiesta.\n");
}

// On every failure both sizes come back as -1 and one error is recorded. When the printer cannot
// be opened, the module also forgets the printer name.
void TestFrmStampa::sheetSizeFailures()
{
    QFETCH(QString, defaultPrinter);
    QFETCH(bool, opens);
    QFETCH(int, orientation);
    QFETCH(QString, message);
    m_system->defaultPrinter = defaultPrinter;
    m_system->printer(QStringLiteral("Laser"))->opens = opens;
    int w = 0, h = 0;
    QVERIFY(!m_module->FoglioStampa(w, h, orientation));
    QCOMPARE(w, -1);
    QCOMPARE(h, -1);
    QCOMPARE(m_messages->errori, QStringList{message});
    if (!opens)
        QVERIFY(m_module->stato().nomeStampante.isEmpty());
}

// A zero-size widget gives two errors: the capture failure first, then the general message from
// StampaFCPB.
void TestFrmStampa::refusedObjects_data()
{
    QTest::addColumn<int>("which"); // 0 none, 1 not a widget, 2 zero size, 3 zero width asked
    QTest::addColumn<QStringList>("messages");
    const QString title = QStringLiteral(" Errore in frmStampaFCPB/StampaFCPB|");
    QTest::newRow("nothing") << 0
                             << QStringList{title + QStringLiteral("L' oggetto da stampare\ne' di tipo errato.\n\n"
                                                                   "L'oggetto non supporta questa azione.")};
    QTest::newRow("not a window") << 1
                                  << QStringList{title + QStringLiteral("L' oggetto da stampare\ne' di tipo errato.\n\n"
                                                                        "L'oggetto non supporta questa azione.")};
    QTest::newRow("nothing to paint")
        << 2
        << QStringList{QStringLiteral(" Errore in frmStampaFCPB/Legge_PictureBox|Formato grafico sconosciuto.\n\n"
                                      "L' operazione di stampa viene interrotta."),
                       title + QStringLiteral("Si e' verificata una condizione\ninaspettata elaborando l' immagine."
                                              "\n\nErrore della stampante.")};
    QTest::newRow("size -1 from a failed sheet")
        << 3
        << QStringList{title + QStringLiteral("Parametri errati.\n\nLa larghezza e l' altezza di stampa\n"
                                              "richieste devono essere > 0.\n\n"
                                              "Chiamata di routine o argomento non validi.")};
}

void TestFrmStampa::refusedObjects()
{
    QFETCH(int, which);
    QFETCH(QStringList, messages);
    QObject notAWidget;
    QWidget empty;
    empty.resize(0, 0);
    // The same fixed expression picks the object for each row: null, a QObject that is not a
    // widget, the zero-size widget, or the real window.
    QObject *object = which == 0 ? nullptr : which == 1 ? &notAWidget : which == 2 ? &empty : m_window.get();
    // The width -1 is the value a failed FoglioStampa would leave for a caller that passed it on.
    const int w = which == 3 ? -1 : 297;
    const bool shown = withDialog(object, [](frmStampa &) {}, w, 210);
    QVERIFY(!shown);
    QVERIFY(!m_lastResult);
    QCOMPARE(m_messages->errori, messages);
}

// Checks the state the dialog opens in: printers, sheet, the rectangle on the whole sheet, scale,
// copies, ticks, the hidden warning and the focus on cmdStampa.
void TestFrmStampa::dialogOpensOnTheWindow()
{
    const bool shown = withDialog(m_window.get(), [&](frmStampa &d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("  Impostazioni Default Stampante"));
        auto *printers = child<QComboBox>(d, "cboPrinterNames");
        QCOMPARE(printers->count(), 2);
        QCOMPARE(printers->currentText(), QStringLiteral("Laser"));
        QCOMPARE(child<QGroupBox>(d, "fraFoglio")->title(), QStringLiteral(" Foglio: A4,  Landscape"));
        QCOMPARE(child<QLabel>(d, "lblFgW")->text(), QStringLiteral("297"));
        QCOMPARE(child<QLabel>(d, "lblFgH")->text(), QStringLiteral("210"));
        QCOMPARE(box(d, "txtPrW")->text(), QStringLiteral("297"));
        QCOMPARE(box(d, "txtPrH")->text(), QStringLiteral("210"));
        QCOMPARE(box(d, "txtPrX")->text(), QStringLiteral("0"));
        QCOMPARE(box(d, "txtScala")->text(), QStringLiteral("500.000"));
        QCOMPARE(box(d, "txtNCopies")->text(), QStringLiteral("1"));
        QVERIFY(child<QCheckBox>(d, "chkProporzioni")->isChecked());
        QVERIFY(!child<QCheckBox>(d, "chkCentro")->isChecked());
        QVERIFY(child<QLabel>(d, "lblFuoriFoglio")->isHidden());
        QCOMPARE(d.focusWidget(), child<QPushButton>(d, "cmdStampa"));
        // The preview shows the window's picture over the whole sheet.
        auto *preview = child<SuperficieAnteprima>(d, "picPreview");
        // With the window shaped like the sheet, the picture drawn fills the whole preview
        // surface.
        QCOMPARE(preview->rettangoloDisegnato(), QRect(QPoint(0, 0), preview->size()));
        QCOMPARE(preview->immagine().pixelColor(preview->width() / 2, preview->height() / 2), QColor(200, 30, 30));
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
    });
    QVERIFY(shown);
    // Closing with Esc still returns true, even with nothing printed. The captured image in the
    // module's state is null once the dialog is gone.
    QVERIFY(m_lastResult);
    QVERIFY(m_messages->errori.isEmpty());
    QVERIFY(m_system->documents.isEmpty());
    QVERIFY(m_module->stato().immagine.isNull());
}

// The dialog opens centred on the screen's available area, as every window of the program,
// and stays there once it is up. The offscreen test screen has no panels, so its available
// area is the whole screen: this cannot tell a centring on the available area from one on the
// whole screen, only that the dialog stays where the shared placement put it.
void TestFrmStampa::dialogOpensWhereEveryWindowOpens()
{
    QRect placed, expected;
    QVERIFY(withDialog(m_window.get(), [&](frmStampa &d) {
        QTest::qWait(50);
        placed = d.geometry();
        const QRect frame = d.frameGeometry();
        // The margins are the window frame's widths on each side. With them, the shared placement
        // can be worked out for the same size and screen as the dialog.
        const QMargins margins(placed.left() - frame.left(), placed.top() - frame.top(), frame.right() - placed.right(),
                               frame.bottom() - placed.bottom());
        expected = ScreenFit::placement(d.size(), d.minimumSize(), margins, d.screen()->availableGeometry());
    }));
    QCOMPARE(placed, expected);
}

void TestFrmStampa::scaleStartsFromTheObjectsWidth()
{
    // A control 600 pixels wide is 9000 twips: printed 200 mm wide, the scale is 1 : 45.
    QWidget control(m_window.get());
    control.setGeometry(0, 0, 600, 100);
    QString scale;
    // A scale of 0 makes the dialog work the scale out from the object's width.
    QVERIFY(withDialog(&control, [&](frmStampa &d) { scale = box(d, "txtScala")->text(); }, 200, 100, 0.0f));
    // Twips per pixel depend on the logical DPI, so the exact value is checked only at 96 DPI.
    if (control.logicalDpiX() == 96)
        QCOMPARE(scale, QStringLiteral("45"));
}

// Each row gives the box to type in, the text typed and the text that must remain. Sizes are
// limited to 1 to 2000 and margins to -2000, letters and dots are dropped, and sizes take no minus
// sign.
void TestFrmStampa::boxRulesWhileTyping_data()
{
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("width 0") << QByteArray("txtPrW") << QStringLiteral("0") << QStringLiteral("1");
    QTest::newRow("width 2500") << QByteArray("txtPrW") << QStringLiteral("2500") << QStringLiteral("2000");
    QTest::newRow("height 2500") << QByteArray("txtPrH") << QStringLiteral("2500") << QStringLiteral("2000");
    QTest::newRow("margin -2500") << QByteArray("txtPrX") << QStringLiteral("-2500") << QStringLiteral("-2000");
    QTest::newRow("letters swallowed") << QByteArray("txtPrY") << QStringLiteral("1a2.b") << QStringLiteral("12");
    QTest::newRow("no minus in a size") << QByteArray("txtPrW") << QStringLiteral("-5") << QStringLiteral("5");
    QTest::newRow("copies") << QByteArray("txtNCopies") << QStringLiteral("x3") << QStringLiteral("3");
}

void TestFrmStampa::boxRulesWhileTyping()
{
    QFETCH(QByteArray, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QString text;
    QVERIFY(withDialog(m_window.get(), [&](frmStampa &d) {
        // Proportions are cleared first, so that typing in one box cannot change another box while
        // it is being checked.
        child<QCheckBox>(d, "chkProporzioni")->setChecked(false);
        QLineEdit *edit = ::box(d, box.constData());
        type(edit, typed);
        text = edit->text();
    }));
    QCOMPARE(text, shown);
}

// With proportions on and a 297 : 210 sheet, width 100 gives 100 / 1.414 = 70.7, shown as 71.
// Height 100 gives 141.4, shown as 141.
void TestFrmStampa::proportionsFollowOnKeyRelease()
{
    QVERIFY(withDialog(m_window.get(), [&](frmStampa &d) {
        QLineEdit *width = box(d, "txtPrW");
        QLineEdit *height = box(d, "txtPrH");
        type(width, QStringLiteral("100")); // ratio 297 / 210 = 1.414
        QCOMPARE(height->text(), QStringLiteral("71"));
        type(height, QStringLiteral("100"));
        QCOMPARE(width->text(), QStringLiteral("141"));
        // The up-down arrows follow too.
        child<QSpinBox>(d, "updPrW")->stepBy(1);
        QCOMPARE(width->text(), QStringLiteral("142"));
        QCOMPARE(height->text(), QStringLiteral("100"));
        // A width of 1 does not redraw the preview.
        auto *preview = child<SuperficieAnteprima>(d, "picPreview");
        const QRect before = preview->rettangoloDisegnato();
        type(width, QStringLiteral("1"));
        QCOMPARE(preview->rettangoloDisegnato(), before);
        // Without proportions the picture fills the rectangle asked, and the height stays.
        QTest::mouseClick(child<QCheckBox>(d, "chkProporzioni"), Qt::LeftButton);
        QCOMPARE(child<QLabel>(d, "lblLblScala")->text(), QStringLiteral("Scala X:"));
        const QString cut = TextFits::label(child<QLabel>(d, "lblLblScala"));
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
        QVERIFY(!box(d, "txtScala")->isEnabled());
        type(width, QStringLiteral("50"));
        QCOMPARE(height->text(), QStringLiteral("210"));
    }));
}

// Proportions are cleared, so the 100 × 100 rectangle can be placed freely on the 297 × 210 sheet.
void TestFrmStampa::centringAndTheBlinkingWarning()
{
    QVERIFY(withDialog(m_window.get(), [&](frmStampa &d) {
        auto *warning = child<QLabel>(d, "lblFuoriFoglio");
        auto *timer = d.findChild<QTimer *>(QStringLiteral("Timer1"));
        QVERIFY(timer);
        QCOMPARE(timer->interval(), 500);
        QTest::mouseClick(child<QCheckBox>(d, "chkProporzioni"), Qt::LeftButton);
        type(box(d, "txtPrW"), QStringLiteral("100"));
        type(box(d, "txtPrH"), QStringLiteral("100"));

        // A margin of 200 plus width 100 is 300, past the sheet's 297. The warning appears, and
        // its timer makes it blink.
        type(box(d, "txtPrX"), QStringLiteral("200"));
        QVERIFY(warning->isVisible());
        QVERIFY(timer->isActive());
        QCOMPARE(warning->palette().color(QPalette::Window), QColor(255, 0, 0));
        // 650 ms is more than one 500 ms tick, so the warning's colour must have changed at least
        // once.
        QTest::qWait(650);
        QVERIFY(warning->palette().color(QPalette::Window) != QColor(255, 0, 0));
        // 197 + 100 = 297 ends exactly at the sheet's edge, which counts as inside, so the warning
        // and the timer stop.
        type(box(d, "txtPrX"), QStringLiteral("197"));
        QVERIFY(!warning->isVisible());
        QVERIFY(!timer->isActive());

        type(box(d, "txtPrY"), QStringLiteral("-1"));
        QVERIFY(warning->isVisible());

        auto *centre = child<QCheckBox>(d, "chkCentro");
        // Centring gives (297 - 100) / 2 = 98.5, shown as 98, and (210 - 100) / 2 = 55. It also
        // locks the X box and the origin button.
        QTest::mouseClick(centre, Qt::LeftButton);
        QCOMPARE(box(d, "txtPrX")->text(), QStringLiteral("98"));
        QCOMPARE(box(d, "txtPrY")->text(), QStringLiteral("55"));
        QVERIFY(!box(d, "txtPrX")->isEnabled());
        QVERIFY(!child<QPushButton>(d, "cmdOrigine")->isEnabled());
        QVERIFY(!warning->isVisible());
        // With width 101, (297 - 101) / 2 = 98, so the centred margin reads 98 again.
        type(box(d, "txtPrW"), QStringLiteral("101"));
        QCOMPARE(box(d, "txtPrX")->text(), QStringLiteral("98"));
    }));
}

// The dialog is opened on a 100 × 100 control and asked for a 100 × 100 print, so the picture is
// square.
void TestFrmStampa::largestSizeAndMarginsToZero()
{
    QWidget square(m_window.get());
    square.setGeometry(0, 0, 100, 100);
    QVERIFY(withDialog(&square, [&](frmStampa &d) {
        auto *max = child<QPushButton>(d, "cmdMax");
        type(box(d, "txtPrY"), QStringLiteral("20"));
        QTest::mouseClick(max, Qt::LeftButton);
        // A square picture kept square on a 297 x 210 sheet: 210 x 210, top margin 0.
        QCOMPARE(box(d, "txtPrW")->text(), QStringLiteral("210"));
        QCOMPARE(box(d, "txtPrH")->text(), QStringLiteral("210"));
        QCOMPARE(box(d, "txtPrY")->text(), QStringLiteral("0"));
        // Without proportions: the whole sheet.
        QTest::mouseClick(child<QCheckBox>(d, "chkProporzioni"), Qt::LeftButton);
        QTest::mouseClick(max, Qt::LeftButton);
        QCOMPARE(box(d, "txtPrW")->text(), QStringLiteral("297"));
        QCOMPARE(box(d, "txtPrH")->text(), QStringLiteral("210"));
        // cmdOrigine is checked after both margins have been moved away from 0.
        type(box(d, "txtPrX"), QStringLiteral("7"));
        type(box(d, "txtPrY"), QStringLiteral("9"));
        QTest::mouseClick(child<QPushButton>(d, "cmdOrigine"), Qt::LeftButton);
        QCOMPARE(box(d, "txtPrX")->text(), QStringLiteral("0"));
        QCOMPARE(box(d, "txtPrY")->text(), QStringLiteral("0"));
    }, 100, 100));
}

// Return in the scale box applies the scale but neither prints nor closes the dialog. The scale
// 500.000 keeps the 297 width.
void TestFrmStampa::scaleAppliedOnEnter()
{
    QVERIFY(withDialog(m_window.get(), [&](frmStampa &d) {
        QLineEdit *scale = box(d, "txtScala");
        scale->setFocus();
        QTest::keyClick(scale, Qt::Key_Return);
        QCOMPARE(box(d, "txtPrW")->text(), QStringLiteral("297"));
        QVERIFY(d.isVisible());
        // Half the scale number: twice the size, capped at 2000.
        type(scale, QStringLiteral("250.000"));
        QTest::keyClick(scale, Qt::Key_Return);
        QCOMPARE(box(d, "txtPrW")->text(), QStringLiteral("594"));
        QCOMPARE(box(d, "txtPrH")->text(), QStringLiteral("420"));
        // A scale of 1 would make the print enormous. The width is capped at 2000, and the height
        // follows the ratio: 2000 / 1.414 = 1414.
        type(scale, QStringLiteral("1"));
        QTest::mouseClick(child<QWidget>(d, "cmdScalaOK"), Qt::LeftButton);
        QCOMPARE(box(d, "txtPrW")->text(), QStringLiteral("2000"));
        QCOMPARE(box(d, "txtPrH")->text(), QStringLiteral("1414"));
        // A scale of 0 is ignored: the sizes keep their last values.
        type(scale, QStringLiteral("0"));
        QTest::keyClick(scale, Qt::Key_Return);
        QCOMPARE(box(d, "txtPrW")->text(), QStringLiteral("2000"));
        QVERIFY(d.isVisible());
    }));
    QVERIFY(m_system->documents.isEmpty());
}

void TestFrmStampa::propertiesCopiesAndPaper()
{
    QList<int> copiesOffered;
    // The properties dialog is given the number in the copies box. It returns 3 copies and A3
    // paper, and the dialog then shows both.
    m_system->propertiesDialog = [&](ImpostazioniStampante &record) {
        copiesOffered << record.copie;
        record.copie = 3;
        record.carta = QPageSize(QPageSize::A3);
        return true;
    };
    ImpostazioniStampante after;
    QVERIFY(withDialog(m_window.get(), [&](frmStampa &d) {
        type(box(d, "txtNCopies"), QStringLiteral("2"));
        QTest::mouseClick(child<QPushButton>(d, "cmdProprieta"), Qt::LeftButton);
        QCOMPARE(box(d, "txtNCopies")->text(), QStringLiteral("3"));
        QCOMPARE(child<QGroupBox>(d, "fraFoglio")->title(), QStringLiteral(" Foglio: A3,  Landscape"));
        QCOMPARE(child<QLabel>(d, "lblFgW")->text(), QStringLiteral("420"));
        // The stored printer record keeps 1 copy even though the properties dialog returned 3. The
        // copies live in the box, not in the record.
        after = m_module->stato().devModeCorrente;
        // An empty copies box offers one copy.
        box(d, "txtNCopies")->clear();
        // The second properties dialog only records the copies offered and reports a cancel.
        m_system->propertiesDialog = [&](ImpostazioniStampante &record) {
            copiesOffered << record.copie;
            return false;
        };
        QTest::mouseClick(child<QPushButton>(d, "cmdProprieta"), Qt::LeftButton);
    }));
    // The first call was offered the 2 typed, the second the 1 that stands for an empty box.
    QCOMPARE(copiesOffered, (QList<int>{2, 1}));
    QCOMPARE(after.copie, 1);
}

void TestFrmStampa::chiudiRestoresEscKeeps_data()
{
    QTest::addColumn<bool>("chiudi");
    QTest::addColumn<QString>("copiesNextTime");
    QTest::addColumn<QString>("sheetNextTime");
    QTest::newRow("&Chiudi puts back what it found") << true << QStringLiteral("1")
                                                     << QStringLiteral(" Foglio: A4,  Landscape");
    QTest::newRow("Esc keeps the changes") << false << QStringLiteral("4") << QStringLiteral(" Foglio: A3,  Landscape");
}

// The properties dialog sets A3 portrait, 4 copies are typed, and Ufficio is chosen. The dialog is
// then closed with Chiudi or with Esc, and opened again to see what remains.
void TestFrmStampa::chiudiRestoresEscKeeps()
{
    QFETCH(bool, chiudi);
    QFETCH(QString, copiesNextTime);
    QFETCH(QString, sheetNextTime);
    m_system->propertiesDialog = [](ImpostazioniStampante &record) {
        record.carta = QPageSize(QPageSize::A3);
        record.orientamento = ImpostazioniStampante::Verticale;
        return true;
    };
    QVERIFY(withDialog(m_window.get(), [&](frmStampa &d) {
        QTest::mouseClick(child<QPushButton>(d, "cmdProprieta"), Qt::LeftButton);
        QCOMPARE(child<QGroupBox>(d, "fraFoglio")->title(), QStringLiteral(" Foglio: A3,  Portrait"));
        type(box(d, "txtNCopies"), QStringLiteral("4"));
        // Another printer chosen but not printed on: not the printer in use.
        auto *printers = child<QComboBox>(d, "cboPrinterNames");
        printers->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, the user-only signal, so the signal is emitted
        // by hand to act as the user's choice.
        emit printers->activated(1);
        if (chiudi)
            QTest::mouseClick(child<QPushButton>(d, "cmdChiudi"), Qt::LeftButton);
        else
            QTest::keyClick(box(d, "txtPrW"), Qt::Key_Escape);
        QVERIFY(!d.isVisible());
    }));
    QVERIFY(m_lastResult);
    // Either way of closing keeps Laser as the printer in use, because nothing was printed on
    // Ufficio.
    QCOMPARE(m_module->stato().nomeStampante, QStringLiteral("Laser"));

    QString copies, sheet, printerShown;
    QVERIFY(withDialog(m_window.get(), [&](frmStampa &d) {
        copies = box(d, "txtNCopies")->text();
        sheet = child<QGroupBox>(d, "fraFoglio")->title();
        printerShown = child<QComboBox>(d, "cboPrinterNames")->currentText();
    }));
    QCOMPARE(copies, copiesNextTime);
    QCOMPARE(sheet, sheetNextTime); // landscape again: the record windows ask for it
    QCOMPARE(printerShown, QStringLiteral("Laser"));
    QVERIFY(m_system->documents.isEmpty());
}

// Choosing Ufficio and 3 copies gives three separate one-page documents, each with one copy,
// rather than one document asking for 3 copies.
void TestFrmStampa::printsOncePerCopyOnTheChosenPrinter()
{
    QVERIFY(withDialog(m_window.get(), [&](frmStampa &d) {
        auto *printers = child<QComboBox>(d, "cboPrinterNames");
        printers->setCurrentIndex(1);
        emit printers->activated(1);
        type(box(d, "txtNCopies"), QStringLiteral("3"));
        QTest::mouseClick(child<QPushButton>(d, "cmdStampa"), Qt::LeftButton);
        QVERIFY(!d.isVisible());
    }));
    QVERIFY(m_messages->errori.isEmpty());
    QVERIFY(m_messages->domande.isEmpty());
    QCOMPARE(m_system->documents.size(), 3);
    for (const auto &document : m_system->documents) {
        QCOMPARE(document.printer, QStringLiteral("Ufficio"));
        QCOMPARE(document.name, QStringLiteral("Prova stampa: Form tutta pagina"));
        QCOMPARE(document.pages.size(), 1);
        // The whole landscape sheet at 10 dots per millimetre, the window's own colours.
        QCOMPARE(document.pages.first().target, QRect(0, 0, 2970, 2100));
        QCOMPARE(document.pages.first().picture.size(), QSize(297, 210));
        QCOMPARE(document.pages.first().picture.pixelColor(150, 100), QColor(200, 30, 30));
        QCOMPARE(document.settings.copie, 1);
    }
    // After printing, Ufficio becomes the printer in use, so the next FoglioStampa opens Ufficio
    // first.
    QCOMPARE(m_module->stato().nomeStampante, QStringLiteral("Ufficio"));
    int w = 0, h = 0;
    m_system->calls.clear();
    QVERIFY(m_module->FoglioStampa(w, h, 2));
    QCOMPARE(m_system->calls.first(), QStringLiteral("open Ufficio"));
}

// The record windows ask for the whole sheet: with "Mantieni proporzioni" ticked the window
// (300 x 200 pixels, 1.5) keeps its shape, centred on the 297 x 210 sheet; cleared, it fills it.
// The number of copies typed, the user scrolls with the pointer resting on the printers: the
// copies go to the printer shown.
void TestFrmStampa::wheelOverThePrintersLeavesTheOneShown()
{
    QVERIFY(withDialog(m_window.get(), [&](frmStampa &d) {
        // The test waits until the dialog is the active window. Only then does a focus check mean
        // anything.
        QVERIFY(QTest::qWaitForWindowActive(&d)); // the focus is the active window's
        auto *printers = child<QComboBox>(d, "cboPrinterNames");
        QCOMPARE(printers->currentText(), QStringLiteral("Laser"));
        QLineEdit *copies = box(d, "txtNCopies");
        type(copies, QStringLiteral("2"));
        // A wheel turn over the printers list must neither change the printer shown nor take the
        // focus from the copies box.
        rotella(printers);
        QCOMPARE(printers->currentText(), QStringLiteral("Laser"));
        QVERIFY(copies->hasFocus());
        QTest::mouseClick(child<QPushButton>(d, "cmdStampa"), Qt::LeftButton);
        QVERIFY(!d.isVisible());
    }));
    QCOMPARE(m_system->documents.size(), 2);
    for (const auto &document : m_system->documents)
        QCOMPARE(document.printer, QStringLiteral("Laser"));
}

// A 300 × 200 window with ratio 1.5, kept in shape, gives 297 / 1.5 = 198 high. The top margin is
// then (210 - 198) / 2 = 6.
void TestFrmStampa::printKeepsTheWindowsShape()
{
    m_window->resize(300, 200);
    QVERIFY(withDialog(m_window.get(), [&](frmStampa &d) {
        auto rettangolo = [&] {
            return QStringList{box(d, "txtPrX")->text(), box(d, "txtPrY")->text(), box(d, "txtPrW")->text(),
                               box(d, "txtPrH")->text()}
                .join(QLatin1Char(' '));
        };
        QCOMPARE(rettangolo(), QStringLiteral("0 6 297 198"));
        auto *preview = child<SuperficieAnteprima>(d, "picPreview");
        const QRect drawn = preview->rettangoloDisegnato();
        // The drawn preview rectangle keeps the 1.5 ratio, within the rounding of whole pixels.
        QVERIFY(qAbs(double(drawn.width()) / drawn.height() - 1.5) < 0.02);
        auto *keep = child<QCheckBox>(d, "chkProporzioni");
        QTest::mouseClick(keep, Qt::LeftButton);
        QCOMPARE(rettangolo(), QStringLiteral("0 0 297 210"));
        QCOMPARE(preview->rettangoloDisegnato(), QRect(QPoint(0, 0), preview->size()));
        QTest::mouseClick(keep, Qt::LeftButton);
        QCOMPARE(rettangolo(), QStringLiteral("0 6 297 198"));
        // Following the width keeps the window's proportion too.
        type(box(d, "txtPrW"), QStringLiteral("150"));
        QCOMPARE(box(d, "txtPrH")->text(), QStringLiteral("100"));
        // Two clicks leave proportions on. The print then uses the kept shape with the rectangle 0
        // 6 297 198.
        QTest::mouseClick(keep, Qt::LeftButton);
        QTest::mouseClick(keep, Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(d, "cmdStampa"), Qt::LeftButton);
    }));
    QCOMPARE(m_system->documents.size(), 1);
    const RecordingPrintSystem::Page page = m_system->documents.first().pages.first();
    QCOMPARE(page.picture.size(), QSize(300, 200));
    // 10 dots per millimetre: the same factor across and down (9.9).
    QCOMPARE(page.target, QRect(0, 60, 2970, 1980));
}

void TestFrmStampa::failedPrintKeepsTheDialogOpen()
{
    // Page ending is made to fail on the second time, so two documents are recorded before the
    // print stops. The queued No answers the question the module asks.
    m_system->failAt(RecordingPrintSystem::Step::EndPage, 2);
    m_messages->risposte << Risposta::No;
    QVERIFY(withDialog(m_window.get(), [&](frmStampa &d) {
        type(box(d, "txtNCopies"), QStringLiteral("3"));
        type(box(d, "txtPrX"), QStringLiteral("5"));
        QTest::mouseClick(child<QPushButton>(d, "cmdStampa"), Qt::LeftButton);
        // After the failure the dialog stays open with the user's values, and the "printing" label
        // is hidden again.
        QVERIFY(d.isVisible());
        QVERIFY(child<QLabel>(d, "lblStampaInCorso")->isHidden());
        QCOMPARE(box(d, "txtPrX")->text(), QStringLiteral("5"));
        QCOMPARE(box(d, "txtNCopies")->text(), QStringLiteral("3"));
    }));
    QCOMPARE(m_messages->errori.size(), 1);
    QVERIFY(m_messages->errori.first().contains(QStringLiteral("Stampa interrotta.")));
    QCOMPARE(m_system->documents.size(), 2);
}

void TestFrmStampa::shrinkCancelledKeepsTheDialogOpen()
{
    // A margin of 100 pushes the 297-wide picture past the sheet, so the module asks about
    // shrinking it. The first answer, Annulla, cancels. The second, Si, lets the shrunk print go
    // ahead.
    m_messages->risposte << Risposta::Annulla << Risposta::Si;
    QVERIFY(withDialog(m_window.get(), [&](frmStampa &d) {
        type(box(d, "txtPrX"), QStringLiteral("100"));
        QTest::mouseClick(child<QPushButton>(d, "cmdStampa"), Qt::LeftButton);
        QVERIFY(d.isVisible());
        QCOMPARE(m_system->documents.size(), 0);
        QTest::mouseClick(child<QPushButton>(d, "cmdStampa"), Qt::LeftButton);
        QVERIFY(!d.isVisible());
    }));
    QCOMPARE(m_messages->domande.size(), 2);
    QCOMPARE(m_system->documents.size(), 1);
    // 100 + 297 = 397 shrunk to 297: margin 75, width 222, height 157.
    QCOMPARE(m_system->documents.first().pages.first().target, QRect(750, 0, 2220, 1570));
    // The dialog's own boxes are not changed by the shrinking.
    QCOMPARE(m_module->stato().rettangolo.x, 100);
}

// On a printer without colour, the preview shows the grey mean of (200, 30, 30): 260 / 3 = 86.67,
// rounded to 87.
void TestFrmStampa::monochromePrinterGreysThePreview()
{
    m_system->printers << printer(QStringLiteral("BiancoNero"), false);
    m_system->defaultPrinter = QStringLiteral("BiancoNero");
    QVERIFY(withDialog(m_window.get(), [&](frmStampa &d) {
        auto *preview = child<SuperficieAnteprima>(d, "picPreview");
        const QColor c = preview->immagine().pixelColor(preview->width() / 2, preview->height() / 2);
        QCOMPARE(c, QColor(87, 87, 87)); // (200 + 30 + 30) / 3
        QTest::mouseClick(child<QPushButton>(d, "cmdStampa"), Qt::LeftButton);
    }));
    // The page gets the colours as captured.
    QCOMPARE(m_system->documents.first().pages.first().picture.pixelColor(150, 100), QColor(200, 30, 30));
}

// With no printer installed but a file printer present, the dialog still opens, shows the notice
// and allows printing.
void TestFrmStampa::noPrinterInstalled()
{
    m_system->installed = false;
    m_system->printers.clear();
    m_system->defaultPrinter = QStringLiteral("File PDF");
    m_system->printers << printer(QStringLiteral("File PDF"));
    QVERIFY(withDialog(m_window.get(), [&](frmStampa &d) {
        auto *notice = child<QLabel>(d, "lblNessunaStampante");
        QVERIFY(notice->isVisible());
        QVERIFY(notice->text().startsWith(QStringLiteral("Nessuna stampante installata")));
        QVERIFY(child<QPushButton>(d, "cmdStampa")->isEnabled());
    }));

    // Not even a file to print to: the error boxes say so, no dialog, nothing printed.
    m_system->printers.clear();
    m_system->defaultPrinter.clear();
    m_messages->errori.clear();
    QVERIFY(!withDialog(m_window.get(), [](frmStampa &) {}));
    QVERIFY(!m_lastResult);
    QCOMPARE(m_messages->errori.size(), 2);
    QVERIFY(m_messages->errori.first().endsWith(QStringLiteral("|Non posso accedere alla stampante richiesta.\n")));
    QVERIFY(m_messages->errori.last().endsWith(QStringLiteral("|Stampante di default non specificata.")));
    QVERIFY(m_system->documents.isEmpty());
}

void TestFrmStampa::unmeasurableSheet()
{
    // Choosing a printer whose sheet cannot be measured shows a width of 0 and no off-sheet
    // warning. Printing then fails with two errors and the dialog stays open.
    m_system->printer(QStringLiteral("Ufficio"))->measurable = false;
    QVERIFY(withDialog(m_window.get(), [&](frmStampa &d) {
        auto *printers = child<QComboBox>(d, "cboPrinterNames");
        printers->setCurrentIndex(1);
        emit printers->activated(1);
        QCOMPARE(child<QLabel>(d, "lblFgW")->text(), QStringLiteral("0"));
        QVERIFY(child<QLabel>(d, "lblFuoriFoglio")->isHidden());
        QTest::mouseClick(child<QPushButton>(d, "cmdStampa"), Qt::LeftButton);
        QVERIFY(d.isVisible());
    }));
    QCOMPARE(m_messages->errori.size(), 2);
    QVERIFY(m_messages->errori.at(0).startsWith(QStringLiteral(" Errore in frmStampaFCPB/Legge_Foglio|")));
    QVERIFY(m_messages->errori.at(1).contains(QStringLiteral("Non posso misurare il foglio")));
    QVERIFY(m_system->documents.isEmpty());
}

// Clicking the preview opens the enlarged view and widens the dialog. Clicking the enlarged
// preview closes it and gives the dialog back its size.
void TestFrmStampa::enlargedPreviewOpensAndCloses()
{
    QVERIFY(withDialog(m_window.get(), [&](frmStampa &d) {
        const QSize normal = d.size();
        auto *zoom = child<QWidget>(d, "picZoom");
        QVERIFY(zoom->isHidden());
        QTest::mouseClick(child<QWidget>(d, "picPreview"), Qt::LeftButton);
        QVERIFY(zoom->isVisible());
        QVERIFY(d.width() > normal.width());
        auto *sheet = child<QWidget>(d, "shpFoglioZoom");
        // The sheet keeps the proportions of 297 x 210.
        QVERIFY(qAbs(double(sheet->width()) / sheet->height() - 297.0 / 210.0) < 0.02);
        auto *preview = child<SuperficieAnteprima>(d, "picPreviewZoom");
        QCOMPARE(preview->rettangoloDisegnato(), QRect(QPoint(0, 0), preview->size()));
        QTest::mouseClick(preview, Qt::LeftButton);
        QVERIFY(zoom->isHidden());
        QCOMPARE(d.size(), normal);
    }));
    QVERIFY(m_messages->errori.isEmpty());
}

void TestFrmStampa::doubleClickSavesThePreview()
{
    // The preview file lives in the program folder, here the temporary one set in init, as
    // PicPrev.bmp.
    const QString file = frmStampa::fileAnteprima();
    QCOMPARE(file, QDir(m_folder->path()).filePath(QStringLiteral("PicPrev.bmp")));
    QVERIFY(withDialog(m_window.get(), [&](frmStampa &d) {
        auto *name = child<QLabel>(d, "zLabel1");
        // A double click on zLabel1 saves the preview at the preview's own size.
        QTest::mouseDClick(name, Qt::LeftButton);
        QVERIFY(QFile::exists(file));
        const QImage first(file);
        QCOMPARE(first.size(), child<QWidget>(d, "picPreview")->size());
        // After the margin is moved, the preview is drawn differently, so the file saved again
        // must differ from the first.
        type(box(d, "txtPrX"), QStringLiteral("100"));
        QTest::mouseDClick(name, Qt::LeftButton);
        QVERIFY(QImage(file) != first);
    }));
}

QTEST_MAIN(TestFrmStampa)
#include "tst_frmstampa.moc"
