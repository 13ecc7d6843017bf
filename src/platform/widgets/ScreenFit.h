#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// Every window opens within the screen it is shown on: no larger than the screen's
// available area (the desktop's panels left out), centred in it. A window designed larger
// than the screen opens at the available size; its layout keeps every control reachable.
namespace ScreenFit {

// Where a window whose client area has the given size opens, its frame included, on a
// screen whose available area is available: the client geometry, the frame no larger
// than the area and centred in it. The size never goes below minimum (the window's
// layout cannot give less); such a window is centred and its top-left corner kept on
// the area.
QRect placement(const QSize &size, const QSize &minimum, const QMargins &frame, const QRect &available);

// Fits the window to the available area of its screen, as placement() says, now.
void fitToScreen(QWidget *window);

// Fits the window each time it is about to be shown the first time after construction;
// every window of the program calls it once in its constructor.
void fitOnFirstShow(QWidget *window);

} // namespace ScreenFit
