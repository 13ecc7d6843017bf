/*
 * Stores a sheet sparsely. A hash maps a packed row and column key to the cell's text, and a set
 * marks the formula cells. As readers write cells, the used extent and the total text length are
 * kept up to date. Any cell not stored reads as the empty text.
 */
#include "Worksheet.h"

Worksheet::Worksheet(const QString &name)
    : m_name(name)
{
}

QString Worksheet::cellText(int row, int column) const
{
    // Rows and columns below 1 hold no cell; returning early also keeps a negative number from
    // being packed into a key.
    if (row < 1 || column < 1)
        return QString();
    return m_cells.value(key(row, column));
}

QStringList Worksheet::rowTexts(int row, int firstColumn, int lastColumn) const
{
    QStringList texts;
    if (lastColumn < firstColumn)
        return texts;
    texts.reserve(lastColumn - firstColumn + 1);
    for (int column = firstColumn; column <= lastColumn; ++column)
        texts.append(cellText(row, column));
    return texts;
}

void Worksheet::setCellText(int row, int column, const QString &text, bool formula)
{
    if (row < 1 || column < 1)
        return;
    const quint64 k = key(row, column);
    // The old text's length is taken off first: overwriting "abc" with "de" lowers the total by 1,
    // and a cell that was absent subtracts 0.
    m_textLength -= m_cells.value(k).size();
    if (formula)
        m_formulaCells.insert(k);
    else
        m_formulaCells.remove(k);
    if (text.isEmpty()) {
        // Clearing a cell on the edge of the used range shrinks it.
        if (m_cells.remove(k) && (row == m_rowCount || column == m_columnCount))
            recomputeExtent();
        return;
    }
    m_cells.insert(k, text);
    m_textLength += text.size();
    m_rowCount = qMax(m_rowCount, row);
    m_columnCount = qMax(m_columnCount, column);
}

void Worksheet::recomputeExtent()
{
    m_rowCount = 0;
    m_columnCount = 0;
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        // The row sits in the upper 32 bits of the key and the column in the lower 32, as key()
        // packs them.
        m_rowCount = qMax(m_rowCount, int(it.key() >> 32));
        m_columnCount = qMax(m_columnCount, int(it.key() & 0xffffffffu));
    }
}
