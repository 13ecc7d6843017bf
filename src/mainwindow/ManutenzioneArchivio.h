#pragma once

#include "platform/AppError.h"

#include <QStringList>

class Connection;

// The two maintenance commands of the main window: emptying the register and
// compacting the database file.
namespace ManutenzioneArchivio {

// The tables emptied, in their order.
QStringList tabelleDaSvuotare();

// Deletes every row of the five tables in one transaction: all of them or, when any
// delete fails, none. In the same transaction the keys the emptied rows held are recorded
// as given: the next new rows take keys above every key the file ever gave.
bool svuotaTabelle(Connection &connection, AppError *error = nullptr);

// Compacts the open database in place (VACUUM): nothing is deleted or renamed, and the
// connection stays open whether it succeeds or not.
bool compatta(Connection &connection, AppError *error = nullptr);

// The commands are offered only where the program is developed: while the main
// window's source file lies in the program folder.
bool comandiAbilitati();

} // namespace ManutenzioneArchivio
