#pragma once

#include "platform/AppError.h"

#include <QString>

// The error logs (Errori/Err<window>.txt), the operators' notes files (TESTI/<window>.txt)
// and the log of source files changed today (FileModificati.log in the program folder).
namespace RegistroErrori {

// Appends a trapped error to Errori/Err<finestra>.txt and shows it on the background window.
// procedura is the trapping procedure's name as the caller writes it; testo the error text
// (usually errore.logText()); errore the error being logged. Never fails towards the caller.
void ScriviLogErrore(const QString &finestra, const QString &procedura, const QString &testo,
                     const AppError &errore);
void ScriviLogErrore(const QString &finestra, const QString &procedura, const AppError &errore);

// The shared module's variant, used by the start-up: Errori/ErrModNetServer.txt.
void ScriviLogErroreModulo(const QString &procedura, const QString &testo, const AppError &errore);

// The six lines one logged error appends.
QStringList righeErrore(const QString &procedura, const QString &testo);

// Opens TESTI/<nome>.txt in the editor, writing its header first when it does not exist.
bool Brogliaccio(const QString &nome, AppError *error = nullptr);
// The header of a new notes file.
QStringList intestazioneBrogliaccio(const QString &nome);
// TESTI/<nome>.txt, found without regard to case.
QString percorsoNote(const QString &nome);
// Opens a notes file in the editor, writing the given header first when it does not exist;
// a failure is tried once more before it reaches the caller.
bool apriFileNote(const QString &nome, const QStringList &intestazione, AppError *error = nullptr);

// Appends the path of a window's source file to FileModificati.log once a day,
// when that file was changed today. Nothing happens when the file does not exist.
bool RegistraFileModificato(const QString &percorso, AppError *error = nullptr);
// The source file of a window: <program folder>/<window>.cpp.
QString percorsoSorgente(const QString &finestra);
// Where the changed-sources log lives.
QString percorsoLogModificati();

} // namespace RegistroErrori
