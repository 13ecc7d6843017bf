#pragma once

#include <QChar>
#include <QString>

#include <optional>

// The number boxes of the print dialog: how their text is read, which typed characters
// they let through and how the scale is written and read back.
namespace CaselleNumeriche {

// The number at the start of a text, as the boxes read it: blanks skipped, an optional
// sign, digits and an optional point with decimals; 0 when the text starts otherwise.
double numeroIniziale(const QString &testo);

// What a box knows when a character is typed: its text, the selected text and the caret
// (0 = before the first character).
struct StatoCasella
{
    QString testo;
    QString selezione;
    int cursore = 0;
};

// Whole-number boxes: digits pass, a minus only when allowed (conMeno), at the start, and
// when the text does not begin with one already unless it is all selected. The result is
// the character to pass, nothing to swallow the key. Backspace ('\b') passes.
std::optional<QChar> filtraInteri(QChar tasto, const StatoCasella &casella, bool conMeno);

// The scale box: digits, one decimal separator, a minus (also after an "E") and one "E"
// for an exponent; after the first character a letter is taken in upper case.
std::optional<QChar> filtraNumeri(QChar tasto, const StatoCasella &casella, bool conMeno, QChar separatoreDecimale);

// The scale as the box shows it: thousands grouped and at most two decimals, with the
// separators of the program's locale ("500.000", "45", "33,33").
QString testoScala(double scala);

// The scale read back from the box: the locale's thousands separators ignored, its decimal
// separator and a comma read as the decimal point, an exponent allowed. Nothing for a text
// that is not a number.
std::optional<double> leggiScala(const QString &testo);

} // namespace CaselleNumeriche
