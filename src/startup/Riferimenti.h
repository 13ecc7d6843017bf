#pragma once

#include <QString>
#include <QVector>

// Which column of a row names a row of another table: a unit, a proxies row and an assembly
// name their condominium, an agenda point its assembly and its condominium. The one list that
// the keys of new rows, the check of a new row's condominium and assembly, and the deletions
// read; the database itself keeps no relation.
namespace Riferimenti {

struct Riferimento
{
    QString tabella;      // the table whose rows name another row
    QString colonna;      // the column that names it
    QString tabellaMadre; // the table of the row named
    QString chiaveMadre;  // that table's key
};

// Every reference, a table's nearest first (a point's assembly before its condominium).
const QVector<Riferimento> &tutti();

// The references the rows of tabella hold, nearest first; empty for a table whose rows name
// no other (names compared without regard to case).
QVector<Riferimento> da(const QString &tabella);

// The references to rows of tabellaMadre: the columns of the other tables that name them.
QVector<Riferimento> verso(const QString &tabellaMadre);

} // namespace Riferimenti
