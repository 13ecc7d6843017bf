/*
 * Holds the rows of a query in memory and lets a caller move through them, edit the current one
 * and write it back to its base table. load runs the SQL and types each column from the schema, or
 * from the first non-null value of a computed column. It keeps all cells in one flat vector, row
 * after row. m_view lists the row indexes the filter lets through, and m_position indexes m_view.
 * Edits collect in m_pending and m_changed until update writes them with UPDATE or INSERT, rereads
 * the row and puts it back into m_cells. Every move first calls leaveCurrent, so a failed write
 * keeps the row current.
 */
#include "Recordset.h"

#include "Connection.h"
#include "FieldFormat.h"
#include "JoinedTransaction.h"
#include "Statement.h"
#include "platform/app/ItalianLocale.h"

#include <sqlite3.h>

#include <QAnyStringView>
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// The stored date-time form. Text going into a date-time field is read with it last, after the
// typed Italian form.
const QString IsoDateTime = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Throughout this file, an invalid variant and a null one count alike.
bool isNull(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// SQLite integers arrive as 64-bit values. Those inside int range become int, so computed integer
// columns hold the same variant type as the typed Integer cells; larger ones stay qlonglong.
QVariant fromStorage(const QVariant &stored)
{
    if (stored.typeId() == QMetaType::LongLong) {
        const qlonglong v = stored.toLongLong();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return QVariant(int(v));
    }
    return stored;
}

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// Reads count decimal digits starting at from, and returns -1 on any non-digit. The caller must
// make sure the string is long enough, which isoDate and isoTime check before calling.
int digits(const QString &s, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = s.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// "yyyy-MM-dd" as the database stores it, read without the general parser.
QDate isoDate(const QString &s)
{
    // Only the layout is checked here. QDate turns an impossible month or day (month 13, for
    // instance) into an invalid date. Characters after the tenth are ignored, so a full date-time
    // text yields its date part.
    if (s.size() < 10 || s.at(4) != QLatin1Char('-') || s.at(7) != QLatin1Char('-'))
        return {};
    const int y = digits(s, 0, 4), m = digits(s, 5, 2), d = digits(s, 8, 2);
    return y < 0 || m < 0 || d < 0 ? QDate() : QDate(y, m, d);
}

// "HH:mm:ss" as the database stores it.
QTime isoTime(const QString &s, int from = 0)
{
    // Passing from = 11 reads the time part of "yyyy-MM-dd HH:mm:ss". Characters after the eighth
    // are ignored.
    if (s.size() < from + 8 || s.at(from + 2) != QLatin1Char(':') || s.at(from + 5) != QLatin1Char(':'))
        return {};
    const int h = digits(s, from, 2), m = digits(s, from + 3, 2), sec = digits(s, from + 6, 2);
    return h < 0 || m < 0 || sec < 0 ? QTime() : QTime(h, m, sec);
}

// The stored ISO form is tried first, then the Italian d/M/yyyy form.
QDate dateFromText(const QString &s)
{
    QDate d = isoDate(s);
    if (!d.isValid())
        d = QDate::fromString(s, QStringLiteral("d/M/yyyy"));
    return d;
}

// Same as digits, but on the raw UTF-8 bytes SQLite returns, so no QString is built for a date or
// a time. p must have count readable bytes.
int asciiDigits(const char *p, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        value = value * 10 + (p[i] - '0');
    }
    return value;
}

QDate asciiDate(const char *p, int length)
{
    // The length guards the separator positions; the date always takes the first ten bytes.
    if (length < 10 || p[4] != '-' || p[7] != '-')
        return {};
    const int y = asciiDigits(p, 4), m = asciiDigits(p + 5, 2), d = asciiDigits(p + 8, 2);
    return y < 0 || m < 0 || d < 0 ? QDate() : QDate(y, m, d);
}

QTime asciiTime(const char *p, int length)
{
    if (length < 8 || p[2] != ':' || p[5] != ':')
        return {};
    const int h = asciiDigits(p, 2), m = asciiDigits(p + 3, 2), s = asciiDigits(p + 6, 2);
    return h < 0 || m < 0 || s < 0 ? QTime() : QTime(h, m, s);
}

// Reads one value of the current row straight into its field's type. Runs of equal
// texts in a column (buildings, staircases, dates as text) share one string.
QVariant readTyped(sqlite3_stmt *stmt, int column, const RecordsetField &field, QString *previousText)
{
    const int storage = sqlite3_column_type(stmt, column);
    if (storage == SQLITE_NULL)
        return field.type == FieldType::YesNo && field.writable ? QVariant(false) : QVariant();
    if (storage == SQLITE_TEXT) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
        const int length = sqlite3_column_bytes(stmt, column);
        switch (field.type) {
        case FieldType::Date: {
            // Only a text of exactly ten bytes is read as a date here. Anything else leaves the
            // switch and is kept as a string.
            const QDate d = length == 10 ? asciiDate(text, length) : QDate();
            if (d.isValid())
                return d;
            break;
        }
        case FieldType::Time: {
            // A time may be stored alone (8 bytes) or inside a full date-time of 19 bytes, whose
            // time starts at byte 11.
            const QTime t = length == 8 ? asciiTime(text, length) : length == 19 ? asciiTime(text + 11, 8) : QTime();
            if (t.isValid())
                return t;
            break;
        }
        case FieldType::DateTime: {
            const QDate d = asciiDate(text, length);
            // asciiDate ignores bytes after the tenth, so the length alone decides the time: 10
            // bytes gives midnight, 19 bytes reads the time at byte 11, and any other length fails
            // and keeps the text.
            const QTime t = length == 10 ? QTime(0, 0) : length == 19 ? asciiTime(text + 11, 8) : QTime();
            if (d.isValid() && t.isValid())
                return QDateTime(d, t);
            break;
        }
        case FieldType::Text:
        case FieldType::Memo: {
            // The UTF-8 bytes are compared with the column's previous string before converting. On
            // a match, that QString is returned again and its data is shared, so a run of equal
            // texts costs one conversion.
            const QUtf8StringView utf8(text, length);
            if (!previousText->isNull() && QAnyStringView::equal(*previousText, utf8))
                return *previousText;
            *previousText = QString::fromUtf8(text, length);
            return *previousText;
        }
        default:
            break;
        }
        // Text that did not parse as its field's date or time type is kept as the raw string.
        return QString::fromUtf8(text, length);
    }
    if (storage == SQLITE_INTEGER) {
        const qlonglong v = sqlite3_column_int64(stmt, column);
        switch (field.type) {
        case FieldType::Integer:
            // Values beyond int range stay 64-bit rather than being cut down.
            return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max() ? QVariant(int(v)) : QVariant(v);
        case FieldType::Double:
            return double(v);
        case FieldType::YesNo:
            return v != 0;
        case FieldType::Text:
        case FieldType::Memo:
            return QString::number(v);
        default:
            // An integer stored in a date or time column comes back as an untouched qlonglong.
            return v;
        }
    }
    if (storage == SQLITE_FLOAT) {
        const double v = sqlite3_column_double(stmt, column);
        switch (field.type) {
        case FieldType::YesNo:
            return v != 0;
        case FieldType::Text:
        case FieldType::Memo:
            return QString::number(v);
        default:
            return v;
        }
    }
    // The four other storage classes are handled above, so this is a blob, copied into a
    // QByteArray.
    const auto *data = static_cast<const char *>(sqlite3_column_blob(stmt, column));
    return QByteArray(data, sqlite3_column_bytes(stmt, column));
}

// A compiled criterion of find() and the filters.
class Matcher
{
public:
    // Like turns the criterion into an anchored, case-insensitive regular expression once, so each
    // row test is a single match. Other criteria are converted once to the field's type with
    // convertToField. A null criterion means the field must be null.
    Matcher(const RecordsetField &field, Recordset::Match match, const QVariant &criterion)
        : m_field(field), m_match(match)
    {
        if (match == Recordset::Match::Like) {
            QString pattern;
            const QString text = criterion.toString();
            for (qsizetype i = 0; i < text.size(); ++i) {
                const QChar c = text.at(i);
                // "[x]": the one character x as itself, wildcards included.
                if (c == QLatin1Char('[') && i + 2 < text.size() && text.at(i + 2) == QLatin1Char(']')) {
                    pattern += QRegularExpression::escape(QString(text.at(i + 1)));
                    i += 2;
                } else if (c == QLatin1Char('%') || c == QLatin1Char('*'))
                    pattern += QLatin1String(".*");
                else if (c == QLatin1Char('_') || c == QLatin1Char('?'))
                    pattern += QLatin1Char('.');
                else
                    pattern += QRegularExpression::escape(QString(c));
            }
            m_regex = QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                         QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption
                                             | QRegularExpression::UseUnicodePropertiesOption);
            // A pattern that cannot be compiled leaves m_valid false, and then no value matches.
            m_valid = m_regex.isValid();
        } else if (isNull(criterion)) {
            m_matchNull = true;
        } else {
            // A criterion the field's type cannot hold also makes the matcher match nothing,
            // instead of failing the call.
            m_valid = Recordset::convertToField(field, criterion, &m_criterion, nullptr);
        }
    }

    bool operator()(const QVariant &value) const
    {
        if (!m_valid)
            return false;
        if (m_match == Recordset::Match::Like) {
            if (isNull(value))
                return false;
            // Non-text fields are compared through the text FieldFormat::toText shows, so a Like
            // on a yes/no field tests "Sì" or "No".
            const QString text = m_field.type == FieldType::Text || m_field.type == FieldType::Memo
                                     ? value.toString()
                                     : FieldFormat::toText(value, m_field.type);
            return m_regex.match(text).hasMatch();
        }
        if (m_matchNull)
            return isNull(value);
        if (isNull(value))
            return false;
        switch (m_field.type) {
        case FieldType::Text:
        case FieldType::Memo:
            return value.toString().compare(m_criterion.toString(), Qt::CaseInsensitive) == 0;
        case FieldType::Integer:
        case FieldType::Double:
            // A number kept as text in a numeric column never matches, because isNumber rejects
            // it. Numeric values compare as doubles, so 3 and 3.0 are equal.
            return isNumber(value) && value.toDouble() == m_criterion.toDouble();
        case FieldType::YesNo:
            return value.toBool() == m_criterion.toBool();
        case FieldType::Date:
        case FieldType::DateTime:
        case FieldType::Time:
            return value == m_criterion;
        }
        return false;
    }

private:
    RecordsetField m_field;
    Recordset::Match m_match;
    QVariant m_criterion;
    QRegularExpression m_regex;
    bool m_matchNull = false;
    bool m_valid = true;
};

} // namespace

// ---- FilterRow -------------------------------------------------------------------

QVariant Recordset::FilterRow::value(const QString &fieldName) const
{
    // An unknown name gives index -1, which the column overload turns into an invalid variant.
    return value(m_recordset.fieldIndex(fieldName));
}

QVariant Recordset::FilterRow::value(int column) const
{
    if (column < 0 || column >= m_recordset.fieldCount())
        return {};
    // Reads the loaded cell, not pending edits, so filters see rows as they were last loaded or
    // written.
    return m_recordset.cell(m_row, column);
}

// ---- Opening and reading -----------------------------------------------------------

Recordset::Recordset(Connection &connection, const QString &sql, const QVariantList &params, const Schema::Table *baseTable)
    : m_connection(connection.follower()), m_sql(sql), m_params(params), m_baseTable(baseTable)
{
}

Recordset::~Recordset() = default;

// A named base table must be in the schema. An empty name opens a recordset that checkWritable
// refuses to write. Position 0 is the first row; with no rows, isBOF and isEOF both hold because
// the view is empty.
std::unique_ptr<Recordset> Recordset::open(Connection &connection, const QString &sql, const QVariantList &params,
                                           const QString &baseTable, AppError *error)
{
    const Schema::Table *table = nullptr;
    if (!baseTable.isEmpty()) {
        table = Schema::table(baseTable);
        if (!table) {
            setError(error, {ErrorNumber::UnknownTable, QStringLiteral("La tabella %1 non fa parte del database.").arg(baseTable)});
            return nullptr;
        }
    }
    std::unique_ptr<Recordset> recordset(new Recordset(connection, sql, params, table));
    if (!recordset->load(error))
        return nullptr;
    recordset->applyFilter();
    recordset->m_position = 0;
    return recordset;
}

// Everything is built in locals and only replaces m_fields, m_cells and m_rowCount at the end, so
// a failing statement leaves the previous rows in place.
bool Recordset::load(AppError *error)
{
    AppError closed;
    if (!m_connection->checkOpen(&closed))
        return fail(closed, error);
    Statement statement(m_connection->handle(), m_sql);
    if (!statement.isValid() || !statement.bindAll(m_params))
        return fail(statement.error(), error);

    const int columns = statement.columnCount();
    QVector<RecordsetField> fields(columns);
    QVector<bool> inferred(columns, false);
    int keyColumn = -1;
    for (int c = 0; c < columns; ++c) {
        RecordsetField &f = fields[c];
        f.name = statement.columnName(c);
        const QString tableName = statement.columnTable(c);
        const Schema::Table *table = tableName.isEmpty() ? nullptr : Schema::table(tableName);
        const Schema::Field *schemaField = table ? table->field(statement.columnOrigin(c)) : nullptr;
        if (schemaField) {
            f.type = schemaField->type;
            f.size = schemaField->size;
            f.definedSize = schemaField->definedSize();
            f.typeNumber = schemaField->typeNumber();
            f.range = schemaField->range;
            // A column is writable only when it comes from the base table itself; columns of
            // joined tables stay read-only. The first column carrying the table's key field
            // becomes the key column.
            f.writable = m_baseTable && table == m_baseTable;
            if (f.writable) {
                f.baseName = schemaField->name;
                if (keyColumn < 0 && schemaField->name == m_baseTable->keyField)
                    keyColumn = c;
            }
        } else {
            inferred[c] = true;
            // Columns without a schema origin, such as expressions, are typed later from their
            // data.
            f.type = FieldType::Text; // until a value says otherwise
        }
    }

    // Known columns are typed while reading; computed ones once a value shows their type.
    // All cells in one block, row after row: one allocation instead of one per row.
    QVector<QVariant> cells;
    QVector<QString> previousText(columns);
    sqlite3_stmt *stmt = statement.handle();
    while (statement.next()) {
        // Capacity doubles, starting at 256 rows' worth. With 4 columns the first reserve is 1024
        // cells, so appends rarely reallocate.
        if (cells.capacity() < cells.size() + columns)
            cells.reserve(std::max<qsizetype>(cells.size() * 2, qsizetype(columns) * 256));
        for (int c = 0; c < columns; ++c) {
            if (!inferred[c]) {
                cells.append(readTyped(stmt, c, fields.at(c), &previousText[c]));
                continue;
            }
            const QVariant stored = statement.value(c);
            // The first non-null value fixes the column's type, and later rows are read through
            // readTyped. Earlier null cells stay null.
            if (!isNull(stored)) {
                inferred[c] = false;
                RecordsetField &f = fields[c];
                switch (stored.typeId()) {
                // Integer storage makes an Integer column, float storage a Double, and anything
                // else Text.
                case QMetaType::LongLong: f.type = FieldType::Integer; break;
                case QMetaType::Double: f.type = FieldType::Double; break;
                default: f.type = FieldType::Text; break;
                }
            }
            cells.append(fromStorage(stored));
        }
    }
    if (statement.failed())
        return fail(statement.error(), error);

    // Fields with no size from the schema get type-based defaults from a probe Field. Text keeps
    // definedSize 0, which textTooLong treats as no limit.
    for (RecordsetField &f : fields) {
        if (f.definedSize == 0) {
            const Schema::Field probe{f.name, f.type, f.size};
            f.definedSize = f.type == FieldType::Text ? 0 : probe.definedSize();
            f.typeNumber = probe.typeNumber();
        }
    }
    m_fields = fields;
    m_keyColumn = keyColumn;
    m_cells = std::move(cells);
    // With no columns there are no rows, and the division is skipped.
    m_rowCount = columns > 0 ? int(m_cells.size() / columns) : 0;
    return true;
}

// Gives a value read back through Statement::value (as in refreshRow) the same variant type
// readTyped gives while loading. Text that does not parse is returned as stored.
QVariant Recordset::typedValue(const RecordsetField &f, const QVariant &stored)
{
    if (isNull(stored))
        return f.type == FieldType::YesNo && f.writable ? QVariant(false) : QVariant();
    switch (f.type) {
    case FieldType::Integer:
        return fromStorage(stored);
    case FieldType::Double:
        return isNumber(stored) ? QVariant(stored.toDouble()) : stored;
    case FieldType::Text:
    case FieldType::Memo:
        return stored.typeId() == QMetaType::QString ? stored : QVariant(stored.toString());
    case FieldType::YesNo:
        return isNumber(stored) ? QVariant(stored.toLongLong() != 0) : stored;
    case FieldType::Date: {
        const QDate d = dateFromText(stored.toString());
        return d.isValid() ? QVariant(d) : stored;
    }
    case FieldType::DateTime: {
        const QString s = stored.toString();
        const QDate d = isoDate(s);
        const QTime t = s.size() == 10 ? QTime(0, 0) : isoTime(s, 11);
        return d.isValid() && t.isValid() ? QVariant(QDateTime(d, t)) : stored;
    }
    case FieldType::Time: {
        const QString s = stored.toString();
        // A text longer than ten characters is a full date-time, whose time starts at index 11.
        const QTime t = s.size() > 10 ? isoTime(s, 11) : isoTime(s);
        return t.isValid() ? QVariant(t) : stored;
    }
    }
    return stored;
}

// Row r occupies cells r*columns to (r+1)*columns-1. With 5 columns, row 2 is cells 10 to 14.
QVariantList Recordset::rowValues(int row) const
{
    const qsizetype columns = m_fields.size();
    return QVariantList(m_cells.cbegin() + row * columns, m_cells.cbegin() + (row + 1) * columns);
}

void Recordset::setRowValues(int row, const QVariantList &values)
{
    // values must hold exactly fieldCount entries for the row to be replaced in place.
    std::copy(values.cbegin(), values.cend(), m_cells.begin() + qsizetype(row) * m_fields.size());
}

// The search is case-insensitive and the first match wins, so duplicate column names resolve to
// the earliest one.
int Recordset::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void Recordset::applyFilter()
{
    // Rebuilds the view from all loaded rows. Callers set m_position afterwards.
    m_view.clear();
    m_view.reserve(m_rowCount);
    for (int i = 0; i < m_rowCount; ++i)
        if (!m_filter || m_filter(FilterRow(*this, i)))
            m_view.append(i);
}

// Always returns false, and keeps the error in m_lastError as well as *out.
bool Recordset::fail(const AppError &error, AppError *out)
{
    m_lastError = error;
    setError(out, error);
    return false;
}

// ---- Position ----------------------------------------------------------------------

bool Recordset::isBOF() const
{
    // While a row is being added, the position is neither BOF nor EOF, even on an empty view.
    if (m_editMode == EditMode::AddNew)
        return false;
    return m_view.isEmpty() || m_position < 0;
}

bool Recordset::isEOF() const
{
    if (m_editMode == EditMode::AddNew)
        return false;
    return m_view.isEmpty() || m_position >= m_view.size();
}

int Recordset::absolutePosition() const
{
    // Positions are 1-based and 0 means no current row. A new row reports one past the last stored
    // row.
    if (m_editMode == EditMode::AddNew)
        return recordCount() + 1;
    return hasCurrent() ? m_position + 1 : 0;
}

int Recordset::currentViewRow() const
{
    if (m_editMode == EditMode::AddNew || !hasCurrent())
        return -1;
    return m_position;
}

bool Recordset::runFlushSteps(AppError *error)
{
    // A flush step that itself calls update or a move reenters here and gets true at once, instead
    // of running the steps again.
    if (m_flushing)
        return true;
    m_flushing = true;
    bool ok = true;
    // The loop iterates a copy, so a step that adds or removes steps does not disturb it. The
    // first failing step stops the rest.
    const auto steps = m_flushSteps;
    for (const auto &step : steps) {
        AppError failure;
        if (!step.second(&failure)) {
            ok = fail(failure, error);
            break;
        }
    }
    m_flushing = false;
    return ok;
}

bool Recordset::leaveCurrent(AppError *error)
{
    AppError failure;
    // Flush steps run before the pending edit is written, so what they store is part of the
    // update. storeFailed is sent on any failure, telling listeners why the move did not happen.
    bool ok = runFlushSteps(&failure);
    if (ok && isEditing())
        ok = update(&failure);
    if (!ok) {
        fail(failure, error);
        emit storeFailed(failure);
    }
    return ok;
}

bool Recordset::moveTo(int position, AppError *)
{
    // Clamps to -1 (BOF) through the view size (EOF). With 3 rows, moveTo(7) gives 3, which is
    // EOF. Nothing is written here; callers run leaveCurrent first.
    m_position = std::clamp(position, -1, int(m_view.size()));
    emit currentChanged();
    return true;
}

bool Recordset::moveFirst(AppError *error)
{
    if (!leaveCurrent(error))
        return false;
    return moveTo(0, error);
}

bool Recordset::moveLast(AppError *error)
{
    if (!leaveCurrent(error))
        return false;
    // On an empty view, position 0 equals the size, which is EOF.
    return moveTo(m_view.isEmpty() ? 0 : int(m_view.size()) - 1, error);
}

bool Recordset::moveNext(AppError *error)
{
    if (!leaveCurrent(error))
        return false;
    // Checked after leaving, so a pending edit is written even when the move itself then fails.
    if (isEOF())
        return fail({ErrorNumber::NoCurrentRecord, QStringLiteral("Nessun record successivo: si è già oltre l'ultimo.")}, error);
    return moveTo(m_position + 1, error);
}

bool Recordset::movePrevious(AppError *error)
{
    if (!leaveCurrent(error))
        return false;
    if (isBOF())
        return fail({ErrorNumber::NoCurrentRecord, QStringLiteral("Nessun record precedente: si è già prima del primo.")}, error);
    return moveTo(m_position - 1, error);
}

bool Recordset::setAbsolutePosition(int position, AppError *error)
{
    // Checked before leaving, so an out-of-range position writes nothing.
    if (position < 1 || position > recordCount())
        return fail({ErrorNumber::InvalidArgument,
                     QStringLiteral("Posizione %1 fuori dal recordset di %2 record.").arg(position).arg(recordCount())},
                    error);
    if (!leaveCurrent(error))
        return false;
    return moveTo(position - 1, error);
}

// ---- Values ------------------------------------------------------------------------

QVariant Recordset::value(const QString &fieldName) const
{
    return value(fieldIndex(fieldName));
}

QVariant Recordset::value(int column) const
{
    if (column < 0 || column >= m_fields.size())
        return {};
    // While editing, values come from the pending row. This includes AddNew, where there is no
    // stored row.
    if (isEditing())
        return m_pending.at(column);
    if (!hasCurrent())
        return {};
    return cell(m_view.at(m_position), column);
}

QVariant Recordset::valueAt(int viewRow, int column) const
{
    if (viewRow < 0 || viewRow >= m_view.size() || column < 0 || column >= m_fields.size())
        return {};
    // Only the row under edit shows pending values. A row being added has no view row and is not
    // reachable here.
    if (m_editMode == EditMode::Edit && viewRow == m_position)
        return m_pending.at(column);
    return cell(m_view.at(viewRow), column);
}

bool Recordset::isFieldChanged(int column) const
{
    return isEditing() && column >= 0 && column < m_changed.size() && m_changed.at(column);
}

bool Recordset::convertToField(const RecordsetField &field, const QVariant &in, QVariant *out, AppError *error)
{
    auto refuse = [&](const QString &why) {
        setError(error, {ErrorNumber::InvalidValue,
                         QStringLiteral("Il valore \"%1\" non è valido per il campo %2 (%3)%4")
                             .arg(in.toString(), field.name, Schema::typeDescription(field.type),
                                  why.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + why)});
        return false;
    };
    if (isNull(in)) {
        *out = field.type == FieldType::YesNo ? QVariant(false) : QVariant();
        return true;
    }
    const bool isText = in.typeId() == QMetaType::QString;
    switch (field.type) {
    case FieldType::Integer: {
        double d = 0;
        bool ok = false;
        // A bool becomes 1 or 0.
        if (in.typeId() == QMetaType::Bool) {
            d = in.toBool() ? 1 : 0;
            ok = true;
        } else if (isNumber(in)) {
            d = in.toDouble();
            ok = true;
            // 64-bit values are range-checked as integers before the double tests below.
            if (in.typeId() == QMetaType::LongLong || in.typeId() == QMetaType::ULongLong) {
                const qlonglong v = in.toLongLong();
                if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
                    return refuse(QStringLiteral("il numero è fuori dai limiti del campo"));
            }
        } else if (isText) {
            d = in.toString().trimmed().toDouble(&ok);
        }
        // Examples: 3.7 fails the floor test, "42 " trims to 42, and 3000000000 is out of range.
        if (!ok || !std::isfinite(d) || d != std::floor(d))
            return refuse(QStringLiteral("serve un numero intero"));
        if (d < std::numeric_limits<qint32>::min() || d > std::numeric_limits<qint32>::max())
            return refuse(QStringLiteral("il numero è fuori dai limiti del campo"));
        *out = int(d);
        return true;
    }
    case FieldType::Double: {
        bool ok = false;
        double d = 0;
        if (isNumber(in) || in.typeId() == QMetaType::Bool) {
            d = in.toDouble(&ok);
        } else if (isText) {
            d = in.toString().trimmed().toDouble(&ok);
        }
        if (!ok || !std::isfinite(d))
            return refuse(QStringLiteral("serve un numero"));
        *out = d;
        return true;
    }
    case FieldType::Text:
    case FieldType::Memo:
        // Dates and doubles become their Italian text, so a double 2.5 stored into a text field
        // reads "2,5".
        if (in.typeId() == QMetaType::QDate)
            *out = ItalianLocale::shortDate(in.toDate());
        else if (in.typeId() == QMetaType::Double)
            *out = FieldFormat::decimalText(in.toDouble());
        else if (in.canConvert<QString>())
            *out = in.toString();
        else
            return refuse({});
        return true;
    case FieldType::Date: {
        QDate d;
        if (in.typeId() == QMetaType::QDate || in.typeId() == QMetaType::QDateTime)
            d = in.toDate();
        else if (isText)
            d = dateFromText(in.toString().trimmed());
        if (!d.isValid())
            return refuse(QStringLiteral("serve una data"));
        *out = d;
        return true;
    }
    case FieldType::DateTime: {
        QDateTime dt;
        if (in.typeId() == QMetaType::QDateTime)
            dt = in.toDateTime();
        else if (in.typeId() == QMetaType::QDate)
            dt = QDateTime(in.toDate(), QTime(0, 0));
        else if (isText) {
            QVariant parsed;
            // The typed Italian form is tried first, then the ISO storage form.
            if (FieldFormat::fromText(in.toString(), FieldType::DateTime, field.name, &parsed, nullptr))
                dt = parsed.toDateTime();
            else
                dt = QDateTime::fromString(in.toString().trimmed(), IsoDateTime);
        }
        if (!dt.isValid())
            return refuse(QStringLiteral("serve una data e ora"));
        *out = dt;
        return true;
    }
    case FieldType::Time: {
        QTime t;
        if (in.typeId() == QMetaType::QTime)
            t = in.toTime();
        else if (in.typeId() == QMetaType::QDateTime)
            t = in.toDateTime().time();
        else if (isText) {
            QVariant parsed;
            if (FieldFormat::fromText(in.toString(), FieldType::Time, field.name, &parsed, nullptr))
                t = parsed.toTime();
        }
        if (!t.isValid())
            return refuse(QStringLiteral("serve un'ora"));
        *out = t;
        return true;
    }
    case FieldType::YesNo:
        if (in.typeId() == QMetaType::Bool) {
            *out = in.toBool();
            return true;
        }
        // Any non-zero number is true. Text goes through FieldFormat's yes/no words and can
        // refuse.
        if (isNumber(in)) {
            *out = in.toDouble() != 0;
            return true;
        }
        if (isText)
            return FieldFormat::fromText(in.toString(), FieldType::YesNo, field.name, out, error);
        return refuse({});
    }
    return refuse({});
}

bool Recordset::matches(const RecordsetField &field, const QVariant &fieldValue, Match match, const QVariant &criterion)
{
    // Compiles the criterion for one test. find and the filters keep one Matcher for all their
    // rows.
    return Matcher(field, match, criterion)(fieldValue);
}

// ---- Edits -------------------------------------------------------------------------

void Recordset::setEditMode(EditMode mode)
{
    // Setting the same mode sends no signal. Leaving edit mode drops the pending values and the
    // change flags.
    if (m_editMode == mode)
        return;
    m_editMode = mode;
    if (mode == EditMode::None) {
        m_pending.clear();
        m_changed.clear();
    }
    emit editModeChanged();
}

// Writing needs a base table and its key column in the query, because UPDATE and DELETE find the
// row by key.
bool Recordset::checkWritable(AppError *error)
{
    if (!m_baseTable)
        return fail({ErrorNumber::ReadOnlyRecordset, QStringLiteral("Il recordset è di sola lettura.")}, error);
    if (m_keyColumn < 0)
        return fail({ErrorNumber::ReadOnlyRecordset,
                     QStringLiteral("Il recordset non contiene la chiave %1 della tabella %2: non si può modificare.")
                         .arg(m_baseTable->keyField, m_baseTable->name)},
                    error);
    return true;
}

bool Recordset::setValue(const QString &fieldName, const QVariant &value, AppError *error)
{
    const int column = fieldIndex(fieldName);
    if (column < 0)
        return fail({ErrorNumber::UnknownField, QStringLiteral("Il campo %1 non è nel recordset.").arg(fieldName)}, error);
    return setValue(column, value, error);
}

bool Recordset::setValue(int column, const QVariant &value, AppError *error)
{
    if (column < 0 || column >= m_fields.size())
        return fail({ErrorNumber::UnknownField, QStringLiteral("Campo numero %1 inesistente nel recordset.").arg(column)}, error);
    if (!checkWritable(error))
        return false;
    const RecordsetField &f = m_fields.at(column);
    if (!f.writable)
        return fail({ErrorNumber::ReadOnlyRecordset,
                     QStringLiteral("Il campo %1 non appartiene alla tabella %2 e non si può modificare.").arg(f.name, m_baseTable->name)},
                    error);
    // Editing an existing row needs a current row; during AddNew, the pending row is the target.
    if (!isEditing() && !hasCurrent())
        return fail({ErrorNumber::NoCurrentRecord, QStringLiteral("Nessun record corrente da modificare.")}, error);
    QVariant converted;
    // m_lastError takes the conversion error only when the caller passed an error to receive it.
    if (!convertToField(f, value, &converted, error)) {
        if (error)
            m_lastError = *error;
        return false;
    }
    // The first change to a row copies its stored values into m_pending, so unchanged fields keep
    // their values when the row is written.
    if (m_editMode == EditMode::None) {
        m_pending = rowValues(m_view.at(m_position));
        m_changed = QVector<bool>(m_fields.size(), false);
        setEditMode(EditMode::Edit);
    }
    m_pending[column] = converted;
    m_changed[column] = true;
    // rowChanged is sent only for an existing row, since a row being added has no view row yet.
    if (m_editMode == EditMode::Edit)
        emit rowChanged(m_position);
    emit valueChanged(column);
    return true;
}

bool Recordset::addNew(AppError *error)
{
    if (!checkWritable(error))
        return false;
    // Leaving first writes any pending edit of the current row. If that fails, nothing new is
    // started.
    if (!leaveCurrent(error))
        return false;
    // Remembered so that cancelUpdate can go back to this position.
    m_positionBeforeAdd = m_position;
    m_pending.clear();
    for (const RecordsetField &f : std::as_const(m_fields))
        m_pending.append(f.type == FieldType::YesNo && f.writable ? QVariant(false) : QVariant());
    m_changed = QVector<bool>(m_fields.size(), false);
    setEditMode(EditMode::AddNew);
    emit currentChanged();
    return true;
}

bool Recordset::refreshRow(const QVariant &key, QVariantList *row, AppError *error)
{
    // Rereads only the writable base-table columns by key, so values the database set itself
    // appear. Computed and joined columns keep the values already in *row.
    QStringList names;
    QVector<int> columns;
    for (int c = 0; c < m_fields.size(); ++c) {
        if (m_fields.at(c).writable) {
            names << Schema::quoted(m_fields.at(c).baseName);
            columns << c;
        }
    }
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                            .arg(names.join(QStringLiteral(", ")), Schema::quoted(m_baseTable->name), Schema::quoted(m_baseTable->keyField));
    AppError closed;
    if (!m_connection->checkOpen(&closed))
        return fail(closed, error);
    Statement statement(m_connection->handle(), sql);
    if (!statement.isValid() || !statement.bindAll({key}))
        return fail(statement.error(), error);
    // No row means either a step error or a key that is gone; failed() tells the two apart.
    if (!statement.next()) {
        if (statement.failed())
            return fail(statement.error(), error);
        return fail({ErrorNumber::RecordNotFound,
                     QStringLiteral("Il record con %1 = %2 non è più nella tabella %3.").arg(m_baseTable->keyField, key.toString(), m_baseTable->name)},
                    error);
    }
    for (int i = 0; i < columns.size(); ++i)
        (*row)[columns.at(i)] = typedValue(m_fields.at(columns.at(i)), statement.value(i));
    return true;
}

bool Recordset::update(AppError *error)
{
    // Flush steps run even when nothing is being edited yet, so anything they store with setValue
    // becomes part of the pending edit written below.
    if (!runFlushSteps(error))
        return false;
    if (!isEditing())
        return true;
    if (!checkWritable(error))
        return false;

    // A new row's key is chosen, and the rows it refers to are found, in the transaction
    // that stores it.
    std::optional<JoinedTransaction> writing;
    // For a new row, the key rule and the row check run inside a transaction opened here. An edit
    // opens its own transaction further down, only when a row check exists.
    const bool keyRule = m_newRowKey && m_keyColumn >= 0;
    if (m_editMode == EditMode::AddNew && (keyRule || m_rowCheck)) {
        writing.emplace(*m_connection);
        if (!writing->isActive())
            return fail(writing->startError(), error);
        AppError failure;
        if (m_rowCheck && !m_rowCheck(*m_connection, *this, &failure))
            return fail(failure, error);
        if (keyRule) {
            // The rule receives the pending key and may choose another. setValue then marks the
            // key as changed, so it is written.
            const std::optional<QVariant> key = m_newRowKey(*m_connection, m_pending.at(m_keyColumn), &failure);
            if (!key)
                return fail(failure, error);
            if (*key != m_pending.at(m_keyColumn) && !setValue(m_keyColumn, *key, error))
                return false;
        }
    }

    // Columns to write, once per base field (the last change wins), sizes checked first.
    QStringList names;
    QVariantList values;
    QVector<QString> seen;
    // Columns are walked from last to first, so when two columns map the same base field the later
    // one is written. If columns 1 and 4 are both a changed "Name", column 4's value wins.
    // Prepending restores column order.
    for (int c = int(m_fields.size()) - 1; c >= 0; --c) {
        const RecordsetField &f = m_fields.at(c);
        if (!m_changed.at(c) || seen.contains(f.baseName))
            continue;
        seen << f.baseName;
        const QVariant &v = m_pending.at(c);
        // Text length is checked against the field's size, counted in code points. A size of 0
        // means no limit.
        if (f.type == FieldType::Text && !isNull(v)) {
            if (const std::optional<AppError> tooLong = textTooLong(f.name, v.toString(), f.size))
                return fail(*tooLong, error);
        }
        if (f.range.isLimited() && !isNull(v) && !f.range.accepts(v.toDouble())) {
            return fail({ErrorNumber::ValueOutOfRange,
                         QStringLiteral("Il valore %1 non è ammesso nel campo %2: il campo accetta numeri %3.")
                             .arg(std::fabs(v.toDouble()) < 1e15 ? FieldFormat::decimalText(v.toDouble())
                                                                 : QString::number(v.toDouble(), 'g', 6),
                                  f.name, f.range.description())},
                        error);
        }
        names.prepend(Schema::quoted(f.baseName));
        values.prepend(v);
    }

    const QString table = Schema::quoted(m_baseTable->name);
    const QString key = Schema::quoted(m_baseTable->keyField);
    if (m_editMode == EditMode::Edit) {
        const int rowIndex = m_view.at(m_position);
        // An edit with no changed column writes nothing and simply leaves edit mode.
        if (names.isEmpty()) {
            setEditMode(EditMode::None);
            emit rowChanged(m_position);
            return true;
        }
        QStringList assignments;
        for (const QString &n : std::as_const(names))
            assignments << n + QStringLiteral(" = ?");
        // The old key finds the row, so an edit that changes the key still updates the right row.
        const QVariant oldKey = cell(rowIndex, m_keyColumn);
        AppError failure;
        if (m_rowCheck) {
            writing.emplace(*m_connection);
            if (!writing->isActive())
                return fail(writing->startError(), error);
        }
        if (!m_connection->exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table, assignments.join(QStringLiteral(", ")), key),
                               values + QVariantList{oldKey}, &failure))
            return fail(failure, error);
        // Zero changed rows means no row with the old key is in the table any more. The edit stays
        // pending and nothing is lost.
        if (m_connection->changes() == 0)
            return fail({ErrorNumber::RecordNotFound,
                         QStringLiteral("Il record con %1 = %2 non è più nella tabella %3: le modifiche non sono state salvate.")
                             .arg(m_baseTable->keyField, oldKey.toString(), m_baseTable->name)},
                        error);
        if (m_rowCheck && !m_rowCheck(*m_connection, *this, &failure))
            return fail(failure, error); // the update rolls back with the transaction
        QVariantList row = m_pending;
        // Rereads by the pending key, which differs from oldKey when the key was edited.
        if (!refreshRow(m_pending.at(m_keyColumn), &row, error))
            return false;
        // Cells are replaced only after the commit, so a failing commit leaves both the loaded row
        // and the pending edit as they were.
        if (writing && !writing->commit(&failure))
            return fail(failure, error);
        setRowValues(rowIndex, row);
        setEditMode(EditMode::None);
        // seen lists the base fields that were written.
        emit rowWritten(row.at(m_keyColumn), seen);
        emit rowChanged(m_position);
        emit currentChanged();
        return true;
    }

    // A new row.
    AppError failure;
    // A new row with no changed field inserts the table's default values.
    const QString sql = names.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(table, names.join(QStringLiteral(", ")),
                                       QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    if (!m_connection->exec(sql, values, &failure))
        return fail(failure, error);
    // The key is the one set in the pending row; otherwise it is the rowid SQLite reports for the
    // insert.
    const QVariant newKey = m_changed.at(m_keyColumn) && !isNull(m_pending.at(m_keyColumn))
                                ? m_pending.at(m_keyColumn)
                                : QVariant(m_connection->lastInsertRowId());
    QVariantList row = m_pending;
    if (!refreshRow(newKey, &row, error))
        return false;
    if (writing && !writing->commit(&failure))
        return fail(failure, error);
    // The new row joins the view at its end, whatever the filter, and becomes current.
    const int viewRow = int(m_view.size());
    emit rowAboutToBeInserted(viewRow);
    m_cells.append(row);
    ++m_rowCount;
    m_view.append(m_rowCount - 1);
    m_position = viewRow;
    setEditMode(EditMode::None);
    emit rowWritten(newKey, seen);
    emit rowInserted(viewRow);
    emit currentChanged();
    return true;
}

bool Recordset::storeValues(const Values &values, AppError *error)
{
    AppError failure;
    bool ok = true;
    // Stops at the first field that fails; the remaining fields are not set.
    for (const auto &[fieldName, value] : values) {
        ok = setValue(fieldName, value, &failure);
        if (!ok)
            break;
    }
    ok = ok && update(&failure);
    if (!ok) {
        // Any failure drops every pending value, not only the failing one, so the row is left as
        // stored.
        cancelUpdate();
        if (!failure) // a step before the write refused without saying why
            failure = {ErrorNumber::SqlFailed, QStringLiteral("La riga non è stata salvata: le modifiche sono state annullate.")};
    }
    setError(error, failure);
    return ok;
}

bool Recordset::refreshCurrent(AppError *error)
{
    // There is nothing to reread, so the call succeeds with the error cleared.
    if (!hasCurrent() || m_editMode == EditMode::AddNew || m_keyColumn < 0) {
        clearError(error);
        return true;
    }
    const int rowIndex = m_view.at(m_position);
    QVariantList row = rowValues(rowIndex);
    if (!refreshRow(cell(rowIndex, m_keyColumn), &row, error))
        return false;
    // The shown values are taken before the reload, so only fields whose shown value changed send
    // valueChanged.
    QVariantList shown;
    for (int c = 0; c < m_fields.size(); ++c)
        shown << value(c);
    setRowValues(rowIndex, row);
    if (isEditing()) {
        for (int c = 0; c < m_fields.size(); ++c) {
            // Typed changes survive; unchanged fields take the reread values.
            if (!m_changed.at(c))
                m_pending[c] = row.at(c);
        }
    }
    emit rowChanged(m_position);
    for (int c = 0; c < m_fields.size(); ++c) {
        if (value(c) != shown.at(c))
            emit valueChanged(c);
    }
    clearError(error);
    return true;
}

QueryResult Recordset::readAgain(AppError *error) const
{
    // Runs the same SQL and parameters as a separate query, leaving this recordset's rows
    // untouched.
    return m_connection->query(m_sql, m_params, error);
}

bool Recordset::refreshAll(AppError *error)
{
    // A row being added is left alone by a refresh.
    if (m_editMode == EditMode::AddNew) {
        clearError(error);
        return true;
    }
    const bool hadCurrent = hasCurrent();
    const QVariant key = hadCurrent && m_keyColumn >= 0 ? cell(m_view.at(m_position), m_keyColumn) : QVariant();
    QVariantList shown;
    if (hadCurrent)
        for (int c = 0; c < m_fields.size(); ++c)
            shown << value(c);
    // The old state is kept to compare with the reload, and to be shown to views until they are
    // told of a reset.
    const QVector<QVariant> oldCells = m_cells;
    const int oldRowCount = m_rowCount;
    const QVector<int> oldView = m_view;
    if (!load(error))
        return false;
    applyFilter();

    const qsizetype columns = m_fields.size();
    const auto oldCell = [&](int row, int column) { return oldCells.at(qsizetype(row) * columns + column); };
    // Same rows means the same count and the same keys in the same order. Without a key column
    // this never holds, and a reset follows.
    bool sameRows = m_keyColumn >= 0 && m_view.size() == oldView.size();
    for (int i = 0; sameRows && i < m_view.size(); ++i)
        sameRows = cell(m_view.at(i), m_keyColumn) == oldCell(oldView.at(i), m_keyColumn);

    bool sameCurrent = true;
    if (sameRows) {
        for (int i = 0; i < m_view.size(); ++i) {
            for (int c = 0; c < columns; ++c) {
                // With the same rows, each row whose cells differ is reported with a single
                // rowChanged.
                if (cell(m_view.at(i), c) != oldCell(oldView.at(i), c)) {
                    emit rowChanged(i);
                    break;
                }
            }
        }
    } else {
        // The views see the old rows until they are told of the reset.
        QVector<QVariant> newCells = std::exchange(m_cells, oldCells);
        const int newRowCount = std::exchange(m_rowCount, oldRowCount);
        QVector<int> newView = std::exchange(m_view, oldView);
        emit viewAboutToReset();
        m_cells = std::move(newCells);
        m_rowCount = newRowCount;
        m_view = std::move(newView);
        int position = -1;
        // The current row is found again by key. When the key is gone, the first row becomes
        // current and an edit of it is dropped.
        for (int i = 0; key.isValid() && i < m_view.size(); ++i) {
            if (cell(m_view.at(i), m_keyColumn) == key) {
                position = i;
                break;
            }
        }
        // sameCurrent is false only when a row that was current has vanished.
        sameCurrent = position >= 0 || !hadCurrent;
        if (position < 0) {
            if (hadCurrent)
                position = 0; // the row is gone: the first
            else
                position = m_position < 0 ? -1 : int(m_view.size()); // BOF or EOF stays
            if (isEditing())
                setEditMode(EditMode::None);
        }
        m_position = position;
        emit viewReset();
    }
    // An edit in progress takes the reloaded values for the fields the user did not change.
    if (isEditing() && hasCurrent()) {
        const int rowIndex = m_view.at(m_position);
        for (int c = 0; c < columns; ++c)
            if (!m_changed.at(c))
                m_pending[c] = cell(rowIndex, c);
    }
    if (!sameCurrent) {
        emit currentChanged();
    } else if (hadCurrent && hasCurrent()) {
        for (int c = 0; c < columns; ++c)
            if (value(c) != shown.at(c))
                emit valueChanged(c);
    }
    clearError(error);
    return true;
}

void Recordset::cancelUpdate()
{
    if (m_editMode == EditMode::None) {
        emit currentChanged(); // bound boxes drop what was typed and not yet stored
        return;
    }
    const bool wasNew = m_editMode == EditMode::AddNew;
    setEditMode(EditMode::None);
    // A cancelled new row returns to the position saved by addNew, clamped in case the view shrank
    // since.
    if (wasNew)
        m_position = std::clamp(m_positionBeforeAdd, -1, int(m_view.size()));
    else
        emit rowChanged(m_position);
    emit currentChanged();
}

bool Recordset::deleteCurrent(AppError *error)
{
    // Deleting a row being added just cancels it, since nothing is in the table yet.
    if (m_editMode == EditMode::AddNew) {
        cancelUpdate();
        return true;
    }
    if (!hasCurrent())
        return fail({ErrorNumber::NoCurrentRecord, QStringLiteral("Nessun record corrente da cancellare.")}, error);
    if (!checkWritable(error))
        return false;
    const int rowIndex = m_view.at(m_position);
    const QVariant key = cell(rowIndex, m_keyColumn);
    AppError failure;
    if (!m_connection->exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(Schema::quoted(m_baseTable->name), Schema::quoted(m_baseTable->keyField)),
                           {key}, &failure))
        return fail(failure, error);
    setEditMode(EditMode::None);
    const int viewRow = m_position;
    emit rowAboutToBeRemoved(viewRow);
    // Removing the row's cells shifts later rows down by one slot, so view indexes above it are
    // decremented. After deleting row 3, a view entry of 5 becomes 4.
    m_cells.remove(qsizetype(rowIndex) * m_fields.size(), m_fields.size());
    --m_rowCount;
    m_view.removeAt(viewRow);
    for (int &index : m_view)
        if (index > rowIndex)
            --index;
    emit rowRemoved(viewRow);
    // The row after the deleted one becomes current; deleting the last row leaves the position at
    // EOF.
    m_position = std::min(viewRow, int(m_view.size()));
    emit currentChanged();
    return true;
}

// ---- Find, filter, requery ---------------------------------------------------------

std::optional<AppError> Recordset::textTooLong(const QString &fieldName, const QString &text, int definedSize)
{
    // Characters as the database counts them: code points, not UTF-16 units.
    int length = 0;
    // A surrogate pair counts once, so a character outside the basic plane adds 1 to the length,
    // not 2. "città" is 5.
    for (const QChar c : text)
        if (!c.isLowSurrogate())
            ++length;
    if (definedSize <= 0 || length <= definedSize)
        return std::nullopt;
    return AppError{ErrorNumber::TextTooLong,
                    QStringLiteral("Il testo del campo %1 è lungo %2 caratteri: il campo ne accetta al massimo %3.")
                        .arg(fieldName)
                        .arg(length)
                        .arg(definedSize)};
}

// Wraps each wildcard and '[' in brackets, so Matcher's Like reads them as themselves: "50%"
// becomes "50[%]".
QString Recordset::likeLiteral(const QString &text)
{
    QString literal;
    literal.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('*') || c == QLatin1Char('_') || c == QLatin1Char('?')
            || c == QLatin1Char('['))
            literal += QLatin1Char('[') + QString(c) + QLatin1Char(']');
        else
            literal += c;
    }
    return literal;
}

// Searches the view from the current position after skipping skipRows. With 0 the current row
// itself is tested; with 1 the search starts at the next row. A miss leaves the position at EOF
// (forward) or BOF (backward) and returns false without an error.
bool Recordset::find(const QString &fieldName, Match match, const QVariant &value, int skipRows, Direction direction, AppError *error)
{
    const int column = fieldIndex(fieldName);
    if (column < 0)
        return fail({ErrorNumber::UnknownField, QStringLiteral("Il campo %1 non è nel recordset.").arg(fieldName)}, error);
    if (!leaveCurrent(error))
        return false;
    const Matcher matcher(m_fields.at(column), match, value);
    const int count = int(m_view.size());
    const int step = direction == Direction::Forward ? 1 : -1;
    int start = m_position;
    // From BOF, a forward search starts at the first row; from EOF, a backward search starts at
    // the last.
    if (direction == Direction::Forward && start < 0)
        start = 0;
    if (direction == Direction::Backward && start >= count)
        start = count - 1;
    for (int i = start + step * skipRows; i >= 0 && i < count; i += step) {
        if (matcher(cell(m_view.at(i), column))) {
            moveTo(i, error);
            return true;
        }
    }
    moveTo(direction == Direction::Forward ? count : -1, error);
    return false;
}

bool Recordset::findOrFirst(const QString &fieldName, const QVariant &key, SearchFrom from, AppError *error)
{
    if (from == SearchFrom::FirstRow && !moveFirst(error))
        return false;
    AppError failure;
    if (find(fieldName, Match::Equals, key, 0, Direction::Forward, &failure))
        return true;
    // A failed find without an error means no match, and the first row becomes current.
    if (failure)
        return fail(failure, error);
    return moveFirst(error);
}

bool Recordset::setFilter(Predicate predicate, AppError *error)
{
    if (!leaveCurrent(error))
        return false;
    // A new filter always starts at the first row of the new view.
    emit viewAboutToReset();
    m_filter = std::move(predicate);
    applyFilter();
    m_position = 0;
    emit viewReset();
    emit currentChanged();
    return true;
}

bool Recordset::setFilterAnyEquals(const QVector<QPair<QString, QVariant>> &conditions, AppError *error)
{
    struct Condition
    {
        int column;
        // shared_ptr lets every copy of the predicate lambda share the compiled matchers instead
        // of copying them.
        std::shared_ptr<Matcher> matcher;
    };
    QVector<Condition> compiled;
    for (const auto &condition : conditions) {
        const int column = fieldIndex(condition.first);
        if (column < 0)
            return fail({ErrorNumber::UnknownField, QStringLiteral("Il campo %1 non è nel recordset.").arg(condition.first)}, error);
        compiled.append({column, std::make_shared<Matcher>(m_fields.at(column), Match::Equals, condition.second)});
    }
    // A row passes when any condition matches; an empty condition list lets no row through.
    return setFilter([compiled](const FilterRow &row) {
        for (const Condition &c : compiled)
            if ((*c.matcher)(row.value(c.column)))
                return true;
        return false;
    }, error);
}

bool Recordset::clearFilter(AppError *error)
{
    return setFilter({}, error);
}

bool Recordset::requery(AppError *error)
{
    if (!leaveCurrent(error))
        return false;
    emit viewAboutToReset();
    // The view is rebuilt and the signals are sent even when load fails, and in that case the
    // previous rows remain.
    const bool ok = load(error);
    applyFilter();
    m_position = 0;
    emit viewReset();
    emit currentChanged();
    return ok;
}

void Recordset::addFlushStep(const QObject *owner, FlushStep step)
{
    // Steps run in the order they were added, and one owner may add several.
    m_flushSteps.append({owner, std::move(step)});
}

void Recordset::removeFlushSteps(const QObject *owner)
{
    // Removes every step registered by owner.
    m_flushSteps.removeIf([owner](const auto &entry) { return entry.first == owner; });
}
