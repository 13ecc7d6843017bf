#pragma once

// Another workstation's write that a command of the window under test waits for.

#include "platform/database/Connection.h"

#include <QtGlobal>

namespace AppelloProva {

// The other workstation's write a command waits for, committed at its first wait: the busy
// handler (sqlite3_busy_handler) of the window's connection, with this as its data.
struct ScritturaInCorso
{
    Connection *altra = nullptr;
    int attese = 0;
};

inline int concludeScritturaAltrui(void *dati, int)
{
    auto *scrittura = static_cast<ScritturaInCorso *>(dati);
    if (scrittura->attese++ == 0 && !scrittura->altra->commit())
        qWarning("the other workstation's write did not commit");
    return 1; // try again
}

} // namespace AppelloProva
