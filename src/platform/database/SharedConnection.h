#pragma once

#include "Connection.h"

#include <memory>

// The program's one database connection, opened at start-up and used by every window.
// The start-up registers closeShared() as the program's last step before it ends.
namespace Database {

// The shared connection, or nullptr when none is open.
Connection *shared();
// Makes connection the shared one; a connection already there is closed first.
void setShared(std::unique_ptr<Connection> connection);
// Closes and forgets the shared connection (nothing happens when there is none).
void closeShared();

} // namespace Database
