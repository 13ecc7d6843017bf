#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

// The key by which a person's name is matched: the same person typed in different ways has
// one key. A name is its words (NameWords), each in its compatibility form (NFKC: a letter
// with its combining accent is the accented letter, "ＲＯＳＳＩ" is ROSSI, "ﬁ" is fi), letter
// case aside, one blank between two words; whatever stands between the words (blanks,
// apostrophes, quotes, dashes, dots...) is that one blank, and nothing at either end.
// Invisible format characters count for nothing. A plain vowel followed by an apostrophe mark
// is the vowel with the grave accent, as the register writes it ("nicolo'" is "NICOLÒ"), but
// where the apostrophe closes a quote ("IMPRESA 'EDILE'" is IMPRESA EDILE); a vowel followed
// by ´ is the vowel with the acute. So "D'ANGELO", "d‘angelo", "D ANGELO" and " D-ANGELO "
// have one key, and "DE ROSA" and "DEROSA", "NICOLO" and "NICOLÒ", or "JOSÉ" and "JOSÈ", two.
// The spelling stored is never changed by it; only comparisons, groupings and searches go by
// it. A text whose key is empty (no letter or digit in it) holds no name.
namespace NameKey {

QString of(QStringView name);
QString of(const QString &name);
bool same(QStringView a, QStringView b);

// The key of a UTF-8 text, in UTF-8, as of() gives it, written over out (whose room is
// kept, so a caller reusing it does not allocate for a text of plain ASCII, the common case,
// which is keyed from its bytes; any other text is converted to UTF-16, keyed by of() and
// converted back). For the database's function that compares names.
void ofUtf8(std::string_view text, std::string &out);

// The name of that database function, registered on every connection: its call on a text is
// the key of the text, Null for Null.
inline constexpr const char *SqlFunction = "nome_chiave";

// The function's call on a column, for a query's text: sql("Delegato") is the key of the
// field Delegato. Only for the fixed names of the code, never for a text from outside.
QString sql(const char *column);

} // namespace NameKey
