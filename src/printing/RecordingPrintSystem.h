#pragma once

#include "PrintSystem.h"

#include <QImage>
#include <QList>
#include <QPageSize>

#include <functional>

// A print system that prints nothing: its printers measure their sheets from the paper
// and orientation they are given, and every document, page and call is recorded, so that
// tests see what would have reached a printer. Steps can be told to fail.
class RecordingPrintSystem : public PrintSystem
{
public:
    struct Printer
    {
        QString name;
        QPageSize paper = QPageSize(QPageSize::A4); // the paper it starts with
        int orientation = ImpostazioniStampante::Verticale;
        int unprintableMm = 0;   // border it cannot print, on every side
        double dotsPerMm = 10.0; // device pixels per millimetre
        bool colour = true;
        bool opens = true;       // false: it cannot be opened
        bool acceptsSettings = true;
        bool measurable = true;  // false: its sheet measures 0 x 0
        bool makesJobs = true;   // false: no output can be made for it
    };

    enum class Step { StartDocument, StartPage, DrawImage, EndPage, EndDocument };

    struct Page
    {
        QRect target;     // device pixels
        QImage picture;
    };

    struct Document
    {
        QString printer;
        QString name;
        ImpostazioniStampante settings;
        QList<Page> pages;
        bool ended = false;
    };

    RecordingPrintSystem() = default;
    explicit RecordingPrintSystem(QList<Printer> printers, QString defaultPrinter = {});

    QStringList printerNames() const override;
    QString defaultPrinterName() const override;
    bool hasInstalledPrinters() const override;
    std::unique_ptr<PrinterDevice> open(const QString &name) override;

    // The sheet a printer reports for a record (paper and orientation as set in it, or
    // the printer's own when not set), in millimetres and in device pixels.
    static QSize sheetMillimetres(const Printer &printer, const ImpostazioniStampante &record);
    static QSize sheetPixels(const Printer &printer, const ImpostazioniStampante &record);

    Printer *printer(const QString &name);

    QList<Printer> printers;
    QString defaultPrinter;
    bool installed = true;

    // The properties dialog: edits the record and answers whether it was confirmed.
    // Without it the dialog is cancelled.
    std::function<bool(ImpostazioniStampante &record)> propertiesDialog;
    // What prepare() answers (the PDF file's name asked and given, or given up).
    bool prepareAnswer = true;

    // Makes the given step of the n-th document (1-based, counted in each job) fail.
    void failAt(Step step, int document);

    QList<Document> documents;
    QStringList calls; // "open <name>", "apply <name>", "properties <name>", "job <name>", ...

private:
    friend class RecordingPrinterDevice;
    friend class RecordingPrintJob;
    QList<QPair<Step, int>> m_failures;
};
