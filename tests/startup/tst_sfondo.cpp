/*
 * Checks the background window Sfondo: its caption and fixed look, its four status panels with
 * date, time and fixed texts, the banner and error picture it shows when driven through the
 * SuperficieSfondo interface, its refusal of input, the end callback run when it closes, and how
 * it chooses its picture. Each test sets an end callback right after building a Sfondo. While a
 * Sfondo lives it is the surface in use, and destroying it uninstalls it. init empties the
 * temporary folder and points the program folder at it, so picture lookups see only what the test
 * itself puts there.
 */
#include "startup/Sfondo.h"

#include "startup/ImmagineStirata.h"

#include "platform/files/ProgramFolder.h"
#include "platform/widgets/PanelStatusBar.h"

#include <QDate>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>

class TestSfondo : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void captionAndState();
    void fixedPanels_data();
    void fixedPanels();
    void dateAndTimePanels();
    void activityPanelIsTheWideOne();
    void panelTextThroughTheSurface_data();
    void panelTextThroughTheSurface();
    void bannerThroughTheSurface();
    void errorPictureThroughTheSurface();
    void takesNoInput();
    void closingEndsTheProgram();
    void installsAndUninstallsItself();
    void userPictureWhenPresent();
    void ownPictureWhenMissingOrUnreadable_data();
    void ownPictureWhenMissingOrUnreadable();

private:
    // One temporary directory for the whole test object; init empties and recreates it instead of
    // making a new one.
    QTemporaryDir m_folder;
};

void TestSfondo::init()
{
    QVERIFY(m_folder.isValid());
    // removeRecursively deletes the directory itself as well, hence the mkpath that follows.
    QDir(m_folder.path()).removeRecursively();
    QDir().mkpath(m_folder.path());
    ProgramFolder::setRoot(m_folder.path());
}

void TestSfondo::captionAndState()
{
    Sfondo sfondo;
    // An empty end callback; closingEndsTheProgram is the test that counts calls.
    sfondo.impostaFineProgramma([] {});
    QCOMPARE(sfondo.windowTitle(), QStringLiteral("Corvelta Condominiale"));
    QVERIFY(!sfondo.isEnabled());
    QVERIFY(sfondo.windowState() & Qt::WindowMaximized);
    QVERIFY(!(sfondo.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(sfondo.windowFlags() & Qt::WindowMaximizeButtonHint));
    // The window colour is dark blue, RGB 0, 0, 128.
    QCOMPARE(sfondo.palette().color(QPalette::Window), QColor(0, 0, 128));

    sfondo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sfondo));
    // The picture covers the window; the status bar lies along its bottom edge.
    auto *picture = sfondo.findChild<ImmagineStirata *>(QStringLiteral("Image2"));
    QVERIFY(picture);
    QCOMPARE(picture->geometry(), sfondo.rect());
    auto *bar = sfondo.findChild<PanelStatusBar *>(QStringLiteral("StatusBar1"));
    QVERIFY(bar && bar->isVisible());
    QCOMPARE(bar->geometry().bottom(), sfondo.rect().bottom());
    QCOMPARE(bar->width(), sfondo.width());
}

void TestSfondo::fixedPanels_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<QString>("text");
    QTest::newRow("3") << 3 << QStringLiteral("Gestione");
    QTest::newRow("4") << 4 << QStringLiteral("Procedura in attesa di comandi");
}

void TestSfondo::fixedPanels()
{
    QFETCH(int, panel);
    QFETCH(QString, text);
    Sfondo sfondo;
    sfondo.impostaFineProgramma([] {});
    // Panels are numbered 1 to 4, and 3 and 4 start with fixed texts.
    QCOMPARE(sfondo.barraStato()->panelCount(), 4);
    QCOMPARE(sfondo.testoPannelloStato(panel), text);
    QVERIFY(sfondo.barraStato()->isPanelShown(panel));
}

void TestSfondo::dateAndTimePanels()
{
    const QDateTime before = QDateTime::currentDateTime();
    Sfondo sfondo;
    sfondo.impostaFineProgramma([] {});
    const QDateTime after = QDateTime::currentDateTime();

    // Both the dates and times taken before and after construction are accepted, so a day or
    // minute turning over in between does not fail the test.
    const QStringList dates{before.date().toString(QStringLiteral("dd/MM/yyyy")),
                            after.date().toString(QStringLiteral("dd/MM/yyyy"))};
    const QStringList times{before.time().toString(QStringLiteral("HH:mm")),
                            after.time().toString(QStringLiteral("HH:mm"))};
    QVERIFY2(dates.contains(sfondo.testoPannelloStato(1)), qPrintable(sfondo.testoPannelloStato(1)));
    QVERIFY2(times.contains(sfondo.testoPannelloStato(2)), qPrintable(sfondo.testoPannelloStato(2)));

    // A panel written over is put right at the next refresh.
    sfondo.barraStato()->setPanelText(2, QStringLiteral("--"));
    sfondo.aggiornaOrologio();
    // The refresh rewrites the time in HH:mm form, five characters such as "09:05".
    QCOMPARE(sfondo.testoPannelloStato(2).size(), 5);
    QVERIFY(QTime::fromString(sfondo.testoPannelloStato(2), QStringLiteral("HH:mm")).isValid());
}

void TestSfondo::activityPanelIsTheWideOne()
{
    Sfondo sfondo;
    sfondo.impostaFineProgramma([] {});
    sfondo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sfondo));
    const PanelStatusBar *bar = sfondo.barraStato();
    // The widths of panels 1, 2 and 3 added together.
    const int others = bar->panelWidget(1)->width() + bar->panelWidget(2)->width() + bar->panelWidget(3)->width();
    QVERIFY(bar->panelWidget(4)->width() > others);
}

void TestSfondo::panelTextThroughTheSurface_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("window at work") << QStringLiteral("Procedura FrmCreaCond in esecuzione");
    QTest::newRow("progress dots") << QStringLiteral("Procedura FrmCreaCond in esecuzione....");
    QTest::newRow("cleared") << QString();
}

void TestSfondo::panelTextThroughTheSurface()
{
    QFETCH(QString, text);
    Sfondo sfondo;
    sfondo.impostaFineProgramma([] {});
    // Written through the installed surface interface, not on the window directly.
    SuperficieSfondo::inUso()->scriviPannelloStato(4, text);
    QCOMPARE(sfondo.testoPannelloStato(4), text);
    QCOMPARE(sfondo.testoPannelloStato(3), QStringLiteral("Gestione"));

    // Panels that do not exist are ignored.
    SuperficieSfondo::inUso()->scriviPannelloStato(0, QStringLiteral("x"));
    SuperficieSfondo::inUso()->scriviPannelloStato(5, QStringLiteral("x"));
    QCOMPARE(sfondo.barraStato()->panelCount(), 4);
}

void TestSfondo::bannerThroughTheSurface()
{
    Sfondo sfondo;
    sfondo.impostaFineProgramma([] {});
    sfondo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sfondo));
    auto *banner = sfondo.findChild<QLabel *>(QStringLiteral("Avviso"));
    QVERIFY(banner);
    // The banner stays hidden until a text is shown.
    QVERIFY(!banner->isVisible());

    SuperficieSfondo::inUso()->mostraScritta(QStringLiteral("Corvelta - Menu principale"));
    QVERIFY(banner->isVisible());
    QCOMPARE(banner->text(), QStringLiteral("Corvelta - Menu principale"));
    // The banner lies along the top edge at full width, centred, on a yellow background, bold at
    // 18 points.
    QCOMPARE(banner->geometry().top(), 0);
    QCOMPARE(banner->width(), sfondo.width());
    QVERIFY(banner->alignment() & Qt::AlignHCenter);
    QCOMPARE(banner->palette().color(QPalette::Window), QColor(255, 255, 0));
    QVERIFY(banner->font().bold());
    QCOMPARE(banner->font().pointSize(), 18);
    // One line high.
    QVERIFY(banner->height() < 2 * banner->fontMetrics().height());

    // A second text replaces the first.
    SuperficieSfondo::inUso()->mostraScritta(QStringLiteral("Gestione Condomini "));
    QCOMPARE(banner->text(), QStringLiteral("Gestione Condomini "));

    SuperficieSfondo::inUso()->nascondiScritta();
    QVERIFY(!banner->isVisible());
}

void TestSfondo::errorPictureThroughTheSurface()
{
    Sfondo sfondo;
    sfondo.impostaFineProgramma([] {});
    sfondo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sfondo));
    auto *picture = sfondo.findChild<ImmagineStirata *>(QStringLiteral("ImgErrore"));
    QVERIFY(picture);
    QVERIFY(!picture->isVisible());
    // The tooltip the picture starts with.
    QCOMPARE(picture->toolTip(), QStringLiteral("La procedura ... Ha causato Errore"));

    SuperficieSfondo::inUso()->mostraImmagineErrore();
    QVERIFY(picture->isVisible());
    QVERIFY(!picture->pixmap().isNull());
    // Near the top right corner, clear of the banner.
    QVERIFY(picture->geometry().right() < sfondo.width());
    QVERIFY(picture->geometry().left() > sfondo.width() * 3 / 4);
    QVERIFY(picture->geometry().top() < sfondo.height() / 4);

    // Painted in its own colours although the window is disabled.
    const QColor shown = sfondo.grab().toImage().pixelColor(picture->geometry().center());
    QVERIFY2(shown.red() > 150 && shown.green() < 100 && shown.blue() < 100, qPrintable(shown.name()));

    // A tooltip set while the picture is shown stays after the picture is hidden.
    sfondo.impostaSuggerimentoImmagineErrore(QStringLiteral("Procedura FrmCreaCond"));
    SuperficieSfondo::inUso()->nascondiImmagineErrore();
    QVERIFY(!picture->isVisible());
    QCOMPARE(picture->toolTip(), QStringLiteral("Procedura FrmCreaCond"));
}

void TestSfondo::takesNoInput()
{
    Sfondo sfondo;
    sfondo.impostaFineProgramma([] {});
    sfondo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sfondo));
    QVERIFY(!sfondo.isEnabled());
    QVERIFY(sfondo.windowFlags() & Qt::WindowDoesNotAcceptFocus);
    QSignalSpy clicks(sfondo.barraStato(), &PanelStatusBar::panelClicked);
    // A click on panel 4 emits no panelClicked signal.
    QTest::mouseClick(sfondo.barraStato()->panelWidget(4), Qt::LeftButton);
    QCOMPARE(clicks.count(), 0);
    // Disabled, yet not greyed out.
    QCOMPARE(sfondo.palette().color(QPalette::Disabled, QPalette::WindowText),
             sfondo.palette().color(QPalette::Active, QPalette::WindowText));
}

void TestSfondo::closingEndsTheProgram()
{
    Sfondo sfondo;
    int ends = 0;
    sfondo.impostaFineProgramma([&ends] { ++ends; });
    sfondo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sfondo));
    sfondo.close();
    // Closing the window runs the end callback exactly once.
    QCOMPARE(ends, 1);
}

void TestSfondo::installsAndUninstallsItself()
{
    {
        Sfondo sfondo;
        sfondo.impostaFineProgramma([] {});
        // While this window lives it is the surface in use.
        QCOMPARE(SuperficieSfondo::inUso(), static_cast<SuperficieSfondo *>(&sfondo));
    }
    // Leaving the scope destroyed the window, which uninstalled it.
    QCOMPARE(SuperficieSfondo::inUso(), nullptr);

    // istanza hands out a heap object that this test deletes itself; a second call returns the
    // same pointer.
    Sfondo *first = Sfondo::istanza();
    first->impostaFineProgramma([] {});
    QCOMPARE(Sfondo::istanza(), first);
    QCOMPARE(SuperficieSfondo::inUso(), static_cast<SuperficieSfondo *>(first));
    delete first;
    QCOMPARE(SuperficieSfondo::inUso(), nullptr);
}

void TestSfondo::userPictureWhenPresent()
{
    // The name is looked up without regard to case.
    QVERIFY(QDir(m_folder.path()).mkpath(QStringLiteral("picture")));
    QImage image(37, 23, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(m_folder.path() + QStringLiteral("/picture/SFONDO.JPG"), "JPG"));

    Sfondo sfondo;
    sfondo.impostaFineProgramma([] {});
    const QPixmap shown = sfondo.findChild<ImmagineStirata *>(QStringLiteral("Image2"))->pixmap();
    // The pixmap keeps the file's 37 by 23 size; (18, 11) is its centre, rounded down.
    QCOMPARE(shown.size(), QSize(37, 23));
    const QColor centre = shown.toImage().pixelColor(18, 11);
    // Loose thresholds, because JPEG compression shifts the pure red slightly.
    QVERIFY(centre.red() > 200 && centre.green() < 60 && centre.blue() < 60);
}

void TestSfondo::ownPictureWhenMissingOrUnreadable_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("present");
    QTest::newRow("missing") << QByteArray() << false;
    // A file that is present but is not an image falls back too.
    QTest::newRow("not a picture") << QByteArray("not a picture") << true;
}

void TestSfondo::ownPictureWhenMissingOrUnreadable()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, present);
    // For "missing" neither the folder nor the file is made.
    if (present) {
        QVERIFY(QDir(m_folder.path()).mkpath(QStringLiteral("Picture")));
        QFile file(m_folder.path() + QStringLiteral("/Picture/Sfondo.jpg"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    Sfondo sfondo;
    sfondo.impostaFineProgramma([] {});
    const QPixmap shown = sfondo.findChild<ImmagineStirata *>(QStringLiteral("Image2"))->pixmap();
    QVERIFY(!shown.isNull());
    // The program's own picture is an abstract blue one.
    const QColor centre = shown.toImage().pixelColor(shown.width() / 2, shown.height() / 2);
    // Only the dominant colour is checked, blue above red and green.
    QVERIFY(centre.blue() > centre.red() && centre.blue() > centre.green());
}

QTEST_MAIN(TestSfondo)
#include "tst_sfondo.moc"
