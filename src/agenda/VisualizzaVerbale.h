#pragma once

#include "platform/AppError.h"

#include <QString>

// "Visualizza Verbale": a point's minutes copied into Visualizza.txt in the program folder
// (rewritten at each use, never read back) and opened in the text editor.
namespace VisualizzaVerbale {

enum class Esito { Aperto, Inesistente, NonScritto, NonAperto };

// The file's path.
QString percorso();

// Writes the minutes followed by one line end and opens the file. Empty minutes write no
// file (Inesistente). *errore says why the file was not written or opened.
Esito mostra(const QString &verbale, AppError *errore = nullptr);

} // namespace VisualizzaVerbale
