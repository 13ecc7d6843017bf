#include "TypeAhead.h"

#include "HeldKeys.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QShortcutEvent>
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

// The keyboard while a box is up. A key counts once it is pressed while the box may take it:
// its repeats and its release then reach the box; those of a key pressed before (held down
// through the box's showing, or through its first moment) reach nothing till it is let go.
// Once the box is answered, no key reaches it any more: the keys that follow at once (queued
// behind the answer, or typed on while it closes) would answer it again.
class KeyGuard : public QObject
{
public:
    KeyGuard(QDialog &dialog, Box box) : m_dialog(dialog), m_box(box)
    {
        m_shown.start();
        connect(&dialog, &QDialog::finished, this, [this] { m_answered = true; });
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~KeyGuard() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            return inDialog(receiver) && overridden(*static_cast<QKeyEvent *>(event));
        case QEvent::Shortcut:
            return inDialog(receiver) && clickedAtOnce(receiver, *static_cast<QShortcutEvent *>(event));
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto &key = *static_cast<QKeyEvent *>(event);
            if (m_answered)
                return inDialog(receiver);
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
};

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
    dialog.setAttribute(Qt::WA_ShowModal, true);
    dialog.show();
    discard();
    if (!dialog.isVisible())
        return dialog.result();
    KeyGuard guard(dialog, box);
    return dialog.exec();
}

} // namespace TypeAhead
