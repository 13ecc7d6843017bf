#pragma once

#include "ImpostazioniStampante.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class QImage;
class QWidget;

// One print command's output on one printer: what the old program did through a printer
// device context. Each copy is one document of one page.
class PrintJob
{
public:
    virtual ~PrintJob() = default;

    // The printable area of the sheet for the settings the job was made with, in whole
    // millimetres and in device pixels; both describe the same region, whose top-left
    // corner is the origin of the page. 0 x 0 when it cannot be measured.
    virtual QSize printableMillimetres() const = 0;
    virtual QSize printablePixels() const = 0;

    // Asks what the output still needs before the first document (the PDF file's name);
    // false when the user gave it up: nothing is printed and nothing is reported.
    virtual bool prepare(QWidget *owner, const QString &documentName)
    {
        Q_UNUSED(owner);
        Q_UNUSED(documentName);
        return true;
    }

    virtual bool startDocument(const QString &documentName) = 0;
    virtual bool startPage() = 0;
    // Stretches the whole picture into the target rectangle (device pixels).
    virtual bool drawImage(const QRect &target, const QImage &picture) = 0;
    virtual bool endPage() = 0;
    virtual bool endDocument() = 0;

    // Why the last document could not be started, in the user's words (the file that could
    // not be written and the reason); empty when the job knows no more than that it failed.
    virtual QString failureText() const { return QString(); }
};

// A printer opened for use.
class PrinterDevice
{
public:
    virtual ~PrinterDevice() = default;

    virtual QString name() const = 0;

    // Offers the record to the printer and writes back what it keeps: fields that are not
    // set come back as the printer's current settings. False when the printer refuses.
    virtual bool applySettings(ImpostazioniStampante &record) = 0;

    // The printable area, whole millimetres, for the settings last applied; 0 x 0 when it
    // cannot be measured. In landscape the width is the longer side.
    virtual QSize sheetMillimetres() const = 0;

    // The printer's own properties dialog (paper, orientation, copies) on the record.
    // True when the user confirmed it; the record then holds what was chosen.
    virtual bool showProperties(QWidget *owner, ImpostazioniStampante &record) = 0;

    // The output of one print command with the record's settings, or nullptr when none
    // can be made.
    virtual std::unique_ptr<PrintJob> createJob(const ImpostazioniStampante &record) = 0;
};

// The printers the machine offers.
class PrintSystem
{
public:
    virtual ~PrintSystem() = default;

    // Every printer that can be chosen, in the print system's order.
    virtual QStringList printerNames() const = 0;
    // The printer to use when none has been chosen; empty when there is none.
    virtual QString defaultPrinterName() const = 0;
    // True when the machine has printers of its own (not counting the PDF file).
    virtual bool hasInstalledPrinters() const = 0;
    // Opens a printer by name; nullptr when it cannot be opened.
    virtual std::unique_ptr<PrinterDevice> open(const QString &name) = 0;
};
