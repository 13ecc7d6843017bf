/*
 * Runs one UPDATE on ANAGRAFICA for many ids, split into blocks of at most 500 ids.
 * aggiornaInsieme wraps those blocks in a JoinedTransaction so they commit together. idDelleRighe
 * collects the ids from a recordset's rows.
 */
#include "BloccoId.h"

#include "platform/database/Connection.h"
#include "platform/database/JoinedTransaction.h"
#include "platform/database/Recordset.h"

namespace BloccoId {

namespace {
constexpr int Blocco = 500;
}

bool aggiorna(Connection &connessione, const QString &assegnazioni, const QVariantList &valori, const QList<int> &id,
              AppError *error)
{
    // With 1201 ids the blocks start at 0, 500 and 1000, giving three statements; the last has 201
    // placeholders. The caller's valori are bound first in each block, for the "?" in
    // assegnazioni.
    for (int da = 0; da < id.size(); da += Blocco) {
        const QList<int> parte = id.mid(da, Blocco);
        QVariantList legati = valori;
        for (int v : parte)
            legati << v;
        // Three ids give "?,?,?". An empty id list runs no statement and returns success.
        const QString segnaposti = QStringLiteral("?,").repeated(parte.size()).chopped(1);
        // The first failing block stops the loop, and earlier blocks have already run.
        if (!connessione.exec(QStringLiteral("UPDATE ANAGRAFICA SET %1 WHERE ID IN (%2)").arg(assegnazioni, segnaposti),
                              legati, error))
            return false;
    }
    clearError(error);
    return true;
}

bool aggiornaInsieme(Connection &connessione, const QString &assegnazioni, const QVariantList &valori,
                     const QList<int> &id, AppError *error)
{
    JoinedTransaction transazione(connessione);
    AppError failure = transazione.startError();
    // failure starts as the transaction's start error. If the transaction is not active, no block
    // runs, and commit is reached only when every block succeeded.
    const bool ok = transazione.isActive() && aggiorna(connessione, assegnazioni, valori, id, &failure)
                    && transazione.commit(&failure);
    setError(error, ok ? AppError() : failure);
    return ok;
}

QList<int> idDelleRighe(const Recordset &recordset)
{
    QList<int> id;
    const int colonna = recordset.fieldIndex(QStringLiteral("ID"));
    // Without an ID column the list is empty; a null ID becomes 0.
    if (colonna < 0)
        return id;
    id.reserve(recordset.recordCount());
    for (int riga = 0; riga < recordset.recordCount(); ++riga)
        id << recordset.valueAt(riga, colonna).toInt();
    return id;
}

} // namespace BloccoId
