#pragma once

#include "platform/database/Recordset.h"

#include <QString>

#include <functional>

// How a typed text is cleaned before it is stored. A data box cleans its text this way
// when the user leaves it, the frame when it stores the record, and so does every other
// way of editing the same field (a grid cell, the roll call's correction): one rule per
// field, given by the box that shows it and the window's mode.
namespace NormalizzazioneTesto {

struct Regola
{
    // A box of several lines: its line breaks are kept; elsewhere they become blanks.
    bool piuRighe = false;
    // An edit mode ("I", "M"): upper case, then the apostrophes as SostituisciApici makes
    // them. While browsing the text keeps its letters as typed.
    bool maiuscolo = false;
};

// The text without control and invisible characters (ProcedureComuni::testoPulito), in
// upper case with its apostrophes replaced when the rule says so.
QString applica(const QString &testo, const Regola &regola);

// A field's rule applied to a text typed for it: the window's, for the field named.
using PerCampo = std::function<QString(const QString &nomeCampo, const QString &testo)>;

// The text typed for a field of the current row (a grid cell, a correction), as it will be
// stored: a text or memo field's text that differs from the stored one gets the field's rule;
// a text left as it was shown, as a box nobody typed into, is kept as it stands.
QString daMemorizzare(const PerCampo &regola, const Recordset &righe, int colonna, const QString &testo);

} // namespace NormalizzazioneTesto
