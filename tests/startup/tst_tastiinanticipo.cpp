// The program's boxes and keys pressed before they showed: the background window's box and the
// system box, shown while keys the user pressed during the program's wait are still to be read.
// None of those keys answers the box; the answer is the one given while it is up.

#include "startup/MessaggioSfondo.h"
#include "startup/MessaggioSistema.h"

#include "support/TastiInAnticipo.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

using TastiInAnticipo::Tasto;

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

private slots:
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
            [&](QDialog &) { TastiInAnticipo::premi({risposta}); });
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
            [&](QDialog &) { TastiInAnticipo::premi({risposta}); });
        QVERIFY(daSu);
        QCOMPARE(detto, pulsante == 1 ? QMessageBox::Yes : QMessageBox::No);
    }
};

QTEST_MAIN(TestTastiInAnticipo)
#include "tst_tastiinanticipo.moc"
