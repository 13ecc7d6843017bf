#pragma once

#include "platform/AppError.h"

#include <QString>

#include <optional>

class Connection;

// Small procedures every window uses: new keys, typed-text normalisation, numeric checks,
// user rights, the background banner, the proposed proxy maximum and fixed-width columns.
namespace ProcedureComuni {

// The key a new row of one of the tables with a computed key ("Condomini", "ANAGRAFICA",
// "Assemblea", "OrdineGiorno", "Deleghe") shows: one more than the highest key ever given in
// the file or named by a row, whichever is higher (ChiaviNuove::prossima); 1 when none is.
// Read outside the write: the row is stored under the key the write gives
// (ChiaviNuove::libera). 0 means the key could not be computed (any other table name, no
// connection, a failed read): callers must not store it.
int NuovoId(Connection *connection, const QString &tabella);

// Vowel + apostrophe becomes the accented vowel; any other apostrophe becomes U+2019, the one
// that closes a quote too ("IMPRESA 'EDILE'" is "IMPRESA ’EDILE’", not EDILÈ: a name is read as
// NameWords reads it, so the key and the spelling stored agree).
QString SostituisciApici(const QString &testo);
// SostituisciApici where every apostrophe mark after a plain vowel, not the keyboard's only, is
// the vowel's grave, as the name's key reads it (NameWords): "NICOLO’" is "NICOLÒ" as "NICOLO'"
// is, the quote still none ("IMPRESA ‘EDILE’" stays).
QString SostituisciOgniApice(const QString &testo);
// Its first step alone: a plain vowel followed by the keyboard's apostrophe becomes the vowel
// with the grave accent, in the vowel's case ("nicolo'" is "nicolò"), unless the apostrophe
// closes a quote; the other apostrophes stay.
QString VocaliAccentate(const QString &testo);

// What testoPulito does with the line breaks (CR and LF): blanks for a text of one line,
// kept for the text of a box of several lines.
enum class ACapo { InSpazi, Tenuti };

// A text without the characters that must not reach the database, the letters and the
// minutes, whether it comes from a workbook's cell or from a data box: control characters
// (a tab, a vertical tab, a form feed, a next-line and the line and paragraph separators
// U+2028/U+2029 become a blank, and so does a line break unless kept; the others are
// dropped, NUL included) and the invisible format characters (zero-width space and joiners,
// direction marks, the bidirectional embedding, override and isolate marks, U+FEFF, the soft
// hyphen, tags), which can turn the text shown around or make two names that look the same
// differ. The text is given in its composed form (NFC: a letter followed by its combining
// accent is the accented letter), so that a name pasted with its accents apart is stored as
// one typed, and its letters stand in the minutes' columns as many as they are shown.
QString testoPulito(const QString &testo, ACapo aCapo = ACapo::InSpazi);

// True when the text holds only digits, points and commas (the empty text too).
bool VerificaNumerico(const QString &testo);

bool PuoInserire();
bool PuoCancellare();

void MostraAvviso(const QString &testo);
void NascondiAvviso();

// The whole part of the condominium's number of units divided by 5.
std::optional<int> NumeroMaxDeleghe(Connection *connection, int idCondominio, AppError *error = nullptr);
// Stores the per-holder proxy maximum of a condominium.
bool AggiornaNDeleghe(Connection *connection, int idCondominio, int valore, AppError *error = nullptr);

// A number right-aligned in a column: "1.234,50" form with two decimals, "0" as it is,
// a text already as wide as the column unchanged; never cut. An unreadable number is an error.
std::optional<QString> FormattaNumero(const QString &testo, int larghezza, AppError *error = nullptr);
// Cut to n characters and right-aligned in them; a negative n is an error.
std::optional<QString> IncolonnaDestra(const QString &testo, int n, AppError *error = nullptr);
// Cut to n characters and left-aligned in them; a negative n gives the empty text.
QString IncolonnaSinistra(const QString &testo, int n);

} // namespace ProcedureComuni
