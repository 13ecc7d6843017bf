/*
 * Derives the paper code and compares two settings records: two unset papers count as equal, and
 * two set papers are compared by equivalent size.
 */
#include "ImpostazioniStampante.h"

int ImpostazioniStampante::codiceCarta() const
{
    if (!carta.isValid())
        return 0;
    const int codice = carta.windowsId();
    return codice > 0 ? codice : 256;
}

bool ImpostazioniStampante::operator==(const ImpostazioniStampante &other) const
{
    return orientamento == other.orientamento && copie == other.copie && colore == other.colore
        && carta.isValid() == other.carta.isValid()
        && (!carta.isValid() || carta.isEquivalentTo(other.carta));
}
