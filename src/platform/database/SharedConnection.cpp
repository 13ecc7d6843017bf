/*
 * Owns the program's one connection in a function-local static unique_ptr; replacing or resetting
 * it closes the previous one.
 */
#include "SharedConnection.h"

namespace Database {

namespace {
std::unique_ptr<Connection> &holder()
{
    static std::unique_ptr<Connection> connection;
    return connection;
}
} // namespace

Connection *shared()
{
    return holder().get();
}

void setShared(std::unique_ptr<Connection> connection)
{
    holder() = std::move(connection);
}

void closeShared()
{
    holder().reset();
}

} // namespace Database
