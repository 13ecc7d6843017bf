#pragma once

#include "platform/AppError.h"

class Recordset;

// The e-mail convocation switch of a unit, stored at once as the list of units does.
namespace ConvocazioneEmail {

// Gives the current unit's ConvocaEmail the value and writes the row. False (and *error)
// when there is no current unit or the write fails; nothing is then left pending.
bool salva(Recordset &unita, bool convoca, AppError *error = nullptr);

} // namespace ConvocazioneEmail
