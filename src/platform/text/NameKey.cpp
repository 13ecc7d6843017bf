#include "NameKey.h"

namespace NameKey {

namespace {

constexpr char16_t KeyboardApostrophe = u'\'';
constexpr char16_t TypographicApostrophe = u'\u2019';

bool separates(QChar c)
{
    return c == KeyboardApostrophe || c == TypographicApostrophe || c.isSpace();
}

bool separatesAscii(unsigned char c)
{
    return c == '\'' || c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

QString of(QStringView name)
{
    QString key;
    key.reserve(name.size());
    bool pending = false; // a separator met after a word, written before the next word
    for (const QChar c : name) {
        if (separates(c)) {
            pending = !key.isEmpty();
            continue;
        }
        if (pending)
            key += QLatin1Char(' ');
        pending = false;
        key += c;
    }
    return key.toCaseFolded();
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
    bool pending = false;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (separatesAscii(u)) {
            pending = !out.empty();
            continue;
        }
        if (pending)
            out += ' ';
        pending = false;
        out += (u >= 'A' && u <= 'Z') ? char(u + 32) : c;
    }
}

} // namespace NameKey
