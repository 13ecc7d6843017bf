#include "Connection.h"

#include "Schema.h"
#include "Statement.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {

void setError(AppError *out, int number, const QString &description)
{
    if (out)
        *out = {number, description};
}

// NOCASE for every letter, not only A-Z: "città" and "CITTÀ" compare equal, as they
// did in the old engine. Plain ASCII texts, the common case, skip the conversion.
int compareNoCase(void *, int lengthA, const void *a, int lengthB, const void *b)
{
    const auto *pa = static_cast<const unsigned char *>(a);
    const auto *pb = static_cast<const unsigned char *>(b);
    const int common = std::min(lengthA, lengthB);
    bool ascii = true;
    for (int i = 0; i < common; ++i) {
        if ((pa[i] | pb[i]) & 0x80) {
            ascii = false;
            break;
        }
        const int ca = (pa[i] >= 'A' && pa[i] <= 'Z') ? pa[i] + 32 : pa[i];
        const int cb = (pb[i] >= 'A' && pb[i] <= 'Z') ? pb[i] + 32 : pb[i];
        if (ca != cb)
            return ca - cb;
    }
    if (ascii)
        return lengthA - lengthB;
    const QString sa = QString::fromUtf8(static_cast<const char *>(a), lengthA);
    const QString sb = QString::fromUtf8(static_cast<const char *>(b), lengthB);
    return sa.compare(sb, Qt::CaseInsensitive);
}

// Opens, keys and checks a file; the caller has validated the path.
sqlite3 *openKeyed(const QString &path, const QString &password, int flags, AppError *error)
{
    sqlite3 *db = nullptr;
    const QByteArray fileName = QFile::encodeName(path);
    int rc = sqlite3_open_v2(fileName.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        setError(error, ErrorNumber::DatabaseOpenFailed,
                 QStringLiteral("Impossibile aprire il database %1: %2").arg(QDir::toNativeSeparators(path), message));
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    QByteArray key = password.toUtf8();
    rc = sqlite3_key(db, key.constData(), int(key.size()));
    key.fill('\0');
    if (rc == SQLITE_OK)
        rc = sqlite3_create_collation(db, "NOCASE", SQLITE_UTF8, nullptr, compareNoCase);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        setError(error, ErrorNumber::DatabaseOpenFailed,
                 QStringLiteral("Impossibile aprire il database %1: %2").arg(QDir::toNativeSeparators(path), message));
        return nullptr;
    }
    sqlite3_busy_timeout(db, 5000);

    // The key is only checked by the first read of the file.
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const int primary = rc & 0xff;
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        if (primary == SQLITE_NOTADB)
            setError(error, ErrorNumber::DatabaseWrongKey,
                     QStringLiteral("La password del database non è corretta, oppure il file %1 non è un database del programma.")
                         .arg(QDir::toNativeSeparators(path)));
        else
            setError(error, ErrorNumber::DatabaseOpenFailed,
                     QStringLiteral("Impossibile leggere il database %1: %2").arg(QDir::toNativeSeparators(path), message));
        return nullptr;
    }
    // The rollback journal is kept (it works on a shared folder, unlike WAL), but
    // emptied instead of deleted after each write: one file operation less per write.
    sqlite3_exec(db, "PRAGMA journal_mode = TRUNCATE", nullptr, nullptr, nullptr);
    if (sqlite3_db_readonly(db, "main") == 1) {
        sqlite3_close(db);
        setError(error, ErrorNumber::DatabaseOpenFailed,
                 QStringLiteral("Il database %1 non si può modificare (file di sola lettura).").arg(QDir::toNativeSeparators(path)));
        return nullptr;
    }
    return db;
}

} // namespace

int QueryResult::columnIndex(const QString &name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant QueryResult::value(int row, const QString &column) const
{
    const int c = columnIndex(column);
    if (row < 0 || row >= rows.size() || c < 0)
        return {};
    return rows.at(row).value(c);
}

Connection::Connection(sqlite3 *db, const QString &path)
    : m_db(db), m_path(path)
{
}

Connection::~Connection()
{
    close();
}

void Connection::close()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

namespace {
// The header every unencrypted SQLite file begins with.
bool hasPlainHeader(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}
} // namespace

std::unique_ptr<Connection> Connection::open(const QString &path, const QString &password, AppError *error)
{
    if (path.trimmed().isEmpty()) {
        setError(error, ErrorNumber::DatabasePathInvalid, QStringLiteral("Non è stato indicato il file del database."));
        return nullptr;
    }
    const QFileInfo info(path);
    if (info.isDir()) {
        setError(error, ErrorNumber::DatabasePathInvalid,
                 QStringLiteral("%1 è una cartella, non un file di database.").arg(QDir::toNativeSeparators(path)));
        return nullptr;
    }
    if (!info.exists()) {
        setError(error, ErrorNumber::DatabasePathInvalid,
                 QStringLiteral("Il file del database %1 non esiste.").arg(QDir::toNativeSeparators(path)));
        return nullptr;
    }
    if (password.isEmpty()) {
        setError(error, ErrorNumber::DatabaseWrongKey,
                 QStringLiteral("Manca la password del database %1.").arg(QDir::toNativeSeparators(path)));
        return nullptr;
    }
    if (hasPlainHeader(path)) {
        // An unencrypted file is no database of ours, whatever the password: say so plainly.
        setError(error, ErrorNumber::DatabaseOpenFailed,
                 QStringLiteral("Il file %1 non è un database cifrato di questo programma.").arg(QDir::toNativeSeparators(path)));
        return nullptr;
    }
    sqlite3 *db = openKeyed(path, password, SQLITE_OPEN_READWRITE, error);
    if (!db)
        return nullptr;
    return std::unique_ptr<Connection>(new Connection(db, path));
}

std::unique_ptr<Connection> Connection::create(const QString &path, const QString &password, AppError *error)
{
    if (path.trimmed().isEmpty()) {
        setError(error, ErrorNumber::DatabasePathInvalid, QStringLiteral("Non è stato indicato il file del database da creare."));
        return nullptr;
    }
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink()) {
        setError(error, ErrorNumber::DatabasePathInvalid,
                 QStringLiteral("Esiste già %1: il nuovo database non viene creato.").arg(QDir::toNativeSeparators(path)));
        return nullptr;
    }
    if (password.isEmpty()) {
        // SQLCipher would write a plain, unencrypted file with an empty key.
        setError(error, ErrorNumber::InvalidArgument,
                 QStringLiteral("Il database %1 non può essere creato senza password.").arg(QDir::toNativeSeparators(path)));
        return nullptr;
    }
    sqlite3 *db = openKeyed(path, password, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
    if (!db) {
        QFile::remove(path);
        return nullptr;
    }
    std::unique_ptr<Connection> connection(new Connection(db, path));
    AppError failure;
    bool ok = connection->beginTransaction(&failure);
    const QStringList statements = Schema::createStatements();
    for (int i = 0; ok && i < statements.size(); ++i)
        ok = connection->exec(statements.at(i), {}, &failure);
    if (ok)
        ok = connection->commit(&failure);
    if (!ok) {
        connection->rollback();
        connection->close();
        QFile::remove(path);
        setError(error, ErrorNumber::DatabaseOpenFailed,
                 QStringLiteral("Impossibile creare il database %1: %2").arg(QDir::toNativeSeparators(path), failure.description));
        return nullptr;
    }
    return connection;
}

bool Connection::fail(const AppError &error, AppError *out)
{
    m_lastError = error;
    if (out)
        *out = error;
    return false;
}

bool Connection::exec(const QString &sql, const QVariantList &params, AppError *error)
{
    Statement statement(m_db, sql);
    if (!statement.isValid() || !statement.bindAll(params) || !statement.run())
        return fail(statement.error(), error);
    return true;
}

QueryResult Connection::query(const QString &sql, const QVariantList &params, AppError *error)
{
    QueryResult result;
    Statement statement(m_db, sql);
    if (!statement.isValid() || !statement.bindAll(params)) {
        fail(statement.error(), error);
        return result;
    }
    const int count = statement.columnCount();
    for (int c = 0; c < count; ++c)
        result.columns << statement.columnName(c);
    while (statement.next()) {
        QVariantList row;
        row.reserve(count);
        for (int c = 0; c < count; ++c)
            row << statement.value(c);
        result.rows << row;
    }
    if (statement.failed()) {
        fail(statement.error(), error);
        result.rows.clear();
    }
    return result;
}

QVariant Connection::scalar(const QString &sql, const QVariantList &params, AppError *error)
{
    Statement statement(m_db, sql);
    if (!statement.isValid() || !statement.bindAll(params)) {
        fail(statement.error(), error);
        return {};
    }
    if (statement.next())
        return statement.value(0);
    if (statement.failed())
        fail(statement.error(), error);
    return {};
}

qint64 Connection::lastInsertRowId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

int Connection::changes() const
{
    return m_db ? sqlite3_changes(m_db) : 0;
}

bool Connection::beginTransaction(AppError *error)
{
    return exec(QStringLiteral("BEGIN"), {}, error);
}

bool Connection::commit(AppError *error)
{
    return exec(QStringLiteral("COMMIT"), {}, error);
}

bool Connection::rollback()
{
    if (!m_db || sqlite3_get_autocommit(m_db))
        return false;
    return exec(QStringLiteral("ROLLBACK"));
}

bool Connection::vacuum(AppError *error)
{
    return exec(QStringLiteral("VACUUM"), {}, error);
}

Transaction::Transaction(Connection &connection, AppError *error)
    : m_connection(connection)
{
    m_active = m_connection.beginTransaction(error);
}

Transaction::~Transaction()
{
    if (m_active)
        m_connection.rollback();
}

bool Transaction::commit(AppError *error)
{
    if (!m_active) {
        if (error)
            *error = {ErrorNumber::InvalidArgument, QStringLiteral("Nessuna transazione in corso.")};
        return false;
    }
    if (!m_connection.commit(error)) {
        m_connection.rollback();
        m_active = false;
        return false;
    }
    m_active = false;
    return true;
}
