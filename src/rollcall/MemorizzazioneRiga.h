#pragma once

#include "platform/AppError.h"

#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

class Recordset;

// How the roll-call and voting units store values on the current row of one of a window's
// recordsets: the values are set and the row written at once, with whatever else it holds
// pending. A write that fails is reported and leaves the row as stored: nothing stays
// pending for the next move or save to write behind the user's back.
namespace MemorizzazioneRiga {

using Valori = QVector<QPair<QString, QVariant>>;

// True when the row was written (*error cleared). On failure *error always says why.
bool memorizza(Recordset &riga, const Valori &valori, AppError *error = nullptr);

} // namespace MemorizzazioneRiga
