/*
 * Builds the header of a record window's notes file and opens that file through RegistroErrori.
 */
#include "NoteFinestra.h"

#include "startup/RegistroErrori.h"

namespace NoteFinestra {

QStringList intestazione(const QString &nomeFinestra)
{
    QStringList righe = RegistroErrori::intestazioneBrogliaccio(nomeFinestra);
    // Replaces the seventh line (index 6) of the shared header, so the shared header must have at
    // least seven lines.
    righe[6] = QStringLiteral(".................. Il Programmatore apporrè sucessivamente un visto e data sulle ");
    return righe;
}

QString percorso(const QString &nomeFinestra)
{
    return RegistroErrori::percorsoNote(nomeFinestra);
}

bool apri(const QString &nomeFinestra, AppError *errore)
{
    // The header is built on every call, even when the file already exists.
    return RegistroErrori::apriFileNote(nomeFinestra, intestazione(nomeFinestra), errore);
}

} // namespace NoteFinestra
