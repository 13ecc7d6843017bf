// A combo box on a page that scrolls: the wheel turned over it while the user is elsewhere
// scrolls the page and leaves the box as it was; with the user in the box, the wheel steps
// through its items.

#include "platform/widgets/WheelSafeComboBox.h"

#include "support/Rotella.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

class TestWheelSafeComboBox : public QObject
{
    Q_OBJECT

private slots:
    void rotella_data()
    {
        QTest::addColumn<bool>("modificabile"); // a box one can also type into
        QTest::addColumn<bool>("nelTesto");     // the pointer over its text rather than its frame
        QTest::addColumn<bool>("dentro");       // the focus in the box
        QTest::newRow("elsewhere") << false << false << false;
        QTest::newRow("elsewhere, editable box") << true << false << false;
        QTest::newRow("elsewhere, over the editable box's text") << true << true << false;
        QTest::newRow("in the box") << false << false << true;
        QTest::newRow("in the editable box, over its text") << true << true << true;
    }

    void rotella()
    {
        QFETCH(bool, modificabile);
        QFETCH(bool, nelTesto);
        QFETCH(bool, dentro);

        QScrollArea area;
        area.resize(300, 200);
        auto *pagina = new QWidget;
        auto *colonna = new QVBoxLayout(pagina);
        auto *altra = new QLineEdit(pagina);
        auto *scelta = new WheelSafeComboBox(pagina);
        scelta->setEditable(modificabile);
        scelta->addItems({QStringLiteral("1    | ALFA"), QStringLiteral("2    | BETA"), QStringLiteral("3    | GAMMA")});
        colonna->addWidget(altra);
        colonna->addWidget(scelta);
        colonna->addSpacing(2000); // the page is taller than the area: it scrolls
        area.setWidget(pagina);
        area.show();
        QApplication::setActiveWindow(&area);
        QVERIFY(QTest::qWaitForWindowActive(&area));

        QWidget *fuoco = dentro ? static_cast<QWidget *>(scelta) : altra;
        fuoco->setFocus();
        QVERIFY(fuoco->hasFocus());
        QSignalSpy attivati(scelta, &QComboBox::activated);
        QScrollBar *barra = area.verticalScrollBar();
        QCOMPARE(barra->value(), 0);

        ::rotella(nelTesto ? static_cast<QWidget *>(scelta->lineEdit()) : scelta);

        QCOMPARE(scelta->currentIndex(), dentro ? 1 : 0);
        QCOMPARE(scelta->currentText(), scelta->itemText(dentro ? 1 : 0));
        QCOMPARE(attivati.count(), dentro ? 1 : 0);
        QVERIFY(fuoco->hasFocus());
        // The turn the box does not take is the page's.
        QCOMPARE(barra->value() > 0, !dentro);
    }
};

QTEST_MAIN(TestWheelSafeComboBox)
#include "tst_wheelsafecombobox.moc"
