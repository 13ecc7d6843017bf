#pragma once

#include "ConteggioVoti.h"

#include "platform/AppError.h"
#include "platform/database/Recordset.h"

#include <QVariant>

#include <optional>

// When an agenda point's stored result changes, and to what.
//
// The result stored on a point (approvano, NonApprovano, Astenuti, Approvato, and its
// Unanimita mark) is written only by a vote the user makes on that point while it is
// current: a tick or an untick of a vote box (an owner who takes his vote back changes the
// result as one who gives it), the unanimous vote, a candidate's choice and the point's
// minutes. Every other recount (a move between owners, the first display, the building
// filter, another point chosen, the unit's correction, a presence change, the restore from
// the minutes) shows the sums and stores nothing on the point: the owners' flags belong to
// the point voted last and would otherwise be written into whichever point is current.
// A reset of the vote ("Resetta Votazione", F5) stores 0 on the point only while the point
// holds no minutes; a point with minutes keeps the result they record.
// A point whose row already holds the result is not written again: the database rewrites
// the whole row, minutes included.
//
// The Unanimita mark goes with the vote that sets it (the unanimous vote) or takes it away
// (an abstention); the sums and the approval are decided here.
namespace RisultatoPunto {

enum class Occasione {
    Voto,        // a vote on the current point: the result is the count
    Azzeramento, // a reset of the current point's vote: 0, unless the point has minutes
    Ricalcolo,   // any other recount: the point keeps what it holds
};

// What the point's row holds.
struct Memorizzato
{
    QVariant approvano;    // Null while never stored
    QVariant nonApprovano;
    QVariant astenuti;
    bool approvato = false;
    bool conVerbale = false; // Verbale is not Null
    bool unanimita = false;  // the point's Unanimita mark: voted unanimously
};

Memorizzato leggi(const Recordset &punti); // the current row of an agenda list

// The stored result holds thousandths: one of its three sums is not 0.
bool conVoti(const Memorizzato &punto);

// The rule: the fields to store and their values, none when the point keeps what it holds.
std::optional<Recordset::Values> daMemorizzare(Occasione occasione, const ConteggioVoti::RisultatoVoto &contato,
                                               const Memorizzato &punto);

// The rule applied to the current point of an agenda list: what it says is written with
// whatever else the row holds pending; a row with nothing to store and nothing pending is
// not written. No current point: nothing is written (true). A failed write is reported and
// leaves the row as stored.
bool memorizza(Recordset &punti, Occasione occasione, const ConteggioVoti::RisultatoVoto &contato,
               AppError *error = nullptr);

} // namespace RisultatoPunto
