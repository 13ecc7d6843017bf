#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

// The key by which a person's name is matched: the same person typed in different ways has
// one key. A name's key is its letters and digits in their order, with nothing between them:
// whatever stands between them (blanks, dots, dashes, slashes, ampersands, commas, quotes, an
// apostrophe after a consonant...) is a break, and no break counts. A register's different
// people differ in their letters, not in where the breaks stand: "ROSSI & C. S.N.C.",
// "ROSSI & C. SNC" and "rossi &c.snc" are one; so are "EDIL S.R.L.", "EDIL S R L" and
// "EDIL SRL", "F.LLI BIANCHI" and "FLLI BIANCHI", "M. A. D'AMICO", "MA D'AMICO" and
// "MA DAMICO", "DE LUCA ANNA" and "DELUCA ANNA", "SCALA 1 2" and "SCALA 12". Letters in another
// order are another name ("ROSSI MARIO" is not "MARIO ROSSI").
// Each letter is read in its compatibility form (NFKC: a letter with its combining accent is
// the accented letter, "ＲＯＳＳＩ" is ROSSI, "ﬁ" is fi), in upper case as it is written in full
// (ß and ẞ are SS, the dotless ı is I, a letter whose capital is two letters is those two).
// Invisible format characters and control characters count for nothing. A character that
// stands canonically for another single one is that one, as a stored (composed) text holds it
// (U+1FFD is ´). A plain vowel followed by an apostrophe mark is the vowel with the grave
// accent, as the register writes it ("nicolo'" is "NICOLÒ", "DE'ROSA" DÈROSA), but where the
// apostrophe closes a quote ("IMPRESA 'EDILE'" is IMPRESAEDILE); a vowel followed by ´ is the
// vowel with the acute. So "NICOLO" and "NICOLÒ", or "JOSÉ" and "JOSÈ", have two keys, and
// "D'ANGELO", "d‘angelo", "D ANGELO", " D-ANGELO " and "DANGELO" one. A key is one composed
// form (NFC), its own key. The spelling stored is never changed by it; only comparisons,
// groupings and searches go by it, and no key is stored. A text whose key is empty (no letter
// or digit in it) holds no name.
namespace NameKey {

QString of(QStringView name);
QString of(const QString &name);
bool same(QStringView a, QStringView b);

// The text as the key reads a name's letters: without its invisible and control characters
// (but the blanks), each character that stands canonically for another one read as that one,
// in its compatibility form, ´ after a plain vowel its acute and elsewhere an apostrophe, in
// upper case as it is written in full. Not yet read into words: a name's heading
// (a candidate's, as shown) is written from it, so that its key is the name's key.
QString readForm(QStringView name);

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
