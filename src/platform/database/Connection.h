#pragma once

#include "platform/AppError.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

struct sqlite3;

// The rows a query returned: column names as the query gave them, values as SQLite
// stored them (qlonglong, double, QString, or a null QVariant).
struct QueryResult
{
    QStringList columns;
    QVector<QVariantList> rows;
    bool ok = true; // false when the query could not run or stopped on an error (no rows then)

    int columnIndex(const QString &name) const; // case-insensitive, -1 when absent
    QVariant value(int row, const QString &column) const;
};

// The one encrypted database connection. Every value reaches SQL as a bound parameter;
// only fixed table and field names from the code are part of the SQL text.
//
// Binding conventions (a QVariant in params becomes):
//   bool                         -> integer 1 / 0
//   int, uint, qlonglong, ...    -> integer
//   double, float                -> real
//   QString                      -> text (a null QString is the empty text, not NULL)
//   QDate                        -> text "yyyy-MM-dd"
//   QDateTime                    -> text "yyyy-MM-dd HH:mm:ss"
//   QTime                        -> text "HH:mm:ss"
//   QByteArray                   -> blob
//   invalid / null QVariant, invalid QDate, QDateTime or QTime -> NULL
// Any other type is refused with ErrorNumber::InvalidArgument.
//
// Errors: a statement that fails gives ErrorNumber::SqlFailed with "Errore SQL: " and
// SQLite's message; a text longer than its field's defined size (the tables' CHECK
// constraints) gives ErrorNumber::TextTooLong naming the field; a value of the wrong
// kind for a number, date or yes/no field gives ErrorNumber::InvalidValue.
// Text comparisons and sorting on text columns ignore letter case, accented letters
// included (the NOCASE collation is replaced on every connection). Names of people are
// matched by the function nome_chiave (NameKey), registered on every connection.
// Each call runs exactly one statement. Foreign keys are off; the journal is a
// rollback journal (journal_mode TRUNCATE, synchronous FULL), which suits a file that
// may lie on a shared folder, where WAL does not work.
//
// Ownership: the connection that open() or create() returns owns the SQLite handle and
// closes it when it is closed or destroyed. follower() gives further connection objects
// on the same handle that own nothing (a recordset keeps one): they work while the owner
// is open and, once it is closed or replaced, every call fails cleanly with
// ErrorNumber::DatabaseNotOpen. So an object holding a follower may outlive the owner
// without ever reaching a freed handle.
//
// Another workstation's lock: each statement waits busyTimeout() for it, then fails with
// ErrorNumber::DatabaseBusy (isBusy()), which callers may offer to retry.
class Connection
{
public:
    enum class State { Open, Closed, Replaced };

    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens an existing database file read-write with its key. Refuses an empty path,
    // a missing file and a folder; a wrong key or a file that is not a database is
    // detected by a first read. Never creates a file.
    static std::unique_ptr<Connection> open(const QString &path, const QString &password, AppError *error);

    // Creates a new encrypted database at a path where no file exists yet, with every
    // table of the schema. Refuses a path where something already exists. The database is
    // built under a temporary name in the same folder (leftoverCreations()) and renamed
    // into place once its tables exist, so path never names a half-made file.
    static std::unique_ptr<Connection> create(const QString &path, const QString &password, AppError *error);

    QString path() const { return m_path; }
    bool isOpen() const;
    State state() const;
    // The owner closes the handle for every follower; a follower only lets go of it.
    void close();
    // Closes the handle with the state Replaced: the shared connection gives way to another.
    void markReplaced();
    // A connection object on the same handle that does not own it (see above).
    std::unique_ptr<Connection> follower() const;
    // DatabaseNotOpen naming why, when the handle is gone; false otherwise.
    bool checkOpen(AppError *error) const;

    // How long each statement waits for another workstation's lock (milliseconds);
    // applies to connections opened afterwards.
    static int busyTimeout();
    static void setBusyTimeout(int milliseconds);
    static bool isBusy(const AppError &error) { return error.number == ErrorNumber::DatabaseBusy; }

    // While it lives, statements on the connection's handle (its followers' too) do not wait
    // for another workstation's lock: they fail at once with DatabaseBusy. For a look that can
    // as well be taken later; the wait of busyTimeout() comes back when it goes.
    class WithoutWaiting
    {
    public:
        explicit WithoutWaiting(Connection &connection);
        ~WithoutWaiting();
        WithoutWaiting(const WithoutWaiting &) = delete;
        WithoutWaiting &operator=(const WithoutWaiting &) = delete;

    private:
        sqlite3 *m_handle;
    };

    // While it lives, the statements run on the connection see one state of the file: the
    // first one that reads takes the file's read lock and keeps it, so that no other
    // workstation commits between them. Within a transaction already open it adds nothing.
    // For a reading of several statements that must agree; it writes nothing.
    class Reading
    {
    public:
        explicit Reading(Connection &connection);
        ~Reading();
        Reading(const Reading &) = delete;
        Reading &operator=(const Reading &) = delete;

    private:
        Connection &m_connection;
        bool m_begun = false;
    };

    // Test seam for create(): called once the tables exist in the temporary file, before
    // it is renamed into place; returning false fails the creation there.
    using CreationStep = std::function<bool(const QString &temporaryPath)>;
    static void setBeforeRenameStep(CreationStep step);
    // Temporary files of creations that never finished, in the folder of path.
    static QStringList leftoverCreations(const QString &path);

    // Runs one statement with bound values. Returns false and fills *error on failure.
    bool exec(const QString &sql, const QVariantList &params = {}, AppError *error = nullptr);
    // Runs one query with bound values.
    QueryResult query(const QString &sql, const QVariantList &params = {}, AppError *error = nullptr);
    // The first column of the first row, or a null QVariant when there is none.
    QVariant scalar(const QString &sql, const QVariantList &params = {}, AppError *error = nullptr);

    // SQLite's data_version: a number that changes when another connection (another
    // workstation, or another connection of this process) has committed to the file since
    // this connection last looked, and never for this connection's own commits. It reads no
    // table. None, with *error, when it cannot be read (the file locked for a commit too long).
    std::optional<qint64> dataVersion(AppError *error = nullptr);

    qint64 lastInsertRowId() const;
    int changes() const; // rows changed by the last statement

    bool beginTransaction(AppError *error = nullptr);
    bool commit(AppError *error = nullptr);
    bool rollback();
    // Whether a transaction is open on this connection's database handle.
    bool inTransaction() const;

    // Rewrites the file in place to give back unused space.
    bool vacuum(AppError *error = nullptr);

    sqlite3 *handle() const;

    // The error of the last failed call, for callers that passed no AppError.
    const AppError &lastError() const { return m_lastError; }

private:
    struct Handle;
    Connection(std::shared_ptr<Handle> handle, const QString &path, bool owner);
    bool fail(const AppError &error, AppError *out);
    // checkOpen(), recording the failure as every other call does.
    bool failUnlessOpen(AppError *error);
    std::shared_ptr<Handle> m_handle;
    bool m_owner = false;
    QString m_path;
    AppError m_lastError;
};

// Rolls back unless committed: each group of writes is all or nothing.
class Transaction
{
public:
    explicit Transaction(Connection &connection, AppError *error = nullptr);
    ~Transaction();
    bool isActive() const { return m_active; }
    bool commit(AppError *error = nullptr);

private:
    Connection &m_connection;
    bool m_active = false;
};
