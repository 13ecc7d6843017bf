#pragma once

#include "ImpostazioniStampante.h"

#include <QSize>

class QPrinter;

// The settings record on a QPrinter and back, and the printable area a QPrinter reports.
namespace QPrinterSettings {

// Puts the fields of the record that are set on the printer.
void applyTo(QPrinter &printer, const ImpostazioniStampante &record);
// The printer's settings as a record with every field set.
ImpostazioniStampante readFrom(const QPrinter &printer);

// The printable area in whole millimetres (halves to even) and in device pixels.
QSize printableMillimetres(const QPrinter &printer);
QSize printablePixels(const QPrinter &printer);

} // namespace QPrinterSettings
