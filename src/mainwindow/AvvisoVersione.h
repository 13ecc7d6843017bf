#pragma once

#include "platform/AppError.h"
#include "startup/VersioneProgramma.h"

#include <QString>
#include <QStringList>

// The notice shown once per program version: its record Versioni/Versione <numbers>.log,
// whose existence alone says that this version's notice has been shown.
namespace AvvisoVersione {

QString percorso(const VersioneProgramma &version);
QStringList righe(const VersioneProgramma &version);
// A version with a file description whose notice has not been recorded yet.
bool daMostrare(const VersioneProgramma &version);
bool registra(const VersioneProgramma &version, AppError *error = nullptr);

QString titolo(const VersioneProgramma &version);
QString testo(const VersioneProgramma &version);

} // namespace AvvisoVersione
