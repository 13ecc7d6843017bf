#include "NormalizzazioneTesto.h"

#include "startup/ProcedureComuni.h"

namespace NormalizzazioneTesto {

QString applica(const QString &testo, const Regola &regola)
{
    const QString pulito = ProcedureComuni::testoPulito(
        testo, regola.piuRighe ? ProcedureComuni::ACapo::Tenuti : ProcedureComuni::ACapo::InSpazi);
    return regola.maiuscolo ? ProcedureComuni::SostituisciApici(pulito.toUpper()) : pulito;
}

} // namespace NormalizzazioneTesto
