#pragma once

#include "platform/AppError.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Connection;

// What the database-location window reads and writes: the folders and names recorded in
// the location file, the network settings file, the marker files left by the old
// connection set-up, and the check that a chosen file is a database of this program.
namespace SceltaArchivio {

// Rows of the window's Percorsi: folder and file name of line 2 (network database) and
// of line 4 (the database), each split at its last separator.
struct Percorsi
{
    QString cartellaRete;
    QString fileRete;
    QString cartellaDatabase;
    QString fileDatabase;
};
// Reads the location file; missing lines (or a missing file) leave their rows empty.
Percorsi leggiPercorsi();
// Splits a recorded path at its last "/" or "\": the folder and the name. Without a
// separator the whole text is the folder.
std::pair<QString, QString> dividiPercorso(const QString &path);

// INI/GestOdbc.ini and INI/GestNetOdbc.ini.
QString percorsoMarcatore(const QString &name);
bool esistonoMarcatori();
bool cancellaMarcatori(AppError *error = nullptr);

// INI/NetServer.ini, written anew with its one line "NetProc = false".
QString percorsoFileNetServer();
bool scriviNetServer(AppError *error = nullptr);

// The chosen file's full path.
QString percorsoScelto(const QString &folder, const QString &fileName);

// Rewrites INI/GestioneRete.INI in its layout for the chosen file (creating INI with
// INI/SDIForm.ini when it is missing).
bool scriviPosizione(const QString &percorso, const QString &nome, AppError *error = nullptr);
// Deletes the location file when it exists.
bool cancellaFilePosizione(AppError *error = nullptr);

// Opens the chosen file as the program's database: with the password setting, then, when
// that key is refused, once with the password the asker gives. The file must hold every
// table and column the program reads (SchemaCheck). nullptr with *error set otherwise;
// nothing else is touched.
using RichiestaPassword = std::function<std::optional<QString>()>;
std::unique_ptr<Connection> apriCandidato(const QString &percorso, const RichiestaPassword &chiediPassword, AppError *error);

} // namespace SceltaArchivio
