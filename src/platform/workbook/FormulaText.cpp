/*
 * Rewrites formula text as .xlsx files store it. shown adds "=" and drops function prefixes;
 * shifted moves relative references for the cells of a shared formula. Both scan the text once,
 * left to right, and copy quoted runs unchanged through copyQuoted. shifted also copies bracketed
 * runs unchanged. At each token start it tries shiftReference, which reads column and row parts
 * with readPart and rebuilds them moved. When there is no reference, it copies a number or a whole
 * name instead. A token starts only where the previous character cannot continue a name, as
 * isNameChar defines it.
 */
#include "FormulaText.h"

#include "CellReference.h"
#include "WorkbookLimits.h"

namespace FormulaText {

namespace {

// A letter after any of these characters continues the current token, so it is never read as the
// start of a reference.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.') || c == QLatin1Char('\\');
}

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

// Copies a quoted run ("text" or 'sheet name', the quote doubled inside) from i.
qsizetype copyQuoted(const QString &formula, qsizetype i, QString *out)
{
    // An unclosed quote copies up to the end and returns formula.size().
    const QChar quote = formula.at(i);
    out->append(quote);
    ++i;
    while (i < formula.size()) {
        const QChar c = formula.at(i);
        out->append(c);
        ++i;
        if (c == quote) {
            // A doubled quote stays inside the run: 'It''s' is copied as one piece.
            if (i < formula.size() && formula.at(i) == quote) {
                out->append(quote);
                ++i;
                continue;
            }
            break;
        }
    }
    return i;
}

// Copies a bracketed run ("[#This Row]", "[[a],[b]]", "[1]") from i.
qsizetype copyBracketed(const QString &formula, qsizetype i, QString *out)
{
    // The run ends only when depth returns to 0, so "[[a],[b]]" is copied whole. An unclosed
    // bracket copies up to the end.
    int depth = 0;
    while (i < formula.size()) {
        const QChar c = formula.at(i);
        out->append(c);
        ++i;
        if (c == QLatin1Char('['))
            ++depth;
        else if (c == QLatin1Char(']') && --depth == 0)
            break;
    }
    return i;
}

struct Part
{
    bool absolute = false;
    QString text;   // the letters or the digits
    qsizetype end = 0;
};

// Reads an optional '$', then a run of ASCII letters or of digits. text may be empty even after a
// '$' was consumed. end is always the position after what was read.
Part readPart(const QString &formula, qsizetype i, bool letters)
{
    Part part;
    if (i < formula.size() && formula.at(i) == QLatin1Char('$')) {
        part.absolute = true;
        ++i;
    }
    while (i < formula.size() && (letters ? isAsciiLetter(formula.at(i)) : isDigit(formula.at(i))))
        part.text += formula.at(i++);
    part.end = i;
    return part;
}

// The inverse of columnNumber: 28 gives remainder 1, 'B', then column 1 gives 'A', so the result
// is "AB".
QString columnLetters(int column)
{
    QString letters;
    while (column > 0) {
        const int remainder = (column - 1) % 26;
        letters.prepend(QChar(u'A' + remainder));
        column = (column - 1) / 26;
    }
    return letters;
}

// The moved column or row, 0 when it falls off the grid.
int moved(int value, int offset, bool absolute, int maximum)
{
    if (absolute)
        return value;
    // The sum is computed in 64 bits, so a large offset cannot overflow before the range check.
    const qint64 result = qint64(value) + offset;
    return result >= 1 && result <= maximum ? int(result) : 0;
}

QString columnText(const Part &part, int column)
{
    return (part.absolute ? QStringLiteral("$") : QString()) + columnLetters(column);
}

QString rowText(const Part &part, int row)
{
    return (part.absolute ? QStringLiteral("$") : QString()) + QString::number(row);
}

// A following '(' keeps "LOG10(" from being read as cell LOG10, and a following '!' keeps a sheet
// name such as "AB1!" from being read as a cell.
bool endsToken(const QString &formula, qsizetype i)
{
    if (i >= formula.size())
        return true;
    const QChar c = formula.at(i);
    return !isNameChar(c) && c != QLatin1Char('(') && c != QLatin1Char('!') && c != QLatin1Char('[');
}

const QString RefError = QStringLiteral("#REF!");

// Tries a reference at i: a cell (A1, $A$1), whole columns (A:B) or whole rows (1:3).
// Returns the position after it, or i when there is no reference there.
qsizetype shiftReference(const QString &formula, qsizetype i, int rowOffset, int columnOffset, QString *out)
{
    const Part column = readPart(formula, i, true);
    if (!column.text.isEmpty()) {
        const int columnNumber = CellReference::columnNumber(column.text);
        // More than three letters, or letters beyond XFD, mean a name. shifted then copies that
        // name whole.
        if (columnNumber == 0)
            return i;
        const Part row = readPart(formula, column.end, false);
        if (!row.text.isEmpty() && row.text.size() <= 7 && endsToken(formula, row.end)) {
            const int rowNumber = row.text.toInt();
            if (rowNumber < 1 || rowNumber > WorkbookGrid::XlsxMaxRows)
                return i;
            // For example, B3 moved by one row and one column becomes C4, while $B3 becomes $B4.
            const int newColumn = moved(columnNumber, columnOffset, column.absolute, WorkbookGrid::XlsxMaxColumns);
            const int newRow = moved(rowNumber, rowOffset, row.absolute, WorkbookGrid::XlsxMaxRows);
            // The whole reference becomes #REF!, including any part that kept its '$'.
            if (newColumn == 0 || newRow == 0)
                out->append(RefError);
            else
                out->append(columnText(column, newColumn) + rowText(row, newRow));
            return row.end;
        }
        // Whole columns: "A:C", "$A:$A".
        if (row.text.isEmpty() && column.end < formula.size() && formula.at(column.end) == QLatin1Char(':')) {
            const Part second = readPart(formula, column.end + 1, true);
            const int secondNumber = CellReference::columnNumber(second.text);
            if (secondNumber == 0 || !endsToken(formula, second.end))
                return i;
            const int first = moved(columnNumber, columnOffset, column.absolute, WorkbookGrid::XlsxMaxColumns);
            const int last = moved(secondNumber, columnOffset, second.absolute, WorkbookGrid::XlsxMaxColumns);
            if (first == 0 || last == 0)
                out->append(RefError);
            else
                out->append(columnText(column, first) + QLatin1Char(':') + columnText(second, last));
            return second.end;
        }
        // Letters followed by neither digits nor ':' are not a reference.
        return i;
    }
    // Whole rows: "2:5", "$2:$2".
    const Part row = readPart(formula, i, false);
    if (row.text.isEmpty() || row.end >= formula.size() || formula.at(row.end) != QLatin1Char(':'))
        return i;
    const Part second = readPart(formula, row.end + 1, false);
    if (second.text.isEmpty() || !endsToken(formula, second.end) || row.text.size() > 7 || second.text.size() > 7)
        return i;
    // Both ends of a row range move by the same offset. The range turns into #REF! if either end
    // leaves the grid.
    const int first = moved(row.text.toInt(), rowOffset, row.absolute, WorkbookGrid::XlsxMaxRows);
    const int last = moved(second.text.toInt(), rowOffset, second.absolute, WorkbookGrid::XlsxMaxRows);
    if (first == 0 || last == 0)
        out->append(RefError);
    else
        out->append(rowText(row, first) + QLatin1Char(':') + rowText(second, last));
    return second.end;
}

// Copies a number literal (12, 1.5, 2E+10) from i.
qsizetype copyNumber(const QString &formula, qsizetype i, QString *out)
{
    while (i < formula.size()) {
        const QChar c = formula.at(i);
        // A sign counts only right after E or e, so "2E+10" is copied in one piece, while "2+3"
        // stops at the '+'.
        const bool exponentSign = (c == QLatin1Char('+') || c == QLatin1Char('-')) && i > 0
            && (formula.at(i - 1) == QLatin1Char('E') || formula.at(i - 1) == QLatin1Char('e'));
        if (!isDigit(c) && c != QLatin1Char('.') && c != QLatin1Char('E') && c != QLatin1Char('e') && !exponentSign)
            break;
        out->append(c);
        ++i;
    }
    return i;
}

} // namespace

QString shown(const QString &stored)
{
    static const QString prefixes[] = {QStringLiteral("_xlfn."), QStringLiteral("_xlws."), QStringLiteral("_xlpm.")};
    QString result = QStringLiteral("=");
    result.reserve(stored.size() + 1);
    qsizetype i = 0;
    bool afterPrefix = false;   // prefixes come in pairs: "_xlfn._xlws.SORT"
    while (i < stored.size()) {
        const QChar c = stored.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            i = copyQuoted(stored, i, &result);
            afterPrefix = false;
            continue;
        }
        bool dropped = false;
        // A prefix is dropped only at a token start or right after a dropped prefix. So
        // "_xlfn._xlws.SORT" loses both prefixes, while "my_xlfn.x" keeps its text.
        if (c == QLatin1Char('_') && (i == 0 || afterPrefix || !isNameChar(stored.at(i - 1)))) {
            for (const QString &prefix : prefixes) {
                if (QStringView(stored).mid(i).startsWith(prefix, Qt::CaseInsensitive)) {
                    i += prefix.size();
                    dropped = true;
                    break;
                }
            }
        }
        // afterPrefix holds only for the character right after a drop.
        afterPrefix = dropped;
        if (!dropped)
            result += stored.at(i++);
    }
    return result;
}

QString shifted(const QString &formula, int rowOffset, int columnOffset)
{
    QString result;
    result.reserve(formula.size() + 8);
    qsizetype i = 0;
    while (i < formula.size()) {
        const QChar c = formula.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            i = copyQuoted(formula, i, &result);
            continue;
        }
        if (c == QLatin1Char('[')) {
            i = copyBracketed(formula, i, &result);
            continue;
        }
        const bool tokenStart = i == 0 || !isNameChar(formula.at(i - 1));
        if (tokenStart && (isAsciiLetter(c) || isDigit(c) || c == QLatin1Char('$'))) {
            const qsizetype after = shiftReference(formula, i, rowOffset, columnOffset, &result);
            if (after != i) {
                i = after;
                continue;
            }
            // A number that is not a row range is copied whole, together with its decimal point
            // and exponent.
            if (isDigit(c)) {
                i = copyNumber(formula, i, &result);
                continue;
            }
            // A name or a function: copied whole, so that no reference is found inside it.
            if (c != QLatin1Char('$')) {
                while (i < formula.size() && isNameChar(formula.at(i)))
                    result += formula.at(i++);
                continue;
            }
        }
        result += c;
        ++i;
    }
    return result;
}

} // namespace FormulaText
