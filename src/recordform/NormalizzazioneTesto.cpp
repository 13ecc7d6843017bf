/*
 * Holds the shared cleaning of typed text and the test that decides whether a field's cleaning
 * applies to a value about to be stored.
 */
#include "NormalizzazioneTesto.h"

#include "startup/ProcedureComuni.h"

namespace NormalizzazioneTesto {

QString applica(const QString &testo, const Regola &regola)
{
    // With several lines the line breaks are kept; otherwise they become blanks.
    const QString pulito = ProcedureComuni::testoPulito(
        testo, regola.piuRighe ? ProcedureComuni::ACapo::Tenuti : ProcedureComuni::ACapo::InSpazi);
    return regola.maiuscolo ? ProcedureComuni::SostituisciApici(pulito.toUpper()) : pulito;
}

QString daMemorizzare(const PerCampo &regola, const Recordset &righe, int colonna, const QString &testo)
{
    const RecordsetField &campo = righe.field(colonna);
    const bool testuale = campo.type == FieldType::Text || campo.type == FieldType::Memo;
    // Non-text fields, an empty rule and text equal to the stored value all pass through
    // unchanged, so showing a value never rewrites it.
    if (!testuale || !regola || testo == righe.value(colonna).toString())
        return testo;
    return regola(campo.name, testo);
}

} // namespace NormalizzazioneTesto
