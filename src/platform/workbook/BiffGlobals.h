#pragma once

#include "WorkbookLimits.h"
#include "platform/AppError.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The workbook part of an .xls workbook stream (BIFF8, Excel 97-2003): its sheets and
// the table of texts that cells name by their position.
namespace BiffGlobals {

struct Sheet
{
    QString name;
    qint64 offset = 0;        // of the sheet's BOF record in the stream
    bool worksheet = true;    // false for chart and macro sheets, which have no cells
};

struct Globals
{
    QList<Sheet> sheets;      // in the workbook's order; VBA modules are not sheets
    QStringList sharedStrings;
    qint64 sharedTextLength = 0;
};

// false with the error filled (naming the workbook file path) when the stream is not
// BIFF8, is encrypted, is damaged or holds more than the limits allow.
bool read(const QByteArray &stream, const QString &path, const WorkbookLimits &limits, Globals *globals,
          AppError *error);

} // namespace BiffGlobals
