#pragma once

#include "TextBudget.h"
#include "Worksheet.h"
#include "WorkbookLimits.h"
#include "platform/AppError.h"

#include <QHash>
#include <QStringList>
#include <QXmlStreamReader>

#include <memory>

// Reads one worksheet part of an .xlsx file (xl/worksheets/sheetN.xml) into a Worksheet,
// in one pass. Rows and cells are placed by their "r" reference; a row or cell without
// one follows the previous one. Shared formulas are given to every cell of their range.
class XlsxSheetReader
{
public:
    // sharedTextLength: the characters of the shared strings, already taken from the
    // limit on the text a sheet read produces.
    XlsxSheetReader(const QString &path, const QString &part, const QStringList &sharedStrings,
                    qint64 sharedTextLength, const WorkbookLimits &limits);

    // nullptr with the error filled (naming the workbook file) when the part is damaged
    // or beyond the limits.
    std::unique_ptr<Worksheet> read(const QByteArray &xml, const QString &sheetName, AppError *error);

private:
    struct SharedFormula
    {
        QString formula;
        int row = 0;
        int column = 0;
    };

    bool readSheetData(Worksheet *sheet);
    bool readRow(Worksheet *sheet, int *previousRow);
    bool readCell(Worksheet *sheet, int row, int *previousColumn);
    bool cellText(const QString &type, const QString &value, const QString &cellName, QString *text);
    bool fail(const AppError &error);
    bool damaged(const QString &detail);
    bool checkLength(const QString &text, const QString &cellName);
    bool takeText(qint64 characters);

    QString m_path;
    QString m_part;
    const QStringList &m_sharedStrings;
    WorkbookLimits m_limits;
    TextBudget m_textBudget;
    QXmlStreamReader m_reader;
    QHash<QString, SharedFormula> m_sharedFormulas;
    AppError m_error;
};
