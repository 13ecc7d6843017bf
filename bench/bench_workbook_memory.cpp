// Peak memory of reading the largest workbooks the reader's default limits admit, one
// case per benchmark: each builds its workbook once, then reports the process's peak
// resident memory (VmHWM, reset before the read) while a sheet is opened and read. The
// figure bounds what any workbook within the limits can take.
//
// Cases, each at the limits (64 MB parts, 1,000,000 cells, 16,777,216 characters of text):
// - a million cells with a distinct 16-character inline text each;
// - a million shared strings of 8 characters, each named by one cell;
// - one shared formula of 32,000 characters repeated into 520 cells (each cell a copy);
// - all at once: a file of nearly 64 MB, a million shared strings and a million cells;
// - an .xls: as many shared strings and cells as its 7 MB fixture stream holds.
// Run one case per process (--benchmark_filter) for figures free of the cases before it.
// At the smallest size (BenchMisure.h) each case is a small workbook of the same shape, to see
// that it is still read.

#include "support/XlsFixture.h"

#include "platform/workbook/Workbook.h"

#include <benchmark/benchmark.h>
#include "BenchMain.h"
#include "BenchMisure.h"

#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>
#include <zip.h>

namespace {

// The grid of the cases (a million cells), the shared formula's copies, the .xls texts and the
// padding that takes the worst file to nearly 64 MB.
const int Rows = misuraMinima() ? 20 : 1000;
const int Columns = misuraMinima() ? 20 : 1000;
const int FormulaCells = misuraMinima() ? 20 : 520;
const int XlsTexts = misuraMinima() ? 400 : 250000;
const int PaddingBytes = (misuraMinima() ? 1 : 52) * 1024 * 1024;

QByteArray columnName(int column)
{
    QByteArray letters;
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(char('A' + (c - 1) % 26));
    return letters;
}

bool writeXlsx(const QString &path, const QByteArray &sheet, const QByteArray &sharedStrings,
               const QByteArray &padding = QByteArray())
{
    const QByteArray workbook =
        "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
        "<sheet name=\"Foglio1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    const QByteArray relationships =
        "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
        "Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
        "Target=\"sharedStrings.xml\"/></Relationships>";
    const QList<QPair<const char *, const QByteArray *>> entries{{"xl/workbook.xml", &workbook},
                                                                 {"xl/_rels/workbook.xml.rels", &relationships},
                                                                 {"xl/worksheets/sheet1.xml", &sheet},
                                                                 {"xl/sharedStrings.xml", &sharedStrings},
                                                                 {"xl/media/padding.bin", &padding}};
    QFile::remove(path);
    int errorCode = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errorCode);
    if (!archive)
        return false;
    for (const auto &[name, data] : entries) {
        zip_source_t *source = zip_source_buffer(archive, data->constData(), zip_uint64_t(data->size()), 0);
        if (!source || zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0;
}

QByteArray sheetXml(const QByteArray &rows)
{
    return "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<sheetData>" + rows + "</sheetData></worksheet>";
}

QByteArray sharedStringsXml(const QByteArray &items)
{
    return "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + items
        + "</sst>";
}

// A text of 8 or 16 characters unique to n.
QByteArray uniqueText(int n, int length)
{
    return QByteArray::number(n).rightJustified(length, 'x');
}

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString inlineTexts()
{
    const QString path = folder().filePath(QStringLiteral("testi.xlsx"));
    QByteArray rows;
    rows.reserve(64 * Rows * Columns);
    for (int r = 1; r <= Rows; ++r) {
        rows += "<row r=\"" + QByteArray::number(r) + "\">";
        for (int c = 1; c <= Columns; ++c)
            rows += "<c r=\"" + columnName(c) + QByteArray::number(r) + "\" t=\"inlineStr\"><is><t>"
                + uniqueText(r * Columns + c, 16) + "</t></is></c>";
        rows += "</row>";
    }
    return writeXlsx(path, sheetXml(rows), sharedStringsXml("")) ? path : QString();
}

QString sharedTexts()
{
    const QString path = folder().filePath(QStringLiteral("condivisi.xlsx"));
    QByteArray items;
    QByteArray rows;
    for (int r = 1; r <= Rows; ++r) {
        rows += "<row r=\"" + QByteArray::number(r) + "\">";
        for (int c = 1; c <= Columns; ++c) {
            const int n = (r - 1) * Columns + c - 1;
            items += "<si><t>" + uniqueText(n, 8) + "</t></si>";
            rows += "<c r=\"" + columnName(c) + QByteArray::number(r) + "\" t=\"s\"><v>" + QByteArray::number(n) + "</v></c>";
        }
        rows += "</row>";
    }
    return writeXlsx(path, sheetXml(rows), sharedStringsXml(items)) ? path : QString();
}

QString sharedFormula()
{
    const QString path = folder().filePath(QStringLiteral("formula.xlsx"));
    QByteArray formula("$B$1");
    while (formula.size() < 32000)
        formula += "+$B$1";
    QByteArray rows = "<row r=\"1\"><c r=\"A1\"><f t=\"shared\" ref=\"A1:A" + QByteArray::number(FormulaCells) + "\" si=\"0\">"
        + formula + "</f><v>1</v></c></row>";
    for (int r = 2; r <= FormulaCells; ++r)
        rows += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r)
            + "\"><f t=\"shared\" si=\"0\"/><v>1</v></c></row>";
    return writeXlsx(path, sheetXml(rows), sharedStringsXml("")) ? path : QString();
}

// All at once: a file of nearly 64 MB (a picture that does not compress), a million
// one-character shared strings and a million cells of 15-character inline texts.
QString worstAdmitted()
{
    const QString path = folder().filePath(QStringLiteral("peggiore.xlsx"));
    QByteArray items;
    QByteArray rows;
    rows.reserve(64 * Rows * Columns);
    for (int r = 1; r <= Rows; ++r) {
        rows += "<row r=\"" + QByteArray::number(r) + "\">";
        for (int c = 1; c <= Columns; ++c) {
            items += "<si><t>" + QByteArray(1, char('a' + c % 26)) + "</t></si>";
            rows += "<c r=\"" + columnName(c) + QByteArray::number(r) + "\" t=\"inlineStr\"><is><t>"
                + uniqueText(r * Columns + c, 15) + "</t></is></c>";
        }
        rows += "</row>";
    }
    QByteArray padding(PaddingBytes, Qt::Uninitialized);
    quint32 seed = 12345;
    for (char &b : padding) {
        seed = seed * 1664525u + 1013904223u;
        b = char(seed >> 24);
    }
    return writeXlsx(path, sheetXml(rows), sharedStringsXml(items), padding) ? path : QString();
}

QString xlsTexts()
{
    const QString path = folder().filePath(QStringLiteral("testi.xls"));
    XlsFixture xls;
    xls.sheet(QStringLiteral("Foglio1"));
    for (int n = 0; n < XlsTexts; ++n)
        xls.text(n / 200 + 1, n % 200 + 1, QString::fromLatin1(uniqueText(n, 8)));
    return xls.write(path) ? path : QString();
}

qint64 peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Hands the memory freed since the start (the building of the workbook) back to the
// system, then starts the peak again from what is resident now.
void resetPeak()
{
    malloc_trim(0);
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

void readAndMeasure(benchmark::State &state, const QString &path)
{
    if (path.isEmpty()) {
        state.SkipWithError("workbook not written");
        return;
    }
    for (auto _ : state) {
        resetPeak();
        const qint64 before = peakKilobytes();
        AppError error;
        auto workbook = Workbook::open(path, &error);
        auto sheet = workbook ? workbook->sheet(QStringLiteral("Foglio1"), &error) : nullptr;
        if (!sheet) {
            state.SkipWithError(qPrintable(error.description));
            return;
        }
        state.counters["cells"] = sheet->cellCount();
        state.counters["text_chars"] = double(sheet->textLength());
        state.counters["peak_MB"] = double(peakKilobytes()) / 1024;
        state.counters["peak_over_start_MB"] = double(peakKilobytes() - before) / 1024;
        state.counters["file_MB"] = double(QFile(path).size()) / (1024 * 1024);
    }
}

void BM_MillionInlineTexts(benchmark::State &state) { readAndMeasure(state, inlineTexts()); }
BENCHMARK(BM_MillionInlineTexts)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MillionSharedStrings(benchmark::State &state) { readAndMeasure(state, sharedTexts()); }
BENCHMARK(BM_MillionSharedStrings)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SharedFormulaCopies(benchmark::State &state) { readAndMeasure(state, sharedFormula()); }
BENCHMARK(BM_SharedFormulaCopies)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WorstAdmitted(benchmark::State &state) { readAndMeasure(state, worstAdmitted()); }
BENCHMARK(BM_WorstAdmitted)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_XlsSharedStrings(benchmark::State &state) { readAndMeasure(state, xlsTexts()); }
BENCHMARK(BM_XlsSharedStrings)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

CORVELTA_BENCHMARK_MAIN()
