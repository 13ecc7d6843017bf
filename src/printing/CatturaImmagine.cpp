/*
 * Turns a widget or a picture label into a 24-bit image for printing, greys an image for the
 * monochrome preview, and measures a widget in twips for the scale. Every non-null image returned
 * passes through a conversion to Formato; a missing widget, a zero size or an empty pixmap gives a
 * null image.
 */
#include "CatturaImmagine.h"

#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace CatturaImmagine {

QImage catturaWidget(QWidget *widget)
{
    // Checked before grab, so an unsized widget gives a null image rather than an empty grab.
    if (!widget || widget->width() <= 0 || widget->height() <= 0)
        return QImage();
    const QPixmap pixmap = widget->grab();
    if (pixmap.isNull())
        return QImage();
    return pixmap.toImage().convertToFormat(Formato);
}

bool eCasellaImmagine(const QObject *oggetto)
{
    const auto *label = qobject_cast<const QLabel *>(oggetto);
    return label && !label->pixmap().isNull();
}

QImage immagineDellaCasella(const QObject *casella)
{
    const auto *label = qobject_cast<const QLabel *>(casella);
    if (!label)
        return QImage();
    const QPixmap pixmap = label->pixmap();
    if (pixmap.isNull())
        return QImage();
    return pixmap.toImage().convertToFormat(Formato);
}

QImage immagineGrigia(const QImage &immagine)
{
    QImage grigia = immagine.convertToFormat(Formato);
    for (int y = 0; y < grigia.height(); ++y) {
        // The row start comes from scanLine because rows are padded to four bytes; inside a row
        // the RGB triples are packed, three bytes per pixel.
        uchar *riga = grigia.scanLine(y);
        for (int x = 0; x < grigia.width(); ++x) {
            uchar *pixel = riga + 3 * x;
            // The mean of three bytes is never a half: adding 1 before the division rounds it.
            const uchar v = uchar((int(pixel[0]) + int(pixel[1]) + int(pixel[2]) + 1) / 3);
            pixel[0] = pixel[1] = pixel[2] = v;
        }
    }
    return grigia;
}

double larghezzaPropria(const QWidget *widget)
{
    if (!widget)
        return 0.0;
    // There are 1440 twips per inch, divided by the logical dpi (96 when the widget reports none):
    // at 96 dpi a pixel is 15 twips, so a 200-pixel control measures 3000.
    const double twipsPerPixel = 1440.0 / double(widget->logicalDpiX() > 0 ? widget->logicalDpiX() : 96);
    int pixel = widget->width();
    if (widget->isWindow())
        pixel = widget->frameGeometry().width();
    else if (eCasellaImmagine(widget))
        pixel = widget->contentsRect().width();
    return pixel * twipsPerPixel;
}

} // namespace CatturaImmagine
