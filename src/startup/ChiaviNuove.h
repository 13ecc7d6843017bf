#pragma once

#include "platform/AppError.h"

#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>

class Connection;

// The keys the program gives to new rows of the tables whose key it computes (condominiums,
// units, assemblies, agenda points, proxies rows). A key once given in a file is never given
// again, whatever was deleted since: a window still open on a deleted row would otherwise
// write onto the new row that took its key. The file keeps, for each table, the highest key
// ever given (Schema::keysGivenTable); a file made before that record starts from the
// highest key its rows name, the rows of the table itself and those of the tables that
// refer to it (a deletion may leave a condominium's units behind). The emptying of the whole
// file keeps the record too.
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

// The next key of the table: one more than the highest key given in the file or named in
// those columns, whichever is higher; 1 when there is none (or all are 0 or below). It only
// reads. Nothing when the table's keys are not computed, the file cannot be read or the
// next key would not fit in 32 bits.
std::optional<int> prossima(Connection &connessione, const QString &tabella, AppError *error = nullptr);

// The key a new row is stored under, recorded as given: the one proposed when it is a whole
// number not below prossima (above every key given or named), otherwise prossima. Called
// inside the transaction that inserts the row, so that no other workstation can take the
// key in between and a failed insert, rolled back, leaves the record as it was.
std::optional<int> libera(Connection &connessione, const QString &tabella, const QVariant &proposta,
                          AppError *error = nullptr);

// Records chiave as given for the table (the record only ever rises), making the record's
// table in a file that lacks it. For rows inserted under keys read with prossima, inside the
// same transaction.
bool registra(Connection &connessione, const QString &tabella, int chiave, AppError *error = nullptr);

// Records as given every key of the table some row names now: for a deletion, inside its
// transaction, before its rows go. A file from before the record keeps no trace of the keys
// its rows held; without this, a key deleted there before any new row of the table was
// stored would be given again.
bool ricordaDate(Connection &connessione, const QString &tabella, AppError *error = nullptr);

} // namespace ChiaviNuove
