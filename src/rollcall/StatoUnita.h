#pragma once

#include "platform/AppError.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVariant>

#include <optional>

class Connection;
class Recordset;

// Some fields of each unit an owners list holds, by the unit's ID, in a form that compares
// alike whether read by the list or straight from the file: a flag as yes or no, a text with
// a missing one empty, a number as a number. What the roll call shows of an owner, read
// before and after another workstation's commit, tells which owners it changed.
namespace StatoUnita {

// An owner's presence, proxy, holder and vote.
const QStringList &campiAppello();

using Stati = QHash<qlonglong, QVariantList>;

// The fields of every unit the list has read (its filter aside), as read or written by it
// (what is pending aside). None, with *error, when the list lacks one of the fields.
std::optional<Stati> dellElenco(const Recordset &unita, const QStringList &campi, AppError *error = nullptr);
// The fields of the units the list's own query reads from the file now.
std::optional<Stati> delFile(const Recordset &unita, const QStringList &campi, AppError *error = nullptr);

// Whether the file holds the unit with the fields the list read or wrote for it (what is
// pending aside): false for a unit gone from the file, or that the list does not hold. One
// bound reading of that unit alone. None, with *error, when it cannot be read.
std::optional<bool> unitaComeNelFile(const Recordset &unita, Connection &db, qlonglong id, const QStringList &campi,
                                     AppError *error = nullptr);

// The fields of the list's current row as the window shows them (what is pending included),
// in the order of campi; none without a current row or when the list lacks a field.
std::optional<QVariantList> delCorrente(const Recordset &unita, const QStringList &campi);
// The fields of one unit as the file holds them now, in the order of campi, in *valori (none
// when the unit is gone from the file). One bound reading of that unit alone. False, with
// *error, when it cannot be read or the list lacks a field.
bool nelFile(const Recordset &unita, Connection &db, qlonglong id, const QStringList &campi,
             std::optional<QVariantList> *valori, AppError *error = nullptr);

// The place of the list's current unit as the windows name it: "B/2/6" (building, staircase,
// flat, each trimmed).
QString posto(const Recordset &unita);

// Whether the file no longer holds the unit (a reading that fails says no).
bool eliminata(Connection &db, qlonglong unita);

// The units whose fields differ, and those one side holds and the other does not.
QSet<qlonglong> diversi(const Stati &prima, const Stati &dopo);

} // namespace StatoUnita
