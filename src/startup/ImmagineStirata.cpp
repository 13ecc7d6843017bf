/*
 * Keeps one pixmap and paints it scaled over the widget's whole rectangle with smooth filtering.
 * setPixmap stores the picture, makes layouts ask for the size hint again and queues a repaint. A
 * null picture paints nothing and hints 0×0.
 */
#include "ImmagineStirata.h"

#include <QPainter>

ImmagineStirata::ImmagineStirata(QWidget *parent)
    : QWidget(parent)
{
}

void ImmagineStirata::setPixmap(const QPixmap &pixmap)
{
    m_immagine = pixmap;
    updateGeometry();
    update();
}

QPixmap ImmagineStirata::pixmap() const
{
    return m_immagine;
}

QSize ImmagineStirata::sizeHint() const
{
    // deviceIndependentSize divides by the pixel ratio, so a 200×100 pixmap at ratio 2 hints
    // 100×50.
    return m_immagine.isNull() ? QSize(0, 0) : m_immagine.deviceIndependentSize().toSize();
}

void ImmagineStirata::paintEvent(QPaintEvent *)
{
    if (m_immagine.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_immagine);
}
