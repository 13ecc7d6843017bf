/*
 * Makes the PDF-file printer: one long-lived QPrinter holds the settings that applySettings and
 * the page set-up dialog change, while each print command gets a fresh QPrinter built the same way
 * and handed to a file-mode QPrinterJob. Every path sets the margins back to zero after settings
 * are applied, so the printable area is the whole page. The file name is asked only when the job
 * prepares, through the chooser given at construction, with a path proposed in the Documenti
 * folder.
 */
#include "PdfFilePrinter.h"

#include "QPrinterSettings.h"

#include "platform/files/ProgramFolder.h"

#include <QDir>
#include <QPageSetupDialog>
#include <QPrinter>

PdfFilePrinter::PdfFilePrinter(QString name, FileChooser chooser)
    : m_name(std::move(name))
    , m_chooser(std::move(chooser))
    , m_printer(newPrinter())
{
}

PdfFilePrinter::~PdfFilePrinter() = default;

std::unique_ptr<QPrinter> PdfFilePrinter::newPrinter()
{
    // A fresh printer for each job keeps the job's copy count of 1 off m_printer, whose record
    // still carries the user's copies.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer->setColorMode(QPrinter::Color);
    return printer;
}

QString PdfFilePrinter::name() const
{
    return m_name;
}

bool PdfFilePrinter::applySettings(ImpostazioniStampante &record)
{
    QPrinterSettings::applyTo(*m_printer, record);
    // Zero margins again after the record is applied, so the record read back and the sheet
    // measured both cover the whole page.
    m_printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    record = QPrinterSettings::readFrom(*m_printer);
    return true;
}

QSize PdfFilePrinter::sheetMillimetres() const
{
    return QPrinterSettings::printableMillimetres(*m_printer);
}

bool PdfFilePrinter::showProperties(QWidget *owner, ImpostazioniStampante &record)
{
    QPrinterSettings::applyTo(*m_printer, record);
    QPageSetupDialog dialog(m_printer.get(), owner);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    m_printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // Copies stay as the record had them, even when unset (0 or less), because the page set-up
    // dialog does not choose copies.
    const int copie = record.copie;
    record = QPrinterSettings::readFrom(*m_printer);
    record.copie = copie;
    return true;
}

std::unique_ptr<PrintJob> PdfFilePrinter::createJob(const ImpostazioniStampante &record)
{
    auto printer = newPrinter();
    QPrinterSettings::applyTo(*printer, record);
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // Every copy is a file of its own: the file itself is never asked for more copies.
    printer->setCopyCount(1);
    // Copied into the lambda, so the job does not depend on this device outliving it.
    FileChooser chooser = m_chooser;
    return std::make_unique<QPrinterJob>(std::move(printer),
        [chooser](QWidget *owner, const QString &documentName) {
            const QString proposed = suggestedFile(documentName);
            // Without a chooser the name is empty, which the job's prepare treats as giving up.
            return chooser ? chooser(owner, proposed) : QString();
        });
}

QString PdfFilePrinter::suggestedFile(const QString &documentName)
{
    const QString folder = ProgramFolder::ensureFolder(QString::fromLatin1(ProgramFolder::Documenti));
    // When the Documenti folder cannot be had (empty path), the file is proposed in the home
    // folder instead.
    const QString base = folder.isEmpty() ? QDir::homePath() : folder;
    return QDir(base).filePath(ProgramFolder::safeFileName(documentName) + QStringLiteral(".pdf"));
}
