#pragma once

#include "BiffCellValues.h"
#include "Workbook.h"

#include <QStringList>

// An .xls workbook (Excel 97-2003, BIFF inside an OLE2 compound file), read through
// FreeXL, which parses the whole file when it opens it. FreeXL skips formula cells and
// gives logical values as numbers; those cells are read from the workbook stream by
// BiffCellValues. A formula cell gives the value the spreadsheet last computed for it:
// the file keeps no formula text. FreeXL writes out cells with a date format
// ("2024-01-15"); they are turned back into the serial number the cell holds, so that
// dates read as numbers in both formats.
class XlsWorkbook final : public Workbook
{
public:
    ~XlsWorkbook() override;

    static std::unique_ptr<Workbook> open(const QString &path, const WorkbookLimits &limits, AppError *error);

    Format format() const override { return Format::Xls; }
    QStringList sheetNames() const override { return m_sheetNames; }

protected:
    std::unique_ptr<Worksheet> readSheet(int index, AppError *error) override;

private:
    XlsWorkbook(const QString &path, const WorkbookLimits &limits);
    bool readStructure(AppError *error);
    bool readCellValues(AppError *error);

    const void *m_handle = nullptr;
    QStringList m_sheetNames;
    bool m_dateSystem1904 = false;
    QHash<QString, QList<BiffCellValues::Cell>> m_cellValues;   // by sheet name
};
