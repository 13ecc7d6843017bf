/*
 * Reads chosen fields of owner units, keyed by ID, from four places: the list's loaded rows, the
 * list's query run again, the current row, or one bound reading of the file. comparabile turns
 * every value into one form so that results from different places compare with ==. colonne finds
 * the ID and field positions first, and every reader relies on them. diversi compares two such
 * snapshots and names the units that changed, appeared or went.
 */
#include "StatoUnita.h"

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"

#include <QVector>

namespace StatoUnita {

const QStringList &campiAppello()
{
    // Order matters: each Stati value holds the fields in the order of the list passed, so both
    // sides of a comparison must use the same list.
    static const QStringList campi = {QStringLiteral("PRESENZA"), QStringLiteral("DELEGA"),     QStringLiteral("Delegato"),
                                      QStringLiteral("Approva"),  QStringLiteral("NonApprova"), QStringLiteral("Astenuto")};
    return campi;
}

namespace {

// Where the ID and the fields stand in the list's rows, which the list's query gives in the
// same order; none when one is missing.
std::optional<QVector<int>> colonne(const Recordset &unita, const QStringList &campi, AppError *error)
{
    // Position 0 is always the ID; the fields follow from 1, in the order of campi.
    QVector<int> indici{unita.fieldIndex(QStringLiteral("ID"))};
    for (const QString &campo : campi)
        indici << unita.fieldIndex(campo);
    if (indici.contains(-1)) {
        setError(error, {ErrorNumber::UnknownField, QStringLiteral("L'elenco dei condomini non ha i campi dell'appello.")});
        return std::nullopt;
    }
    clearError(error);
    return indici;
}

QVariant comparabile(FieldType tipo, const QVariant &valore)
{
    const bool nullo = valore.isNull() || !valore.isValid();
    switch (tipo) {
    case FieldType::YesNo:
        // NULL gives false, a bool gives its own value, and any other value gives true when
        // non-zero (-1 and 1 are both true).
        return !nullo && (valore.typeId() == QMetaType::Bool ? valore.toBool() : valore.toLongLong() != 0);
    case FieldType::Integer:
    case FieldType::Double:
        // Numbers become double, so 3 read as an integer and 3.0 read as a double compare equal; a
        // missing number stays an invalid value, which differs from 0.
        return nullo ? QVariant() : QVariant(valore.toDouble());
    default:
        return nullo ? QString() : valore.toString();
    }
}

template <typename Valore> Stati leggi(const Recordset &unita, const QVector<int> &indici, int righe, Valore valore)
{
    Stati stati;
    stati.reserve(righe);
    for (int r = 0; r < righe; ++r) {
        QVariantList campi;
        campi.reserve(indici.size() - 1);
        for (int i = 1; i < indici.size(); ++i)
            campi << comparabile(unita.field(indici.at(i)).type, valore(r, indici.at(i)));
        // A later row with the same ID overwrites the earlier one.
        stati.insert(valore(r, indici.at(0)).toLongLong(), campi);
    }
    return stati;
}

} // namespace

std::optional<Stati> dellElenco(const Recordset &unita, const QStringList &campi, AppError *error)
{
    const std::optional<QVector<int>> indici = colonne(unita, campi, error);
    if (!indici)
        return std::nullopt;
    return leggi(unita, *indici, unita.loadedRowCount(), [&](int r, int c) { return unita.loadedValue(r, c); });
}

std::optional<Stati> delFile(const Recordset &unita, const QStringList &campi, AppError *error)
{
    const std::optional<QVector<int>> indici = colonne(unita, campi, error);
    if (!indici)
        return std::nullopt;
    const QueryResult file = unita.readAgain(error);
    if (!file.ok)
        return std::nullopt;
    // The re-read rows are indexed with the list's own column positions, because the same query
    // gives its columns in the same order.
    return leggi(unita, *indici, int(file.rows.size()), [&](int r, int c) { return file.rows.at(r).value(c); });
}

std::optional<bool> unitaComeNelFile(const Recordset &unita, Connection &db, qlonglong id, const QStringList &campi,
                                     AppError *error)
{
    std::optional<QVariantList> nelFileOra;
    if (!nelFile(unita, db, id, campi, &nelFileOra, error))
        return std::nullopt;
    // A unit gone from the file gives false, not an error.
    if (!nelFileOra)
        return false;
    const std::optional<QVector<int>> indici = colonne(unita, campi, error);
    // nelFile has already found these columns; the loaded rows are scanned for the ID, and the
    // first match decides.
    for (int r = 0; r < unita.loadedRowCount(); ++r)
        if (unita.loadedValue(r, indici->at(0)).toLongLong() == id)
            return leggi(unita, *indici, 1, [&](int, int c) { return unita.loadedValue(r, c); }).value(id) == *nelFileOra;
    return false;
}

std::optional<QVariantList> delCorrente(const Recordset &unita, const QStringList &campi)
{
    const std::optional<QVector<int>> indici = colonne(unita, campi, nullptr);
    if (!indici || !unita.hasCurrent())
        return std::nullopt;
    QVariantList valori;
    for (int i = 1; i < indici->size(); ++i)
        valori << comparabile(unita.field(indici->at(i)).type, unita.value(indici->at(i)));
    return valori;
}

bool nelFile(const Recordset &unita, Connection &db, qlonglong id, const QStringList &campi,
             std::optional<QVariantList> *valori, AppError *error)
{
    // Reset first, so that a failure and a missing unit both leave *valori empty.
    valori->reset();
    const std::optional<QVector<int>> indici = colonne(unita, campi, error);
    if (!indici)
        return false;
    // Only the code's own field names go into the statement; the unit is bound.
    const QueryResult file = db.query(QStringLiteral("SELECT ID, %1 FROM %2 WHERE ID = ?")
                                          .arg(campi.join(QStringLiteral(", ")), unita.baseTable()),
                                      {id}, error);
    if (!file.ok)
        return false;
    if (file.rows.isEmpty())
        return true;
    // The file's row holds the fields in the order of the list's columns (indici).
    const QVariantList riga = file.rows.first();
    *valori = leggi(unita, *indici, 1, [&](int, int c) { return riga.value(int(indici->indexOf(c))); }).value(id);
    return true;
}

bool eliminata(Connection &db, qlonglong unita)
{
    AppError errore;
    const QVariant quante = db.scalar(QStringLiteral("SELECT count(*) FROM ANAGRAFICA WHERE ID = ?"), {unita}, &errore);
    // A failed or invalid reading counts as not deleted: only a count of exactly 0 says the unit
    // is gone.
    return !errore && quante.isValid() && quante.toLongLong() == 0;
}

QSet<qlonglong> diversi(const Stati &prima, const Stati &dopo)
{
    QSet<qlonglong> cambiati;
    // Example: prima {1:a, 2:b} and dopo {2:c, 3:d} give {1, 2, 3}: 1 appears only before, 2
    // changed, and 3 appears only after.
    for (auto p = prima.cbegin(); p != prima.cend(); ++p) {
        const auto d = dopo.constFind(p.key());
        if (d == dopo.cend() || *d != *p)
            cambiati.insert(p.key());
    }
    for (auto d = dopo.cbegin(); d != dopo.cend(); ++d)
        if (!prima.contains(d.key()))
            cambiati.insert(d.key());
    return cambiati;
}

QString posto(const Recordset &unita)
{
    QStringList parti;
    for (const char *campo : {"Palazzina", "Scala", "Interno"})
        parti << unita.value(QString::fromLatin1(campo)).toString().trimmed();
    return parti.join(QLatin1Char('/'));
}

} // namespace StatoUnita
