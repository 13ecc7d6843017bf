#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

// The key by which a person's name is matched: the same person typed in different ways has
// one key. The text is taken in its composed form (an "O" followed by the combining grave
// accent is "Ò"), and the invisible format characters (zero-width space and joiners, soft
// hyphen, byte order mark...) count for nothing. A plain vowel followed at once by an
// apostrophe mark is the vowel with the grave accent, as the register writes it ("nicolo'" is
// "NICOLÒ"). Every other apostrophe mark (' ’ ‘ ` ´ ʼ ′) and the blanks separate words alike, a
// run of them as one, and blanks at either end count for nothing; letter case aside (accented
// letters included). So "D'ANGELO", "d‘angelo", "D ANGELO" and " D  ANGELO " have one key, and
// "DE ROSA" and "DEROSA", or "NICOLO" and "NICOLÒ", two. The spelling stored is never changed
// by it; only comparisons, groupings and searches go by it. A text whose key is empty holds no
// name.
namespace NameKey {

QString of(QStringView name);
QString of(const QString &name);
bool same(QStringView a, QStringView b);

// The key of a UTF-8 text, in UTF-8, as of() gives it, written over out (whose room is
// kept, so a caller reusing it does not allocate). A text of plain ASCII, the common case,
// is keyed without a conversion. For the database's function that compares names.
void ofUtf8(std::string_view text, std::string &out);

// The name of that database function, registered on every connection: its call on a text is
// the key of the text, Null for Null.
inline constexpr const char *SqlFunction = "nome_chiave";

// The function's call on a column, for a query's text: sql("Delegato") is the key of the
// field Delegato. Only for the fixed names of the code, never for a text from outside.
QString sql(const char *column);

} // namespace NameKey
