#include "DopoIlClic.h"

#include <QApplication>
#include <QWidget>

DopoIlClic::DopoIlClic(QWidget *finestra) : m_finestra(finestra)
{
    // The mouse state changes as the release is processed, and the click's handlers run within
    // that processing: what runs from the event loop once no button is pressed follows the click.
    m_controllo.setInterval(20);
    QObject::connect(&m_controllo, &QTimer::timeout, &m_controllo, [this] { eseguiRinviati(); });
}

bool DopoIlClic::libero() const
{
    QWidget *modale = QApplication::activeModalWidget();
    return QGuiApplication::mouseButtons() == Qt::NoButton && (!modale || modale == m_finestra);
}

void DopoIlClic::esegui(std::function<void()> passo)
{
    if (QGuiApplication::mouseButtons() == Qt::NoButton && m_rinviati.isEmpty()) {
        passo();
        return;
    }
    m_rinviati.append(std::move(passo));
    m_controllo.start();
}

void DopoIlClic::eseguiRinviati()
{
    // A step may open a box, under which the user presses a button again: what is left waits.
    while (!m_rinviati.isEmpty() && libero())
        m_rinviati.takeFirst()();
    if (m_rinviati.isEmpty())
        m_controllo.stop();
}
