/*
 * Reads one worksheet part into a new Worksheet. A streaming XML reader walks the sheetData, row
 * and c elements in order; row and column numbers come from their r attributes or, when those are
 * missing, follow the previous ones. Every text kept is charged to a budget, including the first
 * cell of each shared formula, which is kept for later cells. The budget starts at
 * maxTextCharacters less the shared strings' characters. The first failure is kept in m_error, so
 * later, more generic errors do not replace it. read resets the per-sheet state, so one reader can
 * read again.
 */
#include "XlsxSheetReader.h"

#include "CellReference.h"
#include "FormulaText.h"
#include "SpreadsheetNumber.h"
#include "WorkbookError.h"
#include "XlsxXml.h"

namespace {

QString cellNameOf(int row, int column)
{
    QString letters;
    // The column's letters come from base 26 without a zero digit: column 28 gives 'B' (27 % 26 =
    // 1), then c = 27 / 26 = 1 gives 'A', so row 3 is "AB3".
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

} // namespace

XlsxSheetReader::XlsxSheetReader(const QString &path, const QString &part, const QStringList &sharedStrings,
                                 qint64 sharedTextLength, const WorkbookLimits &limits)
    : m_path(path)
    , m_part(part)
    , m_sharedStrings(sharedStrings)
    , m_limits(limits)
    , m_textBudget(limits.maxTextCharacters - sharedTextLength)
{
}

std::unique_ptr<Worksheet> XlsxSheetReader::read(const QByteArray &xml, const QString &sheetName, AppError *error)
{
    // The error, the shared-formula masters and the XML reader all start fresh for each call, so
    // nothing carries over from an earlier sheet.
    m_error = AppError();
    m_sharedFormulas.clear();
    m_reader.clear();
    m_reader.addData(xml);

    auto sheet = std::make_unique<Worksheet>(sheetName);
    bool ok = XlsxXml::toRootElement(m_reader);
    // A part whose root is not worksheet, such as a chart sheet, gives a damaged error quoting the
    // root element's name.
    if (ok && m_reader.name() != QLatin1String("worksheet")) {
        ok = fail(WorkbookError::damaged(
            m_path, QStringLiteral("il foglio \"%1\" non è un foglio di lavoro con celle (è \"%2\")")
                        .arg(sheetName, m_reader.name().toString())));
    }
    while (ok && m_reader.readNextStartElement()) {
        if (m_reader.name() == QLatin1String("sheetData"))
            ok = readSheetData(sheet.get());
        else
            m_reader.skipCurrentElement();
    }
    if (ok && m_reader.hasError())
        ok = damaged(XlsxXml::problem(m_reader, m_part));
    if (!ok) {
        // A failure that recorded no error of its own, such as a missing root element, gets a
        // damaged error built from the XML reader's problem.
        if (!m_error)
            m_error = WorkbookError::damaged(m_path, XlsxXml::problem(m_reader, m_part));
        WorkbookError::set(error, m_error);
        return nullptr;
    }
    WorkbookError::clear(error);
    return sheet;
}

bool XlsxSheetReader::fail(const AppError &error)
{
    // Only the first error is kept: a damaged() call after a tooMuchText failure leaves the
    // tooMuchText error in place.
    if (!m_error)
        m_error = error;
    return false;
}

bool XlsxSheetReader::damaged(const QString &detail)
{
    return fail(WorkbookError::damaged(m_path, detail));
}

bool XlsxSheetReader::checkLength(const QString &text, const QString &cellName)
{
    if (text.size() <= m_limits.maxTextLength)
        return true;
    return fail(WorkbookError::tooLarge(m_path, QStringLiteral("la cella %1 contiene %2 caratteri, il massimo è %3")
                                                    .arg(cellName).arg(text.size()).arg(m_limits.maxTextLength)));
}

bool XlsxSheetReader::takeText(qint64 characters)
{
    // fail runs only when take refuses, and a refused take uses up nothing from the budget.
    return m_textBudget.take(characters) || fail(WorkbookError::tooMuchText(m_path, m_limits.maxTextCharacters));
}

bool XlsxSheetReader::readSheetData(Worksheet *sheet)
{
    // A row without r follows the previous row, so the first row without r is row 1.
    int previousRow = 0;
    while (m_reader.readNextStartElement()) {
        if (m_reader.name() == QLatin1String("row")) {
            if (!readRow(sheet, &previousRow))
                return false;
        } else {
            m_reader.skipCurrentElement();
        }
    }
    return !m_reader.hasError() || damaged(XlsxXml::problem(m_reader, m_part));
}

bool XlsxSheetReader::readRow(Worksheet *sheet, int *previousRow)
{
    // An unparsable r becomes 0 and fails the range check, quoting the attribute as written. A
    // missing r after row 1048576 gives 1048577, and the error quotes that number.
    int row = *previousRow + 1;
    const QStringView r = m_reader.attributes().value(QLatin1String("r"));
    if (!r.isEmpty()) {
        bool ok = false;
        row = r.toInt(&ok);
        if (!ok)
            row = 0;
    }
    if (row < 1 || row > WorkbookGrid::XlsxMaxRows)
        return damaged(QStringLiteral("numero di riga non valido \"%1\"").arg(r.isEmpty() ? QString::number(row) : r.toString()));
    *previousRow = row;

    // Columns restart at each row, so a row's first cell without r is column 1.
    int previousColumn = 0;
    while (m_reader.readNextStartElement()) {
        if (m_reader.name() == QLatin1String("c")) {
            if (!readCell(sheet, row, &previousColumn))
                return false;
        } else {
            m_reader.skipCurrentElement();
        }
    }
    return !m_reader.hasError() || damaged(XlsxXml::problem(m_reader, m_part));
}

bool XlsxSheetReader::readCell(Worksheet *sheet, int row, int *previousColumn)
{
    const QXmlStreamAttributes attributes = m_reader.attributes();
    const QStringView reference = attributes.value(QLatin1String("r"));
    // A cell without r takes the column after the previous cell. Many such cells can push the
    // column past the grid, which the check below catches.
    int column = *previousColumn + 1;
    if (!reference.isEmpty()) {
        const CellReference cell = CellReference::parse(reference);
        if (!cell.isValid())
            return damaged(QStringLiteral("riferimento di cella non valido \"%1\"").arg(reference.toString()));
        // The cell's own reference wins over its row's number.
        row = cell.row;
        column = cell.column;
    }
    if (column > WorkbookGrid::XlsxMaxColumns)
        return damaged(QStringLiteral("troppe celle nella riga %1").arg(row));
    *previousColumn = column;
    const QString cellName = cellNameOf(row, column);
    const QString type = attributes.value(QLatin1String("t")).toString();

    QString value;
    QString formula;
    QString inlineText;
    bool hasInlineText = false;
    while (m_reader.readNextStartElement()) {
        const QStringView name = m_reader.name();
        if (name == QLatin1String("v")) {
            // Only the text of v is kept; any child elements are skipped.
            value = m_reader.readElementText(QXmlStreamReader::SkipChildElements);
        } else if (name == QLatin1String("f")) {
            const QXmlStreamAttributes formulaAttributes = m_reader.attributes();
            const QStringView formulaType = formulaAttributes.value(QLatin1String("t"));
            const QString sharedIndex = formulaAttributes.value(QLatin1String("si")).toString();
            const QString text = m_reader.readElementText(QXmlStreamReader::SkipChildElements);
            // The first cell of a shared formula carries the formula text and is remembered under
            // its si index with its position. A later cell with an empty f and the same si gets
            // the master formula shifted by its offset: a master at row 2, column 3 and a cell at
            // row 5, column 3 give shifted(formula, 3, 0).
            if (formulaType == QLatin1String("shared")) {
                if (!text.isEmpty()) {
                    // The master text is charged to the budget here because it stays in
                    // m_sharedFormulas after this cell is done, in addition to the cell's own
                    // text.
                    if (!takeText(text.size()))
                        return false;
                    m_sharedFormulas.insert(sharedIndex, SharedFormula{text, row, column});
                    formula = text;
                } else if (m_sharedFormulas.contains(sharedIndex)) {
                    const SharedFormula &master = m_sharedFormulas[sharedIndex];
                    formula = FormulaText::shifted(master.formula, row - master.row, column - master.column);
                }
                // A shared formula whose first cell is missing leaves the cached value.
            } else if (formulaType != QLatin1String("dataTable")) {
                formula = text;
            }
        } else if (name == QLatin1String("is")) {
            inlineText = XlsxXml::readStringItem(m_reader);
            hasInlineText = true;
        } else {
            m_reader.skipCurrentElement();
        }
        // Errors and lengths are checked after each child element, so an over-long v stops the
        // cell before its later children are read.
        if (m_reader.hasError())
            return damaged(XlsxXml::problem(m_reader, m_part));
        if (!checkLength(value, cellName) || !checkLength(formula, cellName) || !checkLength(inlineText, cellName))
            return false;
    }
    if (m_reader.hasError())
        return damaged(XlsxXml::problem(m_reader, m_part));

    QString text;
    // The formula comes first. Next comes the inline text, when the type is inlineStr or the cell
    // has no v. Otherwise the value is read according to the cell's type.
    if (!formula.isEmpty())
        text = FormulaText::shown(formula);
    else if (hasInlineText && (type == QLatin1String("inlineStr") || value.isEmpty()))
        text = inlineText;
    else if (!cellText(type, value, cellName, &text))
        return false;
    // The final text is charged to the budget; an empty text costs nothing.
    if (!checkLength(text, cellName) || !takeText(text.size()))
        return false;

    // Only a new non-empty cell counts against maxCellsPerSheet. With the limit at 2 and A1 and B1
    // filled, C1 fails, but rewriting A1 does not.
    if (!text.isEmpty() && sheet->cellText(row, column).isEmpty() && sheet->cellCount() >= m_limits.maxCellsPerSheet) {
        return fail(WorkbookError::tooManyCells(m_path, sheet->name(), m_limits.maxCellsPerSheet));
    }
    // An empty text clears whatever an earlier c element wrote at this position.
    sheet->setCellText(row, column, text, !formula.isEmpty());
    return true;
}

bool XlsxSheetReader::cellText(const QString &type, const QString &value, const QString &cellName, QString *text)
{
    if (type == QLatin1String("s")) {
        // A shared-string cell with no v is empty rather than damaged.
        if (value.isEmpty()) {
            text->clear();
            return true;
        }
        bool ok = false;
        const qlonglong index = value.trimmed().toLongLong(&ok);
        // Indexes count from 0: with 3 shared strings, "3" names a text that does not exist.
        if (!ok || index < 0 || index >= m_sharedStrings.size())
            return damaged(QStringLiteral("la cella %1 rimanda a un testo che non esiste (%2)").arg(cellName, value));
        *text = m_sharedStrings.at(qsizetype(index));
    } else if (type == QLatin1String("b")) {
        const QString flag = value.trimmed();
        if (flag.isEmpty())
            text->clear();
        else if (flag == QLatin1String("1") || flag.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            *text = QStringLiteral("TRUE");
        else
            *text = QStringLiteral("FALSE");
    } else if (type == QLatin1String("str") || type == QLatin1String("inlineStr")) {
        *text = XlsxXml::decodeEscapes(value);
    } else if (type == QLatin1String("e") || type == QLatin1String("d")) {
        *text = value;
    } else {
        // "n" or no type: a number.
        *text = value.isEmpty() ? QString() : SpreadsheetNumber::textOfStored(value);
    }
    return true;
}
