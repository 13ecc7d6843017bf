#pragma once

#include "platform/AppError.h"
#include "startup/ProgramVersion.h"

#include <QString>
#include <QStringList>

// The notice shown once per program version: its record Versioni/Versione <numbers>.log,
// whose existence alone says that this version's notice has been shown.
namespace VersionNotice {

QString path(const ProgramVersion &version);
QStringList lines(const ProgramVersion &version);
// A version with a file description whose notice has not been recorded yet.
bool isDue(const ProgramVersion &version);
bool record(const ProgramVersion &version, AppError *error = nullptr);

QString title(const ProgramVersion &version);
QString text(const ProgramVersion &version);

} // namespace VersionNotice
