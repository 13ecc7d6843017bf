/*
 * Computes and records the keys of new rows. colonne() names where a table's keys appear.
 * prossima() reads the highest value in those columns and in the record of keys given. libera()
 * and ricordaDate() pass that result to registra(), which raises the record. The record table is
 * checked for its two columns and an integer value before it is trusted, and a damaged record
 * stops every call with DatabaseInvalid instead of giving a key.
 */
#include "ChiaviNuove.h"

#include "Riferimenti.h"

#include "platform/database/Connection.h"
#include "platform/database/Schema.h"

#include <QStringList>

#include <limits>

namespace ChiaviNuove {

namespace {

// Sets an InvalidArgument error and returns false, so callers can fail in one statement.
bool errore(AppError *error, const QString &testo)
{
    setError(error, {ErrorNumber::InvalidArgument, testo});
    return false;
}

// The names of a column of the fixed list below in a statement: never typed text.
QString massimo(const Colonna &c)
{
    // Each subquery names its column m, so the outer max(m) reads all of them after UNION ALL; an
    // empty table gives a NULL, which max skips.
    return QStringLiteral("SELECT max(%1) AS m FROM %2").arg(Schema::quoted(c.campo), Schema::quoted(c.tabella));
}

// The record of the keys given is damaged: no key can be given or kept by it.
std::nullopt_t danneggiato(AppError *error, const QString &dettaglio)
{
    // Returns nullopt so a caller returning an optional can return this call directly; the detail
    // names what was found wrong.
    setError(error, AppError{ErrorNumber::DatabaseInvalid,
                             QStringLiteral("Il registro dei codici già assegnati ai record (tabella %1) è danneggiato: "
                                            "l'operazione non è stata eseguita. Per ripararlo rimettere al suo posto una "
                                            "copia integra del database; se non c'è, rivolgersi all'amministratore del sistema.")
                                 .arg(Schema::keysGivenTable()),
                             dettaglio});
    return std::nullopt;
}

// Whether the file holds the record of the keys given; nothing when it cannot be read or
// holds a table of that name with other columns.
std::optional<bool> registroPresente(Connection &connessione, AppError *error)
{
    AppError fallimento;
    const QueryResult colonne = connessione.query(
        QStringLiteral("PRAGMA table_info(%1)").arg(Schema::quoted(Schema::keysGivenTable())), {}, &fallimento);
    if (fallimento) {
        setError(error, fallimento);
        return std::nullopt;
    }
    if (colonne.rows.isEmpty())
        return false;
    QStringList nomi;
    for (const QVariantList &c : colonne.rows)
        nomi << c.value(1).toString().toLower();
    // Names are lowered and sorted, so the check ignores case and column order: Ultima and TABELLA
    // pass.
    nomi.sort();
    if (nomi != QStringList{QStringLiteral("tabella"), QStringLiteral("ultima")})
        return danneggiato(error, QStringLiteral("colonne: ") + nomi.join(QStringLiteral(", ")));
    return true;
}

// Whether the table's key recorded is a whole number (or there is none yet).
bool registratoIntero(Connection &connessione, const QString &tabella, AppError *error)
{
    AppError fallimento;
    const QVariant tipo = connessione.scalar(
        QStringLiteral("SELECT typeof(\"Ultima\") FROM %1 WHERE \"Tabella\" = ?").arg(Schema::quoted(Schema::keysGivenTable())),
        {tabella}, &fallimento);
    if (fallimento) {
        setError(error, fallimento);
        return false;
    }
    // A null variant means the table has no row yet, which is accepted; any stored type other than
    // integer counts as damage.
    if (!tipo.isNull() && tipo.toString() != QLatin1String("integer")) {
        danneggiato(error, QStringLiteral("%1: Ultima di tipo %2").arg(tabella, tipo.toString()));
        return false;
    }
    return true;
}

// The table's name as the list spells it, the record's key.
QString nomeRegistrato(const QVector<Colonna> &dove)
{
    // Uses the fixed list's spelling, not the caller's, so the record is keyed the same way
    // whatever case the caller used.
    return dove.first().tabella;
}

} // namespace

QVector<Colonna> colonne(const QString &tabella)
{
    // Only these five tables have computed keys. The name is matched without regard to case, and
    // the referring columns from Riferimenti are appended only after a match.
    static const QVector<Colonna> chiavi{{QStringLiteral("Condomini"), QStringLiteral("ID")},
                                         {QStringLiteral("ANAGRAFICA"), QStringLiteral("ID")},
                                         {QStringLiteral("Assemblea"), QStringLiteral("id")},
                                         {QStringLiteral("OrdineGiorno"), QStringLiteral("Id")},
                                         {QStringLiteral("Deleghe"), QStringLiteral("Id")}};
    QVector<Colonna> dove;
    for (const Colonna &chiave : chiavi)
        if (chiave.tabella.compare(tabella, Qt::CaseInsensitive) == 0)
            dove << chiave;
    if (dove.isEmpty())
        return {};
    for (const Riferimenti::Riferimento &r : Riferimenti::verso(tabella))
        dove << Colonna{r.tabella, r.colonna};
    return dove;
}

std::optional<int> prossima(Connection &connessione, const QString &tabella, AppError *error)
{
    const QVector<Colonna> dove = colonne(tabella);
    if (dove.isEmpty()) {
        errore(error, QStringLiteral("La tabella %1 non ha un codice calcolato dalla procedura.").arg(tabella));
        return std::nullopt;
    }
    const std::optional<bool> registro = registroPresente(connessione, error);
    if (!registro)
        return std::nullopt;
    // Example: Condomini IDs up to 7, a referring row naming 9 and Ultima 12 give a maximum of 12
    // and a next key of 13.
    QStringList massimi;
    for (const Colonna &c : dove)
        massimi << massimo(c);
    QVariantList valori;
    // Without the record table the query reads only the rows' columns, so a file made before the
    // record starts above the highest key its rows name.
    if (*registro) {
        if (!registratoIntero(connessione, nomeRegistrato(dove), error))
            return std::nullopt;
        massimi << QStringLiteral("SELECT max(\"Ultima\") AS m FROM %1 WHERE \"Tabella\" = ?").arg(Schema::quoted(Schema::keysGivenTable()));
        valori << nomeRegistrato(dove);
    }
    AppError fallimento;
    const QVariant alto = connessione.scalar(
        QStringLiteral("SELECT max(m) FROM (") + massimi.join(QStringLiteral(" UNION ALL ")) + QLatin1Char(')'), valori,
        &fallimento);
    if (fallimento) {
        setError(error, fallimento);
        return std::nullopt;
    }
    bool ok = true;
    // A NULL result, when every column is empty, counts as 0. A value that does not convert, or
    // one at INT_MAX where adding one would overflow int, leaves no key.
    const qlonglong piuAlta = alto.isNull() ? 0 : alto.toLongLong(&ok);
    if (!ok || piuAlta >= std::numeric_limits<int>::max()) {
        errore(error, QStringLiteral("Non c'è più un codice libero per un nuovo record della tabella %1.").arg(tabella));
        return std::nullopt;
    }
    clearError(error);
    // A highest value of 0 or below, such as -3, gives 1.
    return piuAlta < 1 ? 1 : int(piuAlta + 1);
}

std::optional<int> libera(Connection &connessione, const QString &tabella, const QVariant &proposta, AppError *error)
{
    const std::optional<int> successiva = prossima(connessione, tabella, error);
    if (!successiva)
        return std::nullopt;
    bool numero = false;
    const qlonglong chiesta = proposta.isNull() ? 0 : proposta.toLongLong(&numero);
    // Example with a next key of 13: a proposal of 20 is kept, while 5, a null, a non-number or a
    // value above INT_MAX give 13.
    const int chiave = numero && chiesta >= *successiva && chiesta <= std::numeric_limits<int>::max() ? int(chiesta)
                                                                                                      : *successiva;
    if (!registra(connessione, tabella, chiave, error))
        return std::nullopt;
    return chiave;
}

bool registra(Connection &connessione, const QString &tabella, int chiave, AppError *error)
{
    const QVector<Colonna> dove = colonne(tabella);
    if (dove.isEmpty())
        return errore(error, QStringLiteral("La tabella %1 non ha un codice calcolato dalla procedura.").arg(tabella));
    // The insert below stores the larger of chiave and the current Ultima, with a missing row
    // counting as 0: Ultima 12 with chiave 10 stays 12.
    const QString registro = Schema::quoted(Schema::keysGivenTable());
    // Must succeed before the insert, which writes into the record's table.
    if (!connessione.exec(Schema::keysGivenStatement(), {}, error))
        return false;
    // The record never falls, whatever key it is given.
    if (!connessione.exec(QStringLiteral("INSERT OR REPLACE INTO %1 (\"Tabella\", \"Ultima\") VALUES (?, max(?, coalesce("
                                         "(SELECT \"Ultima\" FROM %1 WHERE \"Tabella\" = ?), 0)))")
                              .arg(registro),
                          {nomeRegistrato(dove), chiave, nomeRegistrato(dove)}, error))
        return false;
    clearError(error);
    return true;
}

bool ricordaDate(Connection &connessione, const QString &tabella, AppError *error)
{
    const std::optional<int> successiva = prossima(connessione, tabella, error);
    if (!successiva)
        return false;
    // A next key of 1 means no row names a key, so there is nothing to record.
    if (*successiva <= 1) {
        clearError(error);
        return true;
    }
    // One below the next key is the highest key named now: a next key of 13 records 12.
    return registra(connessione, tabella, *successiva - 1, error);
}

} // namespace ChiaviNuove
