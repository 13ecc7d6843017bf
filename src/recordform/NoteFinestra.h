#pragma once

#include "platform/AppError.h"

#include <QString>
#include <QStringList>

// The operator's notes file of a record window, TESTI/<window>.txt: opened in the text
// editor, written first with its header when it does not exist yet. The record windows'
// header differs from the shared one in its seventh line.
namespace NoteFinestra {

QStringList intestazione(const QString &nomeFinestra);
// The file's path, whether it exists or not.
QString percorso(const QString &nomeFinestra);
// Writes the file when missing and opens it. On failure one more try from the existence
// test, then false with *errore.
bool apri(const QString &nomeFinestra, AppError *errore = nullptr);

} // namespace NoteFinestra
