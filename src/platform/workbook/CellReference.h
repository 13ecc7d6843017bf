#pragma once

#include <QStringView>

// An A1-style reference to one cell ("B7", "XFD1048576"), without sheet and without "$".
struct CellReference
{
    int row = 0;      // from 1
    int column = 0;   // from 1: A = 1, Z = 26, AA = 27

    bool isValid() const { return row > 0 && column > 0; }

    // An invalid reference when the text is not a reference within the .xlsx grid.
    static CellReference parse(QStringView text);
    // The column number of its letters ("AA" -> 27); 0 when they are not column letters
    // or lie beyond the grid.
    static int columnNumber(QStringView letters);
};
