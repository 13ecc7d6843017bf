#pragma once

#include "platform/AppError.h"

#include <QString>
#include <QVector>

#include <optional>

class Connection;

// The recount after an import: the units of a condominium and the Deleghe row built
// from its buildings. Every id and name reaches the database as a bound value.
namespace RicontoDeleghe {

inline constexpr int MassimoEdifici = 10;

struct Edificio
{
    QString nome;   // empty for the units without a building
    int unita = 0;  // units with a building name (0 for the group without one)
};

// The number of units of the condominium.
std::optional<int> contaUnita(Connection &db, int idCondominio, AppError *error = nullptr);

// What the condominium window's Label2 shows after a recount of n units.
QString testoConteggio(int unita);

// The condominium's buildings in ascending order of name, the units without one first.
std::optional<QVector<Edificio>> edifici(Connection &db, int idCondominio, AppError *error = nullptr);

// Whether the condominium has a Deleghe row.
std::optional<bool> haRiga(Connection &db, int idCondominio, AppError *error = nullptr);

// Creates the condominium's Deleghe row (under a key never given before) with its first
// ten buildings: name, units and the proposed limit of each. All or nothing; nothing for a
// condominium no longer in the file (ErrorNumber::CondominiumDeleted).
bool creaRiga(Connection &db, int idCondominio, AppError *error = nullptr);

// The recount after a later import, inside the import's transaction: the condominium's
// Deleghe row, when it has one, gets the units of each building counted again. A building
// already in the row keeps its column, its name and its limit; a limit of 0 (none set) gets
// the proposal for the new count. A building not in the row takes the first column without
// a name, with its count and proposed limit, while there is one. A column whose name no
// building has (renamed in the panel) is left as it is, and so are the units without a
// building. Only the columns that change are written.
bool ricontaRiga(Connection &db, int idCondominio, AppError *error = nullptr);

} // namespace RicontoDeleghe
