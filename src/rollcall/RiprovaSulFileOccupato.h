#pragma once

#include "PassiAppello.h"

#include "platform/AppError.h"

#include <QStringList>

#include <functional>

class Connection;
class QWidget;

// The one retry loop of a store the user asked for that meets the file held by another
// workstation beyond the connection's wait: the roll call's presence commands and typed
// holders, the candidate, the dates left at closing and the unit's correction.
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
