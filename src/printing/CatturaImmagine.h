#pragma once

#include <QImage>
#include <QString>

class QObject;
class QWidget;

// The picture of what is printed: a window or control as it paints itself, children
// included, or the picture of a picture box; always 24 bits per pixel, rows padded to
// a multiple of four bytes.
namespace CatturaImmagine {

inline constexpr QImage::Format Formato = QImage::Format_RGB888;

// The widget as it paints itself with its visible children, at its size in pixels
// (device pixels on a scaled screen). A widget that has nothing to paint gives a null image.
QImage catturaWidget(QWidget *widget);

// True for a picture box: a label showing a picture. Printed through its picture, unless
// asked to print it as a control.
bool eCasellaImmagine(const QObject *oggetto);

// The picture of a picture box as a 24-bit image (null when it has none).
QImage immagineDellaCasella(const QObject *casella);

// A copy turned into greys: each pixel's three colours become their mean, rounded.
QImage immagineGrigia(const QImage &immagine);

// The object's width in its own units (twips), as the scale measures it: a window's
// outer width, a picture box's inner width, a control's width.
double larghezzaPropria(const QWidget *widget);

} // namespace CatturaImmagine
