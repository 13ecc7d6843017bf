#include "FuocoScelto.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QKeyEvent>

FuocoScelto::FuocoScelto(QAbstractButton *interruttore) : QObject(interruttore)
{
    interruttore->installEventFilter(this);
}

bool FuocoScelto::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(event)->reason();
        if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason)
            break; // another window or a menu, and back: the focus is where it was
        m_scelto = event->type() == QEvent::FocusIn
            && (motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason || motivo == Qt::MouseFocusReason
                || motivo == Qt::ShortcutFocusReason);
        break;
    }
    case QEvent::MouseButtonPress:
        m_scelto = true; // a click on the switch that already had the focus chooses it too
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const int tasto = static_cast<QKeyEvent *>(event)->key();
        if (!m_scelto && (tasto == Qt::Key_Space || tasto == Qt::Key_Select)) {
            // Not the switch's: ignored here, the key goes on to the controls around it.
            event->ignore();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
