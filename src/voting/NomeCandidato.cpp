#include "NomeCandidato.h"

#include "startup/ProcedureComuni.h"

namespace NomeCandidato {

QString mostrato(const QString &scelta)
{
    // Composed (testoPulito) before the apostrophe rule, which sees a vowel only as one
    // character; composed again after the upper case, which may leave a letter and its mark apart.
    const QString composto = ProcedureComuni::testoPulito(scelta).trimmed();
    return ProcedureComuni::SostituisciApici(composto.toUpper()).normalized(QString::NormalizationForm_C);
}

} // namespace NomeCandidato
