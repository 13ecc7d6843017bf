/*
 * Forwards both print operations, with their arguments unchanged, to the shared ModuloStampa
 * instance returned by istanza(), so both calls act on the same object.
 */
#include "StampaFCPB.h"

#include "ModuloStampa.h"

bool FoglioStampa(int &larghezza, int &altezza, std::optional<int> orientamento)
{
    return ModuloStampa::istanza().FoglioStampa(larghezza, altezza, orientamento);
}

bool StampaFCPB(QObject *oggetto, int x, int y, int larghezza, int altezza, int orientamento,
                const QString &nomeDocumento, float scalaStampa, bool comeControllo)
{
    return ModuloStampa::istanza().StampaFCPB(oggetto, x, y, larghezza, altezza, orientamento, nomeDocumento,
                                              scalaStampa, comeControllo);
}
