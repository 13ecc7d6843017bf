#pragma once

#include <QChar>
#include <QStringView>

#include <array>

// A name read as its words, and the one decision of what each apostrophe mark in it is: the
// name's key (NameKey) reads names so, and the register's rule that writes the accents
// (ProcedureComuni::SostituisciApici) takes its accents from the same reading.
//
// A word is a run of letters and digits, each with its combining marks. An invisible format
// character counts for nothing, as does a control character other than a blank (a text stored
// drops them both, ProcedureComuni::testoPulito), and so does a combining mark with no letter
// or digit before it in its word. Everything else (blanks, quotes, dashes, dots, any other punctuation or symbol)
// is a break between words. An apostrophe mark (' ’ ‘ ` ´ ʼ ′) is a break too, but for the
// register's accent: right after a plain vowel (a e i o u, either case) it gives the vowel its
// grave and is used up ("NICOLO'" is NICOLÒ, "DE'ROSA" DÈROSA), unless it closes a quote. A
// quote is opened by an apostrophe mark at the start of a word (after the text's start or a
// break, before a letter or digit) and closed by the next apostrophe mark that ends a word
// (after a letter or digit, before the end or anything but a letter or digit): in
// "IMPRESA 'EDILE'" and "IMPRESA 'DUE TORRI'" the apostrophes are two breaks, and in
// "IMPRESA 'DELL'ARCO'" the one before the A is an elision, not the closing one. The acute mark
// ´ right after a plain vowel is that vowel's acute, no apostrophe ("JOSE´").
namespace NameWords {

enum class Kind {
    Letter,     // a letter or a digit
    Mark,       // a combining mark
    Apostrophe, // an apostrophe mark
    Break,      // anything else between words
    Nothing     // an invisible format character, a control character other than a blank
};

// What a character read comes to in the name.
enum class Part {
    Letter,  // a letter or a digit, or a combining mark of one: in a word
    Accent,  // an apostrophe mark that gives the plain vowel just before it its grave
    Break,   // between words
    Nothing  // counts for nothing
};

Kind kindBeyondAscii(char32_t c);

// The control characters that stand for a blank (tab, line breaks, form feed, next line).
inline constexpr bool isBlankControl(char32_t c)
{
    return (c >= u'\t' && c <= u'\r') || c == 0x85;
}

// Whether c is a blank: a space of any width, a tab, a line break.
inline bool isBlank(char32_t c)
{
    return c == u' ' || isBlankControl(c) || (c >= 0x80 && QChar::isSpace(c));
}

inline constexpr std::array<Kind, 128> AsciiKinds = [] {
    std::array<Kind, 128> kinds{};
    for (int c = 0; c < 128; ++c) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        const bool control = (c < ' ' && !isBlankControl(char32_t(c))) || c == 0x7F;
        kinds[c] = letter  ? Kind::Letter
                   : control ? Kind::Nothing
                   : (c == '\'' || c == '`') ? Kind::Apostrophe
                                              : Kind::Break;
    }
    return kinds;
}();

inline Kind kindOf(char32_t c)
{
    return c < 0x80 ? AsciiKinds[c] : kindBeyondAscii(c);
}

bool isApostrophe(char32_t c);

inline bool isPlainVowel(char32_t c)
{
    switch (c | 0x20) {
    case u'a': case u'e': case u'i': case u'o': case u'u':
        return c < 0x80;
    default:
        return false;
    }
}

// The plain vowel's letter with the grave accent, in the vowel's case; 0 for any other.
char16_t graveOf(char32_t vowel);

// A text known to hold plain ASCII only (a QStringView, or a std::string_view of UTF-8):
// read a unit a character, its kind from the table.
template <typename View>
struct AsciiText
{
    View text;
    qsizetype size() const { return qsizetype(text.size()); }
};

template <typename View>
AsciiText(View) -> AsciiText<View>;

// The character at i and the position after it (a pair of surrogates is one character).
inline char32_t characterAt(QStringView text, qsizetype i, qsizetype &next)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        next = i + 2;
        return QChar::surrogateToUcs4(c, text.at(i + 1));
    }
    next = i + 1;
    return c.unicode();
}

inline char32_t unitOf(QChar c)
{
    return c.unicode();
}

inline char32_t unitOf(char c)
{
    return static_cast<unsigned char>(c);
}

template <typename View>
char32_t characterAt(const AsciiText<View> &text, qsizetype i, qsizetype &next)
{
    next = i + 1;
    return unitOf(text.text[i]) & 0x7F;
}

inline Kind kindIn(QStringView, char32_t c)
{
    return kindOf(c);
}

template <typename View>
Kind kindIn(const AsciiText<View> &, char32_t c)
{
    return AsciiKinds[c];
}

// Whether the first character from i that counts (format characters skipped) is a letter or a
// digit.
template <typename Text>
bool letterFrom(const Text &text, qsizetype i)
{
    while (i < qsizetype(text.size())) {
        const Kind kind = kindIn(text, characterAt(text, i, i));
        if (kind != Kind::Nothing)
            return kind == Kind::Letter;
    }
    return false;
}

// Reads text in order, calling part(Part, begin, end, character) for every character, begin and
// end its place in text. One character of look-ahead, only after an apostrophe mark.
template <typename Text, typename Call>
void read(const Text &text, Call &&part)
{
    bool inWord = false;     // the last character that counted is in a word
    bool afterVowel = false; // ... and is a plain vowel
    bool quote = false;      // a quote is open
    for (qsizetype i = 0, next = 0; i < qsizetype(text.size()); i = next) {
        const char32_t c = characterAt(text, i, next);
        Part p = Part::Break;
        switch (c == u'\u00B4' && afterVowel ? Kind::Mark : kindIn(text, c)) {
        case Kind::Letter:
            p = Part::Letter;
            inWord = true;
            afterVowel = isPlainVowel(c);
            break;
        case Kind::Mark:
            p = inWord ? Part::Letter : Part::Nothing;
            afterVowel = false;
            break;
        case Kind::Nothing:
            p = Part::Nothing;
            break;
        case Kind::Break:
            inWord = afterVowel = false;
            break;
        case Kind::Apostrophe: {
            const bool beforeLetter = letterFrom(text, next);
            if (!inWord)
                quote = quote || beforeLetter;
            else if (quote && !beforeLetter)
                quote = false;
            else if (afterVowel)
                p = Part::Accent;
            if (p == Part::Break)
                inWord = false;
            afterVowel = false;
            break;
        }
        }
        part(p, i, next, c);
    }
}

} // namespace NameWords
