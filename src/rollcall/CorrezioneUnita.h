#pragma once

#include "recordform/NormalizzazioneTesto.h"

#include "platform/AppError.h"

#include <QStringList>

class Recordset;

// The correction of the current unit during the roll call ("Modifica Anagrafica" /
// "Salva Modifica "): building, staircase, flat, owner's name and thousandths as typed.
namespace CorrezioneUnita {

// The five fields, in the order of the boxes TxtFields(0) to TxtFields(4).
const QStringList &campi();

// Stores the five typed texts on the current unit, all or nothing: a text longer than
// its field or thousandths that are not a number refuse the whole correction with an
// error naming the field, and nothing is written or left pending. A text field's text
// that differs from the stored one is first normalised as the window's box for that field
// does (normalizza); a text left as shown is stored as it stands. No current unit:
// nothing to store, true.
bool salva(Recordset &unita, const QStringList &testi, const NormalizzazioneTesto::PerCampo &normalizza,
           AppError *error = nullptr);

} // namespace CorrezioneUnita
