#pragma once

#include "rollcall/ConteggioAstanze.h"

// The attendance totals of the last count of the roll call, as the minutes print them:
// the whole condominium, or one building while the building filter is on. The roll
// call's count fills them; nothing here recounts them.
struct TotaliPresenze
{
    int numeroPresenti = 0;           // owners present in person
    int numeroDeleganti = 0;          // owners represented by proxy
    int totaleCondomini = 0;          // owners listed in the window
    double millesimiPresenti = 0;     // thousandths present or represented
    double millesimiDeleganti = 0;    // thousandths represented
    double totaleMillesimi = 0;       // thousandths of every owner counted
    double percentualeMillesimi = 0;  // millesimiPresenti / totaleMillesimi * 100, two decimals

    // The roll call's count of the units in scope, with the number of owners the window lists.
    static TotaliPresenze da(const ConteggioAstanze::Totali &totali, int elencati);
};
