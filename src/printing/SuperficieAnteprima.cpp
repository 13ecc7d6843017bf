/*
 * Keeps an off-screen image the size of the widget. disegna clears it and paints the picture into
 * it, paintEvent only copies it to the screen, and resizing keeps the old content in the top-left
 * corner on a new background. Clicks and double clicks are passed on as signals.
 */
#include "SuperficieAnteprima.h"

#include "CatturaImmagine.h"

#include <QMouseEvent>
#include <QPainter>

SuperficieAnteprima::SuperficieAnteprima(const QColor &sfondo, QWidget *parent)
    : QWidget(parent)
    , m_sfondo(sfondo)
{
    // Opaque painting fits here because paintEvent fills the whole rect before drawing.
    setAttribute(Qt::WA_OpaquePaintEvent);
    pulisci();
}

void SuperficieAnteprima::pulisci()
{
    // A widget of 0 x 0, as before layout, still gets a 1 x 1 image, so painting never meets a
    // null image.
    m_immagine = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_immagine.fill(m_sfondo);
    m_rettangolo = QRect();
    update();
}

bool SuperficieAnteprima::disegna(const QImage &immagine, const QRect &rettangolo, bool grigio)
{
    pulisci();
    if (immagine.isNull())
        return false;
    QPainter painter(&m_immagine);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The rectangle may reach past the image; QPainter clips what falls outside.
    painter.drawImage(rettangolo, grigio ? CatturaImmagine::immagineGrigia(immagine) : immagine);
    m_rettangolo = rettangolo;
    return true;
}

QImage SuperficieAnteprima::immagine() const
{
    return m_immagine;
}

QRect SuperficieAnteprima::rettangoloDisegnato() const
{
    return m_rettangolo;
}

void SuperficieAnteprima::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_sfondo);
    painter.drawImage(0, 0, m_immagine);
}

void SuperficieAnteprima::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Content beyond the new size is cut, and the rectangle last drawn is kept as it was.
    if (m_immagine.size() != size()) {
        QImage nuova(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        nuova.fill(m_sfondo);
        QPainter(&nuova).drawImage(0, 0, m_immagine);
        m_immagine = nuova;
    }
}

void SuperficieAnteprima::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the box is not a click, even when the press was inside.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit cliccata();
    QWidget::mouseReleaseEvent(event);
}

void SuperficieAnteprima::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit doppioClic();
    QWidget::mouseDoubleClickEvent(event);
}
