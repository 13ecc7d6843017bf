#pragma once

#include "platform/AppError.h"

#include <QList>
#include <QString>
#include <QVariantList>

class Connection;
class Recordset;

// Writes on many units at once, by their ids, with bound values.
namespace BloccoId {

// Runs "UPDATE ANAGRAFICA SET <assegnazioni> WHERE ID IN (...)" on the given ids, in blocks
// that stay within SQLite's limit of bound values; valori are bound before the ids.
// assegnazioni is fixed text of the caller ("Approva = 0, NomeScelto = ?"), never user text.
bool aggiorna(Connection &connessione, const QString &assegnazioni, const QVariantList &valori, const QList<int> &id,
              AppError *error = nullptr);
// The same as one write (of its own, or within the caller's): every block or none.
bool aggiornaInsieme(Connection &connessione, const QString &assegnazioni, const QVariantList &valori,
                     const QList<int> &id, AppError *error = nullptr);

// The ids of the rows a list shows (its view, after its filter).
QList<int> idDelleRighe(const Recordset &recordset);

} // namespace BloccoId
