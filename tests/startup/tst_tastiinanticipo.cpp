// The program's boxes and the keyboard: the background window's box and the system box, shown
// while keys the user pressed during the program's wait are still to be read. None of those keys
// answers the box, nor a key typed or held through the first moment after it showed, nor a letter
// typed without Alt; a click answers at once, and the keys that answer a box on purpose (Return,
// the blank, Esc, Alt with an underlined letter) once it has been read. Alt with a letter answers
// at once too, and no key after it reaches the box; a key let go while another window had the
// keyboard is not held any more. The input box takes every key typed once it shows.

#include "startup/MessaggioSfondo.h"
#include "startup/MessaggioSistema.h"

#include "platform/app/ItalianLocale.h"
#include "platform/widgets/InputBox.h"

#include "support/TastiInAnticipo.h"
#include "support/TastiSulBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using TastiInAnticipo::Tasto;
using TastiSulBox::Gesto;

namespace {
enum class Box { Sfondo, Sistema }; // the background window's box, the system box

// The window a box is asked over, with the keyboard before it: its button, focused and the
// default, counts the keys that press it (Return, the blank); Esc closes it.
class FinestraDietro : public QDialog
{
public:
    FinestraDietro() : bottone(new QPushButton(QStringLiteral("Procedi"), this))
    {
        bottone->setDefault(true);
        connect(bottone, &QPushButton::clicked, this, [this] { ++premuto; });
    }

    bool mostra()
    {
        QTest::qWait(TypeAhead::ReadingTime.count()); // past the last box's moment
        show();
        if (!QTest::qWaitForWindowActive(this))
            return false;
        bottone->setFocus();
        return true;
    }

    QPushButton *bottone;
    int premuto = 0;
};
} // namespace
Q_DECLARE_METATYPE(Box)

class TestTastiInAnticipo : public QObject
{
    Q_OBJECT

    // Runs risposta on the box once it is up, while the box's caller waits: true when it ran.
    // A box left open (answered by nobody) is closed after a while, for no test to hang.
    static bool rispostaDaSu(const std::function<void()> &mostra, const std::function<void(QDialog &)> &risposta)
    {
        bool risposto = false;
        QTimer guarda;
        guarda.setInterval(5);
        QObject::connect(&guarda, &QTimer::timeout, &guarda, [&] {
            auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            guarda.stop();
            risposto = true;
            risposta(*box);
        });
        guarda.start();
        QTimer chiudi;
        chiudi.setSingleShot(true);
        QObject::connect(&chiudi, &QTimer::timeout, &chiudi, [] {
            if (QWidget *rimasto = QApplication::activeModalWidget())
                rimasto->close();
        });
        chiudi.start(5000);
        mostra();
        return risposto;
    }

    // The question "Procedo?" (the default Sì, or No when predefinito is 2; No answering Esc) asked
    // through the row's box, the gestures done on it, then, if it is still up, No clicked: the
    // button that answered it (1 Sì, 2 No, 0 none) and whether the gestures did.
    struct Risposta
    {
        int pulsante = 0;
        bool daiGesti = false;
    };
    static Risposta chiedi(Box box, const QList<Gesto> &gesti, int predefinito = 1)
    {
        TastiSulBox::Osservatore osservatore(gesti, TastiSulBox::clicSu(QStringLiteral("No")));
        Risposta risposta;
        if (box == Box::Sfondo) {
            const int detto = MessaggioSfondo::chiedi(QStringLiteral("Domanda"), QStringLiteral("Procedo?"),
                                                      {QStringLiteral("&Sì"), QStringLiteral("&No")}, predefinito);
            risposta.pulsante = detto == MessaggioSfondo::rispostaPer(1) ? 1 : detto == MessaggioSfondo::rispostaPer(2) ? 2 : 0;
        } else {
            const QMessageBox::StandardButton detto =
                MessaggioSistema::mostra(nullptr, QMessageBox::Question, QStringLiteral("Domanda"), QStringLiteral("Procedo?"),
                                         QMessageBox::Yes | QMessageBox::No,
                                         predefinito == 1 ? QMessageBox::Yes : QMessageBox::No);
            risposta.pulsante = detto == QMessageBox::Yes ? 1 : detto == QMessageBox::No ? 2 : 0;
        }
        osservatore.attendiIGesti();
        risposta.daiGesti = osservatore.risposto;
        if (!osservatore.altri.isEmpty() || osservatore.scaduto || osservatore.titolo.isEmpty())
            qWarning("the box was not met as expected");
        return risposta;
    }

    static void perOgniBox(const char *nome, const QList<Gesto> &gesti, int pulsante)
    {
        QTest::addRow("background box, %s", nome) << Box::Sfondo << gesti << pulsante;
        QTest::addRow("system box, %s", nome) << Box::Sistema << gesti << pulsante;
    }

private slots:
    // The program's own translation of Qt's texts, as it runs: the system box's buttons are
    // "&Sì" and "&No", each with its underlined letter.
    void initTestCase() { ItalianLocale::install(*qApp); }

    void tastiNelPrimoMomento_data()
    {
        using namespace TastiSulBox;
        using namespace TastiInAnticipo;
        QTest::addColumn<Box>("box");
        QTest::addColumn<QList<Gesto>>("gesti");
        // Each key would answer Sì, or close the box, were it taken.
        const struct { const char *nome; QList<Gesto> gesti; } righe[] = {
            {"Return at once", {tasto(nelPrimoMomento(20), invio())}},
            {"the blank a moment after", {tasto(nelPrimoMomento(), spazio())}},
            {"Esc a moment after", {tasto(nelPrimoMomento(), esc())}},
            {"Alt+S a moment after", {tasto(nelPrimoMomento(), lettera('s'), Qt::AltModifier)}},
            {"a letter a moment after", {tasto(nelPrimoMomento(), lettera('s'))}},
            {"a letter once read", {tasto(dopoIlPrimoMomento(), lettera('s'))}},
            {"a capital letter once read", {tasto(dopoIlPrimoMomento(), {Qt::Key_S, QStringLiteral("S")}, Qt::ShiftModifier)}},
            // Return held down from before the box showed: only its repeats reach it.
            {"Return held through the moment",
             {tasto(nelPrimoMomento(), invio(), Qt::NoModifier, true), tasto(dopoIlPrimoMomento(), invio(), Qt::NoModifier, true),
              tasto(dopoIlPrimoMomento(200), invio(), Qt::NoModifier, true)}},
            // Through the shortcut map, as a real Alt+S comes: it would click Sì.
            {"Alt+S a moment after, through the shortcut map", {dalSistema(nelPrimoMomento(), lettera('s'), Qt::AltModifier)}},
            // Held down while the machine is busy: the window system repeats it as a release and a
            // press of the key with one time stamp, unflagged, from its first repeat on.
            {"Return held from the moment, repeated under load", tenutoSottoCarico(invio(), nelPrimoMomento(200), 850)},
            {"the blank held from the moment, repeated under load", tenutoSottoCarico(spazio(), nelPrimoMomento(200), 850)},
            {"Alt+S held from the moment, repeated under load",
             tenutoSottoCarico(lettera('s'), nelPrimoMomento(200), 850, 1450, Qt::AltModifier)},
            {"Return held from before the box, repeated under load", tenutoSottoCarico(invio(), -1, 20)},
            {"the blank held from before the box, first repeated once read", tenutoSottoCarico(spazio(), -1, dopoIlPrimoMomento(100))},
        };
        for (const auto &riga : righe) {
            QTest::addRow("background box, %s", riga.nome) << Box::Sfondo << riga.gesti;
            QTest::addRow("system box, %s", riga.nome) << Box::Sistema << riga.gesti;
        }
    }

    // A question takes no key from the keyboard in the moment after it shows, nor the repeats of
    // a key held through that moment, nor ever a letter typed without Alt: the box is still up,
    // and answers the click given then.
    void tastiNelPrimoMomento()
    {
        QFETCH(Box, box);
        QFETCH(QList<Gesto>, gesti);
        const Risposta risposta = chiedi(box, gesti);
        QVERIFY(!risposta.daiGesti);
        QCOMPARE(risposta.pulsante, 2);
    }

    void rispostaVoluta_data()
    {
        using namespace TastiSulBox;
        using namespace TastiInAnticipo;
        QTest::addColumn<Box>("box");
        QTest::addColumn<QList<Gesto>>("gesti");
        QTest::addColumn<int>("pulsante"); // the button that answers: 1 Sì (the default), 2 No
        perOgniBox("a click at once", {clic(nelPrimoMomento(20), QStringLiteral("No"))}, 2);
        perOgniBox("Return once read", {tasto(dopoIlPrimoMomento(), invio())}, 1);
        perOgniBox("the blank once read", {tasto(dopoIlPrimoMomento(), spazio())}, 1);
        perOgniBox("Esc once read", {tasto(dopoIlPrimoMomento(), esc())}, 2);
        perOgniBox("Alt+S once read", {tasto(dopoIlPrimoMomento(), lettera('s'), Qt::AltModifier)}, 1);
        perOgniBox("Alt+N once read", {tasto(dopoIlPrimoMomento(), lettera('n'), Qt::AltModifier)}, 2);
        // A key pressed in the moment and let go: the next press answers.
        perOgniBox("Return again once read",
                   {tasto(nelPrimoMomento(), invio()), tasto(dopoIlPrimoMomento(), invio())}, 1);
        perOgniBox("Return through the window system once read", {dalSistema(dopoIlPrimoMomento(), invio())}, 1);
        perOgniBox("Alt+S through the shortcut map once read", {dalSistema(dopoIlPrimoMomento(), lettera('s'), Qt::AltModifier)}, 1);
        perOgniBox("Alt+N through the shortcut map once read", {dalSistema(dopoIlPrimoMomento(), lettera('n'), Qt::AltModifier)}, 2);
        // A key held from the moment, repeated under load, let go and pressed again.
        perOgniBox("Return held from the moment, let go, then pressed",
                   tenutoSottoCarico(invio(), nelPrimoMomento(200), 850) << rilasciato(1500, invio()) << dalSistema(1600, invio()),
                   1);
        perOgniBox("the blank held from before the box, let go, then pressed",
                   tenutoSottoCarico(spazio(), -1, 20, 700) << rilasciato(750, spazio()) << dalSistema(850, spazio()), 1);
    }

    // The ways a user answers a box on purpose.
    void rispostaVoluta()
    {
        QFETCH(Box, box);
        QFETCH(QList<Gesto>, gesti);
        QFETCH(int, pulsante);
        const Risposta risposta = chiedi(box, gesti);
        QVERIFY(risposta.daiGesti);
        QCOMPARE(risposta.pulsante, pulsante);
    }

    void rispostaConLaLettera_data()
    {
        using namespace TastiSulBox;
        using namespace TastiInAnticipo;
        QTest::addColumn<Box>("box");
        QTest::addColumn<int>("predefinito"); // the default button: 1 Sì, 2 No
        QTest::addColumn<QList<Gesto>>("gesti");
        QTest::addColumn<int>("pulsante");    // the button that answers
        // Alt with the letter, then a key that would press the default button or close the box,
        // as a hand runs on: through the shortcut map, as real keys come.
        const int letto = dopoIlPrimoMomento();
        const Gesto altN = dalSistema(letto, lettera('n'), Qt::AltModifier), altS = dalSistema(letto, lettera('s'), Qt::AltModifier);
        // Queued behind the letter: the window system hands both over in one go.
        const Gesto altNeInvio{letto, {}, Qt::NoModifier, false, {}, [](QWindow *finestra) {
                                   QTest::sendKeyEvent(QTest::Click, finestra, Qt::Key_N, QStringLiteral("n"), Qt::AltModifier);
                                   QTest::sendKeyEvent(QTest::Click, finestra, Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
                               }};
        // The key typed on goes where the keyboard is: to the box while it is up (Qt would still
        // show its button pressed, for 100 ms), else to the window behind.
        const struct { const char *nome; int predefinito; QList<Gesto> gesti; int pulsante; } righe[] = {
            {"Alt+N, then Return 50 ms after", 1, {altN, allaTastiera(letto + 50, invio())}, 2},
            {"Alt+N, then the blank 50 ms after", 1, {altN, allaTastiera(letto + 50, spazio())}, 2},
            {"Alt+N and Return queued together", 1, {altNeInvio}, 2},
            {"Alt+S, then Return 50 ms after", 2, {altS, allaTastiera(letto + 50, invio())}, 1},
            {"Alt+S, then Esc 50 ms after", 2, {altS, allaTastiera(letto + 50, esc())}, 1},
        };
        for (const auto &riga : righe) {
            QTest::addRow("background box, %s", riga.nome) << Box::Sfondo << riga.predefinito << riga.gesti << riga.pulsante;
            QTest::addRow("system box, %s", riga.nome) << Box::Sistema << riga.predefinito << riga.gesti << riga.pulsante;
        }
    }

    // Alt with a button's underlined letter answers at once, as a click does: the key typed right
    // after reaches neither the box nor its default button, nor the window behind.
    void rispostaConLaLettera()
    {
        QFETCH(Box, box);
        QFETCH(int, predefinito);
        QFETCH(QList<Gesto>, gesti);
        QFETCH(int, pulsante);
        FinestraDietro dietro;
        QVERIFY(dietro.mostra());
        const Risposta risposta = chiedi(box, gesti, predefinito);
        QVERIFY(risposta.daiGesti);
        QCOMPARE(risposta.pulsante, pulsante);
        QCOMPARE(dietro.premuto, 0);
        QVERIFY(dietro.isVisible());
    }

    void tastoLasciatoAltrove_data()
    {
        QTest::addColumn<Box>("box");
        QTest::newRow("background box") << Box::Sfondo;
        QTest::newRow("system box") << Box::Sistema;
    }

    // Return pressed in the box's first moment and held while the user turns to another window,
    // let go there, unseen by the box: once the box has the keyboard again, the next Return is
    // pressed on purpose and answers it (Sì, the default).
    void tastoLasciatoAltrove()
    {
        using namespace TastiSulBox;
        using namespace TastiInAnticipo;
        QFETCH(Box, box);
        QWidget altra;
        altra.setWindowTitle(QStringLiteral("Altra finestra"));
        QWindow *delBox = nullptr;
        bool fuocoAltrove = false, fuocoTornato = false;
        const QList<Gesto> gesti{
            premuto(nelPrimoMomento(), invio()),
            {nelPrimoMomento(200), {}, Qt::NoModifier, false, {}, [&](QWindow *finestra) {
                 delBox = finestra;
                 altra.show();
                 altra.windowHandle()->requestActivate();
             }},
            {nelPrimoMomento(300), {}, Qt::NoModifier, false, {}, [&](QWindow *finestra) {
                 fuocoAltrove = QGuiApplication::focusWindow() != finestra;
                 dalSistema(altra.windowHandle(), QEvent::KeyRelease, invio());
                 altra.hide();
                 finestra->requestActivate();
             }},
            {dopoIlPrimoMomento(), {}, Qt::NoModifier, false, {}, [&](QWindow *finestra) {
                 fuocoTornato = QGuiApplication::focusWindow() == finestra;
                 battiDalSistema(finestra, invio());
             }},
        };
        const Risposta risposta = chiedi(box, gesti);
        QVERIFY(delBox);
        QVERIFY(fuocoAltrove);
        QVERIFY(fuocoTornato);
        QVERIFY(risposta.daiGesti);
        QCOMPARE(risposta.pulsante, 1);
    }

    void tastiDopoLaRisposta_data()
    {
        using namespace TastiSulBox;
        using namespace TastiInAnticipo;
        QTest::addColumn<Box>("box");
        QTest::addColumn<QList<Gesto>>("gesti");
        QTest::addColumn<int>("pulsante"); // the box's answer
        perOgniBox("Return, a second Return 100 ms after",
                   {allaTastiera(dopoIlPrimoMomento(), invio()), allaTastiera(dopoIlPrimoMomento(250), invio())}, 1);
        perOgniBox("Return held down", tenutoAllaTastiera(invio(), dopoIlPrimoMomento(), dopoIlPrimoMomento(1200)), 1);
        perOgniBox("Alt+N, the blank 50 ms after, Return",
                   {altCon(dopoIlPrimoMomento(), 'n'), allaTastiera(dopoIlPrimoMomento(200), spazio()),
                    allaTastiera(dopoIlPrimoMomento(300), invio())}, 2);
        perOgniBox("Esc, the blank 50 ms after", {allaTastiera(dopoIlPrimoMomento(), esc()), allaTastiera(dopoIlPrimoMomento(200), spazio())}, 2);
    }

    // The keys that follow a box's answer from the keyboard reach nothing in the window behind it:
    // its button, with the focus and the default, is not pressed.
    void tastiDopoLaRisposta()
    {
        QFETCH(Box, box);
        QFETCH(QList<Gesto>, gesti);
        QFETCH(int, pulsante);
        FinestraDietro dietro;
        QVERIFY(dietro.mostra());
        const Risposta risposta = chiedi(box, gesti);
        QTest::qWait(TypeAhead::ReadingTime.count()); // past the moment after the last key
        QVERIFY(risposta.daiGesti);
        QCOMPARE(risposta.pulsante, pulsante);
        QCOMPARE(dietro.premuto, 0);
        QVERIFY(dietro.isVisible());
        // Once the moment is over and the key let go, the window takes keys again.
        TastiInAnticipo::battiDalSistema(dietro.windowHandle(), TastiInAnticipo::invio());
        QCOMPARE(dietro.premuto, 1);
    }

    // The input box takes what is typed as soon as it shows, but not the keys typed before.
    void casellaDiTesto()
    {
        // Past the moment after the last box answered by a key, whose Return this box would not take.
        QTest::qWait(TypeAhead::ReadingTime.count());
        TastiInAnticipo::premi({TastiInAnticipo::lettera('x'), TastiInAnticipo::invio()});
        std::optional<QString> scritto;
        QString nelBox;
        const bool daSu = rispostaDaSu(
            [&] { scritto = InputBox::ask(nullptr, {.title = QStringLiteral("RICERCA"), .label = QStringLiteral("Cerca")}); },
            [&](QDialog &box) {
                QWindow *finestra = box.windowHandle();
                for (char c : QByteArrayLiteral("rossi"))
                    TastiInAnticipo::inviaAllaFinestra(finestra, TastiInAnticipo::lettera(c));
                nelBox = box.findChild<QLineEdit *>()->text();
                TastiInAnticipo::inviaAllaFinestra(finestra, TastiInAnticipo::invio());
            });
        QVERIFY(daSu);
        QCOMPARE(nelBox, QStringLiteral("rossi"));
        QCOMPARE(scritto, std::optional<QString>(QStringLiteral("rossi")));
    }

    void tastiPrimaDelBox_data()
    {
        QTest::addColumn<QList<Tasto>>("prima"); // pressed before the box showed
        QTest::addColumn<Tasto>("risposta");     // pressed while it is up
        QTest::addColumn<int>("pulsante");       // the button that answers: 1 (the default) or 2
        // Each key pressed before would answer the box otherwise than the user does once he has
        // read it.
        const Tasto invio = TastiInAnticipo::invio(), esc = TastiInAnticipo::esc();
        QTest::newRow("Return") << QList<Tasto>{invio} << esc << 2;
        QTest::newRow("the blank") << QList<Tasto>{TastiInAnticipo::spazio()} << esc << 2;
        QTest::newRow("Esc") << QList<Tasto>{esc} << invio << 1;
        QTest::newRow("a name, then Return")
            << QList<Tasto>{TastiInAnticipo::lettera('r'), TastiInAnticipo::lettera('o'), invio} << esc << 2;
    }

    // The background window's box (two buttons, the first the default, Esc answering as the last)
    // shown with keys pressed before it still to be read: it answers the key pressed while it is up.
    void tastiPrimaDelBox()
    {
        QFETCH(QList<Tasto>, prima);
        QFETCH(Tasto, risposta);
        QFETCH(int, pulsante);
        TastiInAnticipo::premi(prima);
        int detto = 0;
        const bool daSu = rispostaDaSu(
            [&] { detto = MessaggioSfondo::chiedi(QStringLiteral("Domanda"), QStringLiteral("Procedo?"), {"Sì", "No"}, 1); },
            [&](QDialog &) { TastiInAnticipo::premiDopoLaLettura({risposta}); });
        QVERIFY(daSu);
        QCOMPARE(detto, MessaggioSfondo::rispostaPer(pulsante));
    }

    void tastiPrimaDellaDomanda_data() { tastiPrimaDelBox_data(); }

    // The same for the system box: Sì the default, No answering Esc.
    void tastiPrimaDellaDomanda()
    {
        QFETCH(QList<Tasto>, prima);
        QFETCH(Tasto, risposta);
        QFETCH(int, pulsante);
        TastiInAnticipo::premi(prima);
        QMessageBox::StandardButton detto = QMessageBox::NoButton;
        const bool daSu = rispostaDaSu(
            [&] {
                detto = MessaggioSistema::mostra(nullptr, QMessageBox::Question, QStringLiteral("Domanda"),
                                                 QStringLiteral("Procedo?"), QMessageBox::Yes | QMessageBox::No,
                                                 QMessageBox::Yes);
            },
            [&](QDialog &) { TastiInAnticipo::premiDopoLaLettura({risposta}); });
        QVERIFY(daSu);
        QCOMPARE(detto, pulsante == 1 ? QMessageBox::Yes : QMessageBox::No);
    }
};

QTEST_MAIN(TestTastiInAnticipo)
#include "tst_tastiinanticipo.moc"
