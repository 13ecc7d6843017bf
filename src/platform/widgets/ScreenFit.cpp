/*
 * Works out where a window goes on its screen's available area and applies it. placement() does
 * the arithmetic on sizes alone. fitToScreen() measures the window's frame margins from its frame
 * and client geometry and passes them to placement(). fitOnFirstShow() attaches a FirstShow child
 * that calls fitToScreen() at the window's first Show event and then deletes itself.
 */
#include "ScreenFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QWidget>

namespace ScreenFit {

QRect placement(const QSize &size, const QSize &minimum, const QMargins &frame, const QRect &available)
{
    const int marginsWide = frame.left() + frame.right();
    const int marginsHigh = frame.top() + frame.bottom();
    // Clamped at 0 when the frame alone is larger than the area.
    const QSize room(qMax(0, available.width() - marginsWide), qMax(0, available.height() - marginsHigh));
    // The minimum wins over the room: a size of 1200x900 with room 1000x700 and a minimum of
    // 800x750 gives 1000x750.
    const QSize client = size.boundedTo(room).expandedTo(minimum);

    QRect outer(QPoint(0, 0), QSize(client.width() + marginsWide, client.height() + marginsHigh));
    outer.moveCenter(available.center());
    // A window larger than the area (its layout needs more) keeps its title bar and its
    // first controls on the area.
    outer.moveLeft(qMax(outer.left(), available.left()));
    outer.moveTop(qMax(outer.top(), available.top()));
    // setGeometry() takes the client rectangle, so the frame is taken off again.
    return outer.marginsRemoved(frame);
}

void fitToScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    window->setGeometry(placement(window->size(), window->minimumSize(), margins, screen->availableGeometry()));
}

namespace {

// Fits its window when the window is first shown, then goes.
class FirstShow : public QObject
{
public:
    // Parented to the window, the filter goes with the window if it is never shown.
    explicit FirstShow(QWidget *window) : QObject(window) { window->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched == parent()) {
            auto *window = static_cast<QWidget *>(watched);
            // Removed before fitting, so later Show events leave the window where the user put it.
            window->removeEventFilter(this);
            fitToScreen(window);
            deleteLater();
        }
        // The Show event always goes on to the window.
        return false;
    }
};

} // namespace

void fitOnFirstShow(QWidget *window)
{
    new FirstShow(window);
}

} // namespace ScreenFit
