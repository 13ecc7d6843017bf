/*
 * Lists the printers Qt reports from the platform and adds the PDF file as the last choice. The
 * PDF name opens a PdfFilePrinter and any other name opens a SystemPrinter. The chooser given at
 * construction, or else the platform save dialog, goes to every PDF printer opened.
 */
#include "QtPrintSystem.h"

#include "SystemPrinter.h"

#include <QFileDialog>
#include <QPrinterInfo>

QtPrintSystem::QtPrintSystem(PdfFilePrinter::FileChooser chooser)
    : m_chooser(chooser ? std::move(chooser) : PdfFilePrinter::FileChooser(&QtPrintSystem::askPdfFile))
{
}

QStringList QtPrintSystem::printerNames() const
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    // Removed first, so a real printer with the same name is not listed twice; open always takes
    // that name as the PDF file.
    names.removeAll(QString::fromLatin1(NomeFilePdf));
    names << QString::fromLatin1(NomeFilePdf);
    return names;
}

QString QtPrintSystem::defaultPrinterName() const
{
    const QString name = QPrinterInfo::defaultPrinterName();
    if (!name.isEmpty())
        return name;
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    // The fallback order is the system default, then the first installed printer, then the PDF
    // file.
    return installed.isEmpty() ? QString::fromLatin1(NomeFilePdf) : installed.first();
}

bool QtPrintSystem::hasInstalledPrinters() const
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

std::unique_ptr<PrinterDevice> QtPrintSystem::open(const QString &name)
{
    if (name == QLatin1String(NomeFilePdf))
        return std::make_unique<PdfFilePrinter>(name, m_chooser);
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    // A name Qt does not know, such as a printer removed since the list was made, gives null.
    if (info.isNull())
        return nullptr;
    return std::make_unique<SystemPrinter>(info);
}

QString QtPrintSystem::askPdfFile(QWidget *owner, const QString &proposedPath)
{
    return QFileDialog::getSaveFileName(owner, QStringLiteral("Stampa su file PDF"), proposedPath,
                                        QStringLiteral("File PDF (*.pdf)"));
}
