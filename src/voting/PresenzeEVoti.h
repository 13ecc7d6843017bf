#pragma once

#include "platform/AppError.h"

#include <QString>

#include <optional>

class Connection;
class Recordset;

// What a command of the voting window counts or lists of each owner: present, represented,
// his holder and his vote. Another workstation may have changed them since the window read
// its owners; a command compares them, inside its write, with those the window shows.
namespace PresenzeEVoti {

// Whether the file holds, for every unit the owners list has read (the filter aside), the
// presence, proxy, holder and vote flags the list holds as read or written (what is pending
// aside). A unit no longer in the file differs. The condominium's units read in one query;
// none, with *error, when that fails.
std::optional<bool> comeNelFile(Connection &db, int idCondominio, const Recordset &unita, AppError *error = nullptr);

// The notice of a command given up because they differ, under the title "Votazione".
QString avvisoCambiati();

} // namespace PresenzeEVoti
