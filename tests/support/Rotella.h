#pragma once

// A turn of the mouse wheel as the user gives it over a widget (down one notch): delivered as
// the window system delivers it, so that it gives the focus and passes to the parents as a real
// one does.

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

inline void rotella(QWidget *sotto)
{
    const QPointF punto(sotto->width() / 2.0, sotto->height() / 2.0);
    QWheelEvent evento(punto, sotto->mapToGlobal(punto), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&evento);
    // Not sendEvent(), which makes every event it sends one of the program's own: such a wheel
    // gives no focus and goes to no parent.
    QApplication::instance()->notify(sotto, &evento);
}
