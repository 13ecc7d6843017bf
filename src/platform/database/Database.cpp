/*
 * Holds the shared connection in a static owner. setShared and closeShared move the old one out,
 * destroy it, then emit replaced() when a connection existed before or after.
 */
#include "Database.h"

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

AppError nonAperto()
{
    return {ErrorNumber::DatabaseNotOpen, QStringLiteral("Nessun database aperto.")};
}

SharedConnectionWatch *watch()
{
    static SharedConnectionWatch instance;
    return &instance;
}

void setShared(std::unique_ptr<Connection> connection)
{
    std::unique_ptr<Connection> old = std::move(holder());
    // Passing nullptr while nothing is open changes nothing, so no signal goes out.
    const bool changed = old || connection;
    if (old)
        old->markReplaced();
    holder() = std::move(connection);
    old.reset();
    if (changed)
        emit watch()->replaced();
}

void closeShared()
{
    std::unique_ptr<Connection> old = std::move(holder());
    if (!old)
        return;
    old.reset();
    emit watch()->replaced();
}

} // namespace Database
