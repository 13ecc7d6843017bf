#pragma once

// The first box (a modal dialog) that a command opens, and what the user does to it at given
// times after it showed: keys from the keyboard, as the window system hands them to the box's
// window, or a click. Whether the box was answered by then is recorded; a box still up is then
// answered by the test's own step (a click). Any box that opens after it is closed with Esc and
// its title recorded; a box left open is closed after a time limit, so that a wrong answer fails
// the test instead of hanging it.

#include "TastiInAnticipo.h"

#include "platform/widgets/TypeAhead.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <functional>

namespace TastiSulBox {

// What the user does, dopo milliseconds after the box showed.
struct Gesto
{
    int dopo = 0;
    TastiInAnticipo::Tasto tasto;              // a key pressed and released ...
    Qt::KeyboardModifiers modificatori = Qt::NoModifier;
    bool ripetuto = false;                     // ... as a repeat of a key held down
    QString pulsante;                          // else a click on the button of this text
    std::function<void(QWindow *)> dalSistema; // else keys through the window system to the box's window
    // ... or to the window that has the keyboard when they come, the box up or not: keys typed
    // on after the box's answer
    bool alFuoco = false;
};

// Milliseconds from the box's showing to a time in its first moment, and to one after it.
inline int nelPrimoMomento(int ms = 100) { return ms; }
inline int dopoIlPrimoMomento(int ms = 150) { return int(TypeAhead::ReadingTime.count()) + ms; }

inline Gesto tasto(int dopo, const TastiInAnticipo::Tasto &t, Qt::KeyboardModifiers modificatori = Qt::NoModifier,
                   bool ripetuto = false)
{
    return {dopo, t, modificatori, ripetuto, {}, {}};
}
inline Gesto clic(int dopo, const QString &pulsante) { return {dopo, {}, Qt::NoModifier, false, pulsante, {}}; }

// A key pressed and released through the window system (its press meets the shortcut map), with
// modificatori held: their keys are pressed before it and released after.
inline Gesto dalSistema(int dopo, const TastiInAnticipo::Tasto &t, Qt::KeyboardModifiers modificatori = Qt::NoModifier)
{
    return {dopo, {}, Qt::NoModifier, false, {}, [t, modificatori](QWindow *finestra) {
                QTest::sendKeyEvent(QTest::Click, finestra, t.first, t.second, modificatori);
            }};
}

// Keys from the keyboard as the window system hands them over, each to the window that has the
// keyboard when it comes: the box's while it is up; once it has closed, the window the keyboard
// went back to, or, when no window of the program has it, the window under the pointer, the one
// the box was over.
inline QWindow *conLaTastiera(QWindow *box)
{
    if (QWindow *fuoco = QGuiApplication::focusWindow())
        return fuoco;
    if (box && !box->isVisible() && box->transientParent())
        return box->transientParent();
    return box;
}

// Alt with a letter: Alt and the letter pressed, then let go, each key where the keyboard is:
// the window behind, once the letter has closed the box.
inline Gesto altCon(int dopo, char lettera)
{
    return {dopo, {}, Qt::NoModifier, false, {}, [lettera](QWindow *box) {
                const TastiInAnticipo::Tasto alt{Qt::Key_Alt, QString()};
                const TastiInAnticipo::Tasto t = TastiInAnticipo::lettera(lettera);
                TastiInAnticipo::dalSistema(conLaTastiera(box), QEvent::KeyPress, alt);
                TastiInAnticipo::dalSistema(conLaTastiera(box), QEvent::KeyPress, t, Qt::AltModifier);
                TastiInAnticipo::dalSistema(conLaTastiera(box), QEvent::KeyRelease, t, Qt::AltModifier);
                TastiInAnticipo::dalSistema(conLaTastiera(box), QEvent::KeyRelease, alt, Qt::AltModifier);
            }, true};
}

// A key pressed and released where the keyboard is, the box answered or not.
inline Gesto allaTastiera(int dopo, const TastiInAnticipo::Tasto &t)
{
    return {dopo, {}, Qt::NoModifier, false, {}, [t](QWindow *box) {
                TastiInAnticipo::dalSistema(conLaTastiera(box), QEvent::KeyPress, t);
                TastiInAnticipo::dalSistema(conLaTastiera(box), QEvent::KeyRelease, t);
            }, true};
}

// A key held down where the keyboard is: pressed at premutoA ms, repeated as presses flagged as
// repeats every 40 ms up to fino ms, let go then.
inline QList<Gesto> tenutoAllaTastiera(const TastiInAnticipo::Tasto &t, int premutoA, int fino)
{
    QList<Gesto> gesti;
    gesti << Gesto{premutoA, {}, Qt::NoModifier, false, {}, [t](QWindow *box) {
                       TastiInAnticipo::dalSistema(conLaTastiera(box), QEvent::KeyPress, t);
                   }, true};
    for (int ms = premutoA + 300; ms < fino; ms += 40)
        gesti << Gesto{ms, {}, Qt::NoModifier, false, {}, [t](QWindow *box) {
                           TastiInAnticipo::dalSistema(conLaTastiera(box), QEvent::KeyPress, t, Qt::NoModifier, true);
                       }, true};
    gesti << Gesto{fino, {}, Qt::NoModifier, false, {}, [t](QWindow *box) {
                       TastiInAnticipo::dalSistema(conLaTastiera(box), QEvent::KeyRelease, t);
                   }, true};
    return gesti;
}

// Only the press, or only the release, of a key through the window system.
inline Gesto premuto(int dopo, const TastiInAnticipo::Tasto &t, Qt::KeyboardModifiers modificatori = Qt::NoModifier)
{
    return {dopo, {}, Qt::NoModifier, false, {}, [t, modificatori](QWindow *finestra) {
                QTest::sendKeyEvent(QTest::Press, finestra, t.first, t.second, modificatori);
            }};
}
inline Gesto rilasciato(int dopo, const TastiInAnticipo::Tasto &t, Qt::KeyboardModifiers modificatori = Qt::NoModifier)
{
    return {dopo, {}, Qt::NoModifier, false, {}, [t, modificatori](QWindow *finestra) {
                QTest::sendKeyEvent(QTest::Release, finestra, t.first, t.second, modificatori);
            }};
}

// A key held down as the X server sends it while the machine is busy: pressed at premutoA ms
// (before the box showed when negative: the box never meets the press), then from ripeteDa ms
// to past fino ms, every 40 ms, a release and a press of the same key with one time stamp,
// neither flagged as a repeat (Qt flags the pair only when the press is already queued).
inline QList<Gesto> tenutoSottoCarico(const TastiInAnticipo::Tasto &t, int premutoA, int ripeteDa, int fino = 1450,
                                      Qt::KeyboardModifiers modificatori = Qt::NoModifier)
{
    QList<Gesto> gesti;
    if (premutoA >= 0)
        gesti << premuto(premutoA, t, modificatori);
    for (int ms = ripeteDa; ms <= fino; ms += 40)
        gesti << Gesto{ms, {}, Qt::NoModifier, false, {}, [t, modificatori](QWindow *finestra) {
                           TastiInAnticipo::dalSistema(finestra, QEvent::KeyRelease, t, modificatori);
                           TastiInAnticipo::dalSistema(finestra, QEvent::KeyPress, t, modificatori);
                       }};
    return gesti;
}

// The button of the box whose text, without its underline mark, is testo.
inline QAbstractButton *pulsante(QDialog &box, const QString &testo)
{
    for (QAbstractButton *b : box.findChildren<QAbstractButton *>())
        if (b->text().remove(QLatin1Char('&')) == testo)
            return b;
    return nullptr;
}

// Watches for the boxes the program shows, each handed once to nuovoBox as it comes up. Past
// the time limit every box is closed with Esc, so that a wrong answer fails the test instead of
// hanging it.
class GuardiaBox : public QObject
{
public:
    explicit GuardiaBox(int limiteMs)
    {
        m_guarda.setInterval(5);
        QObject::connect(&m_guarda, &QTimer::timeout, this, [this] { guarda(); });
        m_guarda.start();
        m_limite.setSingleShot(true);
        QObject::connect(&m_limite, &QTimer::timeout, this, [this] {
            scaduto = true;
            m_guarda.setInterval(50);
        });
        m_limite.start(limiteMs);
    }

    bool scaduto = false; // a box was left open past the limit

protected:
    // A box up that was not up at the last look.
    virtual void nuovoBox(QDialog &box) = 0;

private:
    void guarda()
    {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        if (scaduto) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        if (box == m_ultimo)
            return;
        m_ultimo = box;
        nuovoBox(*box);
    }

    QTimer m_guarda;
    QTimer m_limite;
    QPointer<QDialog> m_ultimo;
};

class Osservatore : public GuardiaBox
{
public:
    // gesti, done on the first box that shows; then, if it is still up, risposta.
    Osservatore(QList<Gesto> gesti, std::function<void(QDialog &)> risposta, int limiteMs = 20000)
        : GuardiaBox(limiteMs), m_gesti(std::move(gesti)), m_risposta(std::move(risposta)),
          m_dietro(QGuiApplication::focusWindow())
    {
    }

    // Waits till every gesture has been done, also those that come after the box's answer (keys
    // typed on), while the observer lives: its timers die with it.
    void attendiIGesti()
    {
        if (!titolo.isEmpty() && !QTest::qWaitFor([this] { return m_eseguiti == m_gesti.size(); }, 10000))
            qWarning("the gestures were not all done");
        QTest::qWait(50); // what the last key set going
    }

    QString titolo;         // the first box's title; empty when none showed
    QString testo;          // its text, when it is a system box
    bool risposto = false;  // the first box was closed by the gestures (before the test's answer)
    QStringList altri;      // the titles of the boxes that showed after it

protected:
    void nuovoBox(QDialog &box) override
    {
        if (!m_primo && titolo.isEmpty()) {
            m_primo = &box;
            QObject::connect(&box, &QDialog::finished, this, [this] {
                risposto = !m_rispondendo;
                QTimer::singleShot(0, this, [this] { ridaiLaTastiera(); });
            });
            titolo = box.windowTitle();
            if (auto *sistema = qobject_cast<QMessageBox *>(&box))
                testo = sistema->text();
            int fine = 0;
            for (const Gesto &g : m_gesti) {
                fine = qMax(fine, g.dopo);
                QTimer::singleShot(g.dopo, this, [this, g] {
                    esegui(g);
                    ++m_eseguiti;
                });
            }
            // Long enough for a button pressed by a key to answer (a shortcut's click shows
            // the button down for a while first).
            QTimer::singleShot(fine + 300, this, [this] { rispondi(); });
            return;
        }
        altri << box.windowTitle();
        QTest::keyClick(&box, Qt::Key_Escape);
    }

private:
    // What a desktop's window manager does once the box has gone: the keyboard goes back to the
    // window the box was over, unless a window of the program has it already. Without it, offscreen,
    // no window has the keyboard after the box and the keys typed on would reach nothing.
    void ridaiLaTastiera()
    {
        QWindow *fuoco = QGuiApplication::focusWindow();
        if (!m_dietro || !m_dietro->isVisible() || (fuoco && fuoco->isVisible()))
            return;
        m_dietro->requestActivate();
        if (!QTest::qWaitForWindowActive(m_dietro))
            qWarning("the window behind the box did not get the keyboard back");
    }

    void esegui(const Gesto &g)
    {
        if (g.alFuoco) {
            QWindow *fuoco = QGuiApplication::focusWindow();
            g.dalSistema(m_primo && m_primo->isVisible() ? m_primo->windowHandle() : fuoco ? fuoco : m_dietro.data());
            return;
        }
        if (!m_primo || !m_primo->isVisible())
            return;
        if (g.dalSistema) {
            g.dalSistema(m_primo->windowHandle());
        } else if (g.pulsante.isEmpty()) {
            TastiInAnticipo::inviaAllaFinestra(m_primo->windowHandle(), g.tasto, g.modificatori, g.ripetuto);
        } else if (QAbstractButton *b = pulsante(*m_primo, g.pulsante)) {
            QTest::mouseClick(b, Qt::LeftButton);
        } else {
            qWarning("no button %s", qPrintable(g.pulsante));
        }
    }

    void rispondi()
    {
        if (!m_primo || !m_primo->isVisible())
            return;
        m_rispondendo = true;
        if (m_risposta)
            m_risposta(*m_primo);
    }

    QList<Gesto> m_gesti;
    std::function<void(QDialog &)> m_risposta;
    QPointer<QDialog> m_primo;
    QPointer<QWindow> m_dietro; // the window with the keyboard before the box: the one it is over
    bool m_rispondendo = false; // the test's own answer is being given
    qsizetype m_eseguiti = 0;   // the gestures done so far
};

// The box's button of this text clicked.
inline std::function<void(QDialog &)> clicSu(const QString &testo)
{
    return [testo](QDialog &box) {
        if (QAbstractButton *b = pulsante(box, testo))
            QTest::mouseClick(b, Qt::LeftButton);
        else
            qWarning("no button %s", qPrintable(testo));
    };
}

} // namespace TastiSulBox
