#pragma once

#include "PrintSystem.h"
#include "QPrinterJob.h"

#include <functional>
#include <memory>

class QPrinter;

// The PDF file offered beside the installed printers, so that a machine without printers
// can still print to a file. The sheet is the whole page (a file has no unprintable
// border), A4 at first; the properties dialog is the page set-up dialog (paper and
// orientation). The file's name is asked when printing starts.
class PdfFilePrinter : public PrinterDevice
{
public:
    // Asks the file's name, the proposed path given; empty when the user gives up.
    using FileChooser = std::function<QString(QWidget *owner, const QString &proposedPath)>;

    PdfFilePrinter(QString name, FileChooser chooser);
    ~PdfFilePrinter() override;

    QString name() const override;
    bool applySettings(ImpostazioniStampante &record) override;
    QSize sheetMillimetres() const override;
    bool showProperties(QWidget *owner, ImpostazioniStampante &record) override;
    std::unique_ptr<PrintJob> createJob(const ImpostazioniStampante &record) override;

    // The file name proposed for a document: its name made safe, in the Documenti folder.
    static QString suggestedFile(const QString &documentName);

private:
    static std::unique_ptr<QPrinter> newPrinter();

    QString m_name;
    FileChooser m_chooser;
    std::unique_ptr<QPrinter> m_printer;
};
