#pragma once

#include "platform/AppError.h"

class Connection;
class Recordset;

// The current agenda point as the file holds it now. Another workstation may have voted on
// the point, or written its minutes, since the window loaded its agenda: every command that
// acts on the point decides from this reading, made inside its own write, and never from the
// row as it was loaded.
namespace PuntoMemorizzato {

// Reads the current point of punti by its key and, where the file holds another result,
// other marks or other minutes than punti's row, reads that row again (Recordset::
// refreshCurrent), so that the row, and the boxes bound to it, hold what is stored. One
// one-row query; the minutes' text is read only when it is not the one the row holds.
// No current point: nothing to read (true). False, with *error, when the read fails (another
// workstation's lock held past the wait among the causes) or the point is no longer stored.
bool rileggi(Connection &connessione, Recordset &punti, AppError *error = nullptr);

} // namespace PuntoMemorizzato
