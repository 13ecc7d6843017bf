#pragma once

#include "BiffGlobals.h"
#include "Workbook.h"

// An .xls workbook (Excel 97-2003: BIFF8 records inside an OLE2 compound file), read by
// our own reader: the compound file, then the workbook stream's records, each checked
// against its own length. The file is read whole when it is opened; a sheet's cells are
// read from the stream on request. A formula cell gives the value the spreadsheet last
// computed for it (the file keeps no formula text) and is marked as a formula. Dates are
// numbers in the file and stay numbers, as in an .xlsx.
class XlsWorkbook final : public Workbook
{
public:
    ~XlsWorkbook() override;

    static std::unique_ptr<Workbook> open(const QString &path, const WorkbookLimits &limits, AppError *error);

    Format format() const override { return Format::Xls; }
    QStringList sheetNames() const override;

protected:
    std::unique_ptr<Worksheet> readSheet(int index, AppError *error) override;

private:
    XlsWorkbook(const QString &path, const WorkbookLimits &limits);
    bool readStream(AppError *error);

    QByteArray m_stream;
    BiffGlobals::Globals m_globals;
};
