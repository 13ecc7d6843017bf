#include "NoteFinestra.h"

#include "startup/ErrorLog.h"

namespace NoteFinestra {

QStringList intestazione(const QString &nomeFinestra)
{
    QStringList righe = ErrorLog::intestazioneBrogliaccio(nomeFinestra);
    righe[6] = QStringLiteral(".................. Il Programmatore apporrè sucessivamente un visto e data sulle ");
    return righe;
}

QString percorso(const QString &nomeFinestra)
{
    return ErrorLog::percorsoNote(nomeFinestra);
}

bool apri(const QString &nomeFinestra, AppError *errore)
{
    return ErrorLog::apriFileNote(nomeFinestra, intestazione(nomeFinestra), errore);
}

} // namespace NoteFinestra
