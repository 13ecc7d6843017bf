#pragma once

#include "platform/AppError.h"

#include <QString>
#include <QStringList>

#include <memory>

class Connection;
class Recordset;

// What the voting window reads besides the roll call's units: the assembly's agenda
// points, the units of one owner's name for the search tab, and the names its lists
// take from the units it shows. Ids and names reach the database as bound values.
namespace CaricamentoAstanze {

// The agenda points of the assembly, in voting order (by id); writes go to OrdineGiorno.
std::unique_ptr<Recordset> apriOrdineGiorno(Connection &db, int idCondominio, int idAssemblea,
                                            AppError *error = nullptr);

// The condominium's units whose owner's name is nome by its key (NameKey: the same letters and
// digits in their order, in any case, whatever breaks stand between them), by name and id,
// whatever the building or the list's filters: the columns ID, Palazzina, Scala, Interno, Millesimi, Nominativo first. A text of no
// name (RicercaAnagrafica::senzaNome: blanks, apostrophes, quotes alone...) opens nothing (no error).
std::unique_ptr<Recordset> unitaDiNome(Connection &db, int idCondominio, const QString &nome,
                                       AppError *error = nullptr);

// The view row (0-based) of the unit whose ID is id in the list, -1 when the list does
// not hold it.
int rigaDellUnita(const Recordset &unita, int id);

// The owners' names of the list's rows, in row order, repeated names kept.
QStringList nomiElencati(const Recordset &unita);

} // namespace CaricamentoAstanze
