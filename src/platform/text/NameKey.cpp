#include "NameKey.h"

#include "NameWords.h"

#include <array>
#include <utility>

namespace NameKey {

namespace {

using NameWords::Part;

// What a text holds, as far as keying it goes, read without normalising it.
enum class Form {
    Ascii,    // plain ASCII only
    Composed, // as its compatibility form already (NFKC): below U+0300 or among the
              // punctuation U+2002..U+206F, none of them a combining mark or a compatibility
              // form of another (the typographic apostrophe and quotes, the dashes, the
              // letters of Latin-1 with an accent)
    ToCompose // anything else, brought to its compatibility form first
};

// Of the characters U+0080..U+02FF and U+2002..U+206F, those that are their own
// compatibility form: no decomposition, or only a canonical one to what is already composed.
struct OwnForm
{
    std::array<bool, 0x300> low{};
    std::array<bool, 0x206F - 0x2002 + 1> punctuation{};

    OwnForm()
    {
        for (char32_t c = 0x80; c < 0x300; ++c)
            low[c] = QChar::decompositionTag(c) <= QChar::Canonical;
        for (char32_t c = 0x2002; c <= 0x206F; ++c)
            punctuation[c - 0x2002] = QChar::decompositionTag(c) <= QChar::Canonical;
    }
};

const OwnForm ownForm;

Form formOf(QStringView text)
{
    Form form = Form::Ascii;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            continue;
        const bool own = u < 0x300 ? ownForm.low[u] : (u >= 0x2002 && u <= 0x206F && ownForm.punctuation[u - 0x2002]);
        if (!own)
            return Form::ToCompose;
        form = Form::Composed;
    }
    return form;
}

// Whether the compatibility form of c begins with a blank followed by more: the spacing accents
// (´ ¨ ¯ ¸ ˘ ˙ ˚ ˛ ˜ ˝ ‾ ...), a blank and a combining mark.
bool blankAndMark(char32_t c)
{
    for (;;) {
        const QChar::Decomposition tag = QChar::decompositionTag(c);
        if (tag == QChar::NoDecomposition)
            return false;
        const QString parts = QChar::decomposition(c);
        if (parts.isEmpty())
            return false;
        if (tag != QChar::Canonical)
            return parts.at(0) == QLatin1Char(' ') && parts.size() > 1;
        qsizetype next = 0;
        c = NameWords::characterAt(QStringView(parts), 0, next);
    }
}

// Whether c is a compatibility form of several apostrophe marks (the double and triple primes).
bool severalApostrophes(char32_t c)
{
    if (QChar::decompositionTag(c) <= QChar::Canonical)
        return false;
    const QString parts = QChar::decomposition(c);
    if (parts.size() < 2)
        return false;
    for (const QChar p : parts)
        if (!NameWords::isApostrophe(p.unicode()))
            return false;
    return true;
}

// The one character c stands for canonically, as its composed form (NFC) writes it: U+1FFD (oxia)
// is ´, U+1FEF (varia) `, U+212B (the angstrom sign) Å; c itself where it has no such form. A
// stored text is composed, so the key reads c as the text stored (and a heading) holds it.
char32_t canonicalSingleton(char32_t c)
{
    while (QChar::decompositionTag(c) == QChar::Canonical) {
        const QString parts = QChar::decomposition(c);
        qsizetype next = 0;
        const char32_t first = NameWords::characterAt(QStringView(parts), 0, next);
        if (next != parts.size())
            break;
        c = first;
    }
    return c;
}

// The ASCII character whose fullwidth form c is (U+FF01..U+FF5E); c itself for any other.
char32_t asciiOfFullwidth(char32_t c)
{
    return c >= 0xFF01 && c <= 0xFF5E ? c - 0xFEE0 : c;
}

// The text in its compatibility form (NFKC), made so that the folding splits no character into
// a break glued to a mark: the format characters and the controls other than a blank are
// dropped first (a letter meets its mark), a character that stands canonically for another
// one is that one (U+1FFD is ´), the acute ´ after a plain vowel is that vowel's acute and
// elsewhere an apostrophe, and every other character whose form is a blank with a mark, or
// several primes, is a blank.
QString compatibilityForm(QStringView name)
{
    QString text;
    text.reserve(name.size());
    char32_t last = 0;
    for (qsizetype i = 0, next = 0; i < name.size(); i = next) {
        const char32_t read = NameWords::characterAt(name, i, next);
        if (NameWords::kindOf(read) == NameWords::Kind::Nothing)
            continue;
        const char32_t c = read < 0x80 ? read : canonicalSingleton(read);
        if (c == u'\u00B4')
            text += NameWords::isPlainVowel(asciiOfFullwidth(last)) ? QChar(u'\u0301') : QLatin1Char('\'');
        else if (c >= 0x80 && (blankAndMark(c) || severalApostrophes(c)))
            text += QLatin1Char(' ');
        else if (c != read)
            text += QStringView(QChar::fromUcs4(c));
        else
            text += name.sliced(i, next - i);
        last = c == u'\u00B4' ? 0 : c;
    }
    return text.normalized(QString::NormalizationForm_KC);
}

// The text in upper case as it is written in full: ß and ẞ are SS, the dotless ı is I, a letter
// whose capital is two letters is those two.
QString upperCase(QString text)
{
    QString upper = std::move(text).toUpper();
    if (upper.contains(QChar(u'\u1E9E')))
        upper.replace(QChar(u'\u1E9E'), QLatin1StringView("SS"));
    return upper;
}

// The key of text written from out on, which has the room of text's length (a key is never
// longer: it leaves the breaks out, and the register's accent uses up its apostrophe): the
// text's letters and digits in their order, each with its marks, as write(out, begin, end,
// character) writes each character; the register's accent as accent(out) writes it over the
// key's last letter, a plain vowel. A break writes nothing, so where the breaks stand, and which
// ones, tells no name from another ("S.R.L.", "S R L" and "SRL" are one; so are "D'AMICO" and
// "DAMICO"). The end of the key written.
template <typename Text, typename Unit, typename Write, typename Accent>
Unit *keyInto(const Text &text, Unit *out, Write write, Accent accent)
{
    NameWords::read(text, [&](Part part, qsizetype begin, qsizetype end, char32_t c) {
        if (part == Part::Letter)
            out = write(out, begin, end, c);
        else if (part == Part::Accent)
            out = accent(out);
    });
    return out;
}

char32_t upperAscii(char32_t c)
{
    return (c >= u'a' && c <= u'z') ? c - 32 : c;
}

QChar *graveOver(QChar *end)
{
    end[-1] = QChar(NameWords::graveOf(end[-1].unicode()));
    return end;
}

// The key of a text of plain ASCII, the common case: upper case written as it goes, with no
// table looked up and no folding of the whole.
QString asciiKeyOf(QStringView name)
{
    QString key(name.size(), Qt::Uninitialized);
    QChar *const end = keyInto(
        NameWords::AsciiText{name}, key.data(),
        [](QChar *out, qsizetype, qsizetype, char32_t c) {
            *out = QChar(char16_t(upperAscii(c)));
            return out + 1;
        },
        graveOver);
    key.truncate(end - key.constData());
    return key;
}

// The key of a text in upper case and in its compatibility form: its letters as they stand.
QString keyOf(QStringView name)
{
    QString key(name.size(), Qt::Uninitialized);
    QChar *const end = keyInto(
        name, key.data(),
        [name](QChar *out, qsizetype begin, qsizetype end, char32_t) {
            for (qsizetype i = begin; i < end; ++i)
                *out++ = name[i];
            return out;
        },
        graveOver);
    key.truncate(end - key.constData());
    return key;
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
    // Latin-1 in upper case is composed still, and in its own form.
    case Form::Composed: return keyOf(upperCase(name));
    case Form::ToCompose: break;
    }
    // Composed once more: the upper case and the register's accent may leave a letter before
    // its mark, and a key is one form.
    return keyOf(readForm(name)).normalized(QString::NormalizationForm_C);
}

QString readForm(QStringView name)
{
    return upperCase(compatibilityForm(name));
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
    out.resize(text.size());
    char *const end = keyInto(
        NameWords::AsciiText{text}, out.data(),
        [](char *o, qsizetype, qsizetype, char32_t c) {
            *o = char(upperAscii(c));
            return o + 1;
        },
        [](char *o) {
            // In UTF-8 a letter of U+00C0..U+00FF is the byte C3 followed by its code less 0x40.
            const char16_t accented = NameWords::graveOf(char32_t(o[-1]));
            o[-1] = char(0xC3);
            *o = char(accented - 0x40);
            return o + 1;
        });
    out.resize(size_t(end - out.data()));
}

QString sql(const char *column)
{
    return QLatin1StringView(SqlFunction) + QLatin1Char('(') + QLatin1StringView(column) + QLatin1Char(')');
}

} // namespace NameKey
