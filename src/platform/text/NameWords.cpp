/*
 * Classifies single characters for reading names: which marks count as apostrophes, what kind a
 * character beyond ASCII has by its Unicode category, and the grave-accented letter of a plain
 * vowel.
 */
#include "NameWords.h"

namespace NameWords {

bool isApostrophe(char32_t c)
{
    switch (c) {
    case u'\'':     // the keyboard's
    case u'`':
    case u'\u00B4': // acute accent
    case u'\u02BC': // modifier letter apostrophe
    case u'\u2018': // left quotation mark
    case u'\u2019': // the typographic one, which the register writes
    case u'\u2032': // prime
        return true;
    default:
        return false;
    }
}

Kind kindBeyondAscii(char32_t c)
{
    // Checked before the category, which would class these marks as breaks or, for the modifier
    // apostrophe, as a letter.
    if (isApostrophe(c))
        return Kind::Apostrophe;
    switch (QChar::category(c)) {
    case QChar::Other_Control:
        // Through kindOf only characters from 0x80 arrive here, so next line (0x85) is then the
        // one blank control, a break; the others count for nothing.
        return isBlankControl(c) ? Kind::Break : Kind::Nothing;
    case QChar::Other_Format:
        return Kind::Nothing;
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return Kind::Mark;
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return Kind::Letter;
    default:
        return Kind::Break;
    }
}

// Each case maps on its own, e.g. 'o' gives U+00F2 and 'O' U+00D2; 0 means no grave form.
char16_t graveOf(char32_t vowel)
{
    switch (vowel) {
    case u'a': return u'\u00E0';
    case u'e': return u'\u00E8';
    case u'i': return u'\u00EC';
    case u'o': return u'\u00F2';
    case u'u': return u'\u00F9';
    case u'A': return u'\u00C0';
    case u'E': return u'\u00C8';
    case u'I': return u'\u00CC';
    case u'O': return u'\u00D2';
    case u'U': return u'\u00D9';
    default: return 0;
    }
}

} // namespace NameWords
