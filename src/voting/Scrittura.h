#pragma once

#include "platform/AppError.h"
#include "platform/database/Connection.h"

#include <optional>

// One write to the file for a group of stores: a transaction of its own, or the one already
// open around the caller, so that a step of a larger write commits with it.
class Scrittura
{
public:
    explicit Scrittura(Connection &db)
    {
        if (!db.inTransaction())
            m_propria.emplace(db, &m_errore);
    }
    bool avviata() const { return !m_propria || m_propria->isActive(); }
    const AppError &erroreAvvio() const { return m_errore; }
    // Commits a transaction of its own; a write shared with the caller is the caller's to commit.
    bool concludi(AppError *errore) { return !m_propria || m_propria->commit(errore); }
    // Nothing of the group reaches the file (a write shared with the caller is the caller's).
    void annulla() { m_propria.reset(); }

private:
    AppError m_errore;
    std::optional<Transaction> m_propria;
};
