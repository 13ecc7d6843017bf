#pragma once

#include "platform/AppError.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class ChiaviNomi;
class Connection;
class Recordset;

// The units the roll call lists, the names of its two name lists, the
// present-or-represented filter and the search by name. Ids, buildings and names reach
// the database as bound values.
namespace RicercaAnagrafica {

// The roll call's units of a condominium: every unit the counts take, a missing name,
// building, staircase or flat included, by building, staircase, flat and id; writes go to
// ANAGRAFICA.
std::unique_ptr<Recordset> apriUnita(Connection &db, int idCondominio, AppError *error = nullptr);
// Every unit of one building of the condominium, empty names included, in the same order.
std::unique_ptr<Recordset> apriUnitaEdificio(Connection &db, int idCondominio, const QString &palazzina,
                                             AppError *error = nullptr);

// Each owner's name of the condominium once, in alphabetical order (a missing name is left
// out): names of one key (NameKey) are one, shown in the spelling most of its units hold (of
// equals, the one of the unit entered first, the lowest ID).
std::optional<QStringList> nomiCondominio(Connection &db, int idCondominio, AppError *error = nullptr);
// The names of the condominium's units that are present or represented, each person once as
// in nomiCondominio (names of one key are one, in the spelling nomiCondominio shows), in
// the same order: what the filter puts in the name lists. An empty or missing name is left out.
std::optional<QStringList> nomiPresenti(Connection &db, int idCondominio, AppError *error = nullptr);

// The filter "solo presenti o Deleghe" on or off; the first owner of the view is current.
bool filtraPresenti(Recordset &unita, bool attivo, AppError *error = nullptr);

// Whether a text names nobody: its key (NameKey) holds no letter or digit (blanks,
// apostrophes, quotes, dashes, invisible characters, a lone accent). Typed into a search list
// it is a blank search.
bool senzaNome(const QString &testo);

// The first owner, in the list's order, whose name equals the text by its key (NameKey: the
// same letters and digits in their order, in any case, whatever breaks stand between them)
// becomes current. A text of no name (senzaNome) does nothing. Not found: no owner is current
// (the position is past the last). The units' keys are taken from chiavi, which keys only the names it has not seen.
bool cerca(Recordset &unita, ChiaviNomi &chiavi, const QString &testo, AppError *error = nullptr);

} // namespace RicercaAnagrafica
