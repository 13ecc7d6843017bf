#include "SchemaCheck.h"

#include "Connection.h"
#include "Schema.h"

#include <QDir>
#include <QHash>

namespace SchemaCheck {

namespace {

// The five column affinities SQLite can give; affinityOf picks one from a declared type.
enum class Affinity { Integer, Text, None, Real, Numeric };

// SQLite's own rules for the affinity of a declared type.
Affinity affinityOf(const QString &declared)
{
    const QString type = declared.toUpper();
    // The tests run in SQLite's order of precedence, so the first match wins: "FLOATING POINT"
    // contains "INT" and is Integer, not Real.
    if (type.contains(QLatin1String("INT")))
        return Affinity::Integer;
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB")) || type.contains(QLatin1String("TEXT")))
        return Affinity::Text;
    // An empty declared type gives no affinity. The test comes after the text one, so "TEXT" still
    // counts as Text.
    if (type.isEmpty() || type.contains(QLatin1String("BLOB")))
        return Affinity::None;
    if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA")) || type.contains(QLatin1String("DOUB")))
        return Affinity::Real;
    // Whatever is left is Numeric: "DATE" or "DECIMAL" contain none of the words above, so a
    // column declared DATE is Numeric.
    return Affinity::Numeric;
}

// Whether a column with that affinity keeps the values the program binds for a field of that type
// unchanged.
bool usable(FieldType type, Affinity affinity)
{
    if (affinity == Affinity::None)
        return true; // values stay as the program binds them
    switch (type) {
    case FieldType::Integer:
    case FieldType::Double:
    case FieldType::YesNo:
        // Integer, Real and Numeric columns keep bound numbers as numbers; only Text affinity
        // would store them as text.
        return affinity != Affinity::Text;
    case FieldType::Text:
    case FieldType::Memo:
    case FieldType::Date:
    case FieldType::DateTime:
    case FieldType::Time:
        // These types are stored as text (dates as "yyyy-MM-dd" and the like), so only Text
        // affinity will do: a Numeric or Integer column would turn "007" into 7.
        return affinity == Affinity::Text;
    }
    // Reached only for a value outside the enum.
    return false;
}

QString list(const QStringList &names)
{
    return names.join(QStringLiteral(", "));
}

} // namespace

// Returns every problem at once rather than stopping at the first, so one message can list them
// all.
QStringList shortcomings(Connection &connection, AppError *error)
{
    QStringList found;
    QStringList missingTables;
    for (const Schema::Table &table : Schema::tables()) {
        AppError readError;
        // Fixed table names of the schema; a pragma takes no bound value.
        const QueryResult columns =
            connection.query(QStringLiteral("PRAGMA table_info(%1)").arg(Schema::quoted(table.name)), {}, &readError);
        // A failed read drops whatever was found so far. The empty list then does not mean the
        // database serves, so callers must check *error.
        if (readError) {
            setError(error, readError);
            return {};
        }
        // A missing table is reported once, among the tables; its columns are not listed.
        if (columns.rows.isEmpty()) {
            missingTables << table.name;
            continue;
        }
        // Keys are upper-cased so that a column named "ndeleghe" in the file matches the schema's
        // "NDeleghe".
        QHash<QString, QString> declared; // upper-case name -> declared type
        for (int row = 0; row < columns.rows.size(); ++row)
            declared.insert(columns.value(row, QStringLiteral("name")).toString().toUpper(),
                            columns.value(row, QStringLiteral("type")).toString());
        QStringList missingColumns;
        QStringList wrongTypes;
        // Only the schema's fields are checked; extra columns in the file are allowed.
        for (const Schema::Field &field : table.fields) {
            const auto it = declared.constFind(field.name.toUpper());
            if (it == declared.cend())
                missingColumns << field.name;
            else if (!usable(field.type, affinityOf(it.value())))
                wrongTypes << QStringLiteral("%1 (%2, serve %3)")
                                  .arg(field.name, it.value().isEmpty() ? QStringLiteral("senza tipo") : it.value(),
                                       Schema::typeDescription(field.type));
        }
        // Singular or plural phrase: one missing column gives "manca la colonna X", two give
        // "mancano le colonne X, Y".
        if (missingColumns.size() == 1)
            found << QStringLiteral("nella tabella %1 manca la colonna %2").arg(table.name, missingColumns.first());
        else if (!missingColumns.isEmpty())
            found << QStringLiteral("nella tabella %1 mancano le colonne %2").arg(table.name, list(missingColumns));
        if (!wrongTypes.isEmpty())
            found << QStringLiteral("nella tabella %1 hanno un tipo non adatto le colonne %2").arg(table.name, list(wrongTypes));
    }
    // Prepended so that missing tables lead the list, in schema order, e.g. "mancano le tabelle
    // Deleghe, Condomini".
    if (missingTables.size() == 1)
        found.prepend(QStringLiteral("manca la tabella %1").arg(missingTables.first()));
    else if (!missingTables.isEmpty())
        found.prepend(QStringLiteral("mancano le tabelle %1").arg(list(missingTables)));
    return found;
}

bool verify(Connection &connection, AppError *error)
{
    AppError readError;
    // A failed read is passed on as it is, not turned into DatabaseInvalid.
    const QStringList found = shortcomings(connection, &readError);
    if (readError) {
        setError(error, readError);
        return false;
    }
    if (found.isEmpty())
        return true;
    // The phrases are joined with "; " after the file path, which is shown with the platform's
    // separators.
    setError(error, {ErrorNumber::DatabaseInvalid,
                     QStringLiteral("Il file %1 non è un database valido per la procedura: %2.")
                         .arg(QDir::toNativeSeparators(connection.path()), found.join(QStringLiteral("; ")))});
    return false;
}

} // namespace SchemaCheck
