/*
 * Checks the Controls helpers against widgets Qt builds by itself. Each helper is called on a
 * parent, and the label, line edit, push button or tool button it returns is compared either with
 * Qt's own defaults or with the options passed in a designated-initializer struct. Colours are
 * passed as integers and compared through VbColor::toColor. paint is checked for the palette role
 * it sets, for whether it turns on background filling, and, in the last case, for what a shown
 * check box or option button actually draws.
 */
#include "platform/widgets/Controls.h"
#include "platform/widgets/VbColor.h"

#include "support/ColoreDominante.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

class TstControls : public QObject
{
    Q_OBJECT

private slots:
    void labelTakesNameTextAndLook();
    void textBoxLeftAsQtMakesIt();
    void textBoxOptions();
    void buttonInADialogStaysTheDefaultUnlessAsked();
    void iconButton();
    void paint_data();
    void paint();
    void paintedChoiceShowsItsColour_data();
    void paintedChoiceShowsItsColour();
};

void TstControls::labelTakesNameTextAndLook()
{
    QWidget parent;
    QLineEdit buddy(&parent);

    // With no options struct, the label keeps the parent's boldness, has no word wrap and fills no
    // background. The parent owns the label, so the raw pointer is never deleted.
    QLabel *plain = Controls::label(&parent, QStringLiteral("Label1"), QStringLiteral("Condominio"));
    QCOMPARE(plain->parent(), &parent);
    QCOMPARE(plain->objectName(), QStringLiteral("Label1"));
    QCOMPARE(plain->text(), QStringLiteral("Condominio"));
    QCOMPARE(plain->font().bold(), parent.font().bold());
    QVERIFY(!plain->wordWrap());
    QVERIFY(!plain->autoFillBackground());

    // The colour number is read with red in its lowest byte, as the comparison below shows:
    // 0x00C00000 becomes QColor(0, 0, 0xC0).
    QLabel *blue = Controls::label(&parent, QString(), QStringLiteral("&Nome:"),
                                   {.colour = 0x00C00000, .bold = true, .wordWrap = true, .buddy = &buddy});
    QCOMPARE(blue->palette().color(QPalette::WindowText), QColor(0, 0, 0xC0));
    // The text's colour only: the label stays see-through.
    QVERIFY(!blue->autoFillBackground());
    QVERIFY(blue->font().bold());
    QVERIFY(blue->wordWrap());
    // The ampersand in "&Nome:" marks a mnemonic, and the buddy is the widget that Qt gives focus
    // to when it is used.
    QCOMPARE(blue->buddy(), &buddy);
}

void TstControls::textBoxLeftAsQtMakesIt()
{
    QWidget parent;
    // A line edit made directly by Qt is the yardstick for alignment, font and maximum length, so
    // these checks hold whatever defaults the platform has.
    const QLineEdit reference(&parent);
    QLineEdit *box = Controls::textBox(&parent, QStringLiteral("TxtFields(0)"));
    QCOMPARE(box->objectName(), QStringLiteral("TxtFields(0)"));
    QVERIFY(box->text().isEmpty());
    QCOMPARE(box->alignment(), reference.alignment());
    QVERIFY(!box->isReadOnly());
    QVERIFY(box->isEnabled());
    QCOMPARE(box->font(), reference.font());
    QCOMPARE(box->maxLength(), reference.maxLength());
}

void TstControls::textBoxOptions()
{
    QWidget parent;
    QFont large = parent.font();
    large.setPointSize(15);

    // Read-only and enabled are separate options: the box below refuses typing but is still
    // enabled.
    QLineEdit *locked = Controls::textBox(&parent, QStringLiteral("lblStatus"), QStringLiteral("1000"),
                                          {.readOnly = true, .alignment = Qt::AlignCenter, .bold = true});
    QCOMPARE(locked->text(), QStringLiteral("1000"));
    QVERIFY(locked->isReadOnly());
    QVERIFY(locked->isEnabled());
    QCOMPARE(locked->alignment(), Qt::Alignment(Qt::AlignCenter));
    QVERIFY(locked->font().bold());

    QLineEdit *off = Controls::textBox(&parent, QStringLiteral("Text1"), QString(),
                                       {.enabled = false, .font = large, .bold = true});
    // Turning enabled off must not also set read-only, and the reverse holds in the first box.
    QVERIFY(!off->isEnabled());
    QVERIFY(!off->isReadOnly());
    // The font given, made bold: its size stays.
    QCOMPARE(off->font().pointSize(), 15);
    QVERIFY(off->font().bold());
}

void TstControls::buttonInADialogStaysTheDefaultUnlessAsked()
{
    QDialog dialog;
    QPushButton *plain = Controls::button(&dialog, QStringLiteral("Command2"), QStringLiteral("Salva modifiche"));
    QCOMPARE(plain->objectName(), QStringLiteral("Command2"));
    QCOMPARE(plain->text(), QStringLiteral("Salva modifiche"));
    QVERIFY(plain->toolTip().isEmpty());
    // Enter in a dialog presses the focused button as Qt has it.
    QVERIFY(plain->autoDefault());

    // neverDefault clears autoDefault, so neither focus nor Enter makes this button the dialog's
    // default.
    QPushButton *never = Controls::button(&dialog, QStringLiteral("Command6"), QStringLiteral("X"),
                                          {.toolTip = QStringLiteral("Mette Assente il Condomino"), .neverDefault = true});
    QVERIFY(!never->autoDefault());
    QVERIFY(!never->isDefault());
    QCOMPARE(never->toolTip(), QStringLiteral("Mette Assente il Condomino"));
}

void TstControls::iconButton()
{
    QWidget parent;
    // A plain QToolButton gives the focus policy that an iconButton must keep when takesFocus is
    // left alone.
    const QToolButton reference(&parent);
    QToolButton *first = Controls::iconButton(&parent, QStringLiteral("cmdFirst"), QStyle::SP_MediaSkipBackward,
                                              {.toolTip = QStringLiteral("Va all'inizio del RecordSet")});
    QCOMPARE(first->objectName(), QStringLiteral("cmdFirst"));
    QVERIFY(!first->icon().isNull());
    QVERIFY(first->text().isEmpty());
    QCOMPARE(first->toolTip(), QStringLiteral("Va all'inizio del RecordSet"));
    QCOMPARE(first->focusPolicy(), reference.focusPolicy());

    QToolButton *noFocus = Controls::iconButton(&parent, QStringLiteral("cmdLast"), QStyle::SP_MediaSkipForward,
                                                {.takesFocus = false});
    // takesFocus false maps to Qt::NoFocus, so neither Tab nor a click gives the button focus.
    QCOMPARE(noFocus->focusPolicy(), Qt::NoFocus);
    QVERIFY(noFocus->toolTip().isEmpty());
}

void TstControls::paint_data()
{
    // Each row pairs a palette role with whether painting it must switch on autoFillBackground.
    // Only Window and Button do, and the text roles and Base only change the palette.
    QTest::addColumn<QPalette::ColorRole>("role");
    QTest::addColumn<bool>("fills");

    QTest::newRow("background") << QPalette::Window << true;
    QTest::newRow("button face") << QPalette::Button << true;
    QTest::newRow("caption text") << QPalette::WindowText << false;
    QTest::newRow("box background") << QPalette::Base << false;
    QTest::newRow("box text") << QPalette::Text << false;
}

void TstControls::paint()
{
    QFETCH(QPalette::ColorRole, role);
    QFETCH(bool, fills);

    QWidget parent;
    // A label with empty text is a plain target whose palette starts from the parent's.
    QLabel *control = Controls::label(&parent, QStringLiteral("Label2"), QString());
    const QPalette before = control->palette();
    Controls::paint(control, role, 0x0080FFFF);
    QCOMPARE(control->palette().color(role), VbColor::toColor(0x0080FFFF));
    QCOMPARE(control->autoFillBackground(), fills);
    // The other roles keep their colours.
    const QPalette::ColorRole other = role == QPalette::Text ? QPalette::Window : QPalette::Text;
    QCOMPARE(control->palette().color(other), before.color(other));

    // A second colour on another role keeps the first.
    Controls::paint(control, other, 0x00FF0000);
    // This check fails if paint rebuilds the palette from scratch on each call.
    QCOMPARE(control->palette().color(role), VbColor::toColor(0x0080FFFF));
    QCOMPARE(control->palette().color(other), VbColor::toColor(0x00FF0000));
}

void TstControls::paintedChoiceShowsItsColour_data()
{
    QTest::addColumn<bool>("radio");
    QTest::addColumn<quint32>("colour");

    // Two check box rows and one option button row, each with the colour its name gives.
    QTest::newRow("check box, yellow") << false << quint32(0x0000FFFF);
    QTest::newRow("check box, light green") << false << quint32(0x00C0FFC0);
    QTest::newRow("option button, light red") << true << quint32(0x00C0C0FF);
}

// A check box or option button painted with a background shows that colour around its
// caption, whatever the style paints by itself; the window around it keeps its own.
void TstControls::paintedChoiceShowsItsColour()
{
    QFETCH(bool, radio);
    QFETCH(quint32, colour);

    QWidget window;
    // The two branches have different pointer types, so one is cast to the common base to give the
    // conditional a single type.
    QAbstractButton *choice = radio ? static_cast<QAbstractButton *>(new QRadioButton(QStringLiteral(" SI"), &window))
                                    : new QCheckBox(QStringLiteral(" SI"), &window);
    Controls::paint(choice, QPalette::Window, colour);
    // 40 by 10 extra pixels leave room around the caption, so more of the button's area than the
    // style's own drawing shows the background.
    choice->resize(choice->sizeHint() + QSize(40, 10));
    // The choice sits at (0, 0) and the window is 20 pixels larger each way, so the pixel at
    // (width - 1, height - 1) lies outside the choice.
    window.resize(choice->size() + QSize(20, 20));
    window.show();
    // Sampling happens only once the window is exposed, so the grabbed pixels are painted ones.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QColor wanted = VbColor::toColor(colour);
    // The colour coloreDominante finds on the choice must equal the converted colour exactly.
    QCOMPARE(coloreDominante(choice), wanted);
    QVERIFY(window.grab().toImage().pixelColor(window.width() - 1, window.height() - 1) != wanted);
}

// QTEST_MAIN creates the QApplication that widgets need.
QTEST_MAIN(TstControls)
#include "tst_controls.moc"
