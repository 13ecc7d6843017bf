#pragma once

#include <QtGlobal>

// The characters of text a sheet read may still produce (WorkbookLimits::maxTextCharacters):
// every text the reader keeps is taken from it before it is kept.
class TextBudget
{
public:
    explicit TextBudget(qint64 characters) : m_left(characters) {}

    // false, and nothing taken, when the characters do not fit in what is left.
    bool take(qint64 characters)
    {
        if (characters < 0 || characters > m_left)
            return false;
        m_left -= characters;
        return true;
    }

private:
    qint64 m_left;
};
