#pragma once

#include "platform/AppError.h"

#include <QString>

// The Italian errors of the workbook reader, each naming the file.
namespace WorkbookError {

AppError openFailed(const QString &path);
AppError emptyFile(const QString &path);
AppError unknownFormat(const QString &path);
// detail: what is wrong, a short Italian phrase ("manca l'elenco dei fogli").
AppError damaged(const QString &path, const QString &detail);
AppError tooLarge(const QString &path, const QString &detail);
// More text than WorkbookLimits::maxTextCharacters.
AppError tooMuchText(const QString &path, qint64 maxCharacters);
// More filled cells in the sheet sheetName than WorkbookLimits::maxCellsPerSheet.
AppError tooManyCells(const QString &path, const QString &sheetName, int maxCells);
AppError sheetNotFound(const QString &path, const QString &sheetName);

// Fills *target when there is one; harmless with nullptr.
void set(AppError *target, const AppError &error);
void clear(AppError *target);

} // namespace WorkbookError
