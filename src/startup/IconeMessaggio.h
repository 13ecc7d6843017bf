#pragma once

#include <QPixmap>

// The icon pictures Image1(n) that the background window's message box shows beside its
// text. Only the numbers the callers use have a picture; any other number gives a null
// pixmap, and the box then shows no icon.
namespace IconeMessaggio {

bool exists(int n);
QPixmap picture(int n, int size = 48);

} // namespace IconeMessaggio
