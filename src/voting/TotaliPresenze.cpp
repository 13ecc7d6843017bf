/*
 * Copies the roll call's count into the form the minutes print, taking the number of owners from
 * the window's list.
 */
#include "TotaliPresenze.h"

TotaliPresenze TotaliPresenze::da(const ConteggioAstanze::Totali &totali, int elencati)
{
    TotaliPresenze t;
    t.numeroPresenti = totali.numeroPresenti;
    t.numeroDeleganti = totali.numeroDeleganti;
    // This number comes from the caller, not from totali.
    t.totaleCondomini = elencati;
    t.millesimiPresenti = totali.millesimiPresenti;
    t.millesimiDeleganti = totali.millesimiDeleganti;
    t.totaleMillesimi = totali.totaleMillesimi;
    t.percentualeMillesimi = ConteggioAstanze::percentuale(totali);
    return t;
}
