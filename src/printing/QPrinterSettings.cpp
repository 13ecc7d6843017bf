/*
 * Converts between the settings record and a QPrinter. applyTo writes only the fields the record
 * sets and leaves the rest as the printer has them, while readFrom fills every field from the
 * printer, so applying and then reading gives a complete record. The measuring functions read the
 * printer's page rectangle, which already leaves out its margins.
 */
#include "QPrinterSettings.h"

#include <QPrinter>

#include <cmath>

namespace QPrinterSettings {

void applyTo(QPrinter &printer, const ImpostazioniStampante &record)
{
    // An invalid page size leaves the paper as it is, and so do an orientation or colour other
    // than the two known values and copies of 0 or less.
    if (record.carta.isValid())
        printer.setPageSize(record.carta);
    if (record.orientamento == ImpostazioniStampante::Verticale)
        printer.setPageOrientation(QPageLayout::Portrait);
    else if (record.orientamento == ImpostazioniStampante::Orizzontale)
        printer.setPageOrientation(QPageLayout::Landscape);
    if (record.copie > 0)
        printer.setCopyCount(record.copie);
    if (record.colore == ImpostazioniStampante::Monocromatico)
        printer.setColorMode(QPrinter::GrayScale);
    else if (record.colore == ImpostazioniStampante::Colore)
        printer.setColorMode(QPrinter::Color);
}

ImpostazioniStampante readFrom(const QPrinter &printer)
{
    ImpostazioniStampante record;
    const QPageLayout layout = printer.pageLayout();
    record.orientamento = layout.orientation() == QPageLayout::Landscape
        ? ImpostazioniStampante::Orizzontale : ImpostazioniStampante::Verticale;
    record.carta = layout.pageSize();
    record.copie = printer.copyCount();
    record.colore = printer.colorMode() == QPrinter::Color
        ? ImpostazioniStampante::Colore : ImpostazioniStampante::Monocromatico;
    return record;
}

QSize printableMillimetres(const QPrinter &printer)
{
    const QRectF area = printer.pageRect(QPrinter::Millimeter);
    // Rounded to the nearest whole millimetre in the current rounding mode, normally halves to
    // even: 210.5 mm gives 210.
    return QSize(int(std::nearbyint(area.width())), int(std::nearbyint(area.height())));
}

QSize printablePixels(const QPrinter &printer)
{
    // Pixels come from rounding the rectangle itself with toRect, apart from the millimetre
    // figure.
    return printer.pageRect(QPrinter::DevicePixel).toRect().size();
}

} // namespace QPrinterSettings
