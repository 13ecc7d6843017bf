/*
 * Builds the workbook reader's AppError values. Each pairs an error number with an Italian
 * description that quotes the file path in the platform's native separators. tooMuchText and
 * tooManyCells are built through tooLarge, so they share its number and differ only in their
 * detail phrase. set and clear write into a caller's optional AppError pointer and do nothing when
 * that pointer is null.
 */
#include "WorkbookError.h"

#include <QDir>

namespace WorkbookError {

namespace {

QString shown(const QString &path)
{
    // On Windows "C:/dati/a.xlsx" is shown as "C:\dati\a.xlsx"; elsewhere the path stays as it is.
    return QDir::toNativeSeparators(path);
}

AppError make(int number, const QString &description)
{
    AppError error;
    error.number = number;
    error.description = description;
    return error;
}

} // namespace

AppError openFailed(const QString &path)
{
    return make(ErrorNumber::WorkbookOpenFailed,
                QStringLiteral("Il file Excel \"%1\" non esiste o non si può leggere.").arg(shown(path)));
}

AppError emptyFile(const QString &path)
{
    // An empty file carries the same number as an unknown format; only the description tells them
    // apart.
    return make(ErrorNumber::WorkbookUnknownFormat,
                QStringLiteral("Il file Excel \"%1\" è vuoto.").arg(shown(path)));
}

AppError unknownFormat(const QString &path)
{
    return make(ErrorNumber::WorkbookUnknownFormat,
                QStringLiteral("Il file \"%1\" non è una cartella di lavoro Excel (.xlsx o .xls): "
                               "forse è un file di altro tipo con l'estensione cambiata.")
                    .arg(shown(path)));
}

AppError damaged(const QString &path, const QString &detail)
{
    return make(ErrorNumber::WorkbookDamaged,
                QStringLiteral("Il file Excel \"%1\" è danneggiato o non leggibile: %2.").arg(shown(path), detail));
}

AppError tooLarge(const QString &path, const QString &detail)
{
    return make(ErrorNumber::WorkbookTooLarge,
                QStringLiteral("Il file Excel \"%1\" è troppo grande per essere letto: %2.").arg(shown(path), detail));
}

AppError tooMuchText(const QString &path, qint64 maxCharacters)
{
    // Because it is built through tooLarge, this error carries the WorkbookTooLarge number.
    return tooLarge(path, QStringLiteral("i suoi testi e le sue formule superano in tutto %1 caratteri").arg(maxCharacters));
}

AppError tooManyCells(const QString &path, const QString &sheetName, int maxCells)
{
    return tooLarge(path, QStringLiteral("il foglio \"%1\" ha più di %2 celle piene").arg(sheetName).arg(maxCells));
}

AppError sheetNotFound(const QString &path, const QString &sheetName)
{
    return make(ErrorNumber::WorksheetNotFound,
                QStringLiteral("Il file Excel \"%1\" non contiene il foglio \"%2\".").arg(shown(path), sheetName));
}

void set(AppError *target, const AppError &error)
{
    // Callers may pass along a pointer they received without checking it first.
    if (target)
        *target = error;
}

void clear(AppError *target)
{
    // The default AppError is the "no error" state, the one that `!error` tests for in the
    // readers.
    if (target)
        *target = AppError();
}

} // namespace WorkbookError
