/*
 * Tests ScreenFit in two ways. First it tests the pure function placement, which turns a window
 * size, minimum size, frame margins and available screen area into the client geometry to use.
 * Then it tests fitOnFirstShow on real dialogs on the primary screen. There, a window larger than
 * the area is shrunk to it, a window that fits keeps its size and is centred, and only the first
 * show moves the window.
 */
#include "platform/widgets/ScreenFit.h"

#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>

class TestScreenFit : public QObject
{
    Q_OBJECT

private slots:
    void placement_data();
    void placement();
    void windowLargerThanTheScreen();
    void windowThatFits();
    void onlyTheFirstShow();
};

void TestScreenFit::placement_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("expected");

    // In the first row the width 1337 is clamped to 1280 and the height 629 is centred: y = (1024
    // - 629) / 2 = 197.5, so 197.
    const QRect screen1280(0, 0, 1280, 1024);
    const QRect screen1366(0, 0, 1366, 768);
    const QMargins noFrame;
    // The voting window, 20055 x 9435 twips.
    QTest::newRow("wider than the screen") << QSize(1337, 629) << QSize(1133, 616) << noFrame << screen1280
                                           << QRect(0, 197, 1280, 629);
    // Centring drops half pixels: x = (1366 - 1337) / 2 = 14.5 gives 14, and y = (768 - 629) / 2 =
    // 69.5 gives 69.
    QTest::newRow("fits: centred, its own size") << QSize(1337, 629) << QSize(1133, 616) << noFrame << screen1366
                                                 << QRect(14, 69, 1337, 629);
    // The frame is inside the area: width 1280 - 2 - 2 = 1276 and x = 2. The outer height 629 + 32
    // = 661 centres at (1024 - 661) / 2 = 181, and adding the top margin 30 gives 211.
    QTest::newRow("frame counted") << QSize(1337, 629) << QSize(1133, 616) << QMargins(2, 30, 2, 2) << screen1280
                                   << QRect(2, 211, 1276, 629);
    // The height is limited to 768 - 20 - 1 = 747 with the frame top at 0, so y = 20. The outer
    // width 802 centres at 282, so x = 283.
    QTest::newRow("taller than the screen") << QSize(800, 900) << QSize(300, 200) << QMargins(1, 20, 1, 1)
                                            << screen1366 << QRect(283, 20, 800, 747);
    // A panel across the top and one on the left take part of the screen.
    QTest::newRow("available area off the origin") << QSize(2000, 2000) << QSize() << noFrame
                                                    << QRect(48, 32, 1232, 992) << QRect(48, 32, 1232, 992);
    // Centring is relative to the area's own origin: 1280 + (1366 - 640) / 2 = 1643 and (768 -
    // 400) / 2 = 184.
    QTest::newRow("second screen") << QSize(640, 400) << QSize() << noFrame << QRect(1280, 0, 1366, 768)
                                   << QRect(1643, 184, 640, 400);
    // The layout cannot give less: the window keeps its minimum, its corner on the area.
    QTest::newRow("minimum larger than the screen") << QSize(1337, 629) << QSize(1133, 616) << QMargins(2, 30, 2, 2)
                                                    << QRect(0, 0, 1024, 600) << QRect(2, 30, 1133, 616);
}

void TestScreenFit::placement()
{
    QFETCH(QSize, size);
    QFETCH(QSize, minimum);
    QFETCH(QMargins, frame);
    QFETCH(QRect, available);
    QFETCH(QRect, expected);
    // In the last row the minimum 1133 x 616 exceeds 1024 x 600. The frame corner is put at 0,0,
    // which places the client at 2,30.
    QCOMPARE(ScreenFit::placement(size, minimum, frame, available), expected);
}

namespace {

// A window laid out small, opened at the size given.
struct Window : QDialog
{
    // The label in a vertical layout gives a small minimum size. The dialog is registered with
    // fitOnFirstShow and then resized, so the first show starts from the size passed in.
    explicit Window(const QSize &size)
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Assemblea"), this));
        ScreenFit::fitOnFirstShow(this);
        resize(size);
    }
};

// Frame geometry includes the window decorations, so the containment and centring checks count the
// title bar too.
QRect frameOf(const QWidget &w)
{
    return w.frameGeometry();
}

} // namespace

void TestScreenFit::windowLargerThanTheScreen()
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The window is 300 by 200 pixels larger than the available area.
    Window w(available.size() + QSize(300, 200));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY2(available.contains(frameOf(w)), "the window is not within the screen");
    // The outer frame must exactly fill the area, not merely fit inside it.
    QCOMPARE(frameOf(w).size(), available.size());
}

void TestScreenFit::windowThatFits()
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    Window w(QSize(640, 400));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The client size stays 640 x 400, and the centres may differ by 1 pixel because centring
    // drops half pixels.
    QCOMPARE(w.size(), QSize(640, 400));
    QVERIFY(qAbs(frameOf(w).center().x() - available.center().x()) <= 1);
    QVERIFY(qAbs(frameOf(w).center().y() - available.center().y()) <= 1);
}

void TestScreenFit::onlyTheFirstShow()
{
    // Where the user puts a window stays its place when it is shown again.
    Window w(QSize(640, 400));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.hide();
    // The move happens while the window is hidden, and the second show must not centre it again.
    w.move(10, 20);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.pos(), QPoint(10, 20));
}

QTEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
