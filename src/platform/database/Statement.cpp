/*
 * Wraps one SQLite prepared statement. The constructor prepares the text and refuses more than one
 * statement, bindAll binds QVariants by position, next and run step through the rows, and value
 * reads each column back as a Qt type. Any failure is kept in m_error, and once it is set next()
 * no longer steps, so a failed bind stops execution. errorFor maps SQLite result codes to AppError
 * and uses the program's named CHECK constraints to say which field was at fault. release and the
 * second constructor let a prepared statement be handed out and later taken back for reuse.
 */
#include "Statement.h"

#include "Schema.h"

#include <sqlite3.h>

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace {

// "CHECK constraint failed: len_Condomini_Condominio" -> the named constraint.
QString failedConstraint(const QString &message)
{
    // The marker is matched in any case, and the trimmed text after it is the constraint name. A
    // message without the marker gives an empty name, which matches no prefix below.
    static const QString marker = QStringLiteral("constraint failed: ");
    const int at = message.indexOf(marker, 0, Qt::CaseInsensitive);
    return at < 0 ? QString() : message.mid(at + marker.size()).trimmed();
}

// Finds the table and field a constraint name of ours refers to.
bool constraintField(const QString &constraint, const QString &prefix, const Schema::Table **table, const Schema::Field **field)
{
    if (!constraint.startsWith(prefix))
        return false;
    // Rebuilds each field's constraint name with the same Schema function and compares the two
    // exactly, case included, so only names in that form are recognised.
    for (const Schema::Table &t : Schema::tables()) {
        for (const Schema::Field &f : t.fields) {
            // The "len_" prefix picks the length-constraint names; any other prefix picks the
            // type-constraint names.
            const QString name = prefix == QLatin1String("len_") ? Schema::lengthConstraintName(t.name, f.name)
                                                                 : Schema::typeConstraintName(t.name, f.name);
            if (name == constraint) {
                *table = &t;
                *field = &f;
                return true;
            }
        }
    }
    return false;
}

} // namespace

Statement::Statement(sqlite3 *db, const QString &sql)
    : m_db(db)
{
    // With no database, m_stmt stays null, so isValid() is false and next() refuses.
    if (!db) {
        m_error = {ErrorNumber::DatabaseNotOpen, QStringLiteral("Il database non è aperto.")};
        return;
    }
    const QByteArray text = sql.toUtf8();
    const char *tail = nullptr;
    // The UTF-8 text is passed with its byte length. tail is left pointing just past the first
    // statement, for the check below.
    const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, &tail);
    if (rc != SQLITE_OK) {
        m_error = errorFor(db, rc);
        // On failure m_stmt may be null, which sqlite3_finalize accepts as a no-op.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        return;
    }
    // SQLite reports success with no statement when the text holds only blanks or comments.
    if (!m_stmt) {
        m_error = {ErrorNumber::InvalidArgument, QStringLiteral("Errore SQL: nessuna istruzione da eseguire.")};
        return;
    }
    // One statement per call: whatever follows the first must be blanks or semicolons.
    for (const char *p = tail; p && *p; ++p) {
        // "SELECT 1;  " passes, but in "SELECT 1; SELECT 2" the 'S' after the semicolon is
        // refused. The uchar cast keeps UTF-8 bytes from becoming negative chars.
        if (*p != ';' && !QChar::isSpace(uchar(*p))) {
            m_error = {ErrorNumber::InvalidArgument, QStringLiteral("Errore SQL: una sola istruzione per volta.")};
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
            return;
        }
    }
}

Statement::Statement(sqlite3 *db, sqlite3_stmt *prepared)
    : m_db(db), m_stmt(prepared)
{
}

Statement::~Statement()
{
    // Finalising a null statement does nothing, so invalid or released objects destroy cleanly.
    sqlite3_finalize(m_stmt);
}

sqlite3_stmt *Statement::release()
{
    sqlite3_stmt *stmt = m_stmt;
    m_stmt = nullptr;
    // Reset and cleared bindings let whoever takes the statement bind and step it afresh. Nulling
    // m_stmt first keeps the destructor from finalising it.
    if (stmt) {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    return stmt;
}

bool Statement::bindValue(sqlite3_stmt *stmt, int index, const QVariant &value, AppError *error)
{
    int rc = SQLITE_OK;
    // Both an invalid QVariant and a null one are stored as SQL NULL.
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            // Booleans are stored as 1 or 0, the form of YesNo columns.
            rc = sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            rc = sqlite3_bind_int64(stmt, index, value.toLongLong());
            break;
        case QMetaType::ULong:
        case QMetaType::ULongLong: {
            const qulonglong u = value.toULongLong();
            // Only unsigned values above the signed 64-bit maximum are refused: 2^63 gives
            // InvalidValue instead of wrapping to a negative number.
            if (u > qulonglong(std::numeric_limits<qlonglong>::max())) {
                setError(error, {ErrorNumber::InvalidValue, QStringLiteral("Numero troppo grande per il database: %1").arg(u)});
                return false;
            }
            rc = sqlite3_bind_int64(stmt, index, qlonglong(u));
            break;
        }
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, index, value.toDouble());
            break;
        case QMetaType::QDate: {
            const QDate d = value.toDate();
            // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because the temporary
            // UTF-8 array is gone once this line ends; -1 means read up to the terminating NUL. An
            // invalid date is stored as NULL.
            rc = d.isValid() ? sqlite3_bind_text(stmt, index, d.toString(QStringLiteral("yyyy-MM-dd")).toUtf8().constData(), -1, SQLITE_TRANSIENT)
                             : sqlite3_bind_null(stmt, index);
            break;
        }
        case QMetaType::QDateTime: {
            const QDateTime dt = value.toDateTime();
            rc = dt.isValid() ? sqlite3_bind_text(stmt, index, dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8().constData(), -1, SQLITE_TRANSIENT)
                              : sqlite3_bind_null(stmt, index);
            break;
        }
        case QMetaType::QTime: {
            const QTime t = value.toTime();
            rc = t.isValid() ? sqlite3_bind_text(stmt, index, t.toString(QStringLiteral("HH:mm:ss")).toUtf8().constData(), -1, SQLITE_TRANSIENT)
                             : sqlite3_bind_null(stmt, index);
            break;
        }
        case QMetaType::QString: {
            const QByteArray utf8 = value.toString().toUtf8();
            // The explicit byte length keeps embedded NUL characters.
            rc = sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        // Any other type is refused and nothing is bound, e.g. a QVariantList or a QPoint.
        default:
            setError(error, {ErrorNumber::InvalidArgument,
                             QStringLiteral("Errore SQL: tipo di valore non gestito (%1) per il parametro %2.")
                                 .arg(QString::fromLatin1(value.typeName())).arg(index)});
            return false;
        }
    }
    if (rc != SQLITE_OK) {
        // Uses the connection the statement belongs to, so the message is that database's last
        // error.
        setError(error, errorFor(sqlite3_db_handle(stmt), rc));
        return false;
    }
    return true;
}

bool Statement::bindAll(const QVariantList &params)
{
    if (!m_stmt)
        return false;
    // The counts are checked before anything is bound: two distinct "?" with one value gives
    // "attende 2 valori, ne sono stati dati 1".
    const int expected = sqlite3_bind_parameter_count(m_stmt);
    if (expected != params.size()) {
        m_error = {ErrorNumber::InvalidArgument,
                   QStringLiteral("Errore SQL: l'istruzione attende %1 valori, ne sono stati dati %2.").arg(expected).arg(params.size())};
        return false;
    }
    // SQLite parameters are numbered from 1, hence i + 1. The first failure stops the loop, and
    // its error stays in m_error, which also blocks next().
    for (int i = 0; i < params.size(); ++i)
        if (!bindValue(m_stmt, i + 1, params.at(i), &m_error))
            return false;
    return true;
}

bool Statement::next()
{
    // A stored error, from preparing or binding, keeps the statement from being stepped.
    if (!m_stmt || m_error.isError())
        return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    // SQLITE_DONE is the normal end of the rows and leaves no error; any other code is recorded.
    if (rc != SQLITE_DONE)
        m_error = errorFor(m_db, rc);
    return false;
}

bool Statement::run()
{
    // Steps through and discards any rows; stepping stops at SQLITE_DONE or at the first failure.
    while (next()) {
    }
    // True only when a statement exists and no error was recorded along the way.
    return m_stmt && !m_error.isError();
}

int Statement::columnCount() const
{
    // Safe to call on an invalid statement; the column readers below expect a valid one.
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

QString Statement::columnTable(int column) const
{
    return QString::fromUtf8(sqlite3_column_table_name(m_stmt, column));
}

QString Statement::columnOrigin(int column) const
{
    return QString::fromUtf8(sqlite3_column_origin_name(m_stmt, column));
}

QVariant Statement::value(int column) const
{
    // Chosen by the storage class of this row's value, not by the declared type, so one column can
    // give qlonglong in one row and QString in another.
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        // sqlite3_column_bytes is read after sqlite3_column_text, so the length counts the UTF-8
        // bytes just returned.
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column)));
    }
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_stmt, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(m_stmt, column)));
    }
    default:
        // SQLITE_NULL comes back as a null QVariant.
        return {};
    }
}

AppError Statement::errorFor(sqlite3 *db, int resultCode)
{
    // With a connection, this is that database's last error message; without one, only SQLite's
    // generic text for the code.
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(resultCode));
    // An extended result code carries its primary code in the low 8 bits, so e.g.
    // SQLITE_CONSTRAINT_CHECK reduces to SQLITE_CONSTRAINT.
    const int primary = resultCode & 0xff;
    if (primary == SQLITE_CONSTRAINT) {
        const QString constraint = failedConstraint(message);
        const Schema::Table *table = nullptr;
        const Schema::Field *field = nullptr;
        // "len_Condomini_Condominio" gives TextTooLong naming field Condominio of table Condomini
        // and its size in characters.
        if (constraintField(constraint, QStringLiteral("len_"), &table, &field))
            return {ErrorNumber::TextTooLong,
                    QStringLiteral("Il testo del campo %1 (tabella %2) supera la dimensione definita di %3 caratteri.")
                        .arg(field->name, table->name).arg(field->size)};
        // A failed type constraint becomes InvalidValue, with the field's type in Italian.
        if (constraintField(constraint, QStringLiteral("type_"), &table, &field))
            return {ErrorNumber::InvalidValue,
                    QStringLiteral("Il valore del campo %1 (tabella %2) non è valido per il tipo %3.")
                        .arg(field->name, table->name, Schema::typeDescription(field->type))};
    }
    // Busy and locked both mean another user holds the file; SQLite's own message is kept as the
    // third part.
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return {ErrorNumber::DatabaseBusy, QStringLiteral("Il database è in uso da un'altra postazione."), message};
    if (primary == SQLITE_NOTADB)
        return {ErrorNumber::DatabaseWrongKey, QStringLiteral("Errore SQL: %1").arg(message)};
    // Every other failure, including a constraint that is not one of ours, becomes SqlFailed
    // carrying SQLite's message.
    return {ErrorNumber::SqlFailed, QStringLiteral("Errore SQL: %1").arg(message)};
}
