#pragma once

#include "platform/AppError.h"
#include "DatabaseLocation.h"

#include <QString>

#include <functional>
#include <optional>

// Finds the operating database through the location file and opens the one shared
// connection, asking for the password when the setting's is refused.
// Every question and notice goes through the callbacks, so that the sequence runs the
// same with the real dialogs and in tests.
class DatabaseOpener
{
public:
    enum class Outcome { Opened, EndProgram };

    struct Callbacks
    {
        // The masked password prompt; nullopt when cancelled.
        std::function<std::optional<QString>()> askPassword;
        // A system message box: title, text, critical (true) or information icon.
        std::function<void(const QString &title, const QString &text, bool critical)> showMessage;
        // Shows the database-location window modally (it may rewrite the location file).
        // Returns false when there is no way to choose a database.
        std::function<bool()> showLocationWindow;
        // Another workstation holds the lock: true to try again, false (or unset) to end.
        std::function<bool(const AppError &error)> askRetryBusy;
    };

    explicit DatabaseOpener(Callbacks callbacks);

    // The database loop run at start-up and after a compaction.
    Outcome ApriDatabase();
    // Opens the shared connection on a file, unless one is open already. A file that
    // cannot serve the program (SchemaCheck) ends the program with "Database non valido"
    // and is left as it is.
    Outcome ConnettiDatabase(const QString &percorso);

    const DatabaseLocation::Location &location() const { return m_location; }

private:
    bool writeDefaultLocationFile(AppError *error);
    std::optional<QString> createFirstDatabase(AppError *error);
    Outcome fail(const AppError &error);
    void publishLocation();

    Callbacks m_callbacks;
    DatabaseLocation::Location m_location;
};
