/*
 * Draws the message icons by number with QPainter vectors instead of image files. disegnoPer maps
 * a number to its drawing function, or to null when there is none. esiste only checks that
 * mapping, and immagine paints the drawing onto a transparent square pixmap of the size requested.
 * Each drawing works in the same 32 x 32 space, so one scale call in immagine sizes them all.
 */
#include "IconeMessaggio.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

namespace {

// Every icon is drawn on a 32 x 32 grid; the painter scales it to the size asked.

void porta(QPainter &p) // 2: an open door with an arrow pointing in
{
    p.setPen(QPen(QColor(60, 40, 20), 1.2));
    p.setBrush(QColor(90, 60, 30));
    p.drawRect(QRectF(14, 3, 14, 26)); // frame, dark inside
    p.setBrush(QColor(190, 130, 70));
    // The quadrilateral is narrower at the hinge edge x=28 and taller at x=22, so the door looks
    // turned toward the viewer.
    p.drawPolygon(QPolygonF({{28, 3}, {22, 6}, {22, 32}, {28, 29}})); // door swung open
    p.setBrush(QColor(240, 200, 60));
    p.drawEllipse(QPointF(23.5, 17), 0.9, 0.9);
    p.setPen(QPen(QColor(0, 140, 0), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2, 17), QPointF(15, 17));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 140, 0));
    // The arrowhead tip at x=19 passes the frame's left edge at x=14, so the arrow reads as going
    // through the doorway.
    p.drawPolygon(QPolygonF({{19, 17}, {12, 11}, {12, 23}}));
}

void esclamazione(QPainter &p) // 5: an exclamation mark in a red and yellow burst
{
    QPolygonF stella;
    // Twenty-four points spaced pi/12 apart (15 degrees) alternate between radius 15.5 and 9.5,
    // giving twelve spikes. For example, i=0 is (31.5, 16) and i=1 is at radius 9.5, 15 degrees
    // further on.
    for (int i = 0; i < 24; ++i) {
        const qreal r = (i % 2) ? 9.5 : 15.5;
        const qreal a = i * M_PI / 12;
        stella << QPointF(16 + r * qCos(a), 16 + r * qSin(a));
    }
    p.setPen(QPen(QColor(200, 0, 0), 1));
    p.setBrush(QColor(230, 30, 20));
    p.drawPolygon(stella);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 220, 0));
    p.drawEllipse(QPointF(16, 16), 9, 9);
    p.setBrush(Qt::black);
    p.drawRoundedRect(QRectF(14.5, 9, 3, 9), 1, 1);
    p.drawEllipse(QPointF(16, 21.5), 1.7, 1.7);
}

void semaforo(QPainter &p) // 7: a traffic light
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(50, 50, 50));
    p.drawRoundedRect(QRectF(10, 1, 12, 28), 3, 3);
    p.drawRect(QRectF(15, 29, 2, 3));
    const QColor luci[] = {QColor(230, 20, 20), QColor(250, 200, 0), QColor(20, 190, 40)};
    // The lamp centres at y=6, 15 and 24, each of radius 3.3, stay inside the body, which runs
    // from y=1 to y=29.
    for (int i = 0; i < 3; ++i) {
        p.setBrush(luci[i]);
        p.drawEllipse(QPointF(16, 6 + i * 9), 3.3, 3.3);
    }
}

void stampante(QPainter &p) // 8: a printer
{
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 3, 14, 10)); // sheet going in
    p.setBrush(QColor(170, 170, 180));
    p.drawRoundedRect(QRectF(3, 11, 26, 12), 2, 2);
    p.setBrush(QColor(110, 110, 120));
    p.drawRect(QRectF(6, 20, 20, 4));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 22, 16, 8)); // printed sheet
    p.setPen(QPen(QColor(120, 120, 120), 0.8));
    p.drawLine(QPointF(10, 25), QPointF(22, 25));
    p.drawLine(QPointF(10, 27.5), QPointF(20, 27.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 200, 0));
    p.drawEllipse(QPointF(25, 15), 1.2, 1.2);
}

void strettaDiMano(QPainter &p) // 18: a handshake
{
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(QColor(40, 70, 160)); // left sleeve
    p.drawPolygon(QPolygonF({{0, 12}, {8, 10}, {11, 20}, {2, 23}}));
    p.setBrush(QColor(120, 80, 40)); // right sleeve
    p.drawPolygon(QPolygonF({{32, 12}, {24, 10}, {21, 20}, {30, 23}}));
    const QColor pelle(240, 195, 150);
    p.setBrush(pelle);
    p.drawRoundedRect(QRectF(8, 11, 16, 9), 4, 4); // clasped hands
    p.setPen(QPen(QColor(170, 120, 80), 0.9));
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(13 + i * 2.5, 12.5), QPointF(12 + i * 2.5, 18.5));
    // Arc angles are in sixteenths of a degree, so 0 to 180*16 draws the upper half of the
    // ellipse.
    p.drawArc(QRectF(9, 9, 7, 6), 0, 180 * 16); // thumb over the back of the other hand
}

void moduloFirmato(QPainter &p) // 21: a hand with a pen ticking a form
{
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3, 2, 20, 27));
    p.setPen(QPen(QColor(150, 150, 150), 1));
    // Four rows, each a checkbox plus a line of text, at y=6, 12, 18 and 24.
    for (int i = 0; i < 4; ++i) {
        p.drawRect(QRectF(6, 6 + i * 6, 3, 3));
        p.drawLine(QPointF(11, 7.5 + i * 6), QPointF(20, 7.5 + i * 6));
    }
    p.setPen(QPen(QColor(0, 150, 0), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The tick sits over the third checkbox (y 18 to 21).
    p.drawPolyline(QPolygonF({{5.5, 19}, {7.5, 21.5}, {11, 16}}));
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(QColor(30, 60, 170)); // pen
    p.drawPolygon(QPolygonF({{12, 22}, {27, 7}, {30, 10}, {15, 25}}));
    p.setBrush(QColor(240, 195, 150)); // hand holding it
    p.drawEllipse(QRectF(19, 15, 11, 12));
}

void cestino(QPainter &p) // 23: a wastebasket
{
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(150, 155, 165));
    p.drawPolygon(QPolygonF({{7, 9}, {25, 9}, {23, 30}, {9, 30}}));
    p.setBrush(QColor(110, 115, 125));
    p.drawRoundedRect(QRectF(5, 5, 22, 4), 1, 1);
    p.drawRect(QRectF(13, 2, 6, 3));
    p.setPen(QPen(QColor(80, 80, 90), 1.2));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(12 + i * 4, 12), QPointF(12 + i * 4, 27));
}

void computer(QPainter &p) // 27: a computer
{
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(200, 200, 195));
    p.drawRoundedRect(QRectF(3, 2, 26, 19), 2, 2);
    p.setBrush(QColor(20, 80, 180));
    p.drawRect(QRectF(6, 5, 20, 13));
    p.setBrush(QColor(200, 200, 195));
    p.drawRect(QRectF(13, 21, 6, 3));
    p.drawRoundedRect(QRectF(2, 25, 28, 5), 1, 1);
    p.setPen(QPen(QColor(120, 120, 120), 0.8));
    p.drawLine(QPointF(5, 27.5), QPointF(27, 27.5));
}

void finestraConSpunta(QPainter &p) // 29: a window with a green tick
{
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2, 4, 28, 24));
    p.setBrush(QColor(0, 50, 160));
    p.drawRect(QRectF(2, 4, 28, 5));
    p.setPen(QPen(QColor(0, 160, 0), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({{9, 18}, {14, 23}, {24, 12}}));
}

void stop(QPainter &p) // 32: a stop sign
{
    QPolygonF ottagono;
    for (int i = 0; i < 8; ++i) {
        // Starting at pi/8 instead of 0 puts a flat edge at the top and bottom. A radius of 15
        // around (16, 16) spans x and y from 1 to 31.
        const qreal a = M_PI / 8 + i * M_PI / 4;
        ottagono << QPointF(16 + 15 * qCos(a), 16 + 15 * qSin(a));
    }
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(QColor(200, 0, 0));
    p.drawPolygon(ottagono);
    QFont f = p.font();
    // The size is in grid units, so the text grows and shrinks with the icon like the shapes.
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("STOP"));
}

void facciaPreoccupata(QPainter &p) // 36: a worried face
{
    p.setPen(QPen(QColor(120, 90, 0), 1));
    p.setBrush(QColor(255, 215, 0));
    p.drawEllipse(QRectF(2, 2, 28, 28));
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(11, 13), 2, 2.5);
    p.drawEllipse(QPointF(21, 13), 2, 2.5);
    p.setPen(QPen(Qt::black, 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(13, 6.5)); // raised brows
    p.drawLine(QPointF(24, 8), QPointF(19, 6.5));
    p.setBrush(Qt::NoBrush);
    // Qt counts angles counter-clockwise from three o'clock, so the arc from 20 to 160 degrees is
    // the top of the ellipse, a mouth curving down.
    p.drawArc(QRectF(10, 20, 12, 8), 20 * 16, 140 * 16); // mouth turned down
}

using Disegno = void (*)(QPainter &);

Disegno disegnoPer(int n)
{
    switch (n) {
    case 2: return porta;
    case 5: return esclamazione;
    case 7: return semaforo;
    case 8: return stampante;
    case 18: return strettaDiMano;
    case 21: return moduloFirmato;
    case 23: return cestino;
    case 27: return computer;
    case 29: return finestraConSpunta;
    case 32: return stop;
    case 36: return facciaPreoccupata;
    default: return nullptr;
    }
}

} // namespace

bool IconeMessaggio::esiste(int n)
{
    return disegnoPer(n) != nullptr;
}

QPixmap IconeMessaggio::immagine(int n, int lato)
{
    const Disegno disegno = disegnoPer(n);
    // An unknown number or a side of zero or less gives a null pixmap.
    if (!disegno || lato <= 0)
        return QPixmap();
    QPixmap pixmap(lato, lato);
    // A new QPixmap's contents are undefined, so the fill keeps everything outside the shapes
    // transparent.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // For example, lato 48 gives a factor of 1.5, so the grid centre (16, 16) lands at (24, 24)
    // and the full 32-unit grid covers the 48-pixel square.
    painter.scale(lato / 32.0, lato / 32.0);
    disegno(painter);
    return pixmap;
}
