/*
 * Draws the program's own pictures into new pixmaps with QPainter: a diagonal blue gradient with
 * soft light rings, a plain vertical gradient, and a shaded red ball on a transparent ground. Each
 * call paints a fresh pixmap of the asked size and keeps no state between calls.
 */
#include "ImmaginiProprie.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

QPixmap ImmaginiProprie::sfondoAstratto(const QSize &size)
{
    // Growing the size to at least 1×1 gives a usable pixmap even for an empty or negative size.
    QPixmap pixmap(size.expandedTo(QSize(1, 1)));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = pixmap.rect();

    QLinearGradient fondo(r.topLeft(), r.bottomRight());
    fondo.setColorAt(0.0, QColor(0, 0, 96));
    fondo.setColorAt(0.55, QColor(10, 50, 150));
    fondo.setColorAt(1.0, QColor(0, 20, 80));
    p.fillRect(r, fondo);

    // A few soft light rings, placed in proportion so the picture stretches evenly.
    const struct { qreal x, y, raggio; int alfa; } anelli[] = {
        {0.20, 0.30, 0.45, 60}, {0.75, 0.20, 0.30, 45}, {0.65, 0.80, 0.50, 50}, {0.10, 0.90, 0.25, 40}};
    // Ring centres scale with width and height, but each radius scales with the longer side so
    // rings stay round: on 400×200 the first ring centres at (80, 60) with radius 180.
    const qreal lato = qMax(r.width(), r.height());
    for (const auto &a : anelli) {
        const QPointF centro(r.width() * a.x, r.height() * a.y);
        QRadialGradient luce(centro, lato * a.raggio);
        luce.setColorAt(0.0, QColor(90, 150, 255, a.alfa));
        // Alpha falls to 0 at the rim, so each ring fades into the gradient with no edge.
        luce.setColorAt(1.0, QColor(90, 150, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(luce);
        p.drawEllipse(centro, lato * a.raggio, lato * a.raggio);
    }
    return pixmap;
}

QPixmap ImmaginiProprie::sfondoAttesa(const QSize &size)
{
    QPixmap pixmap(size.expandedTo(QSize(1, 1)));
    QPainter p(&pixmap);
    QLinearGradient fondo(0, 0, 0, pixmap.height());
    fondo.setColorAt(0.0, QColor(0, 40, 110));
    fondo.setColorAt(1.0, QColor(0, 90, 150));
    p.fillRect(pixmap.rect(), fondo);
    return pixmap;
}

QPixmap ImmaginiProprie::pallinaRossa(int size)
{
    QPixmap pixmap(size, size);
    // The transparent fill leaves the corners outside the ball see-through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient centre at 35% of the side puts the highlight up and to the left; at size 48 it
    // sits at (16.8, 16.8) with radius 31.2.
    QRadialGradient sfera(QPointF(size * 0.35, size * 0.35), size * 0.65);
    sfera.setColorAt(0.0, QColor(255, 150, 150));
    sfera.setColorAt(0.4, QColor(230, 0, 0));
    sfera.setColorAt(1.0, QColor(110, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sfera);
    // Inset by one pixel so the antialiased rim is not clipped by the pixmap edge.
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    return pixmap;
}
