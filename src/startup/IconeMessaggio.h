#pragma once

#include <QPixmap>

// The icon pictures Image1(n) that the background window's message box shows beside its
// text. Only the numbers the callers use have a picture; any other number gives a null
// pixmap, and the box then shows no icon.
namespace IconeMessaggio {

bool esiste(int n);
QPixmap immagine(int n, int lato = 48);

} // namespace IconeMessaggio
