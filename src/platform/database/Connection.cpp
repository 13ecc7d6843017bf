#include "Connection.h"

#include "Schema.h"
#include "Statement.h"

#include "platform/text/NameKey.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>

#include <cstring>
#include <optional>

struct Connection::Handle
{
    sqlite3 *db = nullptr;
    Connection::State state = Connection::State::Open;
    // Statements prepared before and not in use now, by their text: a command that runs the
    // same few statements each time does not parse and plan them again.
    QHash<QString, sqlite3_stmt *> prepared;

    void finalizePrepared()
    {
        for (sqlite3_stmt *stmt : std::as_const(prepared))
            sqlite3_finalize(stmt);
        prepared.clear();
    }
};

namespace {

// A statement of the connection's, taken from those prepared before when one is free and
// given back, reset, when done. While in use it is out of the cache, so a statement run
// from inside another's loop gets one of its own.
class StatementInUse
{
public:
    StatementInUse(QHash<QString, sqlite3_stmt *> &prepared, sqlite3 *db, const QString &sql)
        : m_prepared(prepared), m_sql(sql)
    {
        if (sqlite3_stmt *stmt = m_prepared.take(sql))
            m_statement.emplace(db, stmt);
        else
            m_statement.emplace(db, sql);
    }
    ~StatementInUse()
    {
        constexpr int MostKept = 32;
        if (!m_statement->isValid() || m_prepared.contains(m_sql) || m_prepared.size() >= MostKept)
            return; // finalised with the Statement
        m_prepared.insert(m_sql, m_statement->release());
    }
    StatementInUse(const StatementInUse &) = delete;
    StatementInUse &operator=(const StatementInUse &) = delete;

    Statement &operator*() { return *m_statement; }
    Statement *operator->() { return &*m_statement; }

private:
    QHash<QString, sqlite3_stmt *> &m_prepared;
    QString m_sql;
    std::optional<Statement> m_statement;
};

} // namespace

namespace {

int g_busyTimeout = 5000;
Connection::CreationStep g_beforeRename;

// A new database is built under this name in its own folder, then renamed into place.
const QString kCreationSuffix = QStringLiteral(".creazione-");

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

// NameKey::SqlFunction: the key by which names are matched (NameKey), Null for Null. The buffer
// is kept between calls, so a query over many rows allocates nothing of its own.
void sqlNameKey(sqlite3_context *context, int, sqlite3_value **arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(arguments[0]));
    const int length = sqlite3_value_bytes(arguments[0]);
    thread_local std::string key;
    NameKey::ofUtf8(std::string_view(text ? text : "", size_t(length)), key);
    sqlite3_result_text(context, key.data(), int(key.size()), SQLITE_TRANSIENT);
}

// Whether a write could make its journal: the journal a rollback journal leaves emptied
// beside the file is opened for writing (nothing is written), or else a file is created
// and removed in the folder.
bool journalCanBeWritten(const QString &path)
{
    QFile journal(path + QStringLiteral("-journal"));
    if (journal.exists())
        return journal.open(QIODevice::ReadWrite);
    QTemporaryFile probe(QFileInfo(path).absolutePath() + QStringLiteral("/.prova-scrittura-XXXXXX"));
    return probe.open();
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
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, NameKey::SqlFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                        sqlNameKey, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        setError(error, ErrorNumber::DatabaseOpenFailed,
                 QStringLiteral("Impossibile aprire il database %1: %2").arg(QDir::toNativeSeparators(path), message));
        return nullptr;
    }
    sqlite3_busy_timeout(db, g_busyTimeout);

    // The key is only checked by the first read of the file.
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const int primary = rc & 0xff;
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
            setError(error, ErrorNumber::DatabaseBusy,
                     QStringLiteral("Il database %1 è in uso da un'altra postazione.").arg(QDir::toNativeSeparators(path)));
        else if (primary == SQLITE_NOTADB)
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
    // Every write first creates the journal beside the file: a folder where no file can
    // be created makes every save fail, so it is refused here as a read-only file is.
    if (!(flags & SQLITE_OPEN_CREATE) && !journalCanBeWritten(path)) {
        const QString folder = QFileInfo(path).absolutePath();
        sqlite3_close(db);
        setError(error, ErrorNumber::DatabaseFolderReadOnly,
                 QStringLiteral("Il database %1 non si può modificare: nella cartella %2 non si possono creare file "
                                "(cartella di sola lettura).")
                     .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(folder)));
        return nullptr;
    }
    return db;
}

AppError closedError(Connection::State state)
{
    if (state == Connection::State::Replaced)
        return {ErrorNumber::DatabaseNotOpen,
                QStringLiteral("La connessione al database è stata sostituita da un'altra: i dati vanno riletti.")};
    return {ErrorNumber::DatabaseNotOpen, QStringLiteral("Il database non è aperto.")};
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

Connection::Connection(std::shared_ptr<Handle> handle, const QString &path, bool owner)
    : m_handle(std::move(handle)), m_owner(owner), m_path(path)
{
}

Connection::~Connection()
{
    if (m_owner)
        close();
}

bool Connection::isOpen() const
{
    return m_handle->db != nullptr;
}

Connection::State Connection::state() const
{
    return m_handle->state;
}

sqlite3 *Connection::handle() const
{
    return m_handle->db;
}

void Connection::close()
{
    if (!m_owner) {
        m_handle = std::make_shared<Handle>(Handle{nullptr, State::Closed});
        return;
    }
    if (m_handle->db) {
        m_handle->finalizePrepared();
        sqlite3_close_v2(m_handle->db);
        m_handle->db = nullptr;
        m_handle->state = State::Closed;
    }
}

void Connection::markReplaced()
{
    const bool wasOpen = isOpen();
    close();
    if (m_owner && wasOpen)
        m_handle->state = State::Replaced;
}

std::unique_ptr<Connection> Connection::follower() const
{
    return std::unique_ptr<Connection>(new Connection(m_handle, m_path, false));
}

bool Connection::checkOpen(AppError *error) const
{
    if (m_handle->db)
        return true;
    setError(error, closedError(m_handle->state));
    return false;
}

int Connection::busyTimeout()
{
    return g_busyTimeout;
}

void Connection::setBusyTimeout(int milliseconds)
{
    g_busyTimeout = milliseconds;
}

Connection::WithoutWaiting::WithoutWaiting(Connection &connection) : m_handle(connection.handle())
{
    if (m_handle)
        sqlite3_busy_timeout(m_handle, 0);
}

Connection::WithoutWaiting::~WithoutWaiting()
{
    if (m_handle)
        sqlite3_busy_timeout(m_handle, g_busyTimeout);
}

Connection::Reading::Reading(Connection &connection) : m_connection(connection)
{
    // BEGIN (deferred) takes no lock: the first read takes the shared one.
    m_begun = !m_connection.inTransaction() && m_connection.exec(QStringLiteral("BEGIN"));
}

Connection::Reading::~Reading()
{
    if (m_begun && m_connection.inTransaction())
        m_connection.exec(QStringLiteral("COMMIT"));
}

void Connection::setBeforeRenameStep(CreationStep step)
{
    g_beforeRename = std::move(step);
}

QStringList Connection::leftoverCreations(const QString &path)
{
    const QFileInfo info(path);
    QStringList found;
    const QFileInfoList entries = info.absoluteDir().entryInfoList(
        {info.fileName() + kCreationSuffix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries)
        found << entry.absoluteFilePath();
    return found;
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
    return std::unique_ptr<Connection>(new Connection(std::make_shared<Handle>(Handle{db, State::Open}), path, true));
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
    // Built under a temporary name in the same folder and renamed into place once its
    // tables exist: a creation cut short never leaves an unusable file at path.
    QString temporaryPath;
    {
        QTemporaryFile reserve(path + kCreationSuffix + QStringLiteral("XXXXXX"));
        reserve.setAutoRemove(false);
        if (!reserve.open()) {
            setError(error, ErrorNumber::DatabaseOpenFailed,
                     QStringLiteral("Impossibile creare il database %1: %2").arg(QDir::toNativeSeparators(path), reserve.errorString()));
            return nullptr;
        }
        temporaryPath = reserve.fileName();
        // As SQLite would create it, not with a temporary file's owner-only rights.
        reserve.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                               | QFileDevice::ReadOther);
    }
    const auto giveUp = [&](const QString &reason) -> std::unique_ptr<Connection> {
        QFile::remove(temporaryPath);
        setError(error, ErrorNumber::DatabaseOpenFailed,
                 QStringLiteral("Impossibile creare il database %1: %2").arg(QDir::toNativeSeparators(path), reason));
        return nullptr;
    };
    AppError failure;
    sqlite3 *db = openKeyed(temporaryPath, password, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &failure);
    if (!db)
        return giveUp(failure.description);
    bool built = false;
    {
        Connection building(std::make_shared<Handle>(Handle{db, State::Open}), temporaryPath, true);
        built = building.beginTransaction(&failure);
        const QStringList statements = Schema::createStatements();
        for (int i = 0; built && i < statements.size(); ++i)
            built = building.exec(statements.at(i), {}, &failure);
        if (built)
            built = building.commit(&failure);
        if (!built)
            building.rollback();
    } // the handle is closed here
    // The emptied journal belongs to the temporary name alone.
    QFile::remove(temporaryPath + QStringLiteral("-journal"));
    if (!built)
        return giveUp(failure.description);
    if (g_beforeRename && !g_beforeRename(temporaryPath))
        return giveUp(QStringLiteral("creazione interrotta."));
    // rename() never replaces a file: one that appeared meanwhile is left alone.
    if (!QFile::rename(temporaryPath, path))
        return giveUp(QStringLiteral("il file non può prendere il suo nome definitivo."));
    return open(path, password, error);
}

bool Connection::fail(const AppError &error, AppError *out)
{
    m_lastError = error;
    setError(out, error);
    return false;
}

bool Connection::failUnlessOpen(AppError *error)
{
    AppError closed;
    return checkOpen(&closed) || fail(closed, error);
}

bool Connection::exec(const QString &sql, const QVariantList &params, AppError *error)
{
    if (!failUnlessOpen(error))
        return false;
    StatementInUse statement(m_handle->prepared, handle(), sql);
    if (!statement->isValid() || !statement->bindAll(params) || !statement->run())
        return fail(statement->error(), error);
    return true;
}

QueryResult Connection::query(const QString &sql, const QVariantList &params, AppError *error)
{
    QueryResult result;
    if (!failUnlessOpen(error)) {
        result.ok = false;
        return result;
    }
    StatementInUse statement(m_handle->prepared, handle(), sql);
    if (!statement->isValid() || !statement->bindAll(params)) {
        fail(statement->error(), error);
        result.ok = false;
        return result;
    }
    // The shape is read after the first step: a statement kept from before a change of the
    // tables is prepared again by that step, and only then shows the columns of today.
    bool hasRow = statement->next();
    const int count = statement->columnCount();
    for (int c = 0; c < count; ++c)
        result.columns << statement->columnName(c);
    for (; hasRow; hasRow = statement->next()) {
        QVariantList row;
        row.reserve(count);
        for (int c = 0; c < count; ++c)
            row << statement->value(c);
        result.rows << row;
    }
    if (statement->failed()) {
        fail(statement->error(), error);
        result.rows.clear();
        result.ok = false;
    }
    return result;
}

std::optional<qint64> Connection::dataVersion(AppError *error)
{
    AppError failure;
    const QVariant version = scalar(QStringLiteral("PRAGMA data_version"), {}, &failure);
    if (failure || !version.isValid()) {
        setError(error, failure ? failure : AppError{ErrorNumber::SqlFailed, QStringLiteral("Errore SQL: data_version non letta")});
        return std::nullopt;
    }
    clearError(error);
    return version.toLongLong();
}

QVariant Connection::scalar(const QString &sql, const QVariantList &params, AppError *error)
{
    if (!failUnlessOpen(error))
        return {};
    StatementInUse statement(m_handle->prepared, handle(), sql);
    if (!statement->isValid() || !statement->bindAll(params)) {
        fail(statement->error(), error);
        return {};
    }
    if (statement->next())
        return statement->value(0);
    if (statement->failed())
        fail(statement->error(), error);
    return {};
}

qint64 Connection::lastInsertRowId() const
{
    return handle() ? sqlite3_last_insert_rowid(handle()) : 0;
}

int Connection::changes() const
{
    return handle() ? sqlite3_changes(handle()) : 0;
}

bool Connection::beginTransaction(AppError *error)
{
    // The write lock is taken at once (waiting for another workstation's as any statement
    // does), so that a transaction never fails half-way for want of it.
    return exec(QStringLiteral("BEGIN IMMEDIATE"), {}, error);
}

bool Connection::commit(AppError *error)
{
    return exec(QStringLiteral("COMMIT"), {}, error);
}

bool Connection::rollback()
{
    if (!handle() || sqlite3_get_autocommit(handle()))
        return false;
    return exec(QStringLiteral("ROLLBACK"));
}

bool Connection::inTransaction() const
{
    return handle() && !sqlite3_get_autocommit(handle());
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
        setError(error, {ErrorNumber::InvalidArgument, QStringLiteral("Nessuna transazione in corso.")});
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
