#pragma once

#include "PassiAppello.h"

#include "platform/AppError.h"

#include <QStringList>

#include <functional>

class Connection;
class QWidget;

// The retry loop of the roll-call and voting windows, for a write the user asked for that meets
// the file held by another workstation beyond the connection's wait: the presence commands, the
// typed holders, the dates typed for the owner, the owner's row at closing, the unit's correction,
// the candidate and the voting window's writes on the point. Beyond the plain loop the record
// windows' store and the import retry with (DomandaArchivioOccupato::riprovando), the caller
// answers the busy file (asking or not, naming what waits), each failure is handed to the
// caller's log, and the background window's line that told the busy file goes once the file is
// found free. Opening the database at start-up asks in a loop of its own (AperturaArchivio).
namespace RiprovaSulFileOccupato {

using Risposta = PassiAppello::FileOccupato;
enum class Esito {
    Fatto,    // the step went through
    Fallito,  // failed otherwise than by the busy file, or the busy file answered Riporta
    Annullato // given up on the busy file, the user having been told
};

// Runs passo until it goes through or is given up. Each failure is handed to registra (the
// error log, which writes it on the background window's line) first; one on the busy file to
// seOccupato, with nothing of passo held: Riprova runs passo again. *errore: the last failure.
// A step that goes through after a busy file empties the line that told it; one given up
// leaves the line to fileLibero().
Esito prova(const std::function<bool(AppError *)> &passo, const std::function<void(const AppError &)> &registra,
            const std::function<Risposta(const AppError &)> &seOccupato, AppError *errore = nullptr);

// The file was found free (a reading that did not wait went through): the background window's
// line that told a busy file met by prova goes, unless something else was written there since.
void fileLibero();
// The same, when a reading of db that does not wait goes through now.
void seLibero(Connection &db);

// The busy file's question "Riprova / Annulla", naming the typed values that wait for it
// (descrizioni, each as the notices name it): true for Riprova.
bool chiedi(QWidget *finestra, const QStringList &descrizioni, const AppError &errore);
// The question's sentence on them: "Il delegato digitato «ROSSI» non è ancora registrato."
QString inAttesa(const QStringList &descrizioni);

} // namespace RiprovaSulFileOccupato
