#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

// The key by which a person's name is matched: the same person typed in different ways has
// one key. Letter case aside (accented letters included: "nicolò" is "NICOLÒ"), the keyboard's
// apostrophe, the typographic one (which the register writes) and blanks all separate words
// alike, a run of them as one, and blanks at either end count for nothing: "D'ANGELO",
// "d’angelo", "D ANGELO" and " D  ANGELO " have one key. The spelling stored is never changed
// by it; only comparisons, groupings and searches go by it.
namespace NameKey {

QString of(QStringView name);
bool same(QStringView a, QStringView b);

// The key of a UTF-8 text, in UTF-8, as of() gives it, written over out (whose room is
// kept, so a caller reusing it does not allocate). A text of plain ASCII, the common case,
// is keyed without a conversion. For the database's function that compares names.
void ofUtf8(std::string_view text, std::string &out);

// The name of that database function, registered on every connection: nome_chiave(text)
// is the key of the text, Null for Null.
inline constexpr const char *SqlFunction = "nome_chiave";

} // namespace NameKey
