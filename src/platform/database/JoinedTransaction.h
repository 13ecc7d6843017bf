#pragma once

#include "platform/AppError.h"
#include "platform/database/Connection.h"

#include <optional>

// One write to the file for a group of stores: a transaction of its own, or the one already
// open around the caller, so that a step of a larger write commits with it.
class JoinedTransaction
{
public:
    explicit JoinedTransaction(Connection &db)
    {
        if (!db.inTransaction())
            m_own.emplace(db, &m_startError);
    }
    bool isActive() const { return !m_own || m_own->isActive(); }
    const AppError &startError() const { return m_startError; }
    // Commits a transaction of its own; a write shared with the caller is the caller's to commit.
    bool commit(AppError *error) { return !m_own || m_own->commit(error); }
    // Nothing of the group reaches the file (a write shared with the caller is the caller's).
    void rollback() { m_own.reset(); }

private:
    AppError m_startError;
    std::optional<Transaction> m_own;
};
