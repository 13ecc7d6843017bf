#pragma once

#include "WorkbookLimits.h"
#include "platform/AppError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The shared-string table of an .xlsx file (xl/sharedStrings.xml): the texts that cells
// of type "s" name by their position. Rich-text runs are joined into one plain text.
namespace XlsxSharedStrings {

// The texts, and in *characters their characters together. false with the error filled
// (naming the workbook file path) when the part is damaged, holds more strings than the
// limits allow, a string longer than a cell may hold or more characters than a sheet read
// may produce.
bool parse(const QByteArray &xml, const QString &path, const QString &part, const WorkbookLimits &limits,
           QStringList *strings, qint64 *characters, AppError *error);

} // namespace XlsxSharedStrings
