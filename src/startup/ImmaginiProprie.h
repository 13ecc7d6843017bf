#pragma once

#include <QPixmap>
#include <QSize>

// Pictures the program draws itself, for the places where no user picture is given.
namespace ImmaginiProprie {

// An abstract blue picture: the background window's picture when the user has none.
QPixmap sfondoAstratto(const QSize &size);

// A calm gradient behind the wait window's yellow lines.
QPixmap sfondoAttesa(const QSize &size);

// A red ball: the background window's error picture.
QPixmap pallinaRossa(int size);

} // namespace ImmaginiProprie
