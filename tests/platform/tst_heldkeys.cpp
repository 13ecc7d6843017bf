// Which keys from the keyboard reach a box: a key first pressed while the box takes none (before
// it showed, in its first moment) reaches nothing until it is really let go, whether its repeats
// come flagged or as a release and a press of the key with one time stamp, or it is let go while
// the keyboard is elsewhere; a key pressed while the box takes keys reaches it, with its repeats
// and its release.

#include "platform/widgets/HeldKeys.h"

#include <QKeyEvent>
#include <QTest>

namespace {

// One key event as the window system hands it over: the physical key's scan code, the time stamp.
struct Passo
{
    QEvent::Type tipo = QEvent::KeyPress;
    Qt::Key tasto = Qt::Key_Return;
    quint32 codice = 36; // Return's scan code under X
    ulong ms = 0;
    bool ripetuto = false; // flagged as a repeat by Qt
    bool prende = true;    // the box takes a key first pressed now
    bool arriva = false;   // the key reaches the box
};

Passo premuto(ulong ms, bool prende, bool arriva, bool ripetuto = false)
{
    return {QEvent::KeyPress, Qt::Key_Return, 36, ms, ripetuto, prende, arriva};
}
Passo rilasciato(ulong ms, bool arriva, bool ripetuto = false)
{
    return {QEvent::KeyRelease, Qt::Key_Return, 36, ms, ripetuto, true, arriva};
}
// The keyboard went to another window (what was held may be let go there, unseen).
Passo altrove(ulong ms)
{
    return {QEvent::WindowDeactivate, Qt::Key_Return, 36, ms};
}

} // namespace
Q_DECLARE_METATYPE(QList<Passo>)

class TestHeldKeys : public QObject
{
    Q_OBJECT

private slots:
    void tasti_data()
    {
        QTest::addColumn<QList<Passo>>("passi");
        const bool no = false, si = true;
        QTest::newRow("pressed in the first moment, repeated as release and press at one time")
            << QList<Passo>{premuto(200, no, no), rilasciato(860, no), premuto(860, si, no), rilasciato(900, no),
                            premuto(900, si, no)};
        QTest::newRow("pressed in the first moment, repeats flagged")
            << QList<Passo>{premuto(200, no, no), premuto(860, si, no, si), premuto(900, si, no, si), rilasciato(950, no)};
        QTest::newRow("pressed in the first moment, let go, pressed again")
            << QList<Passo>{premuto(200, no, no), rilasciato(860, no), premuto(860, si, no), rilasciato(990, no),
                            premuto(1100, si, si), rilasciato(1180, si)};
        QTest::newRow("held from before, first met as a release and a press at one time")
            << QList<Passo>{rilasciato(560, no), premuto(560, si, no), rilasciato(600, no), premuto(600, si, no)};
        QTest::newRow("held from before, first met as a flagged repeat")
            << QList<Passo>{premuto(560, si, no, si), rilasciato(700, no), premuto(800, si, si)};
        QTest::newRow("held from before, let go, pressed again")
            << QList<Passo>{rilasciato(560, no), premuto(560, si, no), rilasciato(640, no), premuto(760, si, si)};
        QTest::newRow("pressed once the box takes keys, repeated either way")
            << QList<Passo>{premuto(600, si, si), rilasciato(1260, si), premuto(1260, si, si), premuto(1300, si, si, si),
                            rilasciato(1400, si)};
        // The second half of a repeat a few milliseconds late still repeats the key.
        QTest::newRow("the press a little after the release")
            << QList<Passo>{premuto(200, no, no), rilasciato(860, no), premuto(865, si, no)};
        // Let go while the keyboard was elsewhere: the next press is a new one; a key still held
        // when the keyboard comes back repeats into nothing, either way.
        QTest::newRow("pressed in the first moment, let go elsewhere, pressed again")
            << QList<Passo>{premuto(200, no, no), altrove(300), premuto(900, si, si), rilasciato(980, si)};
        QTest::newRow("pressed in the first moment, still held when back, repeats flagged")
            << QList<Passo>{premuto(200, no, no), altrove(300), premuto(900, si, no, si), rilasciato(950, no)};
        QTest::newRow("pressed in the first moment, still held when back, repeated as release and press at one time")
            << QList<Passo>{premuto(200, no, no), altrove(300), rilasciato(900, no), premuto(900, si, no)};
        // Shift pressed while 1 is held: the same physical key is let go as "!", and pressed
        // again once Shift is up it is a new press.
        Passo cifra = premuto(200, no, no), lasciata = rilasciato(990, no), ancora = premuto(1100, si, si);
        cifra.tasto = ancora.tasto = Qt::Key_1;
        lasciata.tasto = Qt::Key_Exclam;
        cifra.codice = lasciata.codice = ancora.codice = 10;
        QTest::newRow("the same physical key, let go as another character") << QList<Passo>{cifra, lasciata, ancora};
        // Another physical key giving the same character is another key.
        Passo altro = premuto(900, si, si);
        altro.tasto = Qt::Key_Enter;
        altro.codice = 104;
        QTest::newRow("another key at the same time") << QList<Passo>{premuto(200, no, no), altro};
    }

    void tasti()
    {
        QFETCH(QList<Passo>, passi);
        HeldKeys tasti;
        for (qsizetype i = 0; i < passi.size(); ++i) {
            const Passo &p = passi.at(i);
            if (p.tipo == QEvent::WindowDeactivate) {
                tasti.forget();
                continue;
            }
            QKeyEvent evento(p.tipo, p.tasto, Qt::NoModifier, p.codice, 0, 0, QString(), p.ripetuto);
            evento.setTimestamp(p.ms);
            if (p.tipo == QEvent::KeyPress)
                QCOMPARE(tasti.repeatsHeldKey(evento), !p.arriva && p.prende);
            const bool arriva = p.tipo == QEvent::KeyPress ? tasti.press(evento, p.prende) : tasti.release(evento);
            QVERIFY2(arriva == p.arriva, qPrintable(QStringLiteral("step %1").arg(i + 1)));
        }
    }
};

QTEST_GUILESS_MAIN(TestHeldKeys)
#include "tst_heldkeys.moc"
