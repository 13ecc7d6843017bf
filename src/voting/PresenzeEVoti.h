#pragma once

#include "platform/AppError.h"

#include <QString>

#include <optional>

class Recordset;

// What a command of the voting window counts of each owner: present, represented, his
// holder, his vote, his thousandths and his building, and which units there are. Another
// workstation may have changed them since the window read its owners; a command compares
// them, inside its write, with those the window shows.
namespace PresenzeEVoti {

// Whether the owners list's own query reads from the file just the units the list has read
// (the filter aside), each with the thousandths and building the list holds as read or
// written (what is pending aside), and with the presence, proxy, holder and vote flags it
// holds: of every unit, or only of soloCondomino's when given (the others' are counted as the
// file holds them). A unit added, gone, or moved into or out of the list's building differs.
// None, with *error, when the reading fails.
std::optional<bool> comeNelFile(const Recordset &unita, std::optional<qlonglong> soloCondomino = std::nullopt,
                                AppError *error = nullptr);

} // namespace PresenzeEVoti
