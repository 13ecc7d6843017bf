#pragma once

#include "Connection.h"

#include <QObject>

#include <memory>

// The program's one database connection, opened at start-up and used by every window.
// The start-up registers closeShared() as the program's last step before it ends.
//
// Whoever reads through the shared connection holds what it reads so that it cannot
// outlive it: a recordset keeps a follower of the connection (see Connection), which
// fails cleanly once the connection is replaced or closed; a window that keeps
// recordsets drops them on SharedConnectionWatch::replaced and reads them again from
// the new connection.
namespace Database {

// The shared connection, or nullptr when none is open.
Connection *shared();
// The error of an operation that found no shared connection open.
AppError nonAperto();
// Makes connection the shared one; a connection already there is marked replaced and
// closed first, then replaced() is emitted.
void setShared(std::unique_ptr<Connection> connection);
// Closes and forgets the shared connection (nothing happens when there is none), then
// emits replaced() when there was one.
void closeShared();

// Tells the windows that the shared connection has changed (replaced or closed).
class SharedConnectionWatch : public QObject
{
    Q_OBJECT
signals:
    void replaced();
};
SharedConnectionWatch *watch();

} // namespace Database
