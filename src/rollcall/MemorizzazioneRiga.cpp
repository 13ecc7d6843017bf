/*
 * Sets each value on the row in order, then writes the row; any failure undoes the pending
 * changes.
 */
#include "MemorizzazioneRiga.h"

#include "platform/database/Recordset.h"

namespace MemorizzazioneRiga {

bool memorizza(Recordset &riga, const Valori &valori, AppError *error)
{
    AppError failure;
    bool ok = true;
    for (const auto &[campo, valore] : valori) {
        ok = riga.setValue(campo, valore, &failure);
        if (!ok)
            break;
    }
    ok = ok && riga.update(&failure);
    if (!ok) {
        riga.cancelUpdate();
        // A step that failed with an empty error still gets one, so a false return always carries
        // a reason.
        if (!failure) // a step before the write refused without saying why
            failure = {ErrorNumber::SqlFailed, QStringLiteral("La riga non è stata salvata: le modifiche sono state annullate.")};
    }
    if (error)
        *error = failure;
    return ok;
}

} // namespace MemorizzazioneRiga
