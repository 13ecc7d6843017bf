#pragma once

#include "Workbook.h"
#include "ZipArchive.h"

#include <QList>

// An .xlsx workbook (Office Open XML): a zip archive whose xl/workbook.xml lists the
// sheets, each found through the workbook's relationships. The shared-string table is
// read once, with the first sheet asked for.
class XlsxWorkbook final : public Workbook
{
public:
    static std::unique_ptr<Workbook> open(const QString &path, const WorkbookLimits &limits, AppError *error);

    Format format() const override { return Format::Xlsx; }
    QStringList sheetNames() const override;

protected:
    std::unique_ptr<Worksheet> readSheet(int index, AppError *error) override;

private:
    struct Sheet
    {
        QString name;
        QString part;   // empty when the workbook names no part for it
    };

    XlsxWorkbook(const QString &path, const WorkbookLimits &limits, std::unique_ptr<ZipArchive> archive);
    bool readStructure(AppError *error);
    QString workbookPart(AppError *error);
    AppError missingWorkbookPart() const;
    bool readSharedStrings(AppError *error);

    std::unique_ptr<ZipArchive> m_archive;
    QList<Sheet> m_sheets;
    QString m_sharedStringsPart;
    QStringList m_sharedStrings;
    qint64 m_sharedTextLength = 0;
    bool m_sharedStringsRead = false;
};
