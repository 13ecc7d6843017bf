/*
 * Declares the fixed database schema of five tables and turns it into SQLite statements. Small
 * helpers build a Field of each type. Each table function lists its fields and names its key.
 * tables() builds all five once and keeps them in a static vector. createStatement turns each
 * field into a column definition with named CHECK constraints for stored type and text length.
 * createStatements adds indexes and the table of keys given. Lookups of tables and fields by name
 * ignore case.
 */
#include "Schema.h"

namespace Schema {

namespace {

// Only text fields carry a size; every other helper passes 0. thousandths is a Double that also
// carries ThousandthsRange.
Field integer(const QString &name) { return {name, FieldType::Integer, 0}; }
Field real(const QString &name) { return {name, FieldType::Double, 0}; }
Field thousandths(const QString &name) { return {name, FieldType::Double, 0, ThousandthsRange}; }
Field text(const QString &name, int size) { return {name, FieldType::Text, size}; }
Field memo(const QString &name) { return {name, FieldType::Memo, 0}; }
Field date(const QString &name) { return {name, FieldType::Date, 0}; }
Field time(const QString &name) { return {name, FieldType::Time, 0}; }
Field yesNo(const QString &name) { return {name, FieldType::YesNo, 0}; }

Table condomini()
{
    return {QStringLiteral("Condomini"), QStringLiteral("ID"), {
        integer(QStringLiteral("ID")),
        text(QStringLiteral("Condominio"), 255),
        text(QStringLiteral("Indirizzo"), 255),
        text(QStringLiteral("Comune"), 255),
        text(QStringLiteral("CodiceFiscale"), 255),
        thousandths(QStringLiteral("MillesimiTotale")),
        date(QStringLiteral("DataInserimento")),
        integer(QStringLiteral("NDeleghe")),
        yesNo(QStringLiteral("PREDEFINITO")),
    }};
}

Table deleghe()
{
    Table t{QStringLiteral("Deleghe"), QStringLiteral("Id"), {
        integer(QStringLiteral("Id")),
        integer(QStringLiteral("IdCondominio")),
    }};
    // The table ends with 30 generated fields in groups of ten. First come pal1Nome to pal10Nome
    // as text of 10, then pal1 to pal10, then nCond1 to nCond10, so columns are grouped by kind
    // rather than by number.
    for (int k = 1; k <= 10; ++k)
        t.fields.append(text(QStringLiteral("pal%1Nome").arg(k), 10));
    for (int k = 1; k <= 10; ++k)
        t.fields.append(integer(QStringLiteral("pal%1").arg(k)));
    for (int k = 1; k <= 10; ++k)
        t.fields.append(integer(QStringLiteral("nCond%1").arg(k)));
    return t;
}

Table anagrafica()
{
    return {QStringLiteral("ANAGRAFICA"), QStringLiteral("ID"), {
        integer(QStringLiteral("ID")),
        integer(QStringLiteral("IdCondominio")),
        text(QStringLiteral("Palazzina"), 4),
        text(QStringLiteral("Scala"), 4),
        text(QStringLiteral("Interno"), 10),
        text(QStringLiteral("Nominativo"), 255),
        thousandths(QStringLiteral("Millesimi")),
        text(QStringLiteral("Telefono"), 255),
        text(QStringLiteral("Email"), 255),
        text(QStringLiteral("Recapito"), 255),
        yesNo(QStringLiteral("ConvocaEmail")),
        date(QStringLiteral("DataInserimento")),
        yesNo(QStringLiteral("PREDEFINITO")),
        yesNo(QStringLiteral("PRESENZA")),
        yesNo(QStringLiteral("DELEGA")),
        text(QStringLiteral("Delegato"), 255),
        text(QStringLiteral("DATAPRESENZA"), 10), // the day as "dd/MM/yyyy" text, not a Date
        time(QStringLiteral("Orario")),
        yesNo(QStringLiteral("Approva")),
        yesNo(QStringLiteral("NonApprova")),
        yesNo(QStringLiteral("Astenuto")),
        yesNo(QStringLiteral("Unanimita")),
        yesNo(QStringLiteral("Rimandato")),
        text(QStringLiteral("NomeScelto"), 255),
    }};
}

// PREDEFINITO is read and written by nobody here; the record windows' table check
// asks every record table for it, so the tables we create carry it.
Table assemblea()
{
    return {QStringLiteral("Assemblea"), QStringLiteral("id"), {
        integer(QStringLiteral("id")),
        integer(QStringLiteral("IdCondominio")),
        date(QStringLiteral("DataAssemblea")),
        text(QStringLiteral("Luogo"), 255),
        text(QStringLiteral("orario"), 20),
        integer(QStringLiteral("Presenti")),
        integer(QStringLiteral("deleghe")),
        real(QStringLiteral("millesimi")),
        yesNo(QStringLiteral("valida")),
        date(QStringLiteral("DataSpedizione")),
        text(QStringLiteral("Protocollo"), 10),
        memo(QStringLiteral("Lettera")),
        integer(QStringLiteral("NSpedito")),
        date(QStringLiteral("DataInserimento")),
        yesNo(QStringLiteral("PREDEFINITO")),
    }};
}

Table ordineGiorno()
{
    return {QStringLiteral("OrdineGiorno"), QStringLiteral("Id"), {
        integer(QStringLiteral("Id")),
        integer(QStringLiteral("idcondominio")),
        integer(QStringLiteral("IdAssemblea")),
        text(QStringLiteral("ordinegiorno"), 255),
        real(QStringLiteral("approvano")),
        real(QStringLiteral("NonApprovano")),
        real(QStringLiteral("Astenuti")),
        yesNo(QStringLiteral("Approvato")),
        yesNo(QStringLiteral("Unanimita")),
        yesNo(QStringLiteral("Rimandato")),
        memo(QStringLiteral("Verbale")),
        memo(QStringLiteral("Premessa")),
        memo(QStringLiteral("Directory")),
        date(QStringLiteral("DataInserimento")),
        yesNo(QStringLiteral("PREDEFINITO")),
    }};
}

} // namespace

QString NumberRange::description() const
{
    // Whole values print with no decimals and others with six: 1000 gives "1000", while 0.5 gives
    // "0.500000".
    const auto number = [](double v) { return QString::number(v, 'f', v == std::floor(v) ? 0 : 6); };
    if (std::isfinite(minimum) && std::isfinite(below))
        return QStringLiteral("da %1 a meno di %2").arg(number(minimum), number(below));
    if (std::isfinite(minimum))
        return QStringLiteral("da %1 in su").arg(number(minimum));
    return QStringLiteral("minori di %1").arg(number(below));
}

int Field::definedSize() const
{
    // Text reports its declared size and Memo a shared constant. Every other type has a fixed
    // size, and a value outside the switch gives 0.
    switch (type) {
    case FieldType::Text: return size;
    case FieldType::Memo: return MemoDefinedSize;
    case FieldType::Integer: return 4;
    case FieldType::YesNo: return 2;
    case FieldType::Double:
    case FieldType::Date:
    case FieldType::DateTime:
    case FieldType::Time: return 8;
    }
    return 0;
}

int Field::typeNumber() const
{
    switch (type) {
    case FieldType::Integer: return 3;
    case FieldType::Double: return 5;
    case FieldType::Text: return 202;
    case FieldType::Memo: return 203;
    // Date, DateTime and Time share one number, so it cannot tell them apart.
    case FieldType::Date:
    case FieldType::DateTime:
    case FieldType::Time: return 7;
    case FieldType::YesNo: return 11;
    }
    return 0;
}

QString quoted(const QString &identifier)
{
    QString escaped = identifier;
    // Embedded quotes are doubled, so a"b becomes "a""b", and any name can be used as an
    // identifier.
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString lengthConstraintName(const QString &tableName, const QString &fieldName)
{
    // For example, table ANAGRAFICA and field Scala give len_ANAGRAFICA_Scala. Callers quote the
    // result.
    return QStringLiteral("len_") + tableName + QLatin1Char('_') + fieldName;
}

QString typeConstraintName(const QString &tableName, const QString &fieldName)
{
    return QStringLiteral("type_") + tableName + QLatin1Char('_') + fieldName;
}

QString Field::columnDefinition(bool isKey) const
{
    const QString col = quoted(name);
    if (isKey)
        return col + QStringLiteral(" INTEGER PRIMARY KEY");
    switch (type) {
    case FieldType::Integer: return col + QStringLiteral(" INTEGER");
    case FieldType::Double: return col + QStringLiteral(" REAL");
    case FieldType::Text:
    // NOCASE makes text and memo compare and sort without regard to case.
    case FieldType::Memo: return col + QStringLiteral(" TEXT COLLATE NOCASE");
    case FieldType::Date:
    case FieldType::DateTime:
    case FieldType::Time: return col + QStringLiteral(" TEXT");
    // Yes/no is never NULL and starts at 0 when no value is given.
    case FieldType::YesNo: return col + QStringLiteral(" INTEGER NOT NULL DEFAULT 0");
    }
    return col;
}

// The stored-type rule of a column, or an empty text when none applies. A value that
// the column's type cannot hold (a text in a number, a non-whole number in a whole
// number, a malformed date) is refused by the database as the old engine refused it.
static QString typeCheck(const Field &f)
{
    const QString col = quoted(f.name);
    switch (f.type) {
    case FieldType::Integer:
        // Only whole numbers or NULL pass, and only within the 32-bit signed range.
        return QStringLiteral("typeof(%1) IN ('integer','null') AND (%1 IS NULL OR %1 BETWEEN -2147483648 AND 2147483647)").arg(col);
    case FieldType::Double:
        return QStringLiteral("typeof(%1) IN ('integer','real','null')").arg(col);
    case FieldType::Date:
        // A value passes only when date() returns it unchanged. Text that is not a date makes
        // date() return NULL, and a date in another layout comes back reformatted; either way the
        // IS comparison fails. The DateTime and Time checks work the same way.
        return QStringLiteral("%1 IS NULL OR date(%1, '+0 days') IS %1").arg(col);
    case FieldType::DateTime:
        return QStringLiteral("%1 IS NULL OR datetime(%1, '+0 days') IS %1").arg(col);
    case FieldType::Time:
        return QStringLiteral("%1 IS NULL OR time(%1) IS %1").arg(col);
    case FieldType::YesNo:
        // Together with the column's NOT NULL, this means every stored yes/no is a non-null
        // integer.
        return QStringLiteral("typeof(%1) = 'integer'").arg(col);
    case FieldType::Text:
    case FieldType::Memo:
        return {};
    }
    return {};
}

QString Table::createStatement() const
{
    QStringList parts;
    for (const Field &f : fields) {
        // The key field is matched case-insensitively and gets no CHECK constraints, only its
        // primary key definition.
        const bool isKey = f.name.compare(keyField, Qt::CaseInsensitive) == 0;
        QString def = f.columnDefinition(isKey);
        if (!isKey) {
            const QString check = typeCheck(f);
            if (!check.isEmpty())
                def += QStringLiteral(" CONSTRAINT %1 CHECK(%2)").arg(quoted(typeConstraintName(name, f.name)), check);
            // Only Text with a positive size gets a length limit; Memo is unlimited.
            if (f.type == FieldType::Text && f.size > 0)
                def += QStringLiteral(" CONSTRAINT %1 CHECK(length(%2) <= %3)")
                           .arg(quoted(lengthConstraintName(name, f.name)), quoted(f.name))
                           .arg(f.size);
        }
        parts << def;
    }
    // The output is one column definition per line, separated by commas, inside CREATE TABLE
    // "name" (...).
    return QStringLiteral("CREATE TABLE %1 (\n    %2\n)").arg(quoted(name), parts.join(QStringLiteral(",\n    ")));
}

const Field *Table::field(const QString &fieldName) const
{
    const int i = fieldIndex(fieldName);
    // The pointer points into fields and stays valid only while this Table lives and its fields
    // are not changed. For the tables from tables() that is the whole program.
    return i < 0 ? nullptr : &fields[i];
}

int Table::fieldIndex(const QString &fieldName) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const QVector<Table> &tables()
{
    // Built once, on the first call; C++ initialises a function-local static only once, even
    // across threads.
    static const QVector<Table> all{condomini(), deleghe(), anagrafica(), assemblea(), ordineGiorno()};
    return all;
}

const Table *table(const QString &name)
{
    for (const Table &t : tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    // Returns null when no table has that name in any case.
    return nullptr;
}

QStringList createStatements()
{
    QStringList statements;
    for (const Table &t : tables())
        statements << t.createStatement();
    // Every window reads the rows of one condominium at a time.
    statements << QStringLiteral("CREATE INDEX \"ANAGRAFICA_IdCondominio\" ON \"ANAGRAFICA\" (\"IdCondominio\")")
               << QStringLiteral("CREATE INDEX \"Assemblea_IdCondominio\" ON \"Assemblea\" (\"IdCondominio\")")
               // Every vote recounts the condominium's attendance and votes: this index holds all
               // the recount reads, so it never visits the table. ID second keeps the units in the
               // order the table holds them, so the sums add up in the same order as without it.
               << QStringLiteral("CREATE INDEX \"ANAGRAFICA_Conteggio\" ON \"ANAGRAFICA\" (\"IdCondominio\", \"ID\", "
                                 "\"PRESENZA\", \"DELEGA\", \"Approva\", \"NonApprova\", \"Astenuto\", \"Millesimi\", "
                                 "\"Palazzina\")")
               << keysGivenStatement();
    // Table statements come first because the indexes that follow need their tables to exist.
    // Running them in order on an empty database builds the whole schema.
    return statements;
}

QString keysGivenTable()
{
    return QStringLiteral("ChiaviDate");
}

QString keysGivenStatement()
{
    // IF NOT EXISTS lets this run on a database that already has the table. With Tabella as
    // primary key, there is at most one row per table.
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (\"Tabella\" TEXT PRIMARY KEY, \"Ultima\" INTEGER NOT NULL)")
        .arg(quoted(keysGivenTable()));
}

QString typeDescription(FieldType type)
{
    // Gives the Italian name of each type for messages, and an empty text for a value outside the
    // switch.
    switch (type) {
    case FieldType::Integer: return QStringLiteral("numero intero");
    case FieldType::Double: return QStringLiteral("numero decimale");
    case FieldType::Text: return QStringLiteral("testo");
    case FieldType::Memo: return QStringLiteral("testo lungo");
    case FieldType::Date: return QStringLiteral("data");
    case FieldType::DateTime: return QStringLiteral("data e ora");
    case FieldType::Time: return QStringLiteral("ora");
    case FieldType::YesNo: return QStringLiteral("sì/no");
    }
    return {};
}

} // namespace Schema
