#pragma once

#include "Worksheet.h"
#include "WorkbookLimits.h"
#include "platform/AppError.h"

#include <QString>
#include <QStringList>

#include <memory>

// A spreadsheet workbook opened for reading: the names of its sheets and, on request, one
// sheet read in full (see Worksheet for what a cell's text is).
//
// open() tells the format by the file's first bytes, not by its extension: a zip archive
// is read as an .xlsx workbook, an OLE2 compound file as an .xls workbook (Excel 97-2003).
// The file is untrusted: sizes are capped (WorkbookLimits), nothing in it is executed or
// followed outside the file, and a damaged or foreign file gives an Italian error.
class Workbook
{
public:
    enum class Format { Xlsx, Xls };

    virtual ~Workbook();

    // nullptr with the error filled when the file cannot be read as a workbook.
    static std::unique_ptr<Workbook> open(const QString &path, AppError *error = nullptr);
    static std::unique_ptr<Workbook> open(const QString &path, const WorkbookLimits &limits,
                                          AppError *error = nullptr);

    const QString &path() const { return m_path; }
    const WorkbookLimits &limits() const { return m_limits; }
    virtual Format format() const = 0;

    // In the workbook's order.
    virtual QStringList sheetNames() const = 0;

    // The sheet's position in sheetNames(), -1 when there is none. The exact name wins;
    // otherwise names are compared regardless of case, as the spreadsheet itself does.
    int sheetIndex(const QString &name) const;

    // The sheet read in full; nullptr with the error filled when there is no such sheet
    // or it cannot be read. Every call reads the sheet again: keep the result.
    std::unique_ptr<Worksheet> sheet(const QString &name, AppError *error = nullptr);

protected:
    Workbook(const QString &path, const WorkbookLimits &limits);

    virtual std::unique_ptr<Worksheet> readSheet(int index, AppError *error) = 0;

private:
    QString m_path;
    WorkbookLimits m_limits;
};
