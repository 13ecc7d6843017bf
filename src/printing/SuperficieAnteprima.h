#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// A picture box of the print dialog: it keeps the image drawn on it (its background with
// the picture stretched into a rectangle) until the next drawing, shows it, and reports
// clicks and double clicks.
class SuperficieAnteprima : public QWidget
{
    Q_OBJECT

public:
    explicit SuperficieAnteprima(const QColor &sfondo, QWidget *parent = nullptr);

    // Clears the box to its background and stretches the picture (greyed on request)
    // into the rectangle (the box's pixels); what falls outside the box is cut. False
    // when there is no picture to draw: the box is then left clear.
    bool disegna(const QImage &immagine, const QRect &rettangolo, bool grigio);
    void pulisci();

    // What the box shows, at its size.
    QImage immagine() const;
    // The rectangle the picture was last stretched into (empty when none).
    QRect rettangoloDisegnato() const;

signals:
    void cliccata();
    void doppioClic();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QColor m_sfondo;
    QImage m_immagine;
    QRect m_rettangolo;
};
