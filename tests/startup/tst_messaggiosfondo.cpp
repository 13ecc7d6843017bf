/*
 * Drives the modal MessaggioSfondo box through its static chiedi, which blocks until a button,
 * Enter, Esc or closing ends the box and then returns an answer code. Each test first schedules,
 * through whenShown, the checks and the action to run once the box is the active modal widget, and
 * only then calls chiedi. The codes expected depend on the button's position: 6, 7, 2 and 1 for
 * the first to the fourth, with closing answered as the last button. A responder installed with
 * impostaRisponditore answers without showing the box. The remembered default button lasts from
 * call to call, and cleanup resets it.
 */
#include "startup/MessaggioSfondo.h"

#include "support/TextFits.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs `action` on the box once it is up and modal. A watchdog closes any box left open
// so that a failing test cannot hang on an unanswered dialog.
void whenShown(std::function<void(MessaggioSfondo *)> action)
{
    // A zero-delay timer fires only once the event loop started by chiedi is running, when the box
    // already exists and is modal.
    QTimer::singleShot(0, [action] {
        auto *box = qobject_cast<MessaggioSfondo *>(QApplication::activeModalWidget());
        // On failure QVERIFY returns only from this lambda; the failure is still recorded against
        // the running test.
        QVERIFY2(box, "the message box is not the active modal window");
        action(box);
    });
    // The watchdog fires after 5000 ms, however the test ended, and closes whatever modal widget
    // is active at that moment.
    QTimer::singleShot(5000, [] {
        if (QWidget *left = QApplication::activeModalWidget())
            left->close();
    });
}

void pressEnter(MessaggioSfondo *box)
{
    // Enter is sent to the focused widget, as a typed key would be, and to the box itself when
    // nothing has focus.
    QWidget *target = box->focusWidget() ? box->focusWidget() : box;
    QTest::keyClick(target, Qt::Key_Return);
}

QStringList captions(const MessaggioSfondo *box)
{
    QStringList shown;
    // Only visible buttons are collected, in findChildren order, because the box may hold hidden
    // buttons from a call with more of them.
    for (QPushButton *b : box->findChildren<QPushButton *>()) {
        if (b->isVisible())
            shown << b->text();
    }
    return shown;
}

} // namespace

class TestMessaggioSfondo : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void showsTitleCaptionsAndCount_data();
    void showsTitleCaptionsAndCount();
    void fewerButtonsHideEarlierCaptions();
    void eachButtonAnswersItsCode_data();
    void eachButtonAnswersItsCode();
    void defaultButtonStaysUntilAUseNamesAnother();
    void lineBreaks_data();
    void lineBreaks();
    void textIsNeverReadAsMarkup();
    void longLineShowsWhole();
    void closingWithoutAButtonAnswersAsTheLast_data();
    void closingWithoutAButtonAnswersAsTheLast();
    void iconShownOnlyForItsNumbers_data();
    void iconShownOnlyForItsNumbers();
    void responderAnswersWithoutShowing();
};

void TestMessaggioSfondo::cleanup()
{
    // Clearing any responder a test left behind comes first; then the call at 232 runs through a
    // responder that answers 1.
    MessaggioSfondo::impostaRisponditore({});
    // Leave the default at the first button for the next test.
    MessaggioSfondo::impostaRisponditore([](const MessaggioSfondo &) { return 1; });
    // No box is shown here; naming button 1 as the default is what resets the remembered default.
    MessaggioSfondo::chiedi(QString(), QString(), {QStringLiteral("OK")}, 1);
    MessaggioSfondo::impostaRisponditore({});
}

void TestMessaggioSfondo::showsTitleCaptionsAndCount_data()
{
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("one") << QStringList{"OK!"};
    QTest::newRow("two") << QStringList{"CANCELLA", "ANNULLA"};
    QTest::newRow("three") << QStringList{"DSN", "Diretta", "Annulla"};
    QTest::newRow("four") << QStringList{"Sì", "No", "Rimanda", "Annulla"};
}

void TestMessaggioSfondo::showsTitleCaptionsAndCount()
{
    QFETCH(QStringList, buttons);
    QString title, text;
    QStringList shown;
    whenShown([&](MessaggioSfondo *box) {
        title = box->windowTitle();
        text = box->findChild<QLabel *>(QStringLiteral("TestoMessaggio"))->text();
        shown = captions(box);
        QTest::mouseClick(box->pulsante(1), Qt::LeftButton);
    });
    // The two trailing arguments are the default button, where 0 names none, and the icon number.
    MessaggioSfondo::chiedi(QStringLiteral("Cancellazione Record ..."), QStringLiteral("Sei sicuro?"), buttons, 0, 23);
    QCOMPARE(title, QStringLiteral("Cancellazione Record ..."));
    QCOMPARE(text, QStringLiteral("Sei sicuro?"));
    QCOMPARE(shown, buttons);
}

void TestMessaggioSfondo::fewerButtonsHideEarlierCaptions()
{
    MessaggioSfondo::impostaRisponditore([](const MessaggioSfondo &) { return 1; });
    // Answered by the responder, this four-button call leaves four buttons behind, so the
    // one-button call that follows checks that the extra captions are hidden.
    MessaggioSfondo::chiedi(QStringLiteral("a"), QStringLiteral("b"), {"Uno", "Due", "Tre", "Quattro"});
    MessaggioSfondo::impostaRisponditore({});

    QStringList shown;
    whenShown([&](MessaggioSfondo *box) {
        shown = captions(box);
        box->pulsante(1)->click();
    });
    MessaggioSfondo::chiedi(QStringLiteral("Nessuna selezione ...."), QStringLiteral("Riprova"), {"OK!"}, 0, 2);
    QCOMPARE(shown, QStringList{"OK!"});
}

// The answer depends only on the button's position, never on how many buttons there are: 1 gives
// 6, 2 gives 7, 3 gives 2 and 4 gives 1.
void TestMessaggioSfondo::eachButtonAnswersItsCode_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<int>("answer");
    QTest::newRow("1 of 1") << 1 << 1 << 6;
    QTest::newRow("1 of 2") << 2 << 1 << 6;
    QTest::newRow("2 of 2") << 2 << 2 << 7;
    QTest::newRow("2 of 3") << 3 << 2 << 7;
    QTest::newRow("3 of 3") << 3 << 3 << 2;
    QTest::newRow("1 of 4") << 4 << 1 << 6;
    QTest::newRow("2 of 4") << 4 << 2 << 7;
    QTest::newRow("3 of 4") << 4 << 3 << 2;
    QTest::newRow("4 of 4") << 4 << 4 << 1;
}

void TestMessaggioSfondo::eachButtonAnswersItsCode()
{
    QFETCH(int, count);
    QFETCH(int, pressed);
    QFETCH(int, answer);
    // mid keeps the first count captions, so the box has exactly count buttons.
    const QStringList buttons = QStringList{"A", "B", "C", "D"}.mid(0, count);
    whenShown([pressed](MessaggioSfondo *box) { QTest::mouseClick(box->pulsante(pressed), Qt::LeftButton); });
    QCOMPARE(MessaggioSfondo::chiedi(QStringLiteral("t"), QStringLiteral("x"), buttons), answer);
    // Callers read the answer again after the box has gone.
    QCOMPARE(MessaggioSfondo::ultimaRisposta(), answer);
    // Reading the answer twice checks that reading it does not clear it.
    QCOMPARE(MessaggioSfondo::ultimaRisposta(), answer);
}

void TestMessaggioSfondo::defaultButtonStaysUntilAUseNamesAnother()
{
    // Each use gives the button count, the default it names (0 for none), the default the box
    // should show, and the code Enter should then return.
    struct Use { int count; int named; int expectedDefault; int enterAnswer; };
    // Enter always answers as the shown default, so expectedDefault and enterAnswer pair as 1 with
    // 6 and 2 with 7; a default remembered as 2 shows as 1 only while the box has a single button.
    const Use uses[] = {
        {2, 2, 2, 7}, // the delete confirmation names the second
        {3, 0, 2, 7}, // a three-button question naming none keeps it
        {1, 0, 1, 6}, // a notice has only its one button to press...
        {2, 0, 2, 7}, // ...and the second stays in force after it
        {1, 1, 1, 6}, // the version notice names the first
        {3, 0, 1, 6}, // and the next use that names none keeps the first
        {4, 0, 1, 6},
    };
    int step = 0;
    for (const Use &use : uses) {
        int shownDefault = 0;
        bool isDefault = false;
        whenShown([&](MessaggioSfondo *box) {
            shownDefault = box->pulsantePredefinito();
            isDefault = box->pulsante(shownDefault)->isDefault();
            pressEnter(box);
        });
        const int answer = MessaggioSfondo::chiedi(QStringLiteral("t"), QStringLiteral("x"),
                                                QStringList{"A", "B", "C", "D"}.mid(0, use.count), use.named);
        // The step number goes into each failure message to say which use failed.
        const QByteArray where = "use " + QByteArray::number(++step);
        QVERIFY2(shownDefault == use.expectedDefault, where);
        QVERIFY2(isDefault, where);
        QVERIFY2(answer == use.enterAnswer, where);
    }
}

// A lone CR, a CR LF pair and any mix of them each become one line break, and two breaks in a row
// keep the empty line between them.
void TestMessaggioSfondo::lineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("CR alone") << "Questo Record potrebbe essere \rrelazionato ad altri movimenti.\rSei sicuro?"
                              << QStringList{"Questo Record potrebbe essere ", "relazionato ad altri movimenti.", "Sei sicuro?"};
    QTest::newRow("CR LF") << "prima\r\nseconda" << QStringList{"prima", "seconda"};
    QTest::newRow("mixed") << "uno\rdue\r\ntre" << QStringList{"uno", "due", "tre"};
    QTest::newRow("blank line kept") << "uno\r\n\r\ntre" << QStringList{"uno", "", "tre"};
    QTest::newRow("one line") << "solo" << QStringList{"solo"};
}

void TestMessaggioSfondo::lineBreaks()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QString shown;
    int shownHeight = 0, oneLineHeight = 0;
    whenShown([&](MessaggioSfondo *box) {
        auto *label = box->findChild<QLabel *>(QStringLiteral("TestoMessaggio"));
        shown = label->text();
        shownHeight = label->sizeHint().height();
        oneLineHeight = label->fontMetrics().height();
        box->pulsante(1)->click();
    });
    MessaggioSfondo::chiedi(QStringLiteral("t"), text, {"OK"});
    // The label text must hold only LF breaks, one per expected line.
    QCOMPARE(shown.split(QLatin1Char('\n')), lines);
    QVERIFY(!shown.contains(QLatin1Char('\r')));
    // The size hint must be at least as tall as one font line for each expected line, so the
    // breaks are drawn as separate lines and not only stored.
    QVERIFY(shownHeight >= oneLineHeight * lines.size());
}

void TestMessaggioSfondo::textIsNeverReadAsMarkup()
{
    // Starting from AutoText makes the comparison fail if the box never appears.
    Qt::TextFormat format = Qt::AutoText;
    whenShown([&](MessaggioSfondo *box) {
        format = box->findChild<QLabel *>(QStringLiteral("TestoMessaggio"))->textFormat();
        box->pulsante(1)->click();
    });
    // Tags and an ampersand must be shown as typed, so the label has to be plain text.
    MessaggioSfondo::chiedi(QStringLiteral("t"), QStringLiteral("<b>ROSSI</b> & <i>C.</i>"), {"OK"});
    QCOMPARE(format, Qt::PlainText);
}

// A line longer than a box may be wide is wrapped within the screen: every word shows.
void TestMessaggioSfondo::longLineShowsWhole()
{
    const QString testo = QStringLiteral("Il verbale memorizzato non contiene gli elenchi dei condomini nella forma attesa: "
                                         "nessuna presenza e nessun voto sono stati modificati.");
    // The non-empty start value makes the test fail if the box never shows.
    QString tagliato = QStringLiteral("not shown");
    QRect finestra;
    whenShown([&](MessaggioSfondo *box) {
        auto *label = box->findChild<QLabel *>(QStringLiteral("TestoMessaggio"));
        // Any non-empty value here becomes the failure message, so an empty result means the label
        // shows its text whole.
        tagliato = TextFits::label(label);
        // This also catches wrapped text whose height at the label's width exceeds the label's
        // height, which would cut lines off at the bottom.
        if (tagliato.isEmpty() && label->wordWrap() && label->heightForWidth(label->contentsRect().width()) > label->height())
            tagliato = QStringLiteral("wrapped lines cut at the bottom");
        finestra = box->frameGeometry();
        box->pulsante(1)->click();
    });
    MessaggioSfondo::chiedi(QStringLiteral("Ripristino votazioni"), testo, {"OK!"}, 1, 36);
    QVERIFY2(tagliato.isEmpty(), qPrintable(tagliato));
    // The whole frame, borders included, must lie within the primary screen's available area; on
    // failure the message gives its width and height.
    QVERIFY2(QGuiApplication::primaryScreen()->availableGeometry().contains(finestra), qPrintable(QStringLiteral("%1 %2").arg(finestra.width()).arg(finestra.height())));
}

// Esc and the close box both answer as the last button would: 6 with one button, 7 with two, 2
// with three, 1 with four.
void TestMessaggioSfondo::closingWithoutAButtonAnswersAsTheLast_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("escape");
    QTest::addColumn<int>("answer");
    QTest::newRow("Esc, 1 button") << 1 << true << 6;
    QTest::newRow("Esc, 2 buttons") << 2 << true << 7;
    QTest::newRow("Esc, 3 buttons") << 3 << true << 2;
    QTest::newRow("Esc, 4 buttons") << 4 << true << 1;
    QTest::newRow("close box, 2 buttons") << 2 << false << 7;
    QTest::newRow("close box, 4 buttons") << 4 << false << 1;
}

void TestMessaggioSfondo::closingWithoutAButtonAnswersAsTheLast()
{
    QFETCH(int, count);
    QFETCH(bool, escape);
    QFETCH(int, answer);
    whenShown([escape](MessaggioSfondo *box) {
        if (escape)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->close();
    });
    // The first button is the default: closing must still not answer 6 unless it is the only one.
    QCOMPARE(MessaggioSfondo::chiedi(QStringLiteral("t"), QStringLiteral("x"),
                                  QStringList{"A", "B", "C", "D"}.mid(0, count), 1),
             answer);
}

void TestMessaggioSfondo::iconShownOnlyForItsNumbers_data()
{
    // Only the listed icon numbers show a picture; any other number, including negatives, 0 and
    // large values, shows none and makes icona report 0.
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("shown");
    for (int n : {2, 5, 7, 8, 18, 21, 23, 27, 29, 32, 36})
        QTest::addRow("Image1(%d)", n) << n << true;
    for (int n : {-1, 0, 1, 3, 47, 48, 1000})
        QTest::addRow("no picture %d", n) << n << false;
}

void TestMessaggioSfondo::iconShownOnlyForItsNumbers()
{
    QFETCH(int, n);
    QFETCH(bool, shown);
    bool visible = false;
    bool hasPicture = false;
    int reported = -1;
    whenShown([&](MessaggioSfondo *box) {
        auto *icon = box->findChild<QLabel *>(QStringLiteral("IconaMessaggio"));
        visible = icon->isVisible();
        hasPicture = !icon->pixmap().isNull();
        reported = box->icona();
        box->pulsante(1)->click();
    });
    MessaggioSfondo::chiedi(QStringLiteral("t"), QStringLiteral("x"), {"OK"}, 0, n);
    QCOMPARE(visible, shown);
    QCOMPARE(hasPicture, shown);
    QCOMPARE(reported, shown ? n : 0);
}

void TestMessaggioSfondo::responderAnswersWithoutShowing()
{
    QString seenText;
    int seenCount = 0;
    int seenDefault = 0;
    // The responder gets the box built but not shown, with its text already turned from CR into
    // LF, its button count and its default. It returns a button number: 3 here, answered as code
    // 2.
    MessaggioSfondo::impostaRisponditore([&](const MessaggioSfondo &box) {
        seenText = box.text();
        seenCount = box.numeroPulsanti();
        seenDefault = box.pulsantePredefinito();
        return 3;
    });
    QCOMPARE(MessaggioSfondo::chiedi(QStringLiteral("Attenzione !!"), QStringLiteral("a\rb"),
                                  {"DSN", "Diretta", "Annulla"}, 2, 21),
             2);
    QCOMPARE(seenText, QStringLiteral("a\nb"));
    QCOMPARE(seenCount, 3);
    QCOMPARE(seenDefault, 2);

    // A responder that closes the box gets the last button's answer.
    MessaggioSfondo::impostaRisponditore([](const MessaggioSfondo &) { return 0; });
    // A responder returning 0 counts as closing the box, so with two buttons the answer is 7.
    QCOMPARE(MessaggioSfondo::chiedi(QStringLiteral("t"), QStringLiteral("x"), {"OK", "ANNULLA"}), 7);
}

QTEST_MAIN(TestMessaggioSfondo)
#include "tst_messaggiosfondo.moc"
