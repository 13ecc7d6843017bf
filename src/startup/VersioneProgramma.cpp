/*
 * Builds the running program's version record from the Version constants, reading their texts as
 * UTF-8, and writes the three numbers with or without dots.
 */
#include "VersioneProgramma.h"

#include "Version.h"

VersioneProgramma VersioneProgramma::attuale()
{
    return {Version::Major,
            Version::Minor,
            Version::Revision,
            QString::fromUtf8(Version::FileDescription),
            QString::fromUtf8(Version::LegalNotice),
            QString::fromUtf8(Version::ProgramName)};
}

QString VersioneProgramma::conPunti() const
{
    return QStringLiteral("%1.%2.%3").arg(maggiore).arg(minore).arg(revisione);
}

QString VersioneProgramma::compatta() const
{
    // No separators: 2, 2 and 95 give "2295".
    return QStringLiteral("%1%2%3").arg(maggiore).arg(minore).arg(revisione);
}
