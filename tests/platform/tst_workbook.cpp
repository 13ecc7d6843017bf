/*
 * Tests the reading of spreadsheet files in the .xlsx and .xls formats through Workbook and
 * Worksheet, along with the helpers for cell references, number text and formula text.
 * initTestCase must run first: it writes the .xlsx workbooks into a temporary directory, with
 * libxlsxwriter or as hand-built zip packages, and writes a generated .xls; one more .xls is read
 * from the test data directory. Each test opens a file with Workbook::open, asks for a sheet by
 * name and compares cell texts, the used extent, or the error number and description. The later
 * tests feed damaged, oversized and randomly altered copies, each of which must be read or refused
 * with a workbook error.
 */
#include "support/FileProva.h"
#include "support/XlsFixture.h"

#include "platform/workbook/CellReference.h"
#include "platform/workbook/FormulaText.h"
#include "platform/workbook/SpreadsheetNumber.h"
#include "platform/workbook/Workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <xlsxwriter.h>
#include <zip.h>

// Registered so that WorkbookLimits can be a column of the data tables in limitsAreEnforced and
// producedTextIsLimited.
Q_DECLARE_METATYPE(WorkbookLimits)

// The .xls fixture tests/data/condomini.xls holds the same cells as the workbook that
// writeImportWorkbook() makes. It was made once: that workbook was written with
// libxlsxwriter and converted with Gnumeric's
//   ssconvert --export-type=Gnumeric_Excel:excel_biff8 condomini.xlsx condomini.xls
// (Gnumeric recomputed the formulas, so the .xls carries their results).

namespace {

const char *const SpreadsheetNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// One file of a zip archive: its path inside the archive and its bytes.
struct ZipEntry
{
    QString name;
    QByteArray data;
};

bool writeZip(const QString &path, const QList<ZipEntry> &entries)
{
    QFile::remove(path);
    int errorCode = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errorCode);
    if (!archive)
        return false;
    for (const ZipEntry &entry : entries) {
        // The last argument 0 tells libzip not to free the buffer, so the source points into
        // entry.data. The entries must therefore stay alive until zip_close, which is where the
        // data is read and written.
        zip_source_t *source = zip_source_buffer(archive, entry.data.constData(), zip_uint64_t(entry.data.size()), 0);
        // On any failure the half-built archive is discarded and the caller gets false; the zipOf
        // lambdas below turn that into an empty byte array.
        if (!source || zip_file_add(archive, entry.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    // zip_close is what writes the archive, so only its result tells whether the file is complete.
    return zip_close(archive) == 0;
}

// Wraps row elements in a minimal worksheet part; empty rows give a sheet with no cells, which the
// damaged-file rows use.
QByteArray sheetXml(const QByteArray &rows)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet xmlns=\"")
        + SpreadsheetNs + "\"><sheetData>" + rows + "</sheetData></worksheet>";
}

// Wraps <si> items in a shared-string table; an item's position is the index that t="s" cells
// give.
QByteArray sharedStringsXml(const QByteArray &items)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sst xmlns=\"") + SpreadsheetNs + "\">" + items
        + "</sst>";
}

// The parts of a small .xlsx package: one worksheet part per sheet, in order.
QList<ZipEntry> package(const QList<QPair<QString, QByteArray>> &sheets, const QByteArray &sharedStrings = QByteArray())
{
    // Sheet i becomes sheetId i+1 with relationship rId(i+1), targeting worksheets/sheet(i+1).xml,
    // so the names and the parts stay in step: the second of two sheets is sheetId 2, rId2,
    // sheet2.xml.
    QByteArray workbook = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<workbook xmlns=\"") + SpreadsheetNs
        + "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>";
    QByteArray relationships("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Relationships "
                             "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
    QList<ZipEntry> entries;
    for (int i = 0; i < sheets.size(); ++i) {
        const QByteArray number = QByteArray::number(i + 1);
        workbook += "<sheet name=\"" + sheets.at(i).first.toUtf8() + "\" sheetId=\"" + number + "\" r:id=\"rId" + number
            + "\"/>";
        relationships += "<Relationship Id=\"rId" + number
            + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
              "Target=\"worksheets/sheet" + number + ".xml\"/>";
        entries.append({QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1), sheets.at(i).second});
    }
    workbook += "</sheets></workbook>";
    // The shared-string part and its relationship are added only when a table is given, so a
    // package can have cells that name strings with no table at all.
    if (!sharedStrings.isEmpty()) {
        // This target is absolute while the worksheet targets are relative to xl/, so reading the
        // cell-forms workbook goes through both forms.
        relationships += "<Relationship Id=\"rIdS\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                         "relationships/sharedStrings\" Target=\"/xl/sharedStrings.xml\"/>";
        entries.append({QStringLiteral("xl/sharedStrings.xml"), sharedStrings});
    }
    relationships += "</Relationships>";
    // Prepended in reverse, so the archive opens with _rels/.rels, then xl/workbook.xml and its
    // relationships, then the sheets and the shared strings. The "sheet part missing" row relies
    // on the worksheet part being last when there is no shared-string table.
    entries.prepend({QStringLiteral("xl/_rels/workbook.xml.rels"), relationships});
    entries.prepend({QStringLiteral("xl/workbook.xml"), workbook});
    entries.prepend({QStringLiteral("_rels/.rels"),
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Relationships "
                     "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
                     "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                     "Target=\"xl/workbook.xml\"/></Relationships>"});
    return entries;
}

// A single sheet named Foglio1, the name that the error and limit tests ask for.
QList<ZipEntry> oneSheetPackage(const QByteArray &rows, const QByteArray &sharedStrings = QByteArray())
{
    return package({{QStringLiteral("Foglio1"), sheetXml(rows)}}, sharedStrings);
}

// Sets the uncompressed size that the zip's local and central headers declare for one entry.
bool declareSize(QByteArray *zip, const QByteArray &entryName, quint32 size)
{
    // Walks the zip's central directory records by their signature. In each record, offset 28
    // holds the name length, 46 the name, 42 the offset of the entry's local header and 24 the
    // uncompressed size. The local header keeps its own copy of the size at offset 22, and both
    // copies are rewritten. Returns false when no record names the entry.
    const QByteArray central("PK\x01\x02", 4);
    // The search resumes four bytes past each hit and ends when no further signature is found.
    for (qsizetype at = zip->indexOf(central); at >= 0; at = zip->indexOf(central, at + 4)) {
        const quint16 nameLength = qFromLittleEndian<quint16>(zip->constData() + at + 28);
        if (zip->mid(at + 46, nameLength) != entryName)
            continue;
        const quint32 local = qFromLittleEndian<quint32>(zip->constData() + at + 42);
        qToLittleEndian<quint32>(size, zip->data() + at + 24);
        qToLittleEndian<quint32>(size, zip->data() + local + 22);
        return true;
    }
    return false;
}

// The numbers written in the number workbook, one per row of column A, with the text a
// cell of each must give.
struct NumberCase
{
    // The row's name, the value libxlsxwriter writes, and the text expected both from
    // SpreadsheetNumber::text and from reading the cell.
    const char *tag;
    double value;
    const char *text;
};

// NumberCases[i] is written to row i+1 of column A, and numberText_data numbers its rows in the
// same order, so the order of this table ties each case to its cell. The expected texts keep at
// most 15 significant digits and never use an exponent. For example, 123456789012345678 becomes
// 123456789012346000, and 9007199254740993.0, which as a double is 9007199254740992, becomes
// 9007199254740990. Negative zero gives "0" with no sign.
const NumberCase NumberCases[] = {
    {"whole", 12, "12"},
    {"half", 12.5, "12.5"},
    {"negative", -12.5, "-12.5"},
    {"binary rounding of a sum", 0.1 + 0.2, "0.3"},
    {"small without exponent", 1e-7, "0.0000001"},
    {"tiny", 1.5e-10, "0.00000000015"},
    {"large rounded to 15 digits", 123456789012345678.0, "123456789012346000"},
    {"large power of ten", 1e20, "100000000000000000000"},
    {"zero", 0.0, "0"},
    {"negative zero", -0.0, "0"},
    {"thousandths", 333.333, "333.333"},
    {"fifteen digits kept", 123456789.123456, "123456789.123456"},
    {"sixteenth digit rounded", 0.1234567890123456, "0.123456789012346"},
    {"one third", 1.0 / 3, "0.333333333333333"},
    {"two thirds rounds up", 2.0 / 3, "0.666666666666667"},
    {"rounding carries into a new digit", 9.9999999999999999, "10"},
    {"beyond exact integers", 9007199254740993.0, "9007199254740990"},
    {"negative small", -0.000123, "-0.000123"},
    {"time of day", 0.75, "0.75"},
    {"date serial", 45306, "45306"},
    {"telephone number", 3331234567.0, "3331234567"},
};

} // namespace

// Holds the file helpers and the temporary directory m_dir, which lives as long as the test
// object, so every slot can read the files that initTestCase wrote.
class TstWorkbook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // The two formats read alike.
    void bothFormatsReadTheSameCells_data();
    void bothFormatsReadTheSameCells();
    void bothFormatsListSheetsAndExtent_data();
    void bothFormatsListSheetsAndExtent();
    void contentDecidesTheFormat_data();
    void contentDecidesTheFormat();

    // Sheets.
    void sheetLookup_data();
    void sheetLookup();
    void missingSheetIsAnError_data();
    void missingSheetIsAnError();
    void sheetOutlivesItsWorkbook();
    void worksheetEdgesAndRows();

    // Numbers.
    void numberText_data();
    void numberText();
    void storedNumberText_data();
    void storedNumberText();

    // What an .xlsx can hold.
    void xlsxCellForms_data();
    void xlsxCellForms();
    // What an .xls can hold.
    void xlsCellForms_data();
    void xlsCellForms();
    void formulaCellsAreMarked_data();
    void formulaCellsAreMarked();

    void cellReference_data();
    void cellReference();
    void formulaShown_data();
    void formulaShown();
    void formulaShifted_data();
    void formulaShifted();

    // Untrusted files.
    void damagedFileGivesAClearError_data();
    void damagedFileGivesAClearError();
    void limitsAreEnforced_data();
    void limitsAreEnforced();
    void producedTextIsLimited_data();
    void producedTextIsLimited();
    void corruptedCopiesNeverCrash_data();
    void corruptedCopiesNeverCrash();

private:
    // Every generated or altered file goes into the temporary directory, which is removed together
    // with the test object.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // The one .xls fixture that is not generated at run time.
    static QString xlsFixture() { return QStringLiteral(CORVELTA_TEST_DATA_DIR "/condomini.xls"); }
    // The import workbook in either format: "xls" gives the shipped file, any other value the
    // condomini.xlsx that initTestCase writes.
    QString fixture(const QString &format) const
    {
        return format == QLatin1String("xls") ? xlsFixture() : path(QStringLiteral("condomini.xlsx"));
    }
    bool writeImportWorkbook(const QString &path) const;
    bool writeNumberWorkbook(const QString &path) const;
    bool writeCellFormsWorkbook(const QString &path) const;
    static XlsFixture xlsCellFormsFixture();

    QTemporaryDir m_dir;
};

// The import sheet and a second sheet, as in the .xls fixture.
bool TstWorkbook::writeImportWorkbook(const QString &path) const
{
    // libxlsxwriter rows and columns are zero-based, while Worksheet reads them one-based: write
    // row 1, column 2 here is cellText(2, 3) in the tests.
    lxw_workbook *workbook = workbook_new(QFile::encodeName(path).constData());
    if (!workbook)
        return false;
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Foglio1");
    lxw_worksheet *notes = workbook_add_worksheet(workbook, "Note");
    const char *headings[] = {"Palazzina", "Scala", "Interno", "Nominativo", "Millesimi", "Telefono", "Email"};
    for (int column = 0; column < 7; ++column)
        worksheet_write_string(sheet, 0, lxw_col_t(column), headings[column], nullptr);
    worksheet_write_string(sheet, 1, 0, "A", nullptr);
    worksheet_write_number(sheet, 1, 1, 1, nullptr);
    // Written as a string, not as a number, so both formats must give back the same "3" as they do
    // for a true number.
    worksheet_write_string(sheet, 1, 2, "3", nullptr);
    worksheet_write_string(sheet, 1, 3, "Rossi Mario", nullptr);
    worksheet_write_number(sheet, 1, 4, 333.33, nullptr);
    // The leading zero survives only because the value is written as a string; as a number it
    // would be lost.
    worksheet_write_string(sheet, 1, 5, "061234567", nullptr);
    worksheet_write_string(sheet, 1, 6, "rossi@example.it", nullptr);
    worksheet_write_string(sheet, 2, 0, "B", nullptr);
    worksheet_write_number(sheet, 2, 2, 12, nullptr);
    worksheet_write_string(sheet, 2, 3, "Bianchi Anna", nullptr);
    worksheet_write_number(sheet, 2, 4, 120, nullptr);
    worksheet_write_string(sheet, 2, 6, "bianchi@example.it", nullptr);
    worksheet_write_string(sheet, 3, 0, "C", nullptr);
    worksheet_write_number(sheet, 3, 1, 2, nullptr);
    worksheet_write_number(sheet, 3, 2, 7, nullptr);
    worksheet_write_string(sheet, 3, 3, "D'Amico Luca", nullptr);
    // Stored with its result 453.33 = 333.33 + 120. In bothFormatsReadTheSameCells, the .xlsx is
    // expected to show the formula text and the .xls this result.
    worksheet_write_formula_num(sheet, 3, 4, "=E2+E3", nullptr, 453.33);
    worksheet_write_number(sheet, 3, 5, 3331234567.0, nullptr);

    lxw_format *dateFormat = workbook_add_format(workbook);
    format_set_num_format(dateFormat, "dd/mm/yyyy");
    // The date must read back as its day serial, 45306, not as the dd/mm/yyyy text that its format
    // would show.
    lxw_datetime date = {2024, 1, 15, 0, 0, 0};
    worksheet_write_datetime(notes, 0, 0, &date, dateFormat);
    worksheet_write_boolean(notes, 1, 0, 1, nullptr);
    worksheet_write_number(notes, 2, 0, 0.1 + 0.2, nullptr);
    worksheet_write_string(notes, 3, 0, "Città già più", nullptr);
    worksheet_write_formula_str(notes, 4, 0, "=A4&\"!\"", nullptr, "Città già più!");
    // Written without a result of its own. The tests expect the formula text from the .xlsx and
    // TRUE from the .xls fixture.
    worksheet_write_formula(notes, 5, 0, "=A3>0", nullptr);
    return workbook_close(workbook) == LXW_NO_ERROR;
}

// Column A of "Numeri": the number cases, row by row; rows 1 and 3 of column C are
// left apart by an empty row, a gap in the rows.
bool TstWorkbook::writeNumberWorkbook(const QString &path) const
{
    lxw_workbook *workbook = workbook_new(QFile::encodeName(path).constData());
    if (!workbook)
        return false;
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Numeri");
    // Zero-based here, so NumberCases[0] lands in row 1 as Worksheet counts rows.
    lxw_row_t row = 0;
    for (const NumberCase &number : NumberCases)
        worksheet_write_number(sheet, row++, 0, number.value, nullptr);
    // Texts in C1 and C3 with C2 left empty make the column count 3, and check that a gap inside
    // the used range reads as empty text.
    worksheet_write_string(sheet, 0, 2, "sopra", nullptr);
    worksheet_write_string(sheet, 2, 2, "sotto", nullptr);
    // A sheet with no cells, for the zero extent checked in worksheetEdgesAndRows.
    workbook_add_worksheet(workbook, "Vuoto");
    return workbook_close(workbook) == LXW_NO_ERROR;
}

// Cell forms that other programs write and libxlsxwriter does not: rich text and
// phonetic runs, escapes, rows and cells without a reference, shared formulas.
bool TstWorkbook::writeCellFormsWorkbook(const QString &path) const
{
    // Shared strings 0 to 3: a plain text, two rich-text runs whose trailing blank xml:space
    // keeps, a text with a phonetic run, and a text with _xHHHH_ escapes. In the last one, _x005F_
    // escapes the underscore itself, so _x005F_x0041_ must read as the literal _x0041_.
    const QByteArray strings = sharedStringsXml(
        "<si><t>semplice</t></si>"
        "<si><r><rPr><b/></rPr><t>Rossi </t></r><r><t xml:space=\"preserve\">Mario </t></r></si>"
        "<si><t>東京</t><rPh sb=\"0\" eb=\"2\"><t>トウキョウ</t></rPh><phoneticPr fontId=\"1\"/></si>"
        "<si><t>riga_x000D__x000A_due e _x005F_x0041_</t></si>");
    // Row 3 and its cells carry no r attribute, so each takes the position after the one before:
    // its four cells are A3 to D3, with C3 empty, and the unnumbered row after it becomes row 4.
    // Rows 11 to 13 use shared formula 0, anchored at A11, and shared formula 1, anchored at B13.
    // A14 names shared formula 9, which has no anchor. The last cell sits in column XFD, 16384,
    // the widest the grid allows.
    const QByteArray rows =
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
        "<c r=\"C1\" t=\"s\"><v>2</v></c><c r=\"D1\" t=\"s\"><v>3</v></c></row>"
        "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>in linea</t></is></c>"
        "<c r=\"B2\" t=\"inlineStr\"><is><r><t>a</t></r><r><rPr/><t>b</t></r></is></c>"
        "<c r=\"C2\" t=\"b\"><v>0</v></c><c r=\"D2\" t=\"e\"><v>#N/A</v></c></row>"
        "<row r=\"3\"><c t=\"str\"><f>\"x\"&amp;\"y\"</f><v>xy</v></c><c><v>7</v></c><c/><c><v>9.5</v></c></row>"
        "<row><c r=\"A4\"><v>1</v></c></row>"
        "<row r=\"10\"><c r=\"C10\" t=\"inlineStr\"><is><t xml:space=\"preserve\">  </t></is></c>"
        "<c r=\"E10\" t=\"s\"><v>0</v></c></row>"
        "<row r=\"11\"><c r=\"A11\"><f t=\"shared\" ref=\"A11:A13\" si=\"0\">B11*$C$1+SUM(B$1:B11)</f><v>1</v></c>"
        "<c r=\"B11\"><v>2</v></c></row>"
        "<row r=\"12\"><c r=\"A12\"><f t=\"shared\" si=\"0\"/><v>3</v></c></row>"
        "<row r=\"13\"><c r=\"A13\"><f t=\"shared\" si=\"0\"/><v>4</v></c>"
        "<c r=\"B13\" t=\"str\"><f t=\"shared\" ref=\"B13:C13\" si=\"1\">_xlfn.CONCAT(\"_xlfn.\",A13)</f><v>x</v></c>"
        "<c r=\"C13\" t=\"str\"><f t=\"shared\" si=\"1\"/><v>y</v></c></row>"
        "<row r=\"14\"><c r=\"A14\"><f t=\"shared\" si=\"9\"/><v>42</v></c></row>"
        "<row r=\"15\"><c r=\"A15\" s=\"1\"/><c r=\"B15\"><v></v></c></row>"
        "<row r=\"16\"><c r=\"B16\" t=\"d\"><v>2024-01-15T00:00:00</v></c></row>"
        "<row r=\"17\"><c r=\"A17\"><v>1.0E-7</v></c><c r=\"B17\"><v>0.30000000000000004</v></c></row>"
        "<row r=\"18\"><c r=\"XFD18\" t=\"inlineStr\"><is><t>ultima colonna</t></is></c></row>";
    return writeZip(path, oneSheetPackage(rows, strings));
}

// The cell forms of an .xls, two sheets. The long texts run into CONTINUE records.
XlsFixture TstWorkbook::xlsCellFormsFixture()
{
    // Rows and columns here are one-based, as the tests read them: text(1, 1, ...) is A1. rk with
    // true stores 33333 in hundredths, which must read back as 333.33. mulRk fills B5 to D5 and
    // leaves A5 empty. number(9, 256, 1) puts a cell in IV9, the last column an .xls has.
    XlsFixture xls;
    xls.sheet(QStringLiteral("Foglio1"))
        .text(1, 1, QStringLiteral("semplice"))
        .text(1, 2, QString::fromUtf8("Città già più"))
        .text(1, 3, QString::fromUtf8("東京"))
        .text(1, 4, QString(5000, QChar(u'\u0101')))
        .text(1, 5, QString(9000, QLatin1Char('x')) + QStringLiteral("fine"))
        .text(1, 6, QString())
        .label(2, 1, QStringLiteral("in linea"))
        .label(2, 2, QString::fromUtf8("Perché"))
        .number(3, 1, 333.33)
        .number(3, 2, 3331234567.0)
        .number(3, 3, 0.1 + 0.2)
        .rk(4, 1, 120)
        .rk(4, 2, 33333, true)
        .rk(4, 3, -7)
        .mulRk(5, 2, {1, 2, 3})
        .logical(6, 1, true)
        .logical(6, 2, false)
        .formula(7, 1, 453.33)
        .textFormula(7, 2, QStringLiteral("Rossi!"))
        .textFormula(7, 3, QString())
        .text(8, 1, QStringLiteral("semplice"))
        .number(9, 256, 1)
        .sheet(QStringLiteral("Note"))
        .label(1, 1, QStringLiteral("seconda"));
    return xls;
}

// Every later test reads these files, and a failed initTestCase makes QtTest skip the test
// functions, so no test meets a missing fixture.
void TstWorkbook::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QFile::exists(xlsFixture()));
    QVERIFY(writeImportWorkbook(path(QStringLiteral("condomini.xlsx"))));
    QVERIFY(writeNumberWorkbook(path(QStringLiteral("numeri.xlsx"))));
    QVERIFY(writeCellFormsWorkbook(path(QStringLiteral("forme.xlsx"))));
    QVERIFY(xlsCellFormsFixture().write(path(QStringLiteral("forme.xls"))));
}

void TstWorkbook::bothFormatsReadTheSameCells_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");

    struct Case
    {
        const char *tag;
        const char *sheet;
        int row;
        int column;
        const char *xlsx;
        const char *xls;
    };
    // Rows and columns are one-based. Only the formula rows differ between the columns: the .xlsx
    // gives the formula text with a leading =, the .xls the value stored in the file.
    static const Case cases[] = {
        {"heading", "Foglio1", 1, 1, "Palazzina", "Palazzina"},
        {"last heading", "Foglio1", 1, 7, "Email", "Email"},
        {"text", "Foglio1", 2, 4, "Rossi Mario", "Rossi Mario"},
        {"whole number", "Foglio1", 2, 2, "1", "1"},
        {"number stored as text", "Foglio1", 2, 3, "3", "3"},
        {"decimal number", "Foglio1", 2, 5, "333.33", "333.33"},
        {"text with a leading zero", "Foglio1", 2, 6, "061234567", "061234567"},
        {"empty cell inside a row", "Foglio1", 3, 2, "", ""},
        {"empty cell at the end of a row", "Foglio1", 4, 7, "", ""},
        {"apostrophe", "Foglio1", 4, 4, "D'Amico Luca", "D'Amico Luca"},
        {"ten-digit number", "Foglio1", 4, 6, "3331234567", "3331234567"},
        {"formula", "Foglio1", 4, 5, "=E2+E3", "453.33"},
        {"below the data", "Foglio1", 5, 5, "", ""},
        {"right of the data", "Foglio1", 2, 8, "", ""},
        {"date stays a number", "Note", 1, 1, "45306", "45306"},
        {"logical value", "Note", 2, 1, "TRUE", "TRUE"},
        {"sum of decimals", "Note", 3, 1, "0.3", "0.3"},
        {"accented letters", "Note", 4, 1, "Città già più", "Città già più"},
        {"text formula", "Note", 5, 1, "=A4&\"!\"", "Città già più!"},
        {"logical formula", "Note", 6, 1, "=A3>0", "TRUE"},
    };
    // Every case runs once per format, with tags prefixed by the format.
    for (const char *format : {"xlsx", "xls"}) {
        for (const Case &c : cases) {
            QTest::addRow("%s: %s", format, c.tag)
                << QString::fromLatin1(format) << QString::fromUtf8(c.sheet) << c.row << c.column
                << QString::fromUtf8(qstrcmp(format, "xls") == 0 ? c.xls : c.xlsx);
        }
    }
}

void TstWorkbook::bothFormatsReadTheSameCells()
{
    QFETCH(QString, format);
    QFETCH(QString, sheet);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);

    AppError error;
    // The format is decided by the content, and it is checked here against the fixture that was
    // asked for.
    std::unique_ptr<Workbook> workbook = Workbook::open(fixture(format), &error);
    QVERIFY2(workbook, qPrintable(error.description));
    QCOMPARE(workbook->format(), format == QLatin1String("xls") ? Workbook::Format::Xls : Workbook::Format::Xlsx);
    std::unique_ptr<Worksheet> worksheet = workbook->sheet(sheet, &error);
    QVERIFY2(worksheet, qPrintable(error.description));
    // A successful sheet lookup leaves error.number at 0.
    QCOMPARE(error.number, 0);
    QCOMPARE(worksheet->cellText(row, column), text);
}

void TstWorkbook::bothFormatsListSheetsAndExtent_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("xlsx") << QStringLiteral("xlsx");
    QTest::newRow("xls") << QStringLiteral("xls");
}

void TstWorkbook::bothFormatsListSheetsAndExtent()
{
    QFETCH(QString, format);
    std::unique_ptr<Workbook> workbook = Workbook::open(fixture(format));
    QVERIFY(workbook);
    QCOMPARE(workbook->sheetNames(), (QStringList{QStringLiteral("Foglio1"), QStringLiteral("Note")}));
    std::unique_ptr<Worksheet> sheet = workbook->sheet(QStringLiteral("Foglio1"));
    QVERIFY(sheet);
    QCOMPARE(sheet->name(), QStringLiteral("Foglio1"));
    // The extent is the used range of Foglio1: the heading row plus three data rows, across seven
    // columns.
    QCOMPARE(sheet->rowCount(), 4);
    QCOMPARE(sheet->columnCount(), 7);
    // rowTexts(3, 1, 7) gives columns 1 to 7 of row 3, with empty cells as empty strings, so every
    // text stays at its column's position.
    QCOMPARE(sheet->rowTexts(3, 1, 7),
             (QStringList{"B", "", "12", "Bianchi Anna", "120", "", "bianchi@example.it"}));
    std::unique_ptr<Worksheet> notes = workbook->sheet(QStringLiteral("Note"));
    QVERIFY(notes);
    QCOMPARE(notes->rowCount(), 6);
    QCOMPARE(notes->columnCount(), 1);
}

void TstWorkbook::contentDecidesTheFormat_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("copyName");
    QTest::addColumn<int>("format");

    // The copy's name never decides the format: .xls content under an .xlsx name opens as Xls, and
    // a name with no extension opens by its content.
    QTest::newRow(".xls content named .xlsx") << QStringLiteral("xls") << "vecchio.xlsx" << int(Workbook::Format::Xls);
    QTest::newRow(".xlsx content named .xls") << QStringLiteral("xlsx") << "nuovo.xls" << int(Workbook::Format::Xlsx);
    QTest::newRow("upper-case extension") << QStringLiteral("xls") << "MAIUSCOLO.XLS" << int(Workbook::Format::Xls);
    QTest::newRow("no extension") << QStringLiteral("xlsx") << "senza-estensione" << int(Workbook::Format::Xlsx);
}

void TstWorkbook::contentDecidesTheFormat()
{
    QFETCH(QString, source);
    QFETCH(QString, copyName);
    QFETCH(int, format);

    const QString copy = path(copyName);
    // Removed first because QFile::copy does not overwrite an existing file.
    QFile::remove(copy);
    QVERIFY(QFile::copy(fixture(source), copy));
    AppError error;
    std::unique_ptr<Workbook> workbook = Workbook::open(copy, &error);
    QVERIFY2(workbook, qPrintable(error.description));
    QCOMPARE(int(workbook->format()), format);
    std::unique_ptr<Worksheet> sheet = workbook->sheet(QStringLiteral("Foglio1"), &error);
    QVERIFY2(sheet, qPrintable(error.description));
    QCOMPARE(sheet->cellText(2, 4), QStringLiteral("Rossi Mario"));
}

void TstWorkbook::sheetLookup_data()
{
    QTest::addColumn<QStringList>("sheets");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<int>("index");

    // The rows encode the lookup rules. An exact match wins; otherwise the first match that
    // ignores case is taken. A trailing blank or an empty name matches nothing. With caseTwins,
    // "Foglio1" picks index 1 even though index 0 matches when case is ignored, while "FOGLIO1"
    // picks 0.
    const QStringList two{QStringLiteral("Riepilogo"), QStringLiteral("Foglio1")};
    QTest::newRow("exact") << two << "Foglio1" << 1;
    QTest::newRow("other case") << two << "FOGLIO1" << 1;
    QTest::newRow("lower case") << two << "riepilogo" << 0;
    QTest::newRow("missing") << two << "Foglio2" << -1;
    QTest::newRow("blank after the name is another name") << two << "Foglio1 " << -1;
    QTest::newRow("empty name") << two << "" << -1;
    const QStringList caseTwins{QStringLiteral("foglio1"), QStringLiteral("Foglio1")};
    QTest::newRow("exact name wins over an earlier case match") << caseTwins << "Foglio1" << 1;
    QTest::newRow("first case match otherwise") << caseTwins << "FOGLIO1" << 0;
    const QStringList accented{QStringLiteral("Città")};
    QTest::newRow("accented name in other case") << accented << QString::fromUtf8("CITTÀ") << 0;
}

void TstWorkbook::sheetLookup()
{
    QFETCH(QStringList, sheets);
    QFETCH(QString, wanted);
    QFETCH(int, index);

    QList<QPair<QString, QByteArray>> parts;
    // Sheet i holds i+1 in A1, so reading A1 proves which sheet came back: index 1 must show "2".
    for (int i = 0; i < sheets.size(); ++i) {
        parts.append({sheets.at(i),
                      sheetXml("<row r=\"1\"><c r=\"A1\"><v>" + QByteArray::number(i + 1) + "</v></c></row>")});
    }
    const QString file = path(QStringLiteral("fogli.xlsx"));
    QVERIFY(writeZip(file, package(parts)));
    std::unique_ptr<Workbook> workbook = Workbook::open(file);
    QVERIFY(workbook);
    QCOMPARE(workbook->sheetNames(), sheets);
    QCOMPARE(workbook->sheetIndex(wanted), index);

    AppError error;
    std::unique_ptr<Worksheet> sheet = workbook->sheet(wanted, &error);
    // A missing name gives a null sheet and WorksheetNotFound, never some other sheet.
    if (index < 0) {
        QVERIFY(!sheet);
        QCOMPARE(error.number, ErrorNumber::WorksheetNotFound);
    } else {
        QVERIFY2(sheet, qPrintable(error.description));
        QCOMPARE(sheet->name(), sheets.at(index));
        QCOMPARE(sheet->cellText(1, 1), QString::number(index + 1));
    }
}

void TstWorkbook::missingSheetIsAnError_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("xlsx") << QStringLiteral("xlsx");
    QTest::newRow("xls") << QStringLiteral("xls");
}

void TstWorkbook::missingSheetIsAnError()
{
    QFETCH(QString, format);
    std::unique_ptr<Workbook> workbook = Workbook::open(fixture(format));
    QVERIFY(workbook);
    AppError error;
    // The description must quote the asked name and name the file, so the message alone identifies
    // both.
    QVERIFY(!workbook->sheet(QStringLiteral("Foglio2"), &error));
    QCOMPARE(error.number, ErrorNumber::WorksheetNotFound);
    QVERIFY2(error.description.contains(QStringLiteral("\"Foglio2\"")), qPrintable(error.description));
    QVERIFY2(error.description.contains(QStringLiteral("condomini.xls")), qPrintable(error.description));

    // A later good call clears the error.
    QVERIFY(workbook->sheet(QStringLiteral("Note"), &error));
    QCOMPARE(error.number, 0);
}

// The workbook is destroyed at the closing brace, before the sheet is read, so a Worksheet must
// keep its cells without relying on the workbook that made it.
void TstWorkbook::sheetOutlivesItsWorkbook()
{
    std::unique_ptr<Worksheet> sheet;
    {
        std::unique_ptr<Workbook> workbook = Workbook::open(fixture(QStringLiteral("xlsx")));
        QVERIFY(workbook);
        sheet = workbook->sheet(QStringLiteral("Foglio1"));
    }
    QVERIFY(sheet);
    QCOMPARE(sheet->cellText(4, 4), QStringLiteral("D'Amico Luca"));
    // 25 cells: 7 headings, then 7, 5 and 6 cells in the three data rows.
    QCOMPARE(sheet->cellCount(), 25);
}

void TstWorkbook::worksheetEdgesAndRows()
{
    std::unique_ptr<Workbook> workbook = Workbook::open(path(QStringLiteral("numeri.xlsx")));
    QVERIFY(workbook);
    std::unique_ptr<Worksheet> sheet = workbook->sheet(QStringLiteral("Numeri"));
    QVERIFY(sheet);
    // One row per number case; the column count is 3 because of the texts in column C.
    QCOMPARE(sheet->rowCount(), int(std::size(NumberCases)));
    QCOMPARE(sheet->columnCount(), 3);
    QCOMPARE(sheet->cellText(1, 3), QStringLiteral("sopra"));
    QCOMPARE(sheet->cellText(2, 3), QString());
    QCOMPARE(sheet->cellText(3, 3), QStringLiteral("sotto"));
    // Coordinates below 1 or past the grid of 1048576 rows by 16384 columns, up to INT_MAX, give
    // empty text rather than failing.
    for (const auto &[row, column] : {std::pair{0, 1}, {1, 0}, {-1, -1}, {1048577, 1}, {1, 16385}, {INT_MAX, INT_MAX}})
        QCOMPARE(sheet->cellText(row, column), QString());
    QCOMPARE(sheet->rowTexts(1, 1, 3), (QStringList{"12", "", "sopra"}));
    // A last column before the first gives an empty list.
    QCOMPARE(sheet->rowTexts(1, 3, 1), QStringList());

    std::unique_ptr<Worksheet> empty = workbook->sheet(QStringLiteral("Vuoto"));
    QVERIFY(empty);
    QCOMPARE(empty->rowCount(), 0);
    QCOMPARE(empty->columnCount(), 0);
    QCOMPARE(empty->cellText(1, 1), QString());

    // Clearing the last cell of the used range shrinks it.
    Worksheet filled(QStringLiteral("prova"));
    filled.setCellText(2, 2, QStringLiteral("x"));
    filled.setCellText(5, 3, QStringLiteral("y"));
    QCOMPARE(filled.rowCount(), 5);
    // Before this line the used range reaches (5, 3). Clearing that cell leaves (2, 2) alone: 2
    // rows, 2 columns and 1 cell, so writing an empty text removes the cell.
    filled.setCellText(5, 3, QString());
    QCOMPARE(filled.rowCount(), 2);
    QCOMPARE(filled.columnCount(), 2);
    QCOMPARE(filled.cellCount(), 1);
}

void TstWorkbook::numberText_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // Starts at 1 to match the one-based row of each case in numeri.xlsx.
    int row = 1;
    for (const NumberCase &number : NumberCases)
        QTest::newRow(number.tag) << row++ << number.value << QString::fromLatin1(number.text);
}

// Each number three ways: the conversion itself, the text a file stores for it, and
// through a workbook that libxlsxwriter wrote.
void TstWorkbook::numberText()
{
    QFETCH(int, row);
    QFETCH(double, value);
    QFETCH(QString, text);

    QCOMPARE(SpreadsheetNumber::text(value), text);
    // QString::number with 'g' and 17 digits gives the value as a file stores it, so the text path
    // must round the same way: 0.1 + 0.2 is written as 0.30000000000000004 and must still give
    // "0.3".
    QCOMPARE(SpreadsheetNumber::textOfStored(QString::number(value, 'g', 17)), text);

    std::unique_ptr<Workbook> workbook = Workbook::open(path(QStringLiteral("numeri.xlsx")));
    QVERIFY(workbook);
    std::unique_ptr<Worksheet> sheet = workbook->sheet(QStringLiteral("Numeri"));
    QVERIFY(sheet);
    QCOMPARE(sheet->cellText(row, 1), text);
}

void TstWorkbook::storedNumberText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("text");

    QTest::newRow("exponent") << "1.2E-7" << "0.00000012";
    QTest::newRow("positive exponent") << "4.5E+3" << "4500";
    QTest::newRow("seventeen digits") << "0.30000000000000004" << "0.3";
    QTest::newRow("trailing zeros") << "12.500" << "12.5";
    // Blanks around a number are dropped, but anything that is not a complete number, such as 12,5
    // or the overflowing 1e999, comes back as stored.
    QTest::newRow("blanks around") << " 12 " << "12";
    QTest::newRow("not a number stays") << "abc" << "abc";
    QTest::newRow("decimal comma is not a number") << "12,5" << "12,5";
    QTest::newRow("overflow is not a number") << "1e999" << "1e999";
}

void TstWorkbook::storedNumberText()
{
    QFETCH(QString, stored);
    QFETCH(QString, text);
    QCOMPARE(SpreadsheetNumber::textOfStored(stored), text);
}

void TstWorkbook::xlsxCellForms_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("text");

    QTest::newRow("shared string") << "A1" << "semplice";
    QTest::newRow("rich-text runs joined, blanks kept") << "B1" << "Rossi Mario ";
    QTest::newRow("phonetic guide left out") << "C1" << QString::fromUtf8("東京");
    QTest::newRow("escaped characters") << "D1" << "riga\r\ndue e _x0041_";
    QTest::newRow("inline string") << "A2" << "in linea";
    QTest::newRow("inline rich text") << "B2" << "ab";
    QTest::newRow("false") << "C2" << "FALSE";
    QTest::newRow("error value") << "D2" << "#N/A";
    QTest::newRow("formula in a cell without reference") << "A3" << "=\"x\"&\"y\"";
    QTest::newRow("number in a cell without reference") << "B3" << "7";
    QTest::newRow("empty cell without reference") << "C3" << "";
    QTest::newRow("after an empty cell without reference") << "D3" << "9.5";
    // The unnumbered row follows row 3, so its cell is A4.
    QTest::newRow("row without reference follows the previous") << "A4" << "1";
    // Rows 5 to 9 are absent from the file and read as empty.
    QTest::newRow("rows skipped") << "A5" << "";
    QTest::newRow("blanks only") << "C10" << "  ";
    QTest::newRow("cells skipped in a row") << "D10" << "";
    QTest::newRow("same shared string twice") << "E10" << "semplice";
    QTest::newRow("shared formula, first cell") << "A11" << "=B11*$C$1+SUM(B$1:B11)";
    // A shared formula's relative references move with the cell. A12 is one row below the anchor
    // A11, so B11 becomes B12 and B$1:B11 becomes B$1:B12, while $C$1 and the anchored row of B$1
    // stay.
    QTest::newRow("shared formula moved one row") << "A12" << "=B12*$C$1+SUM(B$1:B12)";
    QTest::newRow("shared formula moved two rows") << "A13" << "=B13*$C$1+SUM(B$1:B13)";
    QTest::newRow("newer function prefix dropped") << "B13" << "=CONCAT(\"_xlfn.\",A13)";
    // C13 is one column to the right of its anchor B13, so A13 becomes B13; the _xlfn. inside the
    // quoted text stays.
    QTest::newRow("shared formula moved one column") << "C13" << "=CONCAT(\"_xlfn.\",B13)";
    // Shared formula 9 has no anchor cell in the sheet, so A14 keeps its stored value 42.
    QTest::newRow("shared formula without its first cell keeps the value") << "A14" << "42";
    QTest::newRow("styled empty cell") << "A15" << "";
    QTest::newRow("empty value") << "B15" << "";
    // A cell of type d keeps its stored text rather than becoming a serial number.
    QTest::newRow("date stored as text") << "B16" << "2024-01-15T00:00:00";
    QTest::newRow("number with exponent") << "A17" << "0.0000001";
    QTest::newRow("seventeen digits") << "B17" << "0.3";
    QTest::newRow("last column of the grid") << "XFD18" << "ultima colonna";
}

void TstWorkbook::xlsxCellForms()
{
    QFETCH(QString, cell);
    QFETCH(QString, text);

    AppError error;
    std::unique_ptr<Workbook> workbook = Workbook::open(path(QStringLiteral("forme.xlsx")), &error);
    QVERIFY2(workbook, qPrintable(error.description));
    std::unique_ptr<Worksheet> sheet = workbook->sheet(QStringLiteral("Foglio1"), &error);
    QVERIFY2(sheet, qPrintable(error.description));
    const CellReference reference = CellReference::parse(cell);
    QVERIFY(reference.isValid());
    QCOMPARE(sheet->cellText(reference.row, reference.column), text);
    // The cell in XFD18 fixes the extent at 18 rows by 16384 columns for every row of this test.
    QCOMPARE(sheet->rowCount(), 18);
    QCOMPARE(sheet->columnCount(), 16384);
}

void TstWorkbook::xlsCellForms_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("formula");

    QTest::newRow("shared string") << "A1" << "semplice" << false;
    QTest::newRow("accented shared string") << "B1" << QString::fromUtf8("Città già più") << false;
    QTest::newRow("wide shared string") << "C1" << QString::fromUtf8("東京") << false;
    // 5000 copies of a letter outside Latin-1, so the string must be stored in its wide form and
    // still read whole across records.
    QTest::newRow("wide string across records") << "D1" << QString(5000, QChar(u'\u0101')) << false;
    QTest::newRow("narrow string across records") << "E1" << QString(9000, QLatin1Char('x')) + QStringLiteral("fine")
                                                    << false;
    QTest::newRow("empty shared string") << "F1" << "" << false;
    QTest::newRow("label") << "A2" << "in linea" << false;
    QTest::newRow("accented label") << "B2" << QString::fromUtf8("Perché") << false;
    QTest::newRow("number") << "A3" << "333.33" << false;
    QTest::newRow("ten-digit number") << "B3" << "3331234567" << false;
    QTest::newRow("sum of decimals") << "C3" << "0.3" << false;
    QTest::newRow("compressed whole number") << "A4" << "120" << false;
    QTest::newRow("compressed hundredths") << "B4" << "333.33" << false;
    QTest::newRow("compressed negative") << "C4" << "-7" << false;
    QTest::newRow("several compressed numbers, first") << "B5" << "1" << false;
    QTest::newRow("several compressed numbers, last") << "D5" << "3" << false;
    // mulRk starts at column 2, so A5 stays empty.
    QTest::newRow("left of several compressed numbers") << "A5" << "" << false;
    QTest::newRow("true") << "A6" << "TRUE" << false;
    QTest::newRow("false") << "B6" << "FALSE" << false;
    // In an .xls, a formula shows its stored result but is still marked as a formula.
    QTest::newRow("number formula keeps its value") << "A7" << "453.33" << true;
    QTest::newRow("text formula keeps its value") << "B7" << "Rossi!" << true;
    QTest::newRow("formula with an empty text") << "C7" << "" << true;
    QTest::newRow("same shared string twice") << "A8" << "semplice" << false;
    // IV is column 256, the last one in an .xls grid.
    QTest::newRow("last column of the grid") << "IV9" << "1" << false;
}

void TstWorkbook::xlsCellForms()
{
    QFETCH(QString, cell);
    QFETCH(QString, text);
    QFETCH(bool, formula);

    AppError error;
    std::unique_ptr<Workbook> workbook = Workbook::open(path(QStringLiteral("forme.xls")), &error);
    QVERIFY2(workbook, qPrintable(error.description));
    QCOMPARE(workbook->format(), Workbook::Format::Xls);
    QCOMPARE(workbook->sheetNames(), (QStringList{QStringLiteral("Foglio1"), QStringLiteral("Note")}));
    std::unique_ptr<Worksheet> sheet = workbook->sheet(QStringLiteral("Foglio1"), &error);
    QVERIFY2(sheet, qPrintable(error.description));
    const CellReference reference = CellReference::parse(cell);
    QVERIFY(reference.isValid());
    QCOMPARE(sheet->cellText(reference.row, reference.column), text);
    QCOMPARE(sheet->isFormula(reference.row, reference.column), formula);
    // Nine rows, and 256 columns because of the cell in IV9.
    QCOMPARE(sheet->rowCount(), 9);
    QCOMPARE(sheet->columnCount(), 256);
    std::unique_ptr<Worksheet> notes = workbook->sheet(QStringLiteral("Note"), &error);
    QVERIFY2(notes, qPrintable(error.description));
    QCOMPARE(notes->cellText(1, 1), QStringLiteral("seconda"));
}

// A formula cell is known as such in both formats, whether the file keeps its text or not.
void TstWorkbook::formulaCellsAreMarked_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("xlsx") << QStringLiteral("xlsx");
    QTest::newRow("xls") << QStringLiteral("xls");
}

void TstWorkbook::formulaCellsAreMarked()
{
    QFETCH(QString, format);
    std::unique_ptr<Workbook> workbook = Workbook::open(fixture(format));
    QVERIFY(workbook);
    std::unique_ptr<Worksheet> sheet = workbook->sheet(QStringLiteral("Foglio1"));
    QVERIFY(sheet);
    // E4 holds =E2+E3 in both files; the cells around it, including the two numbers it adds, are
    // not formulas.
    QVERIFY(sheet->isFormula(4, 5));
    for (const auto &[row, column] : {std::pair{4, 4}, {2, 5}, {3, 5}, {1, 5}, {5, 5}})
        QVERIFY2(!sheet->isFormula(row, column), qPrintable(QStringLiteral("%1,%2").arg(row).arg(column)));
    std::unique_ptr<Worksheet> notes = workbook->sheet(QStringLiteral("Note"));
    QVERIFY(notes);
    // Note's fifth and sixth rows are the text and logical formulas; the fourth row, the text they
    // use, is not a formula.
    QVERIFY(notes->isFormula(5, 1));
    QVERIFY(notes->isFormula(6, 1));
    QVERIFY(!notes->isFormula(4, 1));
}

void TstWorkbook::cellReference_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");

    QTest::newRow("A1") << "A1" << 1 << 1;
    QTest::newRow("Z9") << "Z9" << 9 << 26;
    // Letters count in base 26 with no zero digit: AA is 26 + 1 = 27.
    QTest::newRow("AA10") << "AA10" << 10 << 27;
    // XFD is 24 × 676 + 6 × 26 + 4 = 16384.
    QTest::newRow("last cell of the grid") << "XFD1048576" << 1048576 << 16384;
    QTest::newRow("lower case") << "b2" << 2 << 2;
    // Every invalid text is expected to parse to row 0 and column 0, which isValid rejects.
    QTest::newRow("empty") << "" << 0 << 0;
    QTest::newRow("column only") << "A" << 0 << 0;
    QTest::newRow("row only") << "1" << 0 << 0;
    QTest::newRow("row zero") << "A0" << 0 << 0;
    QTest::newRow("column beyond the grid") << "XFE1" << 0 << 0;
    QTest::newRow("row beyond the grid") << "A1048577" << 0 << 0;
    QTest::newRow("four letters") << "AAAA1" << 0 << 0;
    QTest::newRow("letters after digits") << "A1B" << 0 << 0;
    // Dollar anchors are not accepted in a plain reference; FormulaText::shifted handles them
    // inside formulas.
    QTest::newRow("anchored") << "$A$1" << 0 << 0;
    QTest::newRow("negative") << "A-1" << 0 << 0;
    QTest::newRow("huge row number") << "A99999999999" << 0 << 0;
    QTest::newRow("non-Latin letter") << QString::fromUtf8("Ä1") << 0 << 0;
}

void TstWorkbook::cellReference()
{
    QFETCH(QString, text);
    QFETCH(int, row);
    QFETCH(int, column);
    const CellReference reference = CellReference::parse(text);
    QCOMPARE(reference.row, row);
    QCOMPARE(reference.column, column);
    QCOMPARE(reference.isValid(), row > 0);
}

void TstWorkbook::formulaShown_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");

    // The stored text lacks the leading = that the shown text has. The _xlfn. and _xlws. prefixes
    // are dropped only where they start a function name, not inside quoted text, a longer name or
    // a quoted sheet name.
    QTest::newRow("plain") << "A1+1" << "=A1+1";
    QTest::newRow("newer function") << "_xlfn.XLOOKUP(A1,B:B,C:C)" << "=XLOOKUP(A1,B:B,C:C)";
    QTest::newRow("two prefixes") << "_xlfn._xlws.SORT(A1:A3)" << "=SORT(A1:A3)";
    QTest::newRow("prefix in a quoted text stays") << "\"_xlfn.\"&A1" << "=\"_xlfn.\"&A1";
    QTest::newRow("prefix inside a name stays") << "my_xlfn.x+1" << "=my_xlfn.x+1";
    QTest::newRow("quoted sheet name") << "'_xlfn.x'!A1" << "='_xlfn.x'!A1";
}

void TstWorkbook::formulaShown()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(FormulaText::shown(stored), shown);
}

void TstWorkbook::formulaShifted_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("shifted");

    QTest::newRow("relative") << "A1" << 1 << 1 << "B2";
    QTest::newRow("absolute") << "$A$1" << 5 << 5 << "$A$1";
    // A$1 moved by 2 rows and 3 columns: its column is relative, so A + 3 = D, and its row is
    // anchored. $B2 keeps column B and its row becomes 2 + 2 = 4.
    QTest::newRow("mixed") << "A$1+$B2" << 2 << 3 << "D$1+$B4";
    QTest::newRow("range") << "SUM(A1:A10)" << 1 << 0 << "SUM(A2:A11)";
    QTest::newRow("other sheet") << "Foglio2!A1" << 1 << 0 << "Foglio2!A2";
    QTest::newRow("quoted sheet") << "'Foglio 2'!B3" << 0 << 1 << "'Foglio 2'!C3";
    QTest::newRow("quoted text untouched") << "\"A1\"&A1" << 1 << 0 << "\"A1\"&A2";
    QTest::newRow("quote doubled inside a text") << "\"a\"\"A1\"&A1" << 1 << 0 << "\"a\"\"A1\"&A2";
    QTest::newRow("function with digits") << "LOG10(A1)" << 1 << 0 << "LOG10(A2)";
    // A reference moved off the grid, above row 1 or to the right of XFD, becomes #REF!.
    QTest::newRow("off the top") << "A1" << -1 << 0 << "#REF!";
    QTest::newRow("off the right") << "XFD1" << 0 << 1 << "#REF!";
    QTest::newRow("whole columns") << "A:A" << 0 << 1 << "B:B";
    QTest::newRow("whole columns, one anchored") << "$A:B" << 0 << 1 << "$A:C";
    QTest::newRow("whole rows") << "1:1" << 2 << 0 << "3:3";
    // Text inside table brackets, string literals, function names with digits, exponents and TRUE
    // look like references but stay as written.
    QTest::newRow("table reference untouched") << "Tabella1[[#This Row],[A1]]" << 1 << 0 << "Tabella1[[#This Row],[A1]]";
    QTest::newRow("number with exponent") << "1.5E+3*A1" << 1 << 0 << "1.5E+3*A2";
    QTest::newRow("logical constant") << "TRUE" << 1 << 1 << "TRUE";
    QTest::newRow("not moved") << "A1*2" << 0 << 0 << "A1*2";
}

void TstWorkbook::formulaShifted()
{
    QFETCH(QString, formula);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QString, shifted);
    QCOMPARE(FormulaText::shifted(formula, rows, columns), shifted);
}

void TstWorkbook::damagedFileGivesAClearError_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("phrase");   // a part of the description that tells what is wrong

    const QByteArray xlsx = FileProva::leggiByte(fixture(QStringLiteral("xlsx")));
    const QByteArray xls = FileProva::leggiByte(xlsFixture());
    QVERIFY(!xlsx.isEmpty() && !xls.isEmpty());
    // A fixed seed gives the same noise on every run.
    QRandomGenerator random(20240115);
    QByteArray noise(4096, '\0');
    // 4096 bytes filled as 1024 words of 32 bits.
    random.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    const QByteArray ole2Magic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

    // Writes the entries to one scratch file and reads its bytes back; on a failed write it
    // returns an empty array.
    const auto zipOf = [this](const QList<ZipEntry> &entries) {
        const QString scratch = path(QStringLiteral("scratch.zip"));
        return writeZip(scratch, entries) ? FileProva::leggiByte(scratch) : QByteArray();
    };
    const ZipEntry appXml{QStringLiteral("docProps/app.xml"), "<Properties/>"};

    // The phrase column holds words from the error's own description, so each row checks that the
    // message says what went wrong. The three unrecognised inputs expect WorkbookUnknownFormat;
    // every other row expects WorkbookDamaged.
    QTest::newRow("empty file") << "vuoto.xlsx" << QByteArray() << ErrorNumber::WorkbookUnknownFormat << "vuoto";
    QTest::newRow("random bytes") << "rumore.xlsx" << noise << ErrorNumber::WorkbookUnknownFormat << ".xlsx o .xls";
    QTest::newRow("text file renamed") << "testo.xlsx" << QByteArray("Palazzina;Scala\nA;1\n")
                                       << ErrorNumber::WorkbookUnknownFormat << ".xlsx o .xls";
    QTest::newRow("truncated zip") << "troncato.xlsx" << xlsx.left(xlsx.size() / 2) << ErrorNumber::WorkbookDamaged
                                   << "zip";
    // Twenty bytes end inside the first local header, which is at least 30 bytes long.
    QTest::newRow("zip cut in its first header") << "corto.xlsx" << xlsx.left(20) << ErrorNumber::WorkbookDamaged
                                                 << "zip";
    QTest::newRow("zip without workbook.xml") << "senzafogli.xlsx" << zipOf({appXml}) << ErrorNumber::WorkbookDamaged
                                              << "xl/workbook.xml";
    // A zip with a binary workbook part in place of xl/workbook.xml.
    QTest::newRow("binary workbook") << "binario.xlsx" << zipOf({appXml, {QStringLiteral("xl/workbook.bin"), "x"}})
                                     << ErrorNumber::WorkbookDamaged << ".xlsb";
    QTest::newRow("OpenDocument") << "calc.xlsx"
                                  << zipOf({{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"},
                                            {QStringLiteral("content.xml"), "<office:document-content/>"}})
                                  << ErrorNumber::WorkbookDamaged << "OpenDocument";
    QTest::newRow("workbook without sheets")
        << "nessunfoglio.xlsx" << zipOf(package({})) << ErrorNumber::WorkbookDamaged << "non ha fogli";

    // With no shared-string table the sheet part is the last entry, so removeLast leaves a
    // workbook that names a sheet whose part is absent.
    QList<ZipEntry> withoutSheetPart = oneSheetPackage("");
    withoutSheetPart.removeLast();
    QTest::newRow("sheet part missing") << "parte.xlsx" << zipOf(withoutSheetPart) << ErrorNumber::WorkbookDamaged
                                        << "manca il contenuto del foglio";
    // Index 5 in a table of one item; the description must name the cell, A1.
    QTest::newRow("shared string out of range")
        << "indice.xlsx"
        << zipOf(oneSheetPackage("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>5</v></c></row>", sharedStringsXml("<si><t>a</t></si>")))
        << ErrorNumber::WorkbookDamaged << "A1";
    QTest::newRow("shared string without a table")
        << "senzatesti.xlsx" << zipOf(oneSheetPackage("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"))
        << ErrorNumber::WorkbookDamaged << "A1";
    QTest::newRow("row zero in a cell reference")
        << "riga0.xlsx" << zipOf(oneSheetPackage("<row r=\"1\"><c r=\"A0\"><v>1</v></c></row>"))
        << ErrorNumber::WorkbookDamaged << "A0";
    // One past the last grid row, 1048576.
    QTest::newRow("row beyond the grid")
        << "riga.xlsx" << zipOf(oneSheetPackage("<row r=\"1048577\"><c><v>1</v></c></row>"))
        << ErrorNumber::WorkbookDamaged << "1048577";
    QTest::newRow("row number not a number")
        << "rigax.xlsx" << zipOf(oneSheetPackage("<row r=\"uno\"><c><v>1</v></c></row>"))
        << ErrorNumber::WorkbookDamaged << "uno";
    QTest::newRow("malformed XML")
        << "xml.xlsx"
        << zipOf(package({{QStringLiteral("Foglio1"), QByteArray("<worksheet><sheetData><row><c><v>1</v></row>")}}))
        << ErrorNumber::WorkbookDamaged << "XML";
    // A DOCTYPE that declares entities, each b expanding to ten a; the row expects the declaration
    // to be refused and named in the message.
    QTest::newRow("entity declarations")
        << "entita.xlsx"
        << zipOf(package({{QStringLiteral("Foglio1"),
                           QByteArray("<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ENTITY a \"aaaaaaaaaa\">"
                                      "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
                                      "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>&b;</t></is></c></row>"
                                      "</sheetData></worksheet>")}}))
        << ErrorNumber::WorkbookDamaged << "DOCTYPE";
    QTest::newRow("chart sheet")
        << "grafico.xlsx" << zipOf(package({{QStringLiteral("Foglio1"), QByteArray("<chartsheet/>")}}))
        << ErrorNumber::WorkbookDamaged << "chartsheet";
    // The workbook part breaks off inside a sheet element.
    QTest::newRow("malformed workbook part")
        << "elenco.xlsx" << zipOf({{QStringLiteral("xl/workbook.xml"), "<workbook><sheets><sheet name=\"a\">"}})
        << ErrorNumber::WorkbookDamaged << "xl/workbook.xml";

    QTest::newRow("xls cut short") << "corto.xls" << xls.left(1024) << ErrorNumber::WorkbookDamaged << "danneggiato";
    QTest::newRow("xls cut in half") << "meta.xls" << xls.left(xls.size() / 2) << ErrorNumber::WorkbookDamaged
                                     << "danneggiato";
    QTest::newRow("OLE2 header then noise") << "rumore.xls" << (ole2Magic + noise) << ErrorNumber::WorkbookDamaged
                                            << "danneggiato";
    // A directory entry whose name claims more than its 64 bytes (a reader trusting it would read past them).
    QByteArray longName = xls;
    // The header field at 0x30 is read as the first directory sector. Sector n starts at (n + 1) ×
    // 512 because the 512-byte header comes first, and 0x40 into that sector lies just after the
    // first entry's 64-byte name.
    const quint32 directorySector = qFromLittleEndian<quint32>(xls.constData() + 0x30);
    qToLittleEndian<quint16>(0xD300, longName.data() + (directorySector + 1) * 512 + 0x40);
    QTest::newRow("OLE2 entry name too long") << "nome.xls" << longName << ErrorNumber::WorkbookDamaged
                                              << "nome non valido";
    // The eight signature bytes alone, with nothing after them.
    QTest::newRow("OLE2 header alone") << "testata.xls" << ole2Magic << ErrorNumber::WorkbookDamaged << "danneggiato";
}

void TstWorkbook::damagedFileGivesAClearError()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(int, number);
    QFETCH(QString, phrase);

    const QString file = path(fileName);
    QVERIFY(FileProva::scriviByte(file, bytes));
    AppError error;
    std::unique_ptr<Workbook> workbook = Workbook::open(file, &error);
    // A file may open and fail only at the sheet; either way, the final error must carry the
    // expected number, the file name and the phrase. An open that succeeds must leave error.number
    // at 0.
    if (workbook) {
        QCOMPARE(error.number, 0);
        QVERIFY(!workbook->sheet(QStringLiteral("Foglio1"), &error));
    }
    QCOMPARE(error.number, number);
    QVERIFY2(error.description.contains(fileName), qPrintable(error.description));
    QVERIFY2(error.description.contains(phrase), qPrintable(error.description));
}

void TstWorkbook::limitsAreEnforced_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<WorkbookLimits>("limits");
    QTest::addColumn<int>("number");

    const QByteArray xlsx = FileProva::leggiByte(fixture(QStringLiteral("xlsx")));
    const QByteArray xls = FileProva::leggiByte(xlsFixture());
    const auto zipOf = [this](const QList<ZipEntry> &entries) {
        const QString scratch = path(QStringLiteral("scratch.zip"));
        return writeZip(scratch, entries) ? FileProva::leggiByte(scratch) : QByteArray();
    };
    const WorkbookLimits defaults;
    // Starts from the default WorkbookLimits and lets one lambda change a single field, so each
    // row tightens just one limit.
    const auto with = [&](auto change) {
        WorkbookLimits limits;
        change(limits);
        return limits;
    };
    const int tooLarge = ErrorNumber::WorkbookTooLarge;

    QByteArray declaredHuge = xlsx;
    // 0xF0000000 bytes declared for the sheet part, far past any part size the defaults allow.
    QVERIFY(declareSize(&declaredHuge, "xl/worksheets/sheet1.xml", 0xF0000000u));
    QTest::newRow("declared size of 4 GB") << "dichiarato.xlsx" << declaredHuge << defaults << tooLarge;
    QByteArray declaredOverLimit = xlsx;
    // 65 MiB declared for the shared strings, which the row expects to exceed the default part
    // limit.
    QVERIFY(declareSize(&declaredOverLimit, "xl/sharedStrings.xml", 65 * 1024 * 1024));
    QTest::newRow("declared size just over the part limit") << "dichiarato2.xlsx" << declaredOverLimit << defaults
                                                            << tooLarge;

    // Three megabytes of blanks inflate from a few kilobytes.
    const QByteArray bomb = zipOf(oneSheetPackage("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                                                  + QByteArray(3 * 1024 * 1024, ' ')));
    // The blanks compress so well that the archive stays under 64 KiB, so only the inflated size
    // can trip the limit.
    QVERIFY(bomb.size() < 64 * 1024);
    QTest::newRow("part inflating beyond its limit")
        << "bomba.xlsx" << bomb << with([](WorkbookLimits &l) { l.maxPartBytes = 1024 * 1024; }) << tooLarge;
    QByteArray lyingBomb = bomb;
    // Only 100 bytes are declared for a part that inflates past 3 MiB. The row expects refusal
    // under the default limits, so reading must stop once it passes the declared size instead of
    // trusting it.
    QVERIFY(declareSize(&lyingBomb, "xl/worksheets/sheet1.xml", 100));
    QTest::newRow("part inflating beyond its declared size") << "bugiardo.xlsx" << lyingBomb << defaults << tooLarge;
    // 2000 bytes for all parts together is less than the import workbook inflates to.
    QTest::newRow("parts together beyond their limit")
        << "totale.xlsx" << xlsx << with([](WorkbookLimits &l) { l.maxTotalBytes = 2000; }) << tooLarge;
    QTest::newRow("xlsx file beyond its limit")
        << "grande.xlsx" << xlsx << with([](WorkbookLimits &l) { l.maxFileBytes = 1000; }) << tooLarge;
    QTest::newRow("xls file beyond its limit")
        << "grande.xls" << xls << with([](WorkbookLimits &l) { l.maxFileBytes = 1000; }) << tooLarge;
    // The import workbook's package has more than three entries.
    QTest::newRow("too many zip entries")
        << "elementi.xlsx" << xlsx << with([](WorkbookLimits &l) { l.maxZipEntries = 3; }) << tooLarge;
    QTest::newRow("xlsx with too many cells")
        << "celle.xlsx" << xlsx << with([](WorkbookLimits &l) { l.maxCellsPerSheet = 5; }) << tooLarge;
    QTest::newRow("xls with too many cells")
        << "celle.xls" << xls << with([](WorkbookLimits &l) { l.maxCellsPerSheet = 5; }) << tooLarge;
    QTest::newRow("too many shared strings")
        << "testi.xlsx" << xlsx << with([](WorkbookLimits &l) { l.maxSharedStrings = 2; }) << tooLarge;
    QTest::newRow("xlsx text too long")
        << "lungo.xlsx" << xlsx << with([](WorkbookLimits &l) { l.maxTextLength = 5; }) << tooLarge;
    QTest::newRow("xls text too long")
        << "lungo.xls" << xls << with([](WorkbookLimits &l) { l.maxTextLength = 5; }) << tooLarge;
    QTest::newRow("xlsx with too many sheets")
        << "fogli.xlsx" << xlsx << with([](WorkbookLimits &l) { l.maxSheets = 1; }) << tooLarge;
    QTest::newRow("xls with too many sheets")
        << "fogli.xls" << xls << with([](WorkbookLimits &l) { l.maxSheets = 1; }) << tooLarge;
    // 40000 characters in one cell is more than a cell holds in Excel, whose limit is 32767, so it
    // is refused even under the default limits.
    QTest::newRow("inline text over Excel's own limit")
        << "cella.xlsx"
        << zipOf(oneSheetPackage("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + QByteArray(40000, 'x')
                                 + "</t></is></c></row>"))
        << defaults << tooLarge;
}

void TstWorkbook::limitsAreEnforced()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(WorkbookLimits, limits);
    QFETCH(int, number);

    const QString file = path(fileName);
    QVERIFY(FileProva::scriviByte(file, bytes));
    AppError error;
    std::unique_ptr<Workbook> workbook = Workbook::open(file, limits, &error);
    // Some limits, such as cells per sheet, bite only when a sheet is read, so the open may
    // succeed; the workbook must then report the limits it was given.
    if (workbook) {
        QCOMPARE(workbook->limits().maxCellsPerSheet, limits.maxCellsPerSheet);
        QVERIFY(!workbook->sheet(QStringLiteral("Foglio1"), &error));
    }
    QCOMPARE(error.number, number);
    QVERIFY2(error.description.contains(QStringLiteral("troppo grande")), qPrintable(error.description));

    // The same file within the default limits is fine, unless it is too large by itself.
    if (limits.maxFileBytes != WorkbookLimits().maxFileBytes || limits.maxCellsPerSheet != WorkbookLimits().maxCellsPerSheet) {
        std::unique_ptr<Workbook> again = Workbook::open(file, &error);
        QVERIFY2(again && again->sheet(QStringLiteral("Foglio1"), &error), qPrintable(error.description));
    }
}

// Cells and part sizes alone do not bound memory: one long shared formula or text named by
// many cells multiplies. The text a read produces is counted, and a workbook over the
// limit is refused as too large, quickly and without reading it all.
void TstWorkbook::producedTextIsLimited_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<WorkbookLimits>("limits");
    QTest::addColumn<bool>("refused");

    const auto zipOf = [this](const QList<ZipEntry> &entries) {
        const QString scratch = path(QStringLiteral("scratch.zip"));
        return writeZip(scratch, entries) ? FileProva::leggiByte(scratch) : QByteArray();
    };
    // Each cell gets its own copy of the formula, of the same length (absolute references).
    QByteArray longFormula("$B$1");
    while (longFormula.size() < 30000)
        longFormula += "+$B$1";
    // A1 anchors a shared formula over A1:A(cells), and every later row names it, so the file
    // stays small while a read produces cells copies of the formula.
    const auto sharedFormulaSheet = [&](int cells) {
        QByteArray rows = "<row r=\"1\"><c r=\"A1\"><f t=\"shared\" ref=\"A1:A" + QByteArray::number(cells) + "\" si=\"0\">"
            + longFormula + "</f><v>1</v></c></row>";
        for (int r = 2; r <= cells; ++r)
            rows += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r)
                + "\"><f t=\"shared\" si=\"0\"/><v>1</v></c></row>";
        return zipOf(oneSheetPackage(rows));
    };
    const QByteArray longText(30000, 'x');
    // Every cell names shared string 0, a single text of 30000 characters.
    const auto sharedStringSheet = [&](int cells) {
        QByteArray rows;
        for (int r = 1; r <= cells; ++r)
            rows += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) + "\" t=\"s\"><v>0</v></c></row>";
        return zipOf(oneSheetPackage(rows, sharedStringsXml("<si><t>" + longText + "</t></si>")));
    };
    // The same long text written into that many rows of an .xls.
    const auto sharedStringXls = [&](int cells) {
        XlsFixture xls;
        for (int r = 1; r <= cells; ++r)
            xls.text(r, 1, QString::fromLatin1(longText));
        return xls.file();
    };
    const WorkbookLimits defaults;
    WorkbookLimits small;
    small.maxTextCharacters = 1000;

    // The default limit is 16 million characters: 600 copies of 30,000 are over it.
    QTest::newRow("xlsx shared text in 600 cells") << "testo.xlsx" << sharedStringSheet(600) << defaults << true;
    // 100 copies make 3,000,000 characters, under the default, so these rows must read, and the
    // last row's cell must give the whole text.
    QTest::newRow("xlsx shared text in 100 cells") << "testo100.xlsx" << sharedStringSheet(100) << defaults << false;
    QTest::newRow("xls shared text in 600 cells") << "testo.xls" << sharedStringXls(600) << defaults << true;
    QTest::newRow("xls shared text in 100 cells") << "testo100.xls" << sharedStringXls(100) << defaults << false;
    // Each copy of a shared formula is made, and counted, one cell at a time: a lower limit
    // keeps the test quick under the sanitizers.
    WorkbookLimits formulas;
    formulas.maxTextCharacters = 200000;
    // 1000 copies of about 30000 characters far exceed 200000; 5 copies come to about 150000 and
    // fit.
    QTest::newRow("xlsx shared formula in 1,000 cells") << "formula.xlsx" << sharedFormulaSheet(1000) << formulas << true;
    QTest::newRow("xlsx shared formula in 5 cells") << "formula5.xlsx" << sharedFormulaSheet(5) << formulas << false;
    // With a limit of 1000, the 30000-character table alone is over it, even though only one cell
    // names it.
    QTest::newRow("xlsx shared-string table alone") << "tabella.xlsx" << sharedStringSheet(1) << small << true;
    QTest::newRow("xls shared-string table alone") << "tabella.xls" << sharedStringXls(1) << small << true;
    // 100 characters is fewer than the import workbook's own cell texts add up to.
    QTest::newRow("xlsx cell texts") << "celle.xlsx" << FileProva::leggiByte(fixture(QStringLiteral("xlsx"))) << [] {
        WorkbookLimits l;
        l.maxTextCharacters = 100;
        return l;
    }() << true;
    QTest::newRow("xls cell texts") << "celle.xls" << FileProva::leggiByte(xlsFixture()) << [] {
        WorkbookLimits l;
        l.maxTextCharacters = 100;
        return l;
    }() << true;
}

void TstWorkbook::producedTextIsLimited()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(WorkbookLimits, limits);
    QFETCH(bool, refused);

    const QString file = path(fileName);
    QVERIFY(!bytes.isEmpty());
    QVERIFY(FileProva::scriviByte(file, bytes));
    AppError error;
    std::unique_ptr<Workbook> workbook = Workbook::open(file, limits, &error);
    // A refusal may come from the open or from the sheet, so the sheet is asked for only when the
    // open succeeds.
    std::unique_ptr<Worksheet> sheet = workbook ? workbook->sheet(QStringLiteral("Foglio1"), &error) : nullptr;
    if (!refused) {
        QVERIFY2(sheet, qPrintable(error.description));
        // An allowed read must stay within the limit and still deliver the last row's text whole,
        // at least 30000 characters.
        QVERIFY(sheet->textLength() <= limits.maxTextCharacters);
        QVERIFY(sheet->cellText(sheet->rowCount(), 1).size() >= 30000);
        return;
    }
    QVERIFY(!sheet);
    QCOMPARE(error.number, ErrorNumber::WorkbookTooLarge);
    QVERIFY2(error.description.contains(QStringLiteral("troppo grande")), qPrintable(error.description));
    // The description must quote the limit that was passed.
    QVERIFY2(error.description.contains(QString::number(limits.maxTextCharacters)), qPrintable(error.description));
}

void TstWorkbook::corruptedCopiesNeverCrash_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<qint64>("streamOffset");   // where the records begin; -1 when unknown
    QTest::newRow("xlsx") << QStringLiteral("condomini.xlsx") << qint64(-1);
    // With -1 the record list stays empty, and the rounds meant for records change random bytes
    // instead.
    QTest::newRow("xls") << xlsFixture() << qint64(-1);
    // Our own .xls puts the stream after the header, one allocation sector and the directory.
    QTest::newRow("xls with every cell form") << QStringLiteral("forme.xls") << qint64(3 * 512);
}

// A fuzz test: a few thousand copies of each small fixture, each with a few bytes changed,
// a record's length or fields set to extreme values, or cut anywhere, go through the open
// and the reading of every sheet. Each copy is either read or refused with one of the
// workbook errors; under the sanitizers no copy may read outside its buffers.
void TstWorkbook::corruptedCopiesNeverCrash()
{
    QFETCH(QString, fileName);
    QFETCH(qint64, streamOffset);
    // A relative name is one of the generated files in m_dir; the absolute one is the shipped
    // .xls.
    const QByteArray original = FileProva::leggiByte(QFileInfo(fileName).isAbsolute() ? fileName : path(fileName));
    QVERIFY(!original.isEmpty());

    // The record headers of the stream, for the mutations that aim at them.
    QList<qint64> records;
    // Each record is a 16-bit type and a 16-bit length followed by that many bytes, so the next
    // header is 4 + length further on. The walk also stops when a header would run past the end.
    for (qint64 at = streamOffset; at >= 0 && at + 4 <= original.size();) {
        const quint16 length = qFromLittleEndian<quint16>(original.constData() + at + 2);
        if (qFromLittleEndian<quint16>(original.constData() + at) == 0 && length == 0)
            break;   // the padding after the last record
        records.append(at);
        at += 4 + length;
    }

    const QString file = path(QStringLiteral("alterato.") + QFileInfo(fileName).suffix());
    // A fixed seed makes the same 2000 copies on every run, so a failing copy can be made again.
    QRandomGenerator random(7);
    const quint16 extremes[] = {0, 1, 0x7FFF, 0xFFFF};
    int refused = 0;
    int read = 0;
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes = original;
        // round % 5 splits the 2000 rounds: 400 truncations, 400 record mutations when records are
        // known, and 1200 rounds of 1 to 8 random bytes.
        const int kind = round % 5;
        if (kind == 4) {
            // bounded(size) cuts to between 0 and size - 1 bytes, so every truncated copy is
            // shorter than the original and may be empty.
            bytes.truncate(random.bounded(bytes.size()));
        } else if (kind == 3 && !records.isEmpty()) {
            // A record's length, or a 16-bit field inside it, set to an extreme or any value.
            const qint64 record = records.at(random.bounded(int(records.size())));
            const quint16 length = qFromLittleEndian<quint16>(original.constData() + record + 2);
            // Half the time the length field at offset 2 is changed; otherwise a position in the
            // body at most length - 2 past its start, so both bytes written stay inside the
            // record. Records shorter than 2 bytes always get their length changed.
            const qint64 field = random.bounded(2) == 0 || length < 2 ? record + 2
                                                                      : record + 4 + random.bounded(int(length) - 1);
            // Half the values come from extremes: zero, one, and the largest signed and unsigned
            // 16-bit numbers.
            const quint16 value = random.bounded(2) == 0 ? extremes[random.bounded(4)] : quint16(random.bounded(65536));
            qToLittleEndian<quint16>(value, bytes.data() + field);
        } else {
            const int changes = 1 + random.bounded(8);
            for (int i = 0; i < changes; ++i)
                bytes[random.bounded(bytes.size())] = char(random.bounded(256));
        }
        // Removed first: truncating a file to rewrite it makes the file system flush it.
        QFile::remove(file);
        QVERIFY(FileProva::scriviByte(file, bytes));
        AppError error;
        std::unique_ptr<Workbook> workbook = Workbook::open(file, &error);
        if (!workbook) {
            ++refused;
            // A refused copy must carry a number in the workbook error range, from
            // WorkbookOpenFailed to WorksheetNotFound, and a description.
            QVERIFY(error.number >= ErrorNumber::WorkbookOpenFailed && error.number <= ErrorNumber::WorksheetNotFound);
            QVERIFY(!error.description.isEmpty());
            continue;
        }
        for (const QString &name : workbook->sheetNames()) {
            std::unique_ptr<Worksheet> sheet = workbook->sheet(name, &error);
            if (sheet) {
                ++read;
                // At most the first 50 rows and 8 columns are read, enough to reach the cell data
                // while keeping 2000 rounds quick.
                for (int row = 1; row <= qMin(sheet->rowCount(), 50); ++row)
                    sheet->rowTexts(row, 1, 8);
            } else {
                QVERIFY(error.number >= ErrorNumber::WorkbookOpenFailed && error.number <= ErrorNumber::WorksheetNotFound);
                QVERIFY(!error.description.isEmpty());
            }
        }
    }
    // Both outcomes must occur, so the changes neither all break the file nor all leave it
    // readable.
    QVERIFY(refused > 0);
    QVERIFY(read > 0);
}

// Runs under a QCoreApplication, as nothing in these tests draws.
QTEST_GUILESS_MAIN(TstWorkbook)
#include "tst_workbook.moc"
