#include "TypeAhead.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>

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

} // namespace

void discard()
{
    KeyDropper dropper;
    QCoreApplication::instance()->installEventFilter(&dropper);
    // What is queued only: no timer runs meanwhile.
    QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
    QCoreApplication::instance()->removeEventFilter(&dropper);
}

int exec(QDialog &dialog)
{
    dialog.setAttribute(Qt::WA_ShowModal, true);
    dialog.show();
    discard();
    if (!dialog.isVisible())
        return dialog.result();
    return dialog.exec();
}

} // namespace TypeAhead
