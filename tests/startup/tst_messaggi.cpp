/*
 * Checks the Messaggi wait window. Its progress bar advances by twenty up to 100 through avanza,
 * and portaAlMassimo fills it. It has a title but no control buttons, and it sits centred on the
 * screen. Its three bold, centred, yellow text lines lie over a picture. The remaining tests cover
 * what impostaRighe, show and close do to those texts and what layout does to the override cursor.
 * Each test builds its own window; only the application's override cursor outlives a test.
 */
#include "startup/Messaggi.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTest>

class TestMessaggi : public QObject
{
    Q_OBJECT

private slots:
    void progressGrowsByTwentyUpToTheMaximum_data();
    void progressGrowsByTwentyUpToTheMaximum();
    void portaAlMassimo();
    void windowHasNoControlBoxAndIsCentred();
    void linesShownOnLayout();
    void linesWrittenWhileShownAppearAtOnce();
    void closingEmptiesTheTexts();
    void layoutRestoresTheNormalPointer();
};

// Each row gives a starting bar value and the value expected after each call to avanza. A step
// that would pass 100 leaves the value unchanged rather than clamping it: from 5 the steps give
// 25, 45, 65, 85, and then 105 is refused, so the last entry stays 85; from 90 nothing moves.
void TestMessaggi::progressGrowsByTwentyUpToTheMaximum_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("afterEachStep");
    QTest::newRow("start-up: six steps") << 0 << QList<int>{20, 40, 60, 80, 100, 100};
    QTest::newRow("never past 100") << 90 << QList<int>{90, 90};
    QTest::newRow("exactly to 100") << 80 << QList<int>{100, 100};
    QTest::newRow("from an odd value") << 5 << QList<int>{25, 45, 65, 85, 85};
}

void TestMessaggi::progressGrowsByTwentyUpToTheMaximum()
{
    QFETCH(int, start);
    QFETCH(QList<int>, afterEachStep);
    Messaggi window;
    auto *bar = window.findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
    QVERIFY(bar);
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 100);
    // The bar is set directly, so the rows only hold if avanza starts from the bar's current
    // value.
    bar->setValue(start);
    QList<int> seen;
    for (int i = 0; i < afterEachStep.size(); ++i) {
        window.avanza();
        seen << bar->value();
    }
    QCOMPARE(seen, afterEachStep);
    // avanzamento must report the same value the bar shows after the last step.
    QCOMPARE(window.avanzamento(), afterEachStep.last());
}

void TestMessaggi::portaAlMassimo()
{
    Messaggi window;
    window.avanza();
    // After portaAlMassimo a further avanza must not move past the maximum.
    window.portaAlMassimo();
    QCOMPARE(window.avanzamento(), 100);
    window.avanza();
    QCOMPARE(window.avanzamento(), 100);
}

void TestMessaggi::windowHasNoControlBoxAndIsCentred()
{
    Messaggi window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("Messaggi di attesa"));
    const Qt::WindowFlags flags = window.windowFlags();
    // With none of these four hints the title bar offers no close, minimise or maximise button and
    // no system menu.
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowSystemMenuHint));

    const QRect screen = window.screen()->availableGeometry();
    // The strict comparison with the extra 1 allows a width of at most half the available width:
    // on a 1920-pixel screen, up to 960.
    QVERIFY(window.width() < screen.width() / 2 + 1);
    const QPoint offset = window.frameGeometry().center() - screen.center();
    // The frame's centre may sit up to 4 pixels, summed over both axes, from the centre of the
    // available area, which leaves room for rounding odd sizes.
    QVERIFY2(offset.manhattanLength() <= 4, "the wait window is not centred");
}

void TestMessaggi::linesShownOnLayout()
{
    Messaggi window;
    window.impostaRighe(QStringLiteral("Attendere prego,"), QStringLiteral("Caricamento procedura in corso"));
    auto *image = window.findChild<QLabel *>(QStringLiteral("Image1"));
    QVERIFY(image);
    // The picture stays hidden until the window is shown; only then is it visible with a pixmap.
    QVERIFY(image->isHidden());

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(image->isVisible());
    QVERIFY(!image->pixmap().isNull());

    // The third line is empty because impostaRighe sets only the first two.
    const QStringList expected{"Attendere prego,", "Caricamento procedura in corso", ""};
    for (int i = 1; i <= 3; ++i) {
        auto *label = window.findChild<QLabel *>(QStringLiteral("Label%1").arg(i));
        QVERIFY(label);
        QCOMPARE(label->text(), expected.at(i - 1));
        QCOMPARE(window.riga(i), expected.at(i - 1));
        QVERIFY(label->alignment() & Qt::AlignHCenter);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(255, 255, 0));
        QVERIFY(label->font().bold());
        QCOMPARE(label->font().pointSize(), 9);
        // The lines lie over the picture.
        QVERIFY(image->geometry().contains(label->geometry().center()));
    }
    auto *bar = window.findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
    // The progress bar starts at or below the picture's bottom edge.
    QVERIFY(bar->geometry().top() >= image->geometry().bottom());
}

void TestMessaggi::linesWrittenWhileShownAppearAtOnce()
{
    Messaggi window;
    window.impostaRighe(QStringLiteral("Attendere prego,"), QStringLiteral("Caricamento procedura in corso"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Lines set while the window is already shown must reach the labels at once, without another
    // show.
    window.impostaRighe(QStringLiteral("Apertura Connessione Database,"), QStringLiteral("Attendere prego ...."));
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("Apertura Connessione Database,"));
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("Label2"))->text(), QStringLiteral("Attendere prego ...."));
    QCOMPARE(window.riga(3), QString());
}

void TestMessaggi::closingEmptiesTheTexts()
{
    Messaggi window;
    window.impostaRighe(QStringLiteral("uno"), QStringLiteral("due"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // close must accept the close event and return true, and it empties all three texts.
    QVERIFY(window.close());
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(window.riga(i), QString());

    // Shown again, it lays out the emptied texts.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // After being shown again, Label1 shows the emptied text rather than the earlier one.
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QString());
}

void TestMessaggi::layoutRestoresTheNormalPointer()
{
    // Two levels are pushed onto the override stack; none may remain after layout, so layout must
    // clear every level, not just one.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    Messaggi window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!QApplication::overrideCursor());
}

QTEST_MAIN(TestMessaggi)
#include "tst_messaggi.moc"
