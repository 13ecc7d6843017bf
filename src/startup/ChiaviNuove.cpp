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

QString nomina(const Colonna &c)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2 = ?)").arg(Schema::quoted(c.tabella), Schema::quoted(c.campo));
}

} // namespace

QVector<Colonna> colonne(const QString &tabella)
{
    static const QVector<Colonna> chiavi{{QStringLiteral("Condomini"), QStringLiteral("ID")},
                                         {QStringLiteral("ANAGRAFICA"), QStringLiteral("ID")},
                                         {QStringLiteral("Assemblea"), QStringLiteral("id")},
                                         {QStringLiteral("OrdineGiorno"), QStringLiteral("Id")}};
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
    QStringList massimi;
    for (const Colonna &c : dove)
        massimi << massimo(c);
    AppError fallimento;
    const QVariant alto = connessione.scalar(
        QStringLiteral("SELECT max(m) FROM (") + massimi.join(QStringLiteral(" UNION ALL ")) + QLatin1Char(')'), {},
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
    const QVector<Colonna> dove = colonne(tabella);
    bool numero = false;
    const qlonglong chiave = proposta.isNull() ? 0 : proposta.toLongLong(&numero);
    if (dove.isEmpty() || !numero || chiave < 1 || chiave > std::numeric_limits<int>::max())
        return prossima(connessione, tabella, error);
    QStringList usi;
    QVariantList valori;
    for (const Colonna &c : dove) {
        usi << nomina(c);
        valori << chiave;
    }
    AppError fallimento;
    const QVariant nominata = connessione.scalar(QStringLiteral("SELECT ") + usi.join(QStringLiteral(" OR ")), valori, &fallimento);
    if (fallimento) {
        setError(error, fallimento);
        return std::nullopt;
    }
    if (nominata.toBool())
        return prossima(connessione, tabella, error);
    clearError(error);
    return int(chiave);
}

} // namespace ChiaviNuove
