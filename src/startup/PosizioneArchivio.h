#pragma once

#include "platform/AppError.h"

#include <QString>
#include <QStringList>

// The location file INI/GestioneRete.INI: where the operating database lies.
// Lines are read by their number only.
namespace PosizioneArchivio {

inline constexpr const char *NomeDatabasePredefinito = "Corvelta.db";
inline constexpr const char *PasswordPredefinita = "Qx7tRm2kVz9a";

struct Posizione
{
    QString percorsoNetServer; // line 2
    QString percorsoDatabase;  // line 4
    QString nomeDatabase;      // line 5
    QString cartellaDatabase;  // derived
};

// INI/GestioneRete.INI under the program folder (found without regard to case).
QString percorsoFilePosizione();
// DataBase/Corvelta.db under the program folder.
QString percorsoDatabasePredefinito();

// The settings folder rule: INI is created with INI/SDIForm.ini when it is missing.
bool assicuraCartellaImpostazioni(AppError *error = nullptr);

// The 14-line layout with the given database path and name on lines 4 and 5.
QStringList righeFilePosizione(const QString &percorsoDatabase, const QString &nomeDatabase);

// Applies the lines to the location: lines 2, 4, 5 when present (missing lines keep the
// value), then the folder derived from path and name.
void applicaRighe(const QStringList &lines, Posizione &location);
// The path less the separator and the file name; empty when nothing is left.
QString ricavaCartella(const QString &percorsoDatabase, const QString &nomeDatabase);

// The database password setting: line 1 of INI/PasswordDatabase.ini, or the default.
QString passwordImpostata();

} // namespace PosizioneArchivio
