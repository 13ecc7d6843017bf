#pragma once

#include "platform/AppError.h"

#include <QSet>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

class Connection;
class Recordset;

// The rows of the other tables that name one row (a condominium, an assembly), as the columns
// of Riferimenti say. A deletion that asks first notes them when it asks, and deletes only if,
// inside the transaction that deletes, no row names it that the note lacks: a row another
// workstation stored meanwhile would otherwise be left naming a row that is gone, or be
// deleted unseen. Every id is bound.
namespace RigheCheNominano {

// The keys of the rows of one table that name the row.
struct Gruppo
{
    QString tabella;
    QSet<qlonglong> chiavi;
};

struct Nota
{
    QString tabellaMadre;
    qlonglong id = 0;
    QVector<Gruppo> gruppi; // one per referring table, in the order of Riferimenti::verso

    // The rows of tabella noted (0 for a table that names no such row).
    int righe(const QString &tabella) const;
};

// What names the row id of tabellaMadre now.
std::optional<Nota> leggi(Connection &connessione, const QString &tabellaMadre, qlonglong id, AppError *error = nullptr);

// Rows of a table that name the row now and are not in the note.
struct Aggiunta
{
    QString tabella;
    int righe = 0;
};

// The rows added since the note, per table in the note's order (tables with none left out);
// empty when nothing was added. Rows deleted since are no obstacle. To be read inside the
// transaction that deletes the row, so that nothing can be added in between.
std::optional<QVector<Aggiunta>> aggiunte(Connection &connessione, const Nota &nota, AppError *error = nullptr);

// The deletion itself: inside one transaction, when nothing was added since the note, runs
// cancella (which deletes the row noted, the current row of righe, with what goes with it)
// and commits. The rows added, the transaction rolled back and nothing deleted; empty when
// deleted; nothing when the file could not be read or written (righe read again when the
// commit fails, since the row left it but stays in the file).
std::optional<QVector<Aggiunta>> cancellaSeNienteAggiunto(Connection &connessione, const Nota &nota, Recordset &righe,
                                                          const std::function<bool(AppError *)> &cancella,
                                                          AppError *error = nullptr);

// What was added, in words: "1 unità", "2 assemblee e 1 punto all'ordine del giorno",
// "3 unità, la riga delle deleghe per edificio e 1 assemblea".
QString descrizione(const QVector<Aggiunta> &aggiunte);

} // namespace RigheCheNominano
