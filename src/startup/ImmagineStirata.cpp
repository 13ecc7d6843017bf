#include "ImmagineStirata.h"

#include <QPainter>

ImmagineStirata::ImmagineStirata(QWidget *parent)
    : QWidget(parent)
{
}

void ImmagineStirata::setPixmap(const QPixmap &pixmap)
{
    m_pixmap = pixmap;
    updateGeometry();
    update();
}

QPixmap ImmagineStirata::pixmap() const
{
    return m_pixmap;
}

QSize ImmagineStirata::sizeHint() const
{
    return m_pixmap.isNull() ? QSize(0, 0) : m_pixmap.deviceIndependentSize().toSize();
}

void ImmagineStirata::paintEvent(QPaintEvent *)
{
    if (m_pixmap.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_pixmap);
}
