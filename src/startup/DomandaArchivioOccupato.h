#pragma once

#include "platform/AppError.h"

#include <functional>

class QWidget;

// The one question asked when another workstation holds the database's write lock beyond
// the connection's wait: "Riprova" or "Annulla". Start-up, the record windows' store, the
// import and the roll-call and voting windows ask it, each around its own step.
namespace DomandaArchivioOccupato {

inline constexpr const char *Titolo = "Database in uso";
inline constexpr const char *Testo = "database in uso da un'altra postazione";

// Shows the question (the error's description under the text); true for "Riprova".
bool chiediRiprova(QWidget *parent, const AppError &error);

// Runs step until it succeeds, fails otherwise than by the lock, or the user cancels:
// the step's result, with *error from its last run.
bool riprovando(QWidget *parent, const std::function<bool(AppError *)> &step, AppError *error);

} // namespace DomandaArchivioOccupato
