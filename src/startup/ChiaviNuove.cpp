#include "ChiaviNuove.h"

#include "Riferimenti.h"

#include "platform/database/Connection.h"
#include "platform/database/Schema.h"

#include <QStringList>

#include <limits>

namespace ChiaviNuove {

namespace {

bool errore(AppError *error, const QString &testo)
{
    setError(error, {ErrorNumber::InvalidArgument, testo});
    return false;
}

// The names of a column of the fixed list below in a statement: never typed text.
QString massimo(const Colonna &c)
{
    return QStringLiteral("SELECT max(%1) AS m FROM %2").arg(Schema::quoted(c.campo), Schema::quoted(c.tabella));
}

// Whether the file holds the record of the keys given; nothing when it cannot be read.
std::optional<bool> registroPresente(Connection &connessione, AppError *error)
{
    AppError fallimento;
    const QVariant n = connessione.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"),
                                          {Schema::keysGivenTable()}, &fallimento);
    if (fallimento) {
        setError(error, fallimento);
        return std::nullopt;
    }
    return n.toLongLong() > 0;
}

// The table's name as the list spells it, the record's key.
QString nomeRegistrato(const QVector<Colonna> &dove)
{
    return dove.first().tabella;
}

} // namespace

QVector<Colonna> colonne(const QString &tabella)
{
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
    QStringList massimi;
    for (const Colonna &c : dove)
        massimi << massimo(c);
    QVariantList valori;
    if (*registro) {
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
    const qlonglong piuAlta = alto.isNull() ? 0 : alto.toLongLong(&ok);
    if (!ok || piuAlta >= std::numeric_limits<int>::max()) {
        errore(error, QStringLiteral("Non c'è più un codice libero per un nuovo record della tabella %1.").arg(tabella));
        return std::nullopt;
    }
    clearError(error);
    return piuAlta < 1 ? 1 : int(piuAlta + 1);
}

std::optional<int> libera(Connection &connessione, const QString &tabella, const QVariant &proposta, AppError *error)
{
    const std::optional<int> successiva = prossima(connessione, tabella, error);
    if (!successiva)
        return std::nullopt;
    bool numero = false;
    const qlonglong chiesta = proposta.isNull() ? 0 : proposta.toLongLong(&numero);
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
    const QString registro = Schema::quoted(Schema::keysGivenTable());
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
    if (*successiva <= 1) {
        clearError(error);
        return true;
    }
    return registra(connessione, tabella, *successiva - 1, error);
}

bool azzera(Connection &connessione, AppError *error)
{
    const std::optional<bool> registro = registroPresente(connessione, error);
    if (!registro)
        return false;
    if (*registro && !connessione.exec(QStringLiteral("DELETE FROM ") + Schema::quoted(Schema::keysGivenTable()), {}, error))
        return false;
    clearError(error);
    return true;
}

} // namespace ChiaviNuove
