#include "RicercaAnagrafica.h"

#include "ChiaviNomi.h"

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"
#include "platform/text/NameKey.h"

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
                // One person once, by his name's key; of his spellings the first in the list's order.
                QStringLiteral("SELECT min(Nominativo) FROM ANAGRAFICA WHERE IdCondominio = ? AND Nominativo IS NOT NULL "
                               "GROUP BY %1 ORDER BY 1 COLLATE NOCASE")
                    .arg(NameKey::sql("Nominativo")),
                idCondominio, error);
}

std::optional<QStringList> nomiPresenti(Connection &db, int idCondominio, AppError *error)
{
    return nomi(db,
                // One person once, as in nomiCondominio, however many of his units are there.
                QStringLiteral("SELECT min(Nominativo) FROM ANAGRAFICA WHERE IdCondominio = ? AND Nominativo IS NOT NULL "
                               "AND Nominativo <> '' AND (PRESENZA <> 0 OR DELEGA <> 0) "
                               "GROUP BY %1 ORDER BY 1 COLLATE NOCASE")
                    .arg(NameKey::sql("Nominativo")),
                idCondominio, error);
}

bool filtraPresenti(Recordset &unita, bool attivo, AppError *error)
{
    if (!attivo)
        return unita.clearFilter(error);
    return unita.setFilterAnyEquals({{QStringLiteral("PRESENZA"), true}, {QStringLiteral("DELEGA"), true}}, error);
}

bool senzaNome(const QString &testo)
{
    // A key holds the words of a name, and nothing but them.
    return NameKey::of(testo).isEmpty();
}

bool cerca(Recordset &unita, ChiaviNomi &chiavi, const QString &testo, AppError *error)
{
    const QString chiave = NameKey::of(testo);
    if (chiave.isEmpty())
        return unita.hasCurrent();
    if (unita.recordCount() == 0)
        return false;
    if (!unita.moveFirst(error))
        return false;
    const int colonna = unita.fieldIndex(QStringLiteral("Nominativo"));
    for (int riga = 0; colonna >= 0 && riga < unita.recordCount(); ++riga) {
        const QVariant nome = unita.valueAt(riga, colonna);
        if (!nome.isNull() && chiavi.di(unita.loadedRowOf(riga), nome.toString()) == chiave)
            return unita.setAbsolutePosition(riga + 1, error);
    }
    // Not found: past the last, as a search that ends without a find.
    if (unita.moveLast(error))
        unita.moveNext(error);
    return false;
}

} // namespace RicercaAnagrafica
