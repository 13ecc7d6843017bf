/*
 * Builds the fixed-size wait window: three labels stacked over a gradient picture in one grid
 * cell, with a progress bar in the row below. Callers set the lines with impostaRighe and move the
 * bar with avanza or portaAlMassimo; the lines are also kept in m_righe, so every show or resize
 * writes them back into the labels, shows the picture and clears any busy pointer. Closing empties
 * the lines, so a later showing starts blank.
 */
#include "Messaggi.h"

#include "ImmaginiProprie.h"

#include "platform/widgets/Controls.h"
#include "platform/widgets/ScreenFit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

// Step of the bar, whose range is 0 to 100: from 0 five avanza calls reach 100 and a sixth is
// refused, since 120 would pass the maximum.
const int Passo = 20;

// Screen.MousePointer = default: every busy pointer set so far goes.
void puntatoreNormale()
{
    // QApplication keeps override cursors on a stack, so restoring until none is left removes
    // every busy pointer, however many were set.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace

Messaggi::Messaggi(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Messaggi"));
    ScreenFit::fitOnFirstShow(this);
    setWindowTitle(QStringLiteral("Messaggi di attesa"));
    setFixedSize(380, 140);

    m_immagine = new QLabel(this);
    m_immagine->setObjectName(QStringLiteral("Image1"));
    m_immagine->setScaledContents(true);
    // The gradient is drawn at 380×120, the window less the 20-pixel bar, and scaled contents
    // stretch it to whatever the cell gets.
    m_immagine->setPixmap(ImmaginiProprie::sfondoAttesa(QSize(380, 120)));
    m_immagine->hide(); // shown when the window is laid out

    QFont carattere;
    carattere.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                           QStringLiteral("DejaVu Sans")});
    carattere.setPointSize(9);
    carattere.setBold(true);

    auto *righe = new QVBoxLayout;
    righe->setContentsMargins(8, 12, 8, 12);
    // Stretches above and below keep the three lines centred vertically over the picture.
    righe->addStretch(1);
    for (int i = 0; i < 3; ++i) {
        QLabel *label = Controls::label(this, QStringLiteral("Label%1").arg(i + 1), QString(), {.colour = 0x0000FFFF});
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(carattere);
        m_etichette[i] = label;
        righe->addWidget(label);
    }
    righe->addStretch(1);

    m_barra = new QProgressBar(this);
    m_barra->setObjectName(QStringLiteral("ProgressBar1"));
    m_barra->setRange(0, 100);
    m_barra->setValue(0);
    m_barra->setTextVisible(false);
    m_barra->setFixedHeight(20);

    // The picture and the lines share one cell: the lines lie over the picture.
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_immagine, 0, 0);
    layout->addLayout(righe, 0, 0);
    layout->addWidget(m_barra, 1, 0);
    // Lowering the picture under its siblings lets the labels, added to the same cell, paint on
    // top of it.
    m_immagine->lower();
}

void Messaggi::impostaRighe(const QString &riga1, const QString &riga2)
{
    // Stored as well as shown, so disponiTesti can put the text back on the next show or resize.
    m_righe[0] = riga1;
    m_righe[1] = riga2;
    for (int i = 0; i < 2; ++i) {
        m_etichette[i]->setText(m_righe[i]);
        // No event loop runs during the start-up: paint now or the line is never seen.
        if (m_etichette[i]->isVisible())
            m_etichette[i]->repaint();
    }
}

QString Messaggi::riga(int n) const
{
    // Any n outside 1 to 3 gives an empty string.
    return n >= 1 && n <= 3 ? m_righe[n - 1] : QString();
}

void Messaggi::avanza()
{
    const int prossimo = m_barra->value() + Passo;
    // A step that would pass the maximum is dropped rather than clipped: a bar at 90 stays at 90.
    if (prossimo <= m_barra->maximum())
        m_barra->setValue(prossimo);
}

void Messaggi::portaAlMassimo()
{
    m_barra->setValue(m_barra->maximum());
}

int Messaggi::avanzamento() const
{
    return m_barra->value();
}

void Messaggi::disponiTesti()
{
    // Rewrites all three labels from m_righe; the third is never set by impostaRighe, so it stays
    // empty.
    for (int i = 0; i < 3; ++i) {
        m_etichette[i]->setText(m_righe[i]);
        if (m_etichette[i]->isVisible())
            m_etichette[i]->repaint();
    }
    // The picture is hidden at construction and first appears here, once the window is laid out.
    m_immagine->show();
    puntatoreNormale();
}

void Messaggi::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    disponiTesti();
}

void Messaggi::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    disponiTesti();
}

void Messaggi::closeEvent(QCloseEvent *event)
{
    for (int i = 0; i < 3; ++i) {
        // Clearing both the stored lines and the labels means a window shown again shows nothing
        // stale.
        m_righe[i].clear();
        m_etichette[i]->clear();
    }
    event->accept();
}

void Messaggi::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click is a way to drop any busy pointer left by the start-up.
    puntatoreNormale();
    QWidget::mouseDoubleClickEvent(event);
}
