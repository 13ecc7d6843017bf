#pragma once

#include "platform/AppError.h"

#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>

class Connection;

// The keys the program gives to new rows of the four tables whose key it computes. A key is
// given only when no row of the file names it: neither a row of the table itself nor a row
// of another table that refers to it. A deletion may leave such rows behind (the user may
// keep a condominium's units while deleting the condominium), and a new row under their
// key would make them its own.
namespace ChiaviNuove {

// A column holding keys of a table: the table's own key, or a column that refers to it.
struct Colonna
{
    QString tabella;
    QString campo;
};

// Where the keys of a table are named: its own key first, then the columns of the rows that
// refer to it (a condominium: units, proxies rows, assemblies, agenda points; an assembly:
// agenda points). Empty for a table whose keys the program does not compute.
QVector<Colonna> colonne(const QString &tabella);

// The highest key named in those columns plus 1; 1 when none is named (or all are 0 or
// below). Nothing when the table's keys are not computed, the file cannot be read or the
// next key would not fit in 32 bits.
std::optional<int> prossima(Connection &connessione, const QString &tabella, AppError *error = nullptr);

// The key a new row is stored under: the one proposed when it is a whole number above 0
// that no row names, otherwise the next one (prossima). Read inside the transaction that
// inserts the row, so that no other workstation can name the key in between.
std::optional<int> libera(Connection &connessione, const QString &tabella, const QVariant &proposta,
                          AppError *error = nullptr);

} // namespace ChiaviNuove
