#pragma once

#include <QString>

// An error as the program carries it: a number and a description, both ours.
// Number 0 means "no error".
struct AppError
{
    int number = 0;
    QString description;
    // What the database or the system said, in its own words: written to the logs, never shown.
    QString detail;

    bool isError() const { return number != 0; }
    explicit operator bool() const { return isError(); }
    // "<number> * <description>", followed by " (<detail>)" when there is one: the error text
    // written to the error logs.
    QString logText() const
    {
        const QString text = QString::number(number) + QStringLiteral(" * ") + description;
        return detail.isEmpty() ? text : text + QStringLiteral(" (") + detail + QLatin1Char(')');
    }
};

// For the functions that take an optional AppError *: fill it when the caller passed one.
inline void setError(AppError *error, const AppError &value)
{
    if (error)
        *error = value;
}
inline void setError(AppError *error, int number, const QString &description)
{
    setError(error, AppError{number, description});
}
inline void clearError(AppError *error)
{
    setError(error, AppError());
}

// The error numbers the program defines.
namespace ErrorNumber {
inline constexpr int DatabasePathInvalid = 1001;   // empty path, missing file or a folder
inline constexpr int DatabaseOpenFailed = 1002;
inline constexpr int DatabaseWrongKey = 1003;      // wrong password or not a database of ours
inline constexpr int DatabaseNotOpen = 1004;        // never opened, closed, or replaced by another
inline constexpr int DatabaseBusy = 1005;          // another workstation holds the lock beyond the wait
inline constexpr int DatabaseInvalid = 1006;       // a database without a table or column the program reads
inline constexpr int DatabaseFolderReadOnly = 1007; // the journal cannot be created beside the file
inline constexpr int SqlFailed = 1010;             // a statement could not be prepared or run
inline constexpr int TextTooLong = 1011;           // a text longer than its field's defined size
inline constexpr int NoCurrentRecord = 1012;       // BOF or EOF where a record is needed
inline constexpr int ReadOnlyRecordset = 1013;     // a write on a recordset with no base table
inline constexpr int UnknownField = 1014;
inline constexpr int InvalidValue = 1015;          // a value the field's type cannot hold
inline constexpr int RecordNotFound = 1016;        // the row to write is no longer in the table
inline constexpr int ValueOutOfRange = 1017;       // a number outside the range its field accepts
inline constexpr int CondominiumDeleted = 1018;    // a new row's condominium is no longer in the file
inline constexpr int AssemblyDeleted = 1019;       // a new row's assembly is no longer in the file
inline constexpr int FileReadFailed = 1020;
inline constexpr int FileWriteFailed = 1021;
inline constexpr int UnknownTable = 1030;
inline constexpr int NotANumber = 1040;            // a text that is not a number in the Italian form
inline constexpr int InvalidArgument = 1041;
inline constexpr int WorkbookOpenFailed = 1050;       // a workbook file missing or unreadable
inline constexpr int WorkbookUnknownFormat = 1051;    // neither an .xlsx nor an .xls workbook
inline constexpr int WorkbookDamaged = 1052;          // a workbook whose content cannot be read
inline constexpr int WorkbookTooLarge = 1053;         // beyond the reader's size limits
inline constexpr int WorksheetNotFound = 1054;        // no sheet of that name in the workbook
}
