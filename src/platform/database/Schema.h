#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <cmath>
#include <limits>

// The kinds of field the program's tables hold, with how each is stored in SQLite:
//   Integer   whole number (32-bit)                INTEGER
//   Double    decimal number (double precision)    REAL
//   Text      text with a defined size             TEXT COLLATE NOCASE, length checked
//   Memo      long text, no size limit             TEXT COLLATE NOCASE
//   Date      day                                  TEXT "yyyy-MM-dd"
//   DateTime  day and time                         TEXT "yyyy-MM-dd HH:mm:ss"
//   Time      time of day only                     TEXT "HH:mm:ss"
//   YesNo     yes/no                               INTEGER NOT NULL DEFAULT 0 (true is 1,
//                                                  any non-zero reads true)
enum class FieldType { Integer, Double, Text, Memo, Date, DateTime, Time, YesNo };

namespace Schema {

// The values a number field accepts: from minimum up to, not including, below. A value
// outside is refused when a record is stored, as a text longer than its field is.
struct NumberRange
{
    double minimum = -std::numeric_limits<double>::infinity();
    double below = std::numeric_limits<double>::infinity();

    bool isLimited() const { return std::isfinite(minimum) || std::isfinite(below); }
    bool accepts(double value) const { return std::isfinite(value) && value >= minimum && value < below; }
    // The Italian description of the range ("da 0 a meno di 10000000").
    QString description() const;
};

// Thousandths: not negative, at most 7 digits before the decimal comma.
inline constexpr NumberRange ThousandthsRange{0, 10000000};

// The size reported for a long-text field, as the old engine reported it.
inline constexpr int MemoDefinedSize = 536870910;

struct Field
{
    QString name;
    FieldType type = FieldType::Text;
    int size = 0; // characters for Text; 0 for every other type
    NumberRange range; // for Integer and Double

    bool isText() const { return type == FieldType::Text || type == FieldType::Memo; }
    // The size the field reports: characters for Text, MemoDefinedSize for Memo,
    // bytes of the stored value for the others (4, 8, 8, 8, 8, 2).
    int definedSize() const;
    // The type number the record windows turn into their two-letter codes
    // (3 long, 5 double, 202 text, 203 long text, 7 date, 11 yes/no).
    int typeNumber() const;
    // The column definition in CREATE TABLE ("Name" TEXT COLLATE NOCASE ...).
    QString columnDefinition(bool isKey) const;
};

struct Table
{
    QString name;
    QString keyField;
    QVector<Field> fields;

    // Case-insensitive lookups; nullptr / -1 when absent.
    const Field *field(const QString &fieldName) const;
    int fieldIndex(const QString &fieldName) const;
    const Field *key() const { return field(keyField); }
    QString createStatement() const;
};

// The five tables of the program's database.
const QVector<Table> &tables();
// Case-insensitive lookup by table name; nullptr when the table is not ours.
const Table *table(const QString &name);
// CREATE TABLE statements for every table, in the order of tables(), then the indexes, then
// the table of the keys given (keysGivenStatement).
QStringList createStatements();

// The bookkeeping table that keeps, for each table whose keys the program gives, the highest
// key it has ever given in the file (Tabella, Ultima). It is none of tables(): no window
// shows it and the schema check does not ask for it; a file made before it gets it with the
// first new row stored.
QString keysGivenTable();
// Its CREATE TABLE IF NOT EXISTS statement.
QString keysGivenStatement();

// Names of the constraints that enforce text sizes and stored types. A failed
// constraint names one of these in the SQLite message, which is how the
// connection tells an over-long text from other failures.
QString lengthConstraintName(const QString &tableName, const QString &fieldName);
QString typeConstraintName(const QString &tableName, const QString &fieldName);

// Quotes a fixed table or field name of the code for SQL text ("Name").
QString quoted(const QString &identifier);

// Italian name of a field type, for messages ("testo", "numero intero", ...).
QString typeDescription(FieldType type);

} // namespace Schema
