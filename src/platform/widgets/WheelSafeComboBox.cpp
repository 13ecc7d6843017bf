#include "WheelSafeComboBox.h"

#include <QWheelEvent>

WheelSafeComboBox::WheelSafeComboBox(QWidget *parent) : QComboBox(parent)
{
    // Not WheelFocus, Qt's own for a combo box: the application would give the box the focus
    // on a wheel, before the box itself sees it, and so take it from the box being typed in.
    setFocusPolicy(Qt::StrongFocus);
}

void WheelSafeComboBox::wheelEvent(QWheelEvent *event)
{
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore(); // the parents scroll instead
}
