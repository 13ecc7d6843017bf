#pragma once

#include "platform/AppError.h"

#include <QString>

#include <array>

// The four layout numbers of the convocation text and letters, as the texts of the boxes
// Text1(0..3), and their file INI/Convoca.txt: one box text a line, in box order.
namespace LayoutConvocazione {

enum Casella {
    MargineSinistro = 0,  // Text1(0): blanks before every line of a letter
    RigheVuote = 1,       // Text1(1): empty lines at the top of a letter
    MargineIndirizzo = 2, // Text1(2): blanks before each line of the recipient block
    LunghezzaRiga = 3,    // Text1(3): width at which the text is wrapped
};
inline constexpr int NumeroCaselle = 4;
inline constexpr int ValoreMassimo = 1000;

using Testi = std::array<QString, NumeroCaselle>;

// The boxes' texts before any file is read: "10", "5", "55", "80".
Testi testiIniziali();

// The label beside a box ("Margine SX", ...).
QString etichetta(int casella);

// A box's value: the whole number its text begins with, leading blanks skipped and a
// sign allowed; 0 for an empty or non-numeric text. Beyond the int range it saturates.
int valore(const QString &testo);

// The boxes whose value is 0 get their replacement: line length 80, address margin 65,
// left margin 10, top lines 5. Other texts are kept as typed.
Testi conValoriSostitutivi(const Testi &testi);

// Whether a value is accepted for a layout number (0 to 1,000); otherwise the message
// that refuses it, naming the box.
bool valoreAmmesso(int valore);
QString messaggioValoreNonAmmesso(int casella, const QString &testo);

// INI/Convoca.txt under the program folder.
QString percorso();

// The file's first four lines over the given texts: a missing file leaves them all; a
// file of fewer lines replaces those it has and reports the others as an error.
Testi leggi(const Testi &attuali, AppError *error = nullptr);

enum class Scrittura {
    Scritta,    // the file holds the four texts
    Tralasciata, // Text1(0) or Text1(1) empty: nothing written, as the boxes ask
    Rifiutata,  // a value below 0 or above 1,000: nothing written, *error says which
    Fallita,    // INI or the file could not be written: *error names it
};

// Writes the four texts, as typed, creating INI when it is missing.
Scrittura scrivi(const Testi &testi, AppError *error = nullptr);

} // namespace LayoutConvocazione
