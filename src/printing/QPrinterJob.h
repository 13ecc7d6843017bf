#pragma once

#include "PrintSystem.h"

#include <QPainter>

#include <functional>
#include <memory>

class QPrinter;

// One print command on a QPrinter: each document is one painter session (begin starts the
// document and its page, end finishes both). For a PDF file the documents go to files of
// their own: the chosen name for the first, then the first free names among "name (2).pdf",
// "name (3).pdf", ...: a file the user did not name is never replaced.
class QPrinterJob : public PrintJob
{
public:
    // Asks the PDF file's name for a document; empty when the user gives up.
    using FileNameChooser = std::function<QString(QWidget *owner, const QString &documentName)>;

    explicit QPrinterJob(std::unique_ptr<QPrinter> printer);
    // A job that writes PDF files, whose names the chooser gives.
    QPrinterJob(std::unique_ptr<QPrinter> printer, FileNameChooser chooser);
    ~QPrinterJob() override;

    QSize printableMillimetres() const override;
    QSize printablePixels() const override;
    bool prepare(QWidget *owner, const QString &documentName) override;
    bool startDocument(const QString &documentName) override;
    bool startPage() override;
    bool drawImage(const QRect &target, const QImage &picture) override;
    bool endPage() override;
    bool endDocument() override;
    QString failureText() const override;

    // The n-th name (1-based) made from the first file: the file itself, then "name (n).pdf".
    static QString fileForDocument(const QString &firstFile, int n);

private:
    QString nextFreeFile();

    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
    FileNameChooser m_chooser;
    QString m_file;
    QString m_failure;
    int m_documents = 0;
    int m_nextNumber = 2;
    bool m_toFile = false;
};
