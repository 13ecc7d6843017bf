/*
 * Builds the once-per-version notice: a title and text for display, and a record file named after
 * the compact version whose presence marks the notice as shown. isDue checks for that file; record
 * writes it with the program name, dotted version, legal notice and description, creating the
 * Versioni folder first.
 */
#include "VersionNotice.h"

#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QFileInfo>

namespace VersionNotice {

QString path(const ProgramVersion &version)
{
    return ProgramFolder::resolve(QString::fromLatin1(ProgramFolder::Versioni) + QStringLiteral("/Versione ")
                                  + version.compact() + QStringLiteral(".log"));
}

QStringList lines(const ProgramVersion &version)
{
    return {QStringLiteral("Procedura ") + version.programName,
            QStringLiteral("Versione ") + version.dotted(),
            version.legalNotice,
            version.fileDescription};
}

bool isDue(const ProgramVersion &version)
{
    // An empty file description means no notice is due, whether or not the file exists.
    return !version.fileDescription.isEmpty() && !QFileInfo::exists(path(version));
}

bool record(const ProgramVersion &version, AppError *error)
{
    if (ProgramFolder::ensureFolder(QString::fromLatin1(ProgramFolder::Versioni)).isEmpty()) {
        setError(error, AppError{ErrorNumber::FileWriteFailed, QStringLiteral("Impossibile creare la cartella Versioni")});
        return false;
    }
    return TextFile::writeLines(path(version), lines(version), error);
}

QString title(const ProgramVersion &version)
{
    return QStringLiteral("Procedura ") + version.programName + QStringLiteral(" - ") + QStringLiteral("Versione ")
           + version.dotted();
}

QString text(const ProgramVersion &version)
{
    // Paragraphs are split with CRLF breaks, and the text points the reader to the record's path.
    return version.legalNotice + QStringLiteral("\r\n\r\n") + version.fileDescription + QStringLiteral("\r\n\r\n")
           + QStringLiteral("Le informazioni le trovi in ") + path(version) + QStringLiteral("\r\n")
           + QStringLiteral("Viene attivata Procedura di verifica DATABASE");
}

} // namespace VersionNotice
