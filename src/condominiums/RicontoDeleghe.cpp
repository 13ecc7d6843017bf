/*
 * Reads a condominium's units and buildings from ANAGRAFICA and builds or updates its Deleghe row
 * from them. edifici is the shared source. creaRiga turns its first ten groups into columns 1 to
 * 10 under a new key, inside its own transaction. ricontaRiga matches the groups against the
 * columns already stored and writes only those that differ, relying on the caller's transaction.
 * Every failure goes through fallito, which hands the query's error to the caller and yields
 * false.
 */
#include "RicontoDeleghe.h"

#include "DisposizioneDeleghe.h"

#include "startup/ChiaviNuove.h"
#include "startup/RigheMadri.h"

#include "platform/database/Connection.h"

namespace RicontoDeleghe {

namespace {

// Lets each failure path copy the local error out and return in one statement; the
// optional-returning functions ignore its false.
bool fallito(const AppError &origine, AppError *error)
{
    setError(error, origine);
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
    // count(Palazzina) counts only non-Null names, so a group whose Palazzina is Null reports 0
    // units.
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
    // The buildings are read before the transaction opens, so a failure here leaves nothing to
    // undo.
    const std::optional<QVector<Edificio>> gruppi = edifici(db, idCondominio, &e);
    if (!gruppi)
        return fallito(e, error);

    // Returning before commit leaves every insert and update below uncommitted, which keeps the
    // creation all or nothing.
    Transaction transazione(db, &e);
    if (!transazione.isActive())
        return fallito(e, error);
    // No row for a condominium another workstation has deleted meanwhile.
    if (!RigheMadri::condominioPresente(db, idCondominio, &e))
        return fallito(e, error);
    // A key never given before: a panel still open on a deleted row must not write onto this one.
    const std::optional<int> id = ChiaviNuove::libera(db, QStringLiteral("Deleghe"), QVariant(), &e);
    if (!id)
        return fallito(e, error);
    if (!db.exec(QStringLiteral("INSERT INTO Deleghe (Id, IdCondominio) VALUES (?, ?)"), {*id, idCondominio}, &e))
        return fallito(e, error);
    // The groups fill columns in the order edifici returns them, a group without a name included;
    // with 12 groups quanti is 10 and the last two are not stored.
    const int quanti = std::min<int>(int(gruppi->size()), MassimoEdifici);
    for (int k = 1; k <= quanti; ++k) {
        const Edificio &edificio = gruppi->at(k - 1);
        // k is ours, 1 to 10: the field names are fixed; the values are bound.
        const QString sql = QStringLiteral("UPDATE Deleghe SET pal%1Nome = ?, pal%1 = ?, nCond%1 = ? WHERE Id = ?").arg(k);
        if (!db.exec(sql, {edificio.nome, edificio.unita, DisposizioneDeleghe::proposta(edificio.unita), *id}, &e))
            return fallito(e, error);
    }
    return transazione.commit(error);
}

namespace {

// One building column of a Deleghe row; the defaulted equality compares name, units and limit, so
// a column is rewritten when any of the three differs.
struct Colonna
{
    QString nome;
    qint64 unita = 0;
    qint64 limite = 0;
    bool operator==(const Colonna &) const = default;
};

// The k-th column (1 to 10) of row r; Null reads as empty or 0.
Colonna colonna(const QueryResult &righe, int r, int k)
{
    return {righe.value(r, QStringLiteral("pal%1Nome").arg(k)).toString(),
            righe.value(r, QStringLiteral("pal%1").arg(k)).toLongLong(),
            righe.value(r, QStringLiteral("nCond%1").arg(k)).toLongLong()};
}

// Blanks at either end and letter case are ignored, so " Pal A" matches "pal a".
bool stessoNome(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

bool ricontaRiga(Connection &db, int idCondominio, AppError *error)
{
    AppError e;
    const std::optional<QVector<Edificio>> gruppi = edifici(db, idCondominio, &e);
    if (!gruppi)
        return fallito(e, error);
    const QueryResult righe =
        db.query(QStringLiteral("SELECT * FROM Deleghe WHERE IdCondominio = ? ORDER BY Id"), {idCondominio}, &e);
    if (e)
        return fallito(e, error);

    // Each row of the condominium is updated on its own, matched against the same building list.
    for (int r = 0; r < righe.rows.size(); ++r) {
        QVector<Colonna> prima;
        for (int k = 1; k <= MassimoEdifici; ++k)
            prima.append(colonna(righe, r, k));
        QVector<Colonna> dopo = prima;
        // Marks the columns already taken in this recount, so two buildings with matching names
        // cannot land in the same column.
        QVector<bool> presa(MassimoEdifici, false);
        for (const Edificio &edificio : *gruppi) {
            if (edificio.nome.trimmed().isEmpty())
                continue;
            int k = -1;
            // First choice is a column already carrying the building's name; only when none is
            // free does the next loop take the first column without a name.
            for (int i = 0; i < MassimoEdifici && k < 0; ++i)
                if (!presa.at(i) && stessoNome(prima.at(i).nome, edificio.nome))
                    k = i;
            for (int i = 0; i < MassimoEdifici && k < 0; ++i)
                if (!presa.at(i) && prima.at(i).nome.trimmed().isEmpty())
                    k = i;
            if (k < 0)
                continue; // no room: as the creation, the first ten only
            presa[k] = true;
            Colonna &c = dopo[k];
            // A matched column keeps the name as stored; units are always replaced and the limit
            // only when it was 0. Example: column "A" with units 5 and limit 3, building "a" with
            // 7 units: it becomes "A", 7, 3.
            if (c.nome.trimmed().isEmpty())
                c.nome = edificio.nome;
            c.unita = edificio.unita;
            if (c.limite == 0)
                c.limite = DisposizioneDeleghe::proposta(edificio.unita);
        }
        const QVariant id = righe.value(r, QStringLiteral("Id"));
        for (int k = 1; k <= MassimoEdifici; ++k) {
            const Colonna &c = dopo.at(k - 1);
            // Unchanged columns issue no UPDATE, so a recount that changes nothing writes nothing.
            if (c == prima.at(k - 1))
                continue;
            // k is ours, 1 to 10: the field names are fixed; the values are bound.
            const QString sql = QStringLiteral("UPDATE Deleghe SET pal%1Nome = ?, pal%1 = ?, nCond%1 = ? WHERE Id = ?").arg(k);
            if (!db.exec(sql, {c.nome, c.unita, c.limite, id}, &e))
                return fallito(e, error);
        }
    }
    // Success must clear any error a caller passed in, since the loops may have left nothing set.
    clearError(error);
    return true;
}

} // namespace RicontoDeleghe
