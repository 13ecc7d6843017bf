/*
 * Turns A1-style text into a row and a column, both counted from 1, and rejects anything outside
 * the .xlsx grid. parse splits the leading letters from the trailing digits and passes the letters
 * to columnNumber, which reads them as a base-26 number with no zero digit.
 */
#include "CellReference.h"

#include "WorkbookLimits.h"

int CellReference::columnNumber(QStringView letters)
{
    // Three letters already reach the last column, so longer runs are refused before any
    // arithmetic.
    if (letters.isEmpty() || letters.size() > 3)
        return 0;
    int column = 0;
    for (QChar c : letters) {
        const char16_t u = c.unicode();
        int value = 0;
        if (u >= u'A' && u <= u'Z')
            value = u - u'A' + 1;
        else if (u >= u'a' && u <= u'z')
            value = u - u'a' + 1;
        else
            return 0;
        // "AA" gives 1*26+1 = 27; "XFD" gives (24*26+6)*26+4 = 16384.
        column = column * 26 + value;
    }
    return column <= WorkbookGrid::XlsxMaxColumns ? column : 0;
}

CellReference CellReference::parse(QStringView text)
{
    qsizetype letters = 0;
    while (letters < text.size() && text.at(letters).isLetter())
        ++letters;
    const QStringView digits = text.mid(letters);
    // Seven digits at most keep the row sum far from int overflow. Non-ASCII letters pass isLetter
    // here but make columnNumber return 0.
    if (letters == 0 || digits.isEmpty() || digits.size() > 7)
        return CellReference();
    int row = 0;
    for (QChar c : digits) {
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return CellReference();
        row = row * 10 + (c.unicode() - u'0');
    }
    const int column = columnNumber(text.left(letters));
    if (row < 1 || row > WorkbookGrid::XlsxMaxRows || column == 0)
        return CellReference();
    CellReference reference;
    reference.row = row;
    reference.column = column;
    return reference;
}
