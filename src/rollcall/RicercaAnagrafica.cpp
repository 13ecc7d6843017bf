#include "RicercaAnagrafica.h"

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"

namespace RicercaAnagrafica {

namespace {

std::optional<QStringList> nomi(Connection &db, const QString &sql, int idCondominio, AppError *error)
{
    clearError(error);
    const QueryResult righe = db.query(sql, {idCondominio}, error);
    if (!righe.ok)
        return std::nullopt;
    QStringList elenco;
    elenco.reserve(righe.rows.size());
    for (const QVariantList &riga : righe.rows)
        if (!riga.value(0).isNull())
            elenco << riga.value(0).toString();
    return elenco;
}

} // namespace

std::unique_ptr<Recordset> apriUnita(Connection &db, int idCondominio, AppError *error)
{
    return Recordset::open(db,
                           QStringLiteral("SELECT * FROM ANAGRAFICA WHERE IdCondominio = ? "
                                          "ORDER BY Palazzina, Scala, Interno, ID"),
                           {idCondominio}, QStringLiteral("ANAGRAFICA"), error);
}

std::unique_ptr<Recordset> apriUnitaEdificio(Connection &db, int idCondominio, const QString &palazzina,
                                             AppError *error)
{
    return Recordset::open(db,
                           QStringLiteral("SELECT * FROM ANAGRAFICA WHERE IdCondominio = ? AND Palazzina = ? "
                                          "ORDER BY Palazzina, Scala, Interno, ID"),
                           {idCondominio, palazzina}, QStringLiteral("ANAGRAFICA"), error);
}

std::optional<QStringList> nomiCondominio(Connection &db, int idCondominio, AppError *error)
{
    return nomi(db,
                QStringLiteral("SELECT Nominativo FROM ANAGRAFICA WHERE IdCondominio = ? AND Nominativo IS NOT NULL "
                               "GROUP BY Nominativo ORDER BY Nominativo"),
                idCondominio, error);
}

std::optional<QStringList> nomiPresenti(Connection &db, int idCondominio, AppError *error)
{
    return nomi(db,
                QStringLiteral("SELECT Nominativo FROM ANAGRAFICA WHERE IdCondominio = ? AND Nominativo IS NOT NULL "
                               "AND Nominativo <> '' AND (PRESENZA <> 0 OR DELEGA <> 0) ORDER BY Nominativo"),
                idCondominio, error);
}

bool filtraPresenti(Recordset &unita, bool attivo, AppError *error)
{
    if (!attivo)
        return unita.clearFilter(error);
    return unita.setFilterAnyEquals({{QStringLiteral("PRESENZA"), true}, {QStringLiteral("DELEGA"), true}}, error);
}

bool cerca(Recordset &unita, const QString &testo, AppError *error)
{
    if (testo.trimmed().isEmpty())
        return unita.hasCurrent();
    if (unita.recordCount() == 0)
        return false;
    if (!unita.moveFirst(error))
        return false;
    return unita.find(QStringLiteral("Nominativo"), Recordset::Match::Equals, testo, 0,
                      Recordset::Direction::Forward, error);
}

} // namespace RicercaAnagrafica
