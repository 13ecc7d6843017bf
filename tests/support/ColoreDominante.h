#pragma once

// The colour a widget shows most, as it appears on screen: the colour of most pixels of
// its picture. For a control with a coloured background, the background's colour, whatever
// the text and the marks drawn over it.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QWidget>

inline QColor coloreDominante(QWidget *w)
{
    const QImage immagine = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> conteggio;
    QRgb dominante = 0;
    for (int y = 0; y < immagine.height(); ++y) {
        for (int x = 0; x < immagine.width(); ++x) {
            const QRgb p = immagine.pixel(x, y);
            if (++conteggio[p] > conteggio.value(dominante))
                dominante = p;
        }
    }
    return QColor(dominante);
}
