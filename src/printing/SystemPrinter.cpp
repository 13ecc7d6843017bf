/*
 * Wraps an installed printer. One QPrinter made from its QPrinterInfo holds the settings that
 * applySettings and the print dialog change, and each job gets a new QPrinter for the same name
 * with the record applied. Colour starts as the printer's default mode, and a printer without
 * colour support is set to greyscale whenever settings are applied.
 */
#include "SystemPrinter.h"

#include "QPrinterJob.h"
#include "QPrinterSettings.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

std::unique_ptr<QPrinter> newPrinter(const QPrinterInfo &info)
{
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setColorMode(info.defaultColorMode());
    return printer;
}

} // namespace

SystemPrinter::SystemPrinter(const QPrinterInfo &info)
    : m_info(info)
    , m_printer(newPrinter(info))
{
}

SystemPrinter::~SystemPrinter() = default;

QString SystemPrinter::name() const
{
    return m_printer->printerName();
}

bool SystemPrinter::applySettings(ImpostazioniStampante &record)
{
    // An invalid printer refuses settings, and sheetMillimetres measures it as 0 x 0.
    if (!m_printer->isValid())
        return false;
    QPrinterSettings::applyTo(*m_printer, record);
    // A record that asks for colour on a printer without colour support comes back as monochrome.
    if (!m_info.supportedColorModes().contains(QPrinter::Color))
        m_printer->setColorMode(QPrinter::GrayScale);
    record = QPrinterSettings::readFrom(*m_printer);
    return true;
}

QSize SystemPrinter::sheetMillimetres() const
{
    return m_printer->isValid() ? QPrinterSettings::printableMillimetres(*m_printer) : QSize(0, 0);
}

bool SystemPrinter::showProperties(QWidget *owner, ImpostazioniStampante &record)
{
    QPrinterSettings::applyTo(*m_printer, record);
    QPrintDialog dialog(m_printer.get(), owner);
    // Only printer, paper, orientation, copies and colour are offered; file output and page
    // choices are switched off, since each copy is a single page.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Unlike the PDF file, the copies chosen in the dialog come back in the record.
    record = QPrinterSettings::readFrom(*m_printer);
    return true;
}

std::unique_ptr<PrintJob> SystemPrinter::createJob(const ImpostazioniStampante &record)
{
    // The printer is looked up by name again, so one that is gone since opening gives no job.
    auto printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name()), QPrinter::HighResolution);
    if (!printer->isValid())
        return nullptr;
    QPrinterSettings::applyTo(*printer, record);
    return std::make_unique<QPrinterJob>(std::move(printer));
}
