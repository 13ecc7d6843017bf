#pragma once

#include "platform/AppError.h"

#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement with its values bound, finalised on destruction. Used by the
// connection and the recordset; windows go through those.
class Statement
{
public:
    Statement(sqlite3 *db, const QString &sql);
    // Takes over a statement prepared earlier on db, its values cleared.
    Statement(sqlite3 *db, sqlite3_stmt *prepared);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // False when the text could not be prepared (or held more than one statement).
    bool isValid() const { return m_stmt != nullptr; }
    const AppError &error() const { return m_error; }

    // Binds the values in order (see Connection.h for the conventions).
    bool bindAll(const QVariantList &params);

    // One step: true when a row is ready, false at the end or on failure
    // (failed() tells them apart and error() says why).
    bool next();
    bool failed() const { return m_error.isError(); }
    // Runs to completion, for statements that return no rows.
    bool run();

    int columnCount() const;
    QString columnName(int column) const;
    // The table and column a result column comes from; empty for a computed column.
    QString columnTable(int column) const;
    QString columnOrigin(int column) const;
    // The value as stored: qlonglong, double, QString, QByteArray or a null QVariant.
    QVariant value(int column) const;

    sqlite3_stmt *handle() const { return m_stmt; }
    // Resets the statement, clears its values and hands it over to the caller, who finalises
    // it; this object is left holding none.
    sqlite3_stmt *release();

    // The error for a failed call on db, with SQLite's own message, mapped to our
    // numbers (an over-long text becomes TextTooLong naming the field).
    static AppError errorFor(sqlite3 *db, int resultCode);
    // Binds one value to a parameter (1-based); false for a type we do not store.
    static bool bindValue(sqlite3_stmt *stmt, int index, const QVariant &value, AppError *error);

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    AppError m_error;
};
