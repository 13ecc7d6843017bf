#pragma once

#include "platform/AppError.h"

#include <QString>

#include <optional>

// The e-mail to the program's support: the address IndirizzoAssistenza, which has no
// default (line 1 of INI/Assistenza.ini; an empty line or no file gives a message without
// recipient), and the subject that names the program and the window.
namespace EmailAssistenza {

// Where the address is kept, relative to the program folder.
inline constexpr const char *FileImpostazione = "INI/Assistenza.ini";

// The address (empty when the file is missing), or nothing when the file is there but
// cannot be read (then *errore).
std::optional<QString> IndirizzoAssistenza(AppError *errore = nullptr);

// "Progetto <program> - Procedura <window>".
QString oggetto(const QString &nomeProgramma, const QString &nomeFinestra);

// What the operator is told when there is no address to write to.
QString testoSenzaIndirizzo(const AppError &errore);

} // namespace EmailAssistenza
