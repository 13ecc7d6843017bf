#pragma once

#include "ContestoAppello.h"

#include "platform/AppError.h"
#include "startup/RigheMadri.h"

#include <QString>

#include <optional>

class Connection;

// What another workstation deleted of the condominium and the assembly a roll call was opened
// on, as a window with no owner left to show tells it. Every id is bound.
namespace CancellatiAltrove {

struct Cancellati
{
    QString chi; // told whole, as RigheMadri names it: "Il condominio «ALFA»"
    RigheMadri::Genere genere = RigheMadri::Genere::Maschile;
    bool assemblea = false; // the assembly is gone too (with the condominium, or by itself)
};

// The condominium when its row is gone; else its units and its assembly, its units, or its
// assembly, whichever are gone (an assembly only when the window has one). None when all are
// in the file, or when it cannot be read (*error then says why).
std::optional<Cancellati> leggi(Connection &db, const ContestoAppello &contesto, AppError *error = nullptr);

} // namespace CancellatiAltrove
