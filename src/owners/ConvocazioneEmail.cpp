/*
 * Writes one boolean into the current unit's row and rolls the edit back on failure.
 */
#include "ConvocazioneEmail.h"

#include "platform/database/Recordset.h"

namespace ConvocazioneEmail {

bool salva(Recordset &unita, bool convoca, AppError *error)
{
    // A pending edit is refused rather than mixed into this write.
    if (unita.isEditing() || !unita.hasCurrent()) {
        setError(error, {ErrorNumber::NoCurrentRecord, QStringLiteral("Nessuna unità corrente di cui salvare la convocazione.")});
        return false;
    }
    if (unita.setValue(QStringLiteral("ConvocaEmail"), convoca, error) && unita.update(error))
        return true;
    unita.cancelUpdate();
    return false;
}

} // namespace ConvocazioneEmail
