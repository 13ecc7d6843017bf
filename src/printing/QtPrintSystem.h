#pragma once

#include "PdfFilePrinter.h"
#include "PrintSystem.h"

// The machine's printers as the print system (CUPS) reports them, and after them the
// PDF file. The default printer is the print system's default, else its first printer,
// else the PDF file: a machine without printers can still print to a file.
class QtPrintSystem : public PrintSystem
{
public:
    // The name under which the PDF file appears among the printers.
    static constexpr const char *NomeFilePdf = "File PDF";

    // Without a chooser the PDF file's name is asked with the platform's save dialog.
    explicit QtPrintSystem(PdfFilePrinter::FileChooser chooser = {});

    QStringList printerNames() const override;
    QString defaultPrinterName() const override;
    bool hasInstalledPrinters() const override;
    std::unique_ptr<PrinterDevice> open(const QString &name) override;

    // The platform's save dialog for a PDF file.
    static QString askPdfFile(QWidget *owner, const QString &proposedPath);

private:
    PdfFilePrinter::FileChooser m_chooser;
};
