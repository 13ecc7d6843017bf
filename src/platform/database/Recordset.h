#pragma once

#include "platform/AppError.h"
#include "Schema.h"

#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

class Connection;
struct QueryResult;

// A field of a recordset: its name as the query gave it, type and defined size from
// the schema for a column of a table of ours (inferred from the values for a computed
// column), and whether writes can go to it.
struct RecordsetField
{
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;          // Text: characters (0: no limit known); other types: 0
    int definedSize = 0;   // as Schema::Field::definedSize()
    int typeNumber = 0;    // as Schema::Field::typeNumber()
    bool writable = false; // a column of the base table
    QString baseName;      // the base table's spelling of the field; empty when not writable
    Schema::NumberRange range; // the numbers a store accepts, from the schema
};

// A client-side static snapshot of a query, as the record windows use it.
//
// Rows are read once when the recordset opens (and again by requery()); moves, find and
// filter work on the rows in memory. Values come typed by their field: whole numbers as
// int, decimals as double, texts as QString, dates as QDate, date-times as QDateTime,
// times as QTime, yes/no as bool, and a null value as an invalid QVariant.
//
// Writes go to the base table given at open, through its key, with bound values:
// setValue() on the current row starts a pending edit, addNew() a pending new row;
// update() writes it, cancelUpdate() drops it. Leaving the row (any move, find, filter
// or requery) writes a pending edit first, as the old recordsets did; when that write
// fails the move does not happen and the edit stays pending.
//
// Position: 1-based like the old recordsets. With rows, the first is current after
// open, requery and filter changes. BOF is before the first row, EOF after the last;
// an empty view is both. While a new row is pending it is current: BOF and EOF are
// false, absolutePosition() is recordCount() + 1, and recordCount() does not count it
// until it is written. After deleteCurrent() the row that followed is current (EOF
// when the deleted row was the last): unlike the old recordsets there is no deleted
// row left standing, so a caller must not move next to reach the following row.
class Recordset : public QObject
{
    Q_OBJECT

public:
    enum class EditMode { None, Edit, AddNew };
    enum class Match { Equals, Like };
    enum class Direction { Forward, Backward };
    enum class SearchFrom { FirstRow, CurrentRow };
    // Field name (any letter case) and value.
    using Values = QVector<QPair<QString, QVariant>>;

    // A row seen by a filter predicate.
    class FilterRow
    {
    public:
        FilterRow(const Recordset &recordset, int row) : m_recordset(recordset), m_row(row) {}
        QVariant value(const QString &fieldName) const;
        QVariant value(int column) const;

    private:
        const Recordset &m_recordset;
        int m_row;
    };
    using Predicate = std::function<bool(const FilterRow &)>;

    // Runs sql with params. baseTable is the table of ours that writes go to (empty: a
    // read-only recordset). nullptr and *error on failure.
    static std::unique_ptr<Recordset> open(Connection &connection, const QString &sql, const QVariantList &params,
                                           const QString &baseTable, AppError *error);
    ~Recordset() override;

    // Fields.
    int fieldCount() const { return int(m_fields.size()); }
    const RecordsetField &field(int column) const { return m_fields.at(column); }
    int fieldIndex(const QString &name) const; // case-insensitive; -1 when absent
    QString baseTable() const { return m_baseTable ? m_baseTable->name : QString(); }

    // Position over the (filtered) view.
    int recordCount() const { return int(m_view.size()); }
    bool isBOF() const;
    bool isEOF() const;
    bool hasCurrent() const { return !isBOF() && !isEOF(); }
    int absolutePosition() const; // 1-based; 0 at BOF or EOF
    bool setAbsolutePosition(int position, AppError *error = nullptr);
    bool moveFirst(AppError *error = nullptr);
    bool moveLast(AppError *error = nullptr);
    bool moveNext(AppError *error = nullptr);
    bool movePrevious(AppError *error = nullptr);

    // Values of the current row, pending changes included; null at BOF/EOF.
    QVariant value(const QString &fieldName) const;
    QVariant value(int column) const;
    // A value of the view by view row (0-based), pending changes of the current row included.
    QVariant valueAt(int viewRow, int column) const;
    // The view row of the current row, -1 at BOF/EOF or on a pending new row.
    int currentViewRow() const;

    // Edits.
    bool setValue(const QString &fieldName, const QVariant &value, AppError *error = nullptr);
    bool setValue(int column, const QVariant &value, AppError *error = nullptr);
    bool addNew(AppError *error = nullptr);
    bool update(AppError *error = nullptr);
    // Every row read, whatever the filter lets through (0-based), with the values as last
    // read or written, pending changes left out.
    int loadedRowCount() const { return m_rowCount; }
    QVariant loadedValue(int loadedRow, int column) const { return cell(loadedRow, column); }
    // The loaded row (as loadedValue counts it) a view row shows; -1 when out of the view.
    int loadedRowOf(int viewRow) const { return viewRow >= 0 && viewRow < m_view.size() ? m_view.at(viewRow) : -1; }

    // Drops the pending edit or new row; the boxes bound to the recordset show the
    // stored values again (also when nothing was pending yet).
    void cancelUpdate();
    bool deleteCurrent(AppError *error = nullptr);
    EditMode editMode() const { return m_editMode; }
    bool isEditing() const { return m_editMode != EditMode::None; }
    bool isFieldChanged(int column) const;
    // Sets the values on the current row (or the pending new row) and writes it at once,
    // with whatever else it holds pending. A write that fails is dropped (cancelUpdate):
    // nothing stays pending for the next move or save to write behind the user's back.
    // True when the row was written (*error cleared); on failure *error always says why.
    bool storeValues(const Values &values, AppError *error = nullptr);
    // Reads the current row again from the base table, for when another connection may have
    // written it. A pending edit stays: its changed fields keep the values set, the others
    // take the stored ones. Each value shown that changed is signalled (valueChanged), so bound
    // boxes show it unless the user is typing in them. No current row, or a pending new row:
    // nothing to do.
    bool refreshCurrent(AppError *error = nullptr);

    // Reads every row again, for when another connection may have written them, keeping the
    // filter and the current row (by its key; the first row when it is gone). A pending edit
    // stays on its row as refreshCurrent() keeps it; it is dropped only with its row. Nothing
    // is written. Rows whose values changed are signalled (rowChanged) when the view holds the
    // same rows in the same order, else the view is reset; the current row's changed values
    // are signalled (valueChanged), or currentChanged when another row became current.
    // A pending new row: nothing is read.
    bool refreshAll(AppError *error = nullptr);
    // Runs the recordset's own query again and hands back the rows the file gives now, as
    // read (columns in the recordset's order, values not typed), leaving the recordset as it is.
    QueryResult readAgain(AppError *error = nullptr) const;

    // Searches the loaded rows of the view from the current row, skipping skipRows
    // rows first (0 includes the current row); from BOF forward starts at the first
    // row and from EOF backward at the last. Found: that row is current and the
    // result is true. Not found: EOF (BOF backwards) and false. A failure to leave
    // the current row also gives false, with *error set.
    // Equals compares by the field's type, texts without regard to case; Like takes
    // % or * for any run of characters and _ or ? for one, without regard to case, and
    // "[x]" for the one character x as itself (likeLiteral() writes a text that way).
    bool find(const QString &fieldName, Match match, const QVariant &value, int skipRows = 0,
              Direction direction = Direction::Forward, AppError *error = nullptr);

    // Makes current the row whose field equals key (as find's Equals), searching forward
    // from the first row or from the current one; when no row has it, the first row
    // (none on an empty view). False, with *error set, only when the search could not
    // run: the current row could not be left (its pending edit stays, nothing moved) or
    // the field is not in the recordset.
    bool findOrFirst(const QString &fieldName, const QVariant &key, SearchFrom from, AppError *error = nullptr);

    // Limits the view to the rows the predicate accepts and makes the first current.
    bool setFilter(Predicate predicate, AppError *error = nullptr);
    // Limits the view to the rows where any of the fields equals its value (as find's
    // Equals): {{"PRESENZA", true}, {"DELEGA", true}} is "Presenza = true or Delega = true".
    bool setFilterAnyEquals(const QVector<QPair<QString, QVariant>> &conditions, AppError *error = nullptr);
    bool clearFilter(AppError *error = nullptr);
    bool isFiltered() const { return bool(m_filter); }

    // Runs the query again with the same values, keeps the filter, first row current.
    bool requery(AppError *error = nullptr);

    // Steps run before the current row is left or written: a binder stores what the
    // user typed through them. A step returning false stops the move or the write.
    using FlushStep = std::function<bool(AppError *)>;
    void addFlushStep(const QObject *owner, FlushStep step);
    void removeFlushSteps(const QObject *owner);

    // The key a new row is stored under, asked by update() inside the transaction that
    // inserts the row, with the key the row carries: the same key, or another when that one
    // is no longer free. Held in that transaction, the answer cannot be taken or named by
    // another workstation before the row is stored. Nothing: the row is not stored (*error).
    using NewRowKey = std::function<std::optional<QVariant>(Connection &, const QVariant &proposed, AppError *)>;
    void setNewRowKey(NewRowKey rule) { m_newRowKey = std::move(rule); }
    // Whether a row may be written, a new one or an edit, asked by update() inside the
    // transaction that writes it, with the row's values (value() gives them): the rows it
    // refers to may have been deleted by another workstation. A new row is checked before
    // its insert; an edit after its update has found the row (a row itself gone is told as
    // such), and the update is rolled back on a refusal. False: nothing is stored (*error
    // says why) and the row stays pending.
    using RowCheck = std::function<bool(Connection &, const Recordset &row, AppError *)>;
    void setRowCheck(RowCheck check) { m_rowCheck = std::move(check); }

    const AppError &lastError() const { return m_lastError; }

    // Converts a value to what a field of the given type holds in memory (a QString
    // "2024-01-31" or a QDateTime to a QDate for a date, 1 to true for yes/no, a whole
    // double to int ...). False when the value cannot be held.
    static bool convertToField(const RecordsetField &field, const QVariant &in, QVariant *out, AppError *error);
    // A text as a Like pattern that matches exactly that text: the wildcards and '['
    // it holds are each written as "[x]". Append "%" for "beginning with".
    static QString likeLiteral(const QString &text);
    // The error of a text longer than a field's defined size (counted in characters, as the
    // database counts them), naming the field as given; none when it fits or the size is 0.
    static std::optional<AppError> textTooLong(const QString &fieldName, const QString &text, int definedSize);
    // Whether a field value matches a criterion as find() does.
    static bool matches(const RecordsetField &field, const QVariant &fieldValue, Match match, const QVariant &criterion);

signals:
    void currentChanged();
    void viewAboutToReset();
    void viewReset();
    void rowAboutToBeInserted(int viewRow);
    void rowInserted(int viewRow);
    void rowAboutToBeRemoved(int viewRow);
    void rowRemoved(int viewRow);
    void rowChanged(int viewRow);
    // A value of the current row (or of the pending new row) was set.
    void valueChanged(int column);
    void editModeChanged();
    // A pending edit or new row was written to the base table: the row's key and the base
    // table's names of the fields the write set.
    void rowWritten(const QVariant &key, const QStringList &fields);
    // Writing a pending edit on leaving the row failed; the move did not happen.
    void storeFailed(const AppError &error);

private:
    Recordset(Connection &connection, const QString &sql, const QVariantList &params, const Schema::Table *baseTable);
    bool load(AppError *error);
    void applyFilter();
    bool leaveCurrent(AppError *error);
    bool moveTo(int position, AppError *error);
    bool fail(const AppError &error, AppError *out);
    bool runFlushSteps(AppError *error);
    bool refreshRow(const QVariant &key, QVariantList *row, AppError *error);
    static QVariant typedValue(const RecordsetField &field, const QVariant &stored);
    int keyColumn() const { return m_keyColumn; }
    bool checkWritable(AppError *error);
    void setEditMode(EditMode mode);

    // A follower of the connection given at open: it outlives nothing it points to, and
    // fails cleanly once that connection is closed or replaced.
    std::unique_ptr<Connection> m_connection;
    QString m_sql;
    QVariantList m_params;
    const Schema::Table *m_baseTable = nullptr;
    QVector<RecordsetField> m_fields;
    int m_keyColumn = -1;
    QVariant cell(int row, int column) const { return m_cells.at(qsizetype(row) * m_fields.size() + column); }
    QVariantList rowValues(int row) const;
    void setRowValues(int row, const QVariantList &values);

    QVector<QVariant> m_cells;    // every row read, typed, row after row
    int m_rowCount = 0;
    QVector<int> m_view;          // indexes of the rows of the rows the filter lets through
    Predicate m_filter;
    int m_position = 0;           // index into m_view; -1 BOF, m_view.size() EOF
    EditMode m_editMode = EditMode::None;
    QVariantList m_pending;
    QVector<bool> m_changed;
    int m_positionBeforeAdd = 0;
    QVector<QPair<const QObject *, FlushStep>> m_flushSteps;
    bool m_flushing = false;
    NewRowKey m_newRowKey;
    RowCheck m_rowCheck;
    AppError m_lastError;
};
