/*
 * Drives one QPrinter through a single QPainter. startDocument begins the painter, which opens the
 * document and its one page; drawImage paints, and endDocument ends the painter. startPage and
 * endPage only report whether the painter is still active. In file mode prepare must run first to
 * get the first file name, each later document goes to a new numbered name, and failureText keeps
 * the reason the last begin failed for a file.
 */
#include "QPrinterJob.h"
#include "QPrinterSettings.h"

#include "platform/files/TextFile.h"

#include <QFileInfo>
#include <QImage>
#include <QPrinter>

QPrinterJob::QPrinterJob(std::unique_ptr<QPrinter> printer)
    : m_printer(std::move(printer))
{
}

QPrinterJob::QPrinterJob(std::unique_ptr<QPrinter> printer, FileNameChooser chooser)
    : m_printer(std::move(printer))
    , m_chooser(std::move(chooser))
    , m_toFile(true)
{
}

QPrinterJob::~QPrinterJob()
{
    // Ends a painter left open by a failed or abandoned document, so the output is closed.
    if (m_painter.isActive())
        m_painter.end();
}

QSize QPrinterJob::printableMillimetres() const
{
    return QPrinterSettings::printableMillimetres(*m_printer);
}

QSize QPrinterJob::printablePixels() const
{
    return QPrinterSettings::printablePixels(*m_printer);
}

bool QPrinterJob::prepare(QWidget *owner, const QString &documentName)
{
    if (!m_toFile)
        return true;
    m_file = m_chooser ? m_chooser(owner, documentName) : QString();
    return !m_file.isEmpty();
}

bool QPrinterJob::startDocument(const QString &documentName)
{
    // Counted before any check: the first call, and only it, writes to the chosen file; any later
    // one goes to a numbered file, even after a failure.
    ++m_documents;
    m_failure.clear();
    m_printer->setDocName(documentName);
    QString file;
    if (m_toFile) {
        // Without prepare, or after the user gave up, there is no file and no failure text, so the
        // caller reports a generic start failure.
        if (m_file.isEmpty())
            return false;
        file = m_documents == 1 ? m_file : nextFreeFile();
        m_printer->setOutputFileName(file);
    }
    if (m_painter.begin(m_printer.get()))
        return true;
    if (m_toFile)
        m_failure = TextFile::writeFailureText(file);
    return false;
}

QString QPrinterJob::failureText() const
{
    return m_failure;
}

QString QPrinterJob::nextFreeFile()
{
    // The user named and confirmed the first file only: the others never replace one.
    QString file;
    // Numbering goes on from the last number tried: with "a (2).pdf" already on disk the second
    // document gets "a (3).pdf" and the third starts at "a (4).pdf". A link counts as taken even
    // when it points nowhere.
    do
        file = fileForDocument(m_file, m_nextNumber++);
    while (QFileInfo::exists(file) || QFileInfo(file).isSymLink());
    return file;
}

bool QPrinterJob::startPage()
{
    return m_painter.isActive();
}

bool QPrinterJob::drawImage(const QRect &target, const QImage &picture)
{
    if (!m_painter.isActive() || picture.isNull())
        return false;
    m_painter.drawImage(target, picture);
    // The result is read from the painter's state after drawing, since drawImage itself returns
    // nothing.
    return m_painter.isActive();
}

bool QPrinterJob::endPage()
{
    return m_painter.isActive();
}

bool QPrinterJob::endDocument()
{
    return m_painter.isActive() && m_painter.end();
}

QString QPrinterJob::fileForDocument(const QString &firstFile, int n)
{
    if (n <= 1)
        return firstFile;
    const QFileInfo info(firstFile);
    const QString suffix = info.suffix();
    // Example: "/d/a.pdf" has suffix "pdf" and base "/d/a", so n = 3 gives "/d/a (3).pdf"; "/d/a"
    // has no suffix and gives "/d/a (3)".
    const QString base = suffix.isEmpty() ? firstFile : firstFile.left(firstFile.size() - suffix.size() - 1);
    return QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}
