#pragma once

#include <QPixmap>
#include <QWidget>

// A picture stretched over the whole widget. Unlike a label it paints the picture in its
// own colours even when its window is disabled, as the background window always is.
class ImmagineStirata : public QWidget
{
    Q_OBJECT

public:
    explicit ImmagineStirata(QWidget *parent = nullptr);

    void setPixmap(const QPixmap &pixmap);
    QPixmap pixmap() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_immagine;
};
