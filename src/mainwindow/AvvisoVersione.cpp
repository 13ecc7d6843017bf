/*
 * Builds the notice that is shown once per program version: the path of its record, the four lines
 * written into it, its title and body, and the test of whether it is still due. daMostrare and
 * registra both go through percorso, so once registra has written a version's record, daMostrare
 * gives false for that version from then on.
 */
#include "AvvisoVersione.h"

#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QFileInfo>

namespace AvvisoVersione {

QString percorso(const VersioneProgramma &version)
{
    // The name joins "Versione ", the compact version text and ".log" under the Versioni folder,
    // and is resolved the same way as every other program-folder name.
    return ProgramFolder::resolve(QString::fromLatin1(ProgramFolder::Versioni) + QStringLiteral("/Versione ")
                                  + version.compatta() + QStringLiteral(".log"));
}

QStringList righe(const VersioneProgramma &version)
{
    return {QStringLiteral("Procedura ") + version.nomeProgramma,
            QStringLiteral("Versione ") + version.conPunti(),
            version.notaLegale,
            version.descrizioneFile};
}

bool daMostrare(const VersioneProgramma &version)
{
    // A version with an empty file description is never shown, even when it has no record.
    return !version.descrizioneFile.isEmpty() && !QFileInfo::exists(percorso(version));
}

bool registra(const VersioneProgramma &version, AppError *error)
{
    // An empty path from ensureFolder means the folder is not available; nothing is written then.
    if (ProgramFolder::ensureFolder(QString::fromLatin1(ProgramFolder::Versioni)).isEmpty()) {
        setError(error, AppError{ErrorNumber::FileWriteFailed, QStringLiteral("Impossibile creare la cartella Versioni")});
        return false;
    }
    return TextFile::writeLines(percorso(version), righe(version), error);
}

QString titolo(const VersioneProgramma &version)
{
    return QStringLiteral("Procedura ") + version.nomeProgramma + QStringLiteral(" - ") + QStringLiteral("Versione ")
           + version.conPunti();
}

QString testo(const VersioneProgramma &version)
{
    // Paragraphs are separated by CRLF pairs. The text names the record's full path and ends with
    // the line announcing the database check.
    return version.notaLegale + QStringLiteral("\r\n\r\n") + version.descrizioneFile + QStringLiteral("\r\n\r\n")
           + QStringLiteral("Le informazioni le trovi in ") + percorso(version) + QStringLiteral("\r\n")
           + QStringLiteral("Viene attivata Procedura di verifica DATABASE");
}

} // namespace AvvisoVersione
