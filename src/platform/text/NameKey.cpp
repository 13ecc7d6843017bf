#include "NameKey.h"

namespace NameKey {

namespace {

bool isApostrophe(char32_t c)
{
    switch (c) {
    case u'\'':   // the keyboard's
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

bool isBlankAscii(char32_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// The plain vowel's letter with the grave accent, in the vowel's case; 0 for any other letter.
char16_t graveOf(char32_t c)
{
    switch (c) {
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

// What a text holds, as far as keying it goes, read without normalising it.
enum class Form {
    Ascii,     // plain ASCII only
    Composed,  // composed for sure: below U+0300 (no combining mark among them) and the
               // punctuation U+2002..U+206F (the typographic apostrophe and quotes: none of them
               // combines or decomposes)
    ToCompose  // anything else, brought to its composed form first
};

Form formOf(QStringView text)
{
    Form form = Form::Ascii;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            continue;
        if (u >= 0x300 && (u < 0x2002 || u > 0x206F))
            return Form::ToCompose;
        form = Form::Composed;
    }
    return form;
}

char16_t codeOf(QChar c)
{
    return c.unicode();
}

char16_t codeOf(char c)
{
    return static_cast<unsigned char>(c);
}

// The key of a text of plain ASCII, the common case, written into key (a QString, or a
// std::string of UTF-8) as it goes: lower case, with no table looked up and no folding of the
// whole. accent(key) turns the key's last letter, a plain vowel, into its accented letter.
template <typename Text, typename Key, typename Accent>
void asciiKeyInto(const Text &text, Key &key, Accent accent)
{
    using Unit = typename Key::value_type;
    bool pending = false;
    bool afterVowel = false;
    for (const auto c : text) {
        const char16_t u = codeOf(c);
        const bool apostrophe = u == u'\'' || u == u'`';
        if (apostrophe && afterVowel) {
            accent(key);
            afterVowel = false;
            continue;
        }
        afterVowel = false;
        if (apostrophe || isBlankAscii(u)) {
            pending = key.size() > 0;
            continue;
        }
        if (pending)
            key.push_back(Unit(u' '));
        pending = false;
        const char16_t lower = (u >= u'A' && u <= u'Z') ? char16_t(u + 32) : u;
        key.push_back(Unit(lower));
        afterVowel = graveOf(lower) != 0;
    }
}

QString asciiKeyOf(QStringView name)
{
    QString key;
    key.reserve(name.size());
    asciiKeyInto(name, key, [](QString &k) { k.back() = QChar(graveOf(k.back().unicode())); });
    return key;
}

// The key of a text in its composed form.
QString keyOf(QStringView name)
{
    QString key;
    key.reserve(name.size());
    bool pending = false;    // a separator met after a word, written before the next word
    bool afterVowel = false; // the key ends with a plain vowel just met
    for (qsizetype i = 0; i < name.size();) {
        const QChar c = name.at(i);
        const bool pair = c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        const char32_t u = pair ? QChar::surrogateToUcs4(c, name.at(i + 1)) : c.unicode();
        i += length;
        const bool ascii = u < 0x80;
        if (!ascii && QChar::category(u) == QChar::Other_Format)
            continue;
        const bool apostrophe = ascii ? (u == u'\'' || u == u'`') : isApostrophe(u);
        if (apostrophe && afterVowel) {
            key.back() = QChar(graveOf(key.back().unicode()));
            afterVowel = false;
            continue;
        }
        afterVowel = false;
        if (apostrophe || (ascii ? isBlankAscii(u) : QChar::isSpace(u))) {
            pending = !key.isEmpty();
            continue;
        }
        if (pending)
            key += QLatin1Char(' ');
        pending = false;
        key += c;
        if (pair)
            key += name.at(i - 1);
        afterVowel = graveOf(u) != 0;
    }
    return std::move(key).toCaseFolded();
}

} // namespace

QString of(QStringView name)
{
    return of(name.toString());
}

QString of(const QString &name)
{
    switch (formOf(name)) {
    case Form::Ascii: return asciiKeyOf(name);
    case Form::Composed: return keyOf(name);
    case Form::ToCompose: break;
    }
    // Composed here without a copy of the text.
    return keyOf(name.normalized(QString::NormalizationForm_C));
}

bool same(QStringView a, QStringView b)
{
    return of(a) == of(b);
}

void ofUtf8(std::string_view text, std::string &out)
{
    out.clear();
    for (const char c : text) {
        if (static_cast<unsigned char>(c) & 0x80) {
            out = of(QString::fromUtf8(text.data(), qsizetype(text.size()))).toStdString();
            return;
        }
    }
    asciiKeyInto(text, out, [](std::string &k) {
        // In UTF-8 a letter of U+00C0..U+00FF is the byte C3 followed by its code less 0x40.
        const char16_t accented = graveOf(char32_t(k.back()));
        k.back() = char(0xC3);
        k += char(accented - 0x40);
    });
}

QString sql(const char *column)
{
    return QLatin1StringView(SqlFunction) + QLatin1Char('(') + QLatin1StringView(column) + QLatin1Char(')');
}

} // namespace NameKey
