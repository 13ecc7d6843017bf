#pragma once

#include "platform/AppError.h"

#include <QString>
#include <QStringList>

// The location file INI/GestioneRete.INI: where the operating database lies.
// Lines are read by their number only.
namespace DatabaseLocation {

inline constexpr const char *DefaultDatabaseName = "Corvelta.db";
inline constexpr const char *DefaultPassword = "Qx7tRm2kVz9a";

struct Location
{
    QString percorsoNetServer; // line 2
    QString percorsoDatabase;  // line 4
    QString nomeDatabase;      // line 5
    QString cartellaDatabase;  // derived
};

// INI/GestioneRete.INI under the program folder (found without regard to case).
QString locationFilePath();
// DataBase/Corvelta.db under the program folder.
QString defaultDatabasePath();

// The settings folder rule: INI is created with INI/SDIForm.ini when it is missing.
bool ensureSettingsFolder(AppError *error = nullptr);

// The 14-line layout with the given database path and name on lines 4 and 5.
QStringList locationFileLines(const QString &percorsoDatabase, const QString &nomeDatabase);

// Applies the lines to the location: lines 2, 4, 5 when present (missing lines keep the
// value), then the folder derived from path and name.
void applyLines(const QStringList &lines, Location &location);
// The path less the separator and the file name; empty when nothing is left.
QString deriveFolder(const QString &percorsoDatabase, const QString &nomeDatabase);

// The database password setting: line 1 of INI/PasswordDatabase.ini, or the default.
QString passwordSetting();

} // namespace DatabaseLocation
