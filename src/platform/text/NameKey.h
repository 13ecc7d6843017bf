#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

// The key by which a person's name is matched: the same person typed in different ways has
// one key. A name is its words (NameWords), each in its compatibility form (NFKC: a letter
// with its combining accent is the accented letter, "ＲＯＳＳＩ" is ROSSI, "ﬁ" is fi), in upper
// case as it is written in full (ß and ẞ are SS, the dotless ı is I, a letter whose capital is
// two letters is those two), one blank between two words; whatever stands between the words
// (blanks, apostrophes, quotes, dashes, dots...) is that one blank, and nothing at either end.
// Invisible format characters and the control characters other than a blank count for nothing.
// A character that stands canonically for another single one is that one, as a stored
// (composed) text holds it (U+1FFD is ´). A plain vowel followed by an apostrophe mark is the
// vowel with the grave accent, as the register writes it ("nicolo'" is "NICOLÒ"), but where
// the apostrophe closes a quote ("IMPRESA 'EDILE'" is IMPRESA EDILE); a vowel followed by ´ is
// the vowel with the acute. Single letters join: two or more words of a single letter in a row
// are one word, whatever stands between them, dots, blanks or both ("S.R.L.", "S R L",
// "s. r. l" and "SRL" are one; "M. A. ROSSI", "M A ROSSI" and "MA ROSSI" are one). A word of one
// letter alone joins nothing ("G. ROSSI" and "G ROSSI" are one, "GROSSI" another), a digit is
// no single letter ("SCALA 1 2" and "SCALA 12" are two), and the register's accent leaves a
// letter single ("E' A" is ÈA). So "D'ANGELO", "d‘angelo", "D ANGELO" and " D-ANGELO " have one
// key, and "DE ROSA" and "DEROSA", "D'AMICO" and "DAMICO", "NICOLO" and "NICOLÒ", or "JOSÉ" and
// "JOSÈ", two. A key is one composed form (NFC), its own key: it writes a blank between its
// words, so single letters join whatever break stands between them ("A-B" is AB). The spelling
// stored is never changed by it; only comparisons, groupings and searches go by it, and no key
// is stored. A text whose key is empty (no letter or digit in it) holds no name.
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
