#pragma once

// The roll-call or voting window (Finestra) on a fixture (Ambiente, an AmbienteAppello), with
// every helper of its tests: the window and the user's actions (ProvaAppelloAzioni), other
// workstations (ProvaAppelloAltrePostazioni), the lists of names (ProvaAppelloElenchiNomi), the
// typed date (ProvaAppelloDate), a name in its other forms (ProvaAppelloGrafie) and the values
// typed on a busy file (ProvaAppelloOccupato).

#include "AmbienteAppello.h"
#include "ProvaAppelloOccupato.h"

namespace AppelloProva {

template <typename Finestra, typename Ambiente> class ProvaFinestraAppello : public ProvaAppelloOccupato<Finestra, Ambiente>
{
};

} // namespace AppelloProva
