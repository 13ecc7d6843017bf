#pragma once

#include "platform/AppError.h"
#include "platform/database/Connection.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

// Opening a database of ours with the password setting and, when that key is refused,
// with a password the user types once (it serves that connection only). A file that
// opens but cannot serve the program gives no connection and SchemaCheck::verify()'s
// error (ErrorNumber::DatabaseInvalid naming what is missing).
struct AperturaConPassword
{
    std::unique_ptr<Connection> connessione;
    bool chiesta = false;   // the setting's key was refused and the user was asked
    bool ritentata = false; // the user typed a password and it was tried
    AppError errore;        // why the last try failed

    static AperturaConPassword apri(const QString &path, const std::function<std::optional<QString>()> &chiediPassword);
};
