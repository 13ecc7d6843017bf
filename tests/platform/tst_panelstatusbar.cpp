/*
 * Tests PanelStatusBar, a bar of panels numbered from 1. addPanel returns each new panel's number,
 * and every getter and setter takes that number: text, tooltip, shown and enabled. Each panel is a
 * QLabel child named "Panels(n)". A left click on an enabled panel of an enabled bar emits
 * panelClicked with that panel's number. Numbers outside the range are ignored by setters and read
 * back as empty, false or null.
 */
#include "platform/widgets/PanelStatusBar.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

class TestPanelStatusBar : public QObject
{
    Q_OBJECT

private slots:
    void panelsAreNumberedFromOne();
    void stateOfEachPanel();
    void clickOnAPanel_data();
    void clickOnAPanel();
    void numbersOutOfRangeAreIgnored_data();
    void numbersOutOfRangeAreIgnored();
};

namespace {

// The condominium window's seven panels, the shape the record windows use.
void addRecordPanels(PanelStatusBar &bar)
{
    bar.addPanel(QStringLiteral("F5 New"), 0, QStringLiteral("Aggiunge un Nuovo Record "));
    bar.addPanel(QStringLiteral("F4 Ricerca"), 0, QStringLiteral("Ricerca"));
    bar.addPanel(QStringLiteral("F7 Ric.Successiva"), 0, QStringLiteral("Ricerca Successiva"));
    bar.addPanel(QStringLiteral("F3 Cancella"), 0, QStringLiteral("Cancella il Record corrente"));
    bar.addPanel(QStringLiteral("F10 Annulla"), 0, QStringLiteral("Annulla le modifiche"));
    bar.addPanel(QStringLiteral("Griglia"), 0, QStringLiteral("Esce dalla procedura"));
    bar.addPanel(QStringLiteral("F12 Salva"), 1, QStringLiteral("Salva le modifiche apportate"));
}

} // namespace

void TestPanelStatusBar::panelsAreNumberedFromOne()
{
    PanelStatusBar bar;
    QCOMPARE(bar.panelCount(), 0);
    // The first panel added is number 1, not 0.
    QCOMPARE(bar.addPanel(QStringLiteral("uno")), 1);
    QCOMPARE(bar.addPanel(QStringLiteral("due"), 1, QStringLiteral("suggerimento")), 2);
    QCOMPARE(bar.panelCount(), 2);
    QCOMPARE(bar.panelText(1), QStringLiteral("uno"));
    QCOMPARE(bar.panelText(2), QStringLiteral("due"));
    QCOMPARE(bar.panelToolTip(2), QStringLiteral("suggerimento"));
    QCOMPARE(bar.panelWidget(2)->objectName(), QStringLiteral("Panels(2)"));
    // findChild locates the panel by that name and gets the same QLabel that panelWidget returns.
    QCOMPARE(bar.findChild<QLabel *>(QStringLiteral("Panels(1)")), bar.panelWidget(1));
}

void TestPanelStatusBar::stateOfEachPanel()
{
    PanelStatusBar bar;
    addRecordPanels(bar);
    // Panels 5 to 7 are hidden, and panel 6 is also disabled, so the checks below can tell hidden
    // apart from disabled.
    bar.setPanelShown(5, false);
    bar.setPanelShown(6, false);
    bar.setPanelEnabled(6, false);
    bar.setPanelShown(7, false);

    // The state holds before the bar is on screen and after.
    for (bool onScreen : {false, true}) {
        if (onScreen) {
            bar.show();
            QVERIFY(QTest::qWaitForWindowExposed(&bar));
        }
        for (int p = 1; p <= 4; ++p)
            QVERIFY(bar.isPanelShown(p));
        QVERIFY(!bar.isPanelShown(5));
        QVERIFY(!bar.isPanelShown(6));
        QVERIFY(!bar.isPanelEnabled(6));
        // Hiding a panel leaves it enabled: the two states are independent.
        QVERIFY(bar.isPanelEnabled(5));
        // Only checked after show does this prove much, since no widget is visible before the bar
        // is on screen.
        QCOMPARE(bar.panelWidget(5)->isVisible(), false);
    }

    // Editing: browse panels hidden, edit panels shown.
    for (int p = 1; p <= 4; ++p)
        bar.setPanelShown(p, false);
    bar.setPanelShown(5, true);
    bar.setPanelShown(7, true);
    QVERIFY(!bar.isPanelShown(1));
    // Showing the panel again makes its widget visible, because the bar is already on screen.
    QVERIFY(bar.isPanelShown(5) && bar.panelWidget(5)->isVisible());
    QVERIFY(bar.isPanelShown(7));

    bar.setPanelText(4, QStringLiteral("F3 Elimina"));
    bar.setPanelToolTip(4, QStringLiteral("altro"));
    QCOMPARE(bar.panelText(4), QStringLiteral("F3 Elimina"));
    QCOMPARE(bar.panelToolTip(4), QStringLiteral("altro"));
}

void TestPanelStatusBar::clickOnAPanel_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("barEnabled");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("emitted");
    QTest::newRow("first panel") << 1 << true << true << Qt::LeftButton << 1;
    QTest::newRow("last panel") << 7 << true << true << Qt::LeftButton << 7;
    QTest::newRow("disabled panel") << 4 << false << true << Qt::LeftButton << 0;
    QTest::newRow("disabled bar") << 2 << true << false << Qt::LeftButton << 0;
    QTest::newRow("right button") << 2 << true << true << Qt::RightButton << 0;
}

void TestPanelStatusBar::clickOnAPanel()
{
    QFETCH(int, panel);
    QFETCH(bool, enabled);
    QFETCH(bool, barEnabled);
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, emitted);

    PanelStatusBar bar;
    addRecordPanels(bar);
    bar.setPanelEnabled(panel, enabled);
    bar.setEnabled(barEnabled);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));

    QSignalSpy clicks(&bar, &PanelStatusBar::panelClicked);
    // The click lands at the centre of the panel's own widget.
    QTest::mouseClick(bar.panelWidget(panel), button);
    if (emitted == 0) {
        QCOMPARE(clicks.count(), 0);
    } else {
        QCOMPARE(clicks.count(), 1);
        // The signal's first argument is the panel's number from 1, for example 7 for the last
        // panel.
        QCOMPARE(clicks.at(0).at(0).toInt(), emitted);
    }
}

void TestPanelStatusBar::numbersOutOfRangeAreIgnored_data()
{
    QTest::addColumn<int>("panel");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -1;
    // The bar below has two panels, so 3 is one past the last.
    QTest::newRow("past the last") << 3;
}

void TestPanelStatusBar::numbersOutOfRangeAreIgnored()
{
    QFETCH(int, panel);
    PanelStatusBar bar;
    bar.addPanel(QStringLiteral("a"));
    bar.addPanel(QStringLiteral("b"));
    // None of these setters may change anything or fail for a number outside the range.
    bar.setPanelText(panel, QStringLiteral("x"));
    bar.setPanelShown(panel, false);
    bar.setPanelEnabled(panel, false);
    bar.setPanelToolTip(panel, QStringLiteral("x"));
    QCOMPARE(bar.panelText(panel), QString());
    QCOMPARE(bar.panelToolTip(panel), QString());
    QVERIFY(!bar.isPanelShown(panel));
    QVERIFY(!bar.isPanelEnabled(panel));
    QCOMPARE(bar.panelWidget(panel), nullptr);
    // The two real panels keep their text.
    QCOMPARE(bar.panelText(1), QStringLiteral("a"));
    QCOMPARE(bar.panelText(2), QStringLiteral("b"));
}

// The panels are shown on screen, so this needs a full QApplication, not the GUI-less main used
// for the name key tests.
QTEST_MAIN(TestPanelStatusBar)
#include "tst_panelstatusbar.moc"
