#include "TypeAhead.h"

#include "HeldKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcutEvent>
#include <QTimer>
#include <QWindow>

namespace TypeAhead {

namespace {

// The keyboard's keys reach the program through the window that has the focus, which hands them
// to its focused widget: dropped there, they reach nothing. A key the program itself sends a
// widget (as a test does) is none of them.
class KeyDropper : public QObject
{
public:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Accepted, the key triggers no shortcut: it comes on as a press.
            event->accept();
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return receiver->isWindowType();
        case QEvent::InputMethod:
            return true;
        default:
            return false;
        }
    }
};

// A letter, a digit, a sign: a key that types a character other than the blank, with no Alt,
// Ctrl or Meta held.
bool typesACharacter(const QKeyEvent &key)
{
    if (key.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace();
}

// The keys that answer a box, and that a box answered by the keyboard keeps from what comes after it
// for its first moment: the blank, Return, Enter, Esc.
bool answersABox(const QKeyEvent &key)
{
    switch (key.key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

// The moment after a box answered from the keyboard. A blank, a Return, an Enter or an Esc that
// comes within ReadingTime of the answer was typed on the answer's heels, or queued behind it: it
// reaches neither the window behind nor a box that follows. A key held down from the box repeats
// into nothing till it is let go. Any other key goes on (a letter typed into a box is kept), and
// every release goes where it was going, so that what holds the modifiers stays right.
class AfterAnswer : public QObject
{
public:
    // The box was answered with these keys met: the keys down now are held from the box.
    static void start(const HeldKeys &keys)
    {
        if (AfterAnswer *before = current()) {
            QCoreApplication::instance()->removeEventFilter(before);
            before->deleteLater();
        }
        current() = new AfterAnswer(keys);
    }

    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride: {
            // Accepted, the key triggers no shortcut: it comes on as a press, dropped then.
            auto &key = *static_cast<QKeyEvent *>(event);
            if (!receiver->isWindowType() || !(m_keys.repeatsHeldKey(key) || dropsAtOnce(key)))
                return false;
            key.accept();
            return true;
        }
        case QEvent::KeyPress: {
            if (!receiver->isWindowType())
                return false;
            const auto &key = *static_cast<QKeyEvent *>(event);
            const bool reaches = m_keys.press(key, !dropsAtOnce(key));
            endIfOver();
            return !reaches;
        }
        case QEvent::KeyRelease:
            if (receiver->isWindowType()) {
                m_keys.release(*static_cast<QKeyEvent *>(event));
                endIfOver();
            }
            return false;
        case QEvent::ApplicationDeactivate:
            // The keyboard goes to another program: what is held now may be let go there.
            m_keys.forget();
            endIfOver();
            return false;
        default:
            return false;
        }
    }

private:
    explicit AfterAnswer(const HeldKeys &keys) : m_keys(keys)
    {
        m_keys.heldFromNowOn();
        m_answered.start();
        QCoreApplication::instance()->installEventFilter(this);
        QTimer::singleShot(ReadingTime, this, [this] { endIfOver(); });
    }

    static QPointer<AfterAnswer> &current()
    {
        static QPointer<AfterAnswer> afterAnswer;
        return afterAnswer;
    }

    bool dropsAtOnce(const QKeyEvent &key) const
    {
        return m_answered.elapsed() < ReadingTime.count() && answersABox(key);
    }

    void endIfOver()
    {
        if (m_answered.elapsed() < ReadingTime.count() || m_keys.anyHeld())
            return;
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
    }

    HeldKeys m_keys;
    QElapsedTimer m_answered;
};

// The keyboard while a box is up. A key counts once it is pressed while the box may take it:
// its repeats and its release then reach the box; those of a key pressed before (held down
// through the box's showing, or through its first moment) reach nothing till it is let go.
// Once the box is answered, no key press reaches it any more: the keys that follow at once (queued
// behind the answer, or typed on while it closes) would answer it again. Answered by the keyboard,
// the moment after the answer follows (AfterAnswer).
class KeyGuard : public QObject
{
public:
    KeyGuard(QDialog &dialog, Box box) : m_dialog(dialog), m_box(box)
    {
        m_shown.start();
        connect(&dialog, &QDialog::finished, this, [this] {
            m_answered = true;
            if (m_byTheKeyboard)
                AfterAnswer::start(m_keys);
        });
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~KeyGuard() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        noteInput(receiver, *event);
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            return inDialog(receiver) && overridden(*static_cast<QKeyEvent *>(event));
        case QEvent::Shortcut:
            return inDialog(receiver) && clickedAtOnce(receiver, *static_cast<QShortcutEvent *>(event));
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto &key = *static_cast<QKeyEvent *>(event);
            if (m_answered)
                return inDialog(receiver) && key.type() == QEvent::KeyPress;
            if (receiver == m_dialog.windowHandle())
                return !fromTheKeyboard(key);
            // A letter the box's own buttons left to it: the system box would press the button
            // whose underlined letter it is.
            return m_box == Box::Buttons && receiver == &m_dialog && key.type() == QEvent::KeyPress
                   && typesACharacter(key);
        }
        case QEvent::WindowDeactivate:
            // The keyboard goes to another window: what is held now may be let go there.
            if (receiver == &m_dialog)
                m_keys.forget();
            return false;
        default:
            return false;
        }
    }

private:
    // Whether what reached the box last, and so what answers it, is the keyboard or the mouse.
    void noteInput(QObject *receiver, const QEvent &event)
    {
        switch (event.type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (!m_answered && inDialog(receiver))
                m_byTheKeyboard = event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease
                                  || event.type() == QEvent::Shortcut;
            break;
        default:
            break;
        }
    }

    bool inDialog(QObject *receiver) const
    {
        if (receiver == m_dialog.windowHandle())
            return true;
        auto *widget = qobject_cast<QWidget *>(receiver);
        return widget && widget->window() == &m_dialog;
    }

    bool firstMoment() const
    {
        return m_box == Box::Buttons && m_shown.elapsed() < ReadingTime.count();
    }

    // Whether a key from the keyboard reaches the box.
    bool fromTheKeyboard(const QKeyEvent &key)
    {
        if (key.type() == QEvent::KeyRelease)
            return m_keys.release(key);
        return m_keys.press(key, !firstMoment());
    }

    // A key the box does not take triggers no shortcut either (Alt with an underlined letter):
    // accepted, it comes on as a press, dropped then.
    bool overridden(QKeyEvent &key) const
    {
        const bool dropped = m_answered || firstMoment() || m_keys.repeatsHeldKey(key);
        if (dropped)
            key.accept();
        return dropped;
    }

    // Alt with a button's underlined letter clicks the button at once, as the mouse does: Qt
    // would show it pressed for a while first, and a Return or a blank typed meanwhile would
    // press the default button instead. A letter that several buttons underline is left to Qt.
    bool clickedAtOnce(QObject *receiver, const QShortcutEvent &shortcut) const
    {
        if (m_answered)
            return true;
        auto *button = qobject_cast<QAbstractButton *>(receiver);
        if (!button || shortcut.isAmbiguous())
            return false;
        if (button->focusPolicy() != Qt::NoFocus)
            button->setFocus(Qt::ShortcutFocusReason);
        button->click();
        return true;
    }

    QDialog &m_dialog;
    const Box m_box;
    QElapsedTimer m_shown;
    HeldKeys m_keys;
    bool m_answered = false;
    bool m_byTheKeyboard = false;
};

// What a window manager does once a box has closed, and what the program does where none does it:
// the keyboard goes back to the window the box was over. Without it no window of the program has
// the keyboard, while the keys typed on still reach the window under the pointer: its boxes then
// get no focus events, and what a box does as the focus enters or leaves it (its text selected
// by Tab, its text set in upper case) is not done.
// A box that shows before the keyboard came back from the one before it is over the same window.
QPointer<QWidget> &handedBack()
{
    static QPointer<QWidget> window;
    return window;
}

QWidget *windowBehind()
{
    QWidget *active = QApplication::activeWindow();
    if (active && active->isVisible())
        return active;
    QWidget *last = handedBack();
    return last && last->isVisible() ? last : nullptr;
}

void handBack(QDialog &dialog, QWidget *behind)
{
    QWidget *active = QApplication::activeWindow();
    if (active && active != &dialog && active->isVisible())
        return;
    if (!behind && dialog.parentWidget())
        behind = dialog.parentWidget()->window();
    if (behind && behind != &dialog && behind->isVisible()) {
        behind->activateWindow();
        handedBack() = behind;
    }
}

} // namespace

void discard()
{
    KeyDropper dropper;
    QCoreApplication::instance()->installEventFilter(&dropper);
    // What is queued only: no timer runs meanwhile.
    QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
    QCoreApplication::instance()->removeEventFilter(&dropper);
}

int exec(QDialog &dialog, Box box)
{
    const QPointer<QWidget> behind = windowBehind();
    dialog.setAttribute(Qt::WA_ShowModal, true);
    dialog.show();
    discard();
    if (dialog.isVisible()) {
        KeyGuard guard(dialog, box);
        dialog.exec();
    }
    handBack(dialog, behind);
    return dialog.result();
}

} // namespace TypeAhead
