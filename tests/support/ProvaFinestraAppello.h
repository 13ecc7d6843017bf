#pragma once

// The roll-call or voting window (Finestra) on a fixture (Ambiente, an AmbienteAppello), with
// every helper of its tests: the window and the user's actions (ProvaAppelloFinestra), other
// workstations (ProvaAppelloAltrePostazioni), the lists of names (ProvaAppelloElenchiNomi) and
// the typed date (ProvaAppelloDate) and a name in its other forms (ProvaAppelloGrafie).

#include "AmbienteAppello.h"
#include "ProvaAppelloGrafie.h"

namespace AppelloProva {

template <typename Finestra, typename Ambiente> class ProvaFinestraAppello : public ProvaAppelloGrafie<Finestra, Ambiente>
{
};

} // namespace AppelloProva
