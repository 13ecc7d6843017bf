/*
 * Counts the holds on the file and queues the steps put off while it is held. The queue runs in
 * order once no hold lives and the connection has no open transaction. The last hold's destructor
 * runs the queue itself; otherwise a zero-interval single-shot timer looks again from the event
 * loop.
 */
#include "AttesaDelFile.h"

#include "platform/database/Connection.h"

AttesaDelFile::AttesaDelFile(std::function<Connection *()> connessione) : m_connessione(std::move(connessione))
{
    m_ancora.setSingleShot(true);
    m_ancora.setInterval(0);
    QObject::connect(&m_ancora, &QTimer::timeout, &m_ancora, [this] { eseguiRinviati(); });
}

AttesaDelFile::Tenuta::Tenuta(AttesaDelFile &attesa) : m_attesa(attesa)
{
    ++m_attesa.m_tenute;
}

AttesaDelFile::Tenuta::~Tenuta()
{
    if (--m_attesa.m_tenute == 0)
        m_attesa.eseguiRinviati();
}

bool AttesaDelFile::tenuto() const
{
    if (m_tenute > 0)
        return true;
    Connection *db = m_connessione ? m_connessione() : nullptr;
    return db && db->inTransaction();
}

void AttesaDelFile::quandoLibero(std::function<void()> passo)
{
    // A step that comes while others wait is queued behind them even when the file is free, so the
    // given order is kept.
    if (!tenuto() && m_rinviati.isEmpty()) {
        passo();
        return;
    }
    m_rinviati.append(std::move(passo));
    // While holds live, the last one's destructor will run the queue; only a file held by a
    // transaction needs the timer.
    if (m_tenute == 0)
        m_ancora.start();
}

void AttesaDelFile::eseguiRinviati()
{
    // A step may hold the file again (its own write) or put off more: each runs on a free file.
    while (!m_rinviati.isEmpty() && !tenuto())
        m_rinviati.takeFirst()();
    if (!m_rinviati.isEmpty() && m_tenute == 0)
        m_ancora.start();
}
