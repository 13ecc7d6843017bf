#pragma once

#include "printing/PrintSystem.h"

#include <QImage>
#include <QList>
#include <QPageSize>

#include <cmath>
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
    // The record with what it leaves unset taken from the printer.
    static ImpostazioniStampante completed(const Printer &printer, ImpostazioniStampante record);

    friend class RecordingPrinterDevice;
    friend class RecordingPrintJob;
    QList<QPair<Step, int>> m_failures;
};

inline ImpostazioniStampante RecordingPrintSystem::completed(const Printer &printer, ImpostazioniStampante record)
{
    if (record.orientamento != ImpostazioniStampante::Verticale
        && record.orientamento != ImpostazioniStampante::Orizzontale)
        record.orientamento = printer.orientation;
    if (!record.carta.isValid())
        record.carta = printer.paper;
    if (record.copie <= 0)
        record.copie = 1;
    if (record.colore != ImpostazioniStampante::Monocromatico && record.colore != ImpostazioniStampante::Colore)
        record.colore = printer.colour ? ImpostazioniStampante::Colore : ImpostazioniStampante::Monocromatico;
    if (!printer.colour)
        record.colore = ImpostazioniStampante::Monocromatico;
    return record;
}

// The jobs and the printers it hands out. The whole fake lives in this header: it reaches
// the printing library, which the test-support library itself does not link.
class RecordingPrintJob : public PrintJob
{
public:
    RecordingPrintJob(RecordingPrintSystem *system, RecordingPrintSystem::Printer printer,
                      ImpostazioniStampante record)
        : m_system(system), m_printer(std::move(printer)), m_record(std::move(record))
    {
    }

    QSize printableMillimetres() const override
    {
        return RecordingPrintSystem::sheetMillimetres(m_printer, m_record);
    }
    QSize printablePixels() const override { return RecordingPrintSystem::sheetPixels(m_printer, m_record); }

    bool prepare(QWidget *, const QString &documentName) override
    {
        m_system->calls << QStringLiteral("prepare %1").arg(documentName);
        return m_system->prepareAnswer;
    }

    bool startDocument(const QString &documentName) override
    {
        ++m_document;
        if (fails(RecordingPrintSystem::Step::StartDocument))
            return false;
        RecordingPrintSystem::Document document;
        document.printer = m_printer.name;
        document.name = documentName;
        document.settings = m_record;
        m_system->documents << document;
        m_open = true;
        return true;
    }
    bool startPage() override
    {
        if (!m_open || fails(RecordingPrintSystem::Step::StartPage))
            return false;
        m_system->documents.last().pages << RecordingPrintSystem::Page{};
        return true;
    }
    bool drawImage(const QRect &target, const QImage &picture) override
    {
        if (!m_open || m_system->documents.last().pages.isEmpty()
            || fails(RecordingPrintSystem::Step::DrawImage))
            return false;
        m_system->documents.last().pages.last() = RecordingPrintSystem::Page{target, picture};
        return true;
    }
    bool endPage() override { return m_open && !fails(RecordingPrintSystem::Step::EndPage); }
    bool endDocument() override
    {
        if (!m_open || fails(RecordingPrintSystem::Step::EndDocument))
            return false;
        m_system->documents.last().ended = true;
        m_open = false;
        return true;
    }

private:
    bool fails(RecordingPrintSystem::Step step) const
    {
        return m_system->m_failures.contains(qMakePair(step, m_document));
    }

    RecordingPrintSystem *m_system;
    RecordingPrintSystem::Printer m_printer;
    ImpostazioniStampante m_record;
    int m_document = 0;
    bool m_open = false;
};

class RecordingPrinterDevice : public PrinterDevice
{
public:
    RecordingPrinterDevice(RecordingPrintSystem *system, RecordingPrintSystem::Printer printer)
        : m_system(system), m_printer(std::move(printer)), m_current(RecordingPrintSystem::completed(m_printer, {}))
    {
    }

    QString name() const override { return m_printer.name; }

    bool applySettings(ImpostazioniStampante &record) override
    {
        m_system->calls << QStringLiteral("apply %1").arg(m_printer.name);
        if (!m_printer.acceptsSettings)
            return false;
        m_current = RecordingPrintSystem::completed(m_printer, record);
        record = m_current;
        return true;
    }

    QSize sheetMillimetres() const override { return RecordingPrintSystem::sheetMillimetres(m_printer, m_current); }

    bool showProperties(QWidget *, ImpostazioniStampante &record) override
    {
        m_system->calls << QStringLiteral("properties %1 copies %2").arg(m_printer.name).arg(record.copie);
        ImpostazioniStampante edited = record;
        if (!m_system->propertiesDialog || !m_system->propertiesDialog(edited))
            return false;
        m_current = RecordingPrintSystem::completed(m_printer, edited);
        record = m_current;
        return true;
    }

    std::unique_ptr<PrintJob> createJob(const ImpostazioniStampante &record) override
    {
        m_system->calls << QStringLiteral("job %1").arg(m_printer.name);
        if (!m_printer.makesJobs)
            return nullptr;
        return std::make_unique<RecordingPrintJob>(m_system, m_printer, RecordingPrintSystem::completed(m_printer, record));
    }

private:
    RecordingPrintSystem *m_system;
    RecordingPrintSystem::Printer m_printer;
    ImpostazioniStampante m_current;
};

inline RecordingPrintSystem::RecordingPrintSystem(QList<Printer> printerList, QString defaultName)
    : printers(std::move(printerList))
    , defaultPrinter(std::move(defaultName))
{
}

inline QStringList RecordingPrintSystem::printerNames() const
{
    QStringList names;
    for (const Printer &p : printers)
        names << p.name;
    return names;
}

inline QString RecordingPrintSystem::defaultPrinterName() const
{
    return defaultPrinter;
}

inline bool RecordingPrintSystem::hasInstalledPrinters() const
{
    return installed;
}

inline std::unique_ptr<PrinterDevice> RecordingPrintSystem::open(const QString &name)
{
    calls << QStringLiteral("open %1").arg(name);
    Printer *p = printer(name);
    if (!p || !p->opens)
        return nullptr;
    return std::make_unique<RecordingPrinterDevice>(this, *p);
}

inline QSize RecordingPrintSystem::sheetMillimetres(const Printer &printer, const ImpostazioniStampante &record)
{
    if (!printer.measurable)
        return QSize(0, 0);
    const ImpostazioniStampante full = completed(printer, record);
    const QSizeF paper = full.carta.size(QPageSize::Millimeter);
    QSize sheet(int(std::nearbyint(paper.width())) - 2 * printer.unprintableMm,
                int(std::nearbyint(paper.height())) - 2 * printer.unprintableMm);
    if (full.orientamento == ImpostazioniStampante::Orizzontale)
        sheet.transpose();
    return sheet;
}

inline QSize RecordingPrintSystem::sheetPixels(const Printer &printer, const ImpostazioniStampante &record)
{
    const QSize mm = sheetMillimetres(printer, record);
    return QSize(int(std::nearbyint(mm.width() * printer.dotsPerMm)),
                 int(std::nearbyint(mm.height() * printer.dotsPerMm)));
}

inline RecordingPrintSystem::Printer *RecordingPrintSystem::printer(const QString &name)
{
    for (Printer &p : printers)
        if (p.name == name)
            return &p;
    return nullptr;
}

inline void RecordingPrintSystem::failAt(Step step, int document)
{
    m_failures << qMakePair(step, document);
}
