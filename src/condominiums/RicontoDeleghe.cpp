#include "RicontoDeleghe.h"

#include "DisposizioneDeleghe.h"

#include "platform/database/Connection.h"

namespace RicontoDeleghe {

namespace {

bool fallito(const AppError &origine, AppError *error)
{
    if (error)
        *error = origine;
    return false;
}

} // namespace

std::optional<int> contaUnita(Connection &db, int idCondominio, AppError *error)
{
    AppError e;
    const QVariant n = db.scalar(QStringLiteral("SELECT count(ID) FROM ANAGRAFICA WHERE IdCondominio = ?"),
                                 {idCondominio}, &e);
    if (e) {
        fallito(e, error);
        return std::nullopt;
    }
    return n.toInt();
}

QString testoConteggio(int unita)
{
    if (unita == 0)
        return QStringLiteral("Nessun Condomino inserito      ");
    return QStringLiteral("Condomini inseriti n: ") + QString::number(unita) + QStringLiteral("    ");
}

std::optional<QVector<Edificio>> edifici(Connection &db, int idCondominio, AppError *error)
{
    AppError e;
    const QueryResult r = db.query(QStringLiteral("SELECT Palazzina, count(Palazzina) FROM ANAGRAFICA "
                                                  "WHERE IdCondominio = ? GROUP BY Palazzina ORDER BY Palazzina"),
                                   {idCondominio}, &e);
    if (e) {
        fallito(e, error);
        return std::nullopt;
    }
    QVector<Edificio> elenco;
    elenco.reserve(r.rows.size());
    for (const QVariantList &riga : r.rows)
        elenco.append({riga.at(0).toString(), riga.at(1).toInt()});
    return elenco;
}

std::optional<bool> haRiga(Connection &db, int idCondominio, AppError *error)
{
    AppError e;
    const QueryResult r =
        db.query(QStringLiteral("SELECT Id FROM Deleghe WHERE IdCondominio = ? LIMIT 1"), {idCondominio}, &e);
    if (e) {
        fallito(e, error);
        return std::nullopt;
    }
    return !r.rows.isEmpty();
}

bool creaRiga(Connection &db, int idCondominio, AppError *error)
{
    AppError e;
    const std::optional<QVector<Edificio>> gruppi = edifici(db, idCondominio, &e);
    if (!gruppi)
        return fallito(e, error);

    Transaction transazione(db, &e);
    if (!transazione.isActive())
        return fallito(e, error);
    if (!db.exec(QStringLiteral("INSERT INTO Deleghe (IdCondominio) VALUES (?)"), {idCondominio}, &e))
        return fallito(e, error);
    const qint64 id = db.lastInsertRowId();
    const int quanti = std::min<int>(int(gruppi->size()), MassimoEdifici);
    for (int k = 1; k <= quanti; ++k) {
        const Edificio &edificio = gruppi->at(k - 1);
        // k is ours, 1 to 10: the field names are fixed; the values are bound.
        const QString sql = QStringLiteral("UPDATE Deleghe SET pal%1Nome = ?, pal%1 = ?, nCond%1 = ? WHERE Id = ?").arg(k);
        if (!db.exec(sql, {edificio.nome, edificio.unita, DisposizioneDeleghe::proposta(edificio.unita), id}, &e))
            return fallito(e, error);
    }
    return transazione.commit(error);
}

} // namespace RicontoDeleghe
