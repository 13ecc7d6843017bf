/*
 * Builds the running program's version record from the compiled Version constants and writes its
 * three numbers either with points or run together.
 */
#include "ProgramVersion.h"

#include "Version.h"

ProgramVersion ProgramVersion::current()
{
    return {Version::Major,
            Version::Minor,
            Version::Revision,
            QString::fromUtf8(Version::FileDescription),
            QString::fromUtf8(Version::LegalNotice),
            QString::fromUtf8(Version::ProgramName)};
}

QString ProgramVersion::dotted() const
{
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision);
}

QString ProgramVersion::compact() const
{
    // The numbers are not padded, so 2.2.95 gives "2295" and 12.0.1 gives "1201".
    return QStringLiteral("%1%2%3").arg(major).arg(minor).arg(revision);
}
