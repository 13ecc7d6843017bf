#include "PassiRinviati.h"

#include "platform/database/Connection.h"

#include <QApplication>

PassiRinviati::PassiRinviati(std::function<Connection *()> connessione, QWidget *finestra)
    : m_connessione(std::move(connessione)), m_finestra(finestra)
{
    m_ancora.setInterval(20);
    QObject::connect(&m_ancora, &QTimer::timeout, &m_ancora, [this] { eseguiRinviati(); });
}

PassiRinviati::Tenuta::Tenuta(PassiRinviati &passi) : m_passi(passi)
{
    ++m_passi.m_tenute;
}

PassiRinviati::Tenuta::~Tenuta()
{
    if (--m_passi.m_tenute == 0)
        m_passi.eseguiRinviati();
}

bool PassiRinviati::tenuto() const
{
    if (m_tenute > 0)
        return true;
    Connection *db = m_connessione ? m_connessione() : nullptr;
    return db && db->inTransaction();
}

bool PassiRinviati::clicFinito() const
{
    // On a window that closes, no click is left to run.
    if (!m_chiusa && QGuiApplication::mouseButtons() != Qt::NoButton)
        return false;
    QWidget *modale = QApplication::activeModalWidget();
    return !modale || modale == m_finestra;
}

void PassiRinviati::quandoLibero(std::function<void()> passo)
{
    accoda(std::move(passo), false);
}

void PassiRinviati::dopoIlClic(std::function<void()> passo)
{
    accoda(std::move(passo), true);
}

void PassiRinviati::accoda(std::function<void()> passo, bool dopoIlClic)
{
    m_rinviati.append({std::move(passo), dopoIlClic});
    // At once when nothing keeps it (nor one before it) waiting; a hold's end runs it anyway.
    if (m_tenute == 0)
        eseguiRinviati();
}

void PassiRinviati::allaChiusura()
{
    m_chiusa = true;
    if (m_tenute == 0)
        eseguiRinviati();
}

void PassiRinviati::eseguiRinviati()
{
    // A step may hold the file again (its own write), put off more, or open a box under which
    // the user presses again: each condition is looked at again before every step.
    for (qsizetype i = 0; i < m_rinviati.size() && !tenuto();) {
        if (m_rinviati.at(i).dopoIlClic && !clicFinito()) {
            ++i;
            continue;
        }
        const std::function<void()> passo = m_rinviati.takeAt(i).esegui;
        passo();
        // What ran may have run the ones after it already: the first left comes next.
        i = 0;
    }
    if (m_rinviati.isEmpty())
        m_ancora.stop();
    else if (m_tenute == 0 && !m_ancora.isActive())
        m_ancora.start();
}
