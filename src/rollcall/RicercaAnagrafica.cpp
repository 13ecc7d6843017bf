#include "RicercaAnagrafica.h"

#include "ChiaviNomi.h"

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"
#include "platform/text/NameKey.h"

#include <QHash>
#include <QSet>

namespace RicercaAnagrafica {

namespace {

// Each person once, by his name's key, in the spelling most of the condominium's units hold (of
// equals, the one of the unit entered first, the lowest ID), in alphabetical order; with
// soloPresenti, only the persons of a named unit present or represented, still in that spelling,
// so that both lists head a person alike. A missing name is left out.
std::optional<QStringList> nomi(Connection &db, bool soloPresenti, int idCondominio, AppError *error)
{
    clearError(error);
    // Each spelling once, with its key, its units, the first of them and whether one of them is
    // a named unit present or represented, in the list's order.
    const QueryResult righe =
        db.query(QStringLiteral("SELECT Nominativo, %1, count(*), min(ID), "
                                "max(Nominativo <> '' AND (PRESENZA <> 0 OR DELEGA <> 0)) FROM ANAGRAFICA "
                                "WHERE IdCondominio = ? AND Nominativo IS NOT NULL GROUP BY Nominativo "
                                "ORDER BY Nominativo COLLATE NOCASE")
                     .arg(NameKey::sql("Nominativo")),
                 {idCondominio}, error);
    if (!righe.ok)
        return std::nullopt;
    // Of each key, the row of the spelling shown, and whether the key has a unit present.
    QHash<QString, qsizetype> mostrata;
    QSet<QString> presenti;
    mostrata.reserve(righe.rows.size());
    for (qsizetype i = 0; i < righe.rows.size(); ++i) {
        const QVariantList &riga = righe.rows.at(i);
        const QString chiave = riga.at(1).toString();
        if (riga.at(4).toLongLong() != 0)
            presenti.insert(chiave);
        const auto voce = mostrata.find(chiave);
        if (voce == mostrata.end()) {
            mostrata.insert(chiave, i);
            continue;
        }
        const QVariantList &finora = righe.rows.at(*voce);
        const qlonglong unita = riga.at(2).toLongLong(), unitaFinora = finora.at(2).toLongLong();
        if (unita > unitaFinora || (unita == unitaFinora && riga.at(3).toLongLong() < finora.at(3).toLongLong()))
            *voce = i;
    }
    QStringList elenco;
    elenco.reserve(mostrata.size());
    for (qsizetype i = 0; i < righe.rows.size(); ++i) {
        const QVariantList &riga = righe.rows.at(i);
        const QString chiave = riga.at(1).toString();
        if (mostrata.value(chiave) == i && (!soloPresenti || presenti.contains(chiave)))
            elenco << riga.at(0).toString();
    }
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
    return nomi(db, false, idCondominio, error);
}

std::optional<QStringList> nomiPresenti(Connection &db, int idCondominio, AppError *error)
{
    // One person once, as nomiCondominio heads him, however many of his units are there.
    return nomi(db, true, idCondominio, error);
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
