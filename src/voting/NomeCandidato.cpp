#include "NomeCandidato.h"

#include "startup/ProcedureComuni.h"

#include "platform/text/NameKey.h"

namespace NomeCandidato {

QString mostrato(const QString &scelta)
{
    // The letters as the key reads them (upper case in full, compatibility form), then every
    // apostrophe mark read as the key reads it; composed again after the register's accent,
    // which may leave a letter before its mark. So the key of the heading is the choice's key.
    const QString lettere = NameKey::readForm(ProcedureComuni::testoPulito(scelta)).trimmed();
    return ProcedureComuni::SostituisciOgniApice(lettere).normalized(QString::NormalizationForm_C);
}

} // namespace NomeCandidato
