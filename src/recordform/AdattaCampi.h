#pragma once

#include "DescrizioneCampi.h"

#include <QString>

// The fitting of a data box's text to its field, run when storing a record on a move has
// failed: an over-long text is cut to the field's size, and a value the field cannot take
// stops the fitting with a notice, so that nothing is stored.
namespace AdattaCampi {

enum class Esito {
    Invariato,        // the text stays as it is
    Tagliato,         // the text was cut to the field's size (testo holds the cut text)
    DataEccessiva,    // a date with more than 10 characters in a field too short for it
    ValoreNonAmmesso, // a value the field's type or range cannot take
};

struct Risultato
{
    Esito esito = Esito::Invariato;
    QString testo;
};

// A text is judged as text when its field is text or memo, or when it is not numeric
// (digits, points and commas only). A text longer than the field's size is cut, unless it
// reads as a date: then it stays when it has at most 10 characters and is refused beyond.
// A text in a field of another type (number, date, yes/no) must be a value of that type,
// within its range, or it is refused; a numeric text in a field coded "Z" is never judged.
Risultato adatta(const QString &testo, const VoceCampo &voce);

// Whether the text reads as a date (day, month and year, with an optional time).
bool sembraData(const QString &testo);

inline constexpr const char *TitoloAvviso = "Dati eccessivi";
inline constexpr const char *TestoAvviso =
    "Controllare il valore immesso, in quanto eccede, sui valori massimi consentiti, per questo tipo di campo";
inline constexpr int IconaData = 7;
inline constexpr int IconaNumero = 36;

} // namespace AdattaCampi
