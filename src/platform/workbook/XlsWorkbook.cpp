#include "XlsWorkbook.h"

#include "CompoundFile.h"
#include "SerialDate.h"
#include "SpreadsheetNumber.h"
#include "WorkbookError.h"

#include <QFile>

#include <freexl.h>

namespace {

// The grid of the .xls format (BIFF8).
constexpr unsigned int XlsMaxRows = 65536;
constexpr unsigned int XlsMaxColumns = 256;

AppError openError(const QString &path, int code)
{
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return WorkbookError::openFailed(path);
    case FREEXL_INSUFFICIENT_MEMORY:
        return WorkbookError::tooLarge(path, QStringLiteral("memoria insufficiente"));
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return WorkbookError::damaged(path, QStringLiteral(
            "non contiene una cartella di lavoro Excel (può essere protetto da password o essere un "
            "documento di un altro programma)"));
    case FREEXL_CRAFTED_FILE:
        return WorkbookError::damaged(path, QStringLiteral("la struttura interna non è coerente"));
    case FREEXL_UNSUPPORTED_CHARSET:
    case FREEXL_INVALID_CHARACTER:
        return WorkbookError::damaged(path, QStringLiteral("contiene testi in una codifica che non si può leggere"));
    default:
        return WorkbookError::damaged(path, QStringLiteral("la struttura interna non si può leggere (errore %1)").arg(code));
    }
}

QString textOf(const char *utf8)
{
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

} // namespace

XlsWorkbook::XlsWorkbook(const QString &path, const WorkbookLimits &limits)
    : Workbook(path, limits)
{
}

XlsWorkbook::~XlsWorkbook()
{
    if (m_handle)
        freexl_close(m_handle);
}

std::unique_ptr<Workbook> XlsWorkbook::open(const QString &path, const WorkbookLimits &limits, AppError *error)
{
    std::unique_ptr<XlsWorkbook> workbook(new XlsWorkbook(path, limits));
    // The container and the record structure are checked first by our own reader, which
    // also takes the cells FreeXL leaves out: FreeXL trusts some of the lengths a file
    // declares.
    if (!workbook->readCellValues(error))
        return nullptr;
    const QByteArray nativePath = QFile::encodeName(path);
    const int code = freexl_open(nativePath.constData(), &workbook->m_handle);
    if (code != FREEXL_OK) {
        WorkbookError::set(error, openError(path, code));
        return nullptr;   // the destructor closes the handle, as FreeXL asks even on failure
    }
    if (!workbook->readStructure(error))
        return nullptr;
    WorkbookError::clear(error);
    return workbook;
}

bool XlsWorkbook::readStructure(AppError *error)
{
    unsigned int password = 0;
    if (freexl_get_info(m_handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK && password == FREEXL_BIFF_OBFUSCATED) {
        WorkbookError::set(error, WorkbookError::damaged(path(), QStringLiteral("è protetto da password")));
        return false;
    }
    unsigned int dateMode = 0;
    if (freexl_get_info(m_handle, FREEXL_BIFF_DATEMODE, &dateMode) == FREEXL_OK)
        m_dateSystem1904 = dateMode == FREEXL_BIFF_DATEMODE_1904;

    unsigned int count = 0;
    if (freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count == 0) {
        WorkbookError::set(error, WorkbookError::damaged(path(), QStringLiteral("la cartella di lavoro non ha fogli")));
        return false;
    }
    if (count > unsigned(limits().maxSheets) || count > 0xffff) {
        WorkbookError::set(error, WorkbookError::tooLarge(path(), QStringLiteral("più di %1 fogli").arg(limits().maxSheets)));
        return false;
    }
    for (unsigned int index = 0; index < count; ++index) {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(m_handle, static_cast<unsigned short>(index), &name) != FREEXL_OK) {
            WorkbookError::set(error, WorkbookError::damaged(path(), QStringLiteral("il nome di un foglio non si può leggere")));
            return false;
        }
        m_sheetNames.append(textOf(name));
    }
    return true;
}

bool XlsWorkbook::readCellValues(AppError *error)
{
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly)) {
        WorkbookError::set(error, WorkbookError::openFailed(path()));
        return false;
    }
    const QByteArray bytes = file.read(limits().maxFileBytes + 1);
    if (bytes.size() > limits().maxFileBytes) {
        WorkbookError::set(error, WorkbookError::tooLarge(path(), QStringLiteral("il massimo è %1 byte").arg(limits().maxFileBytes)));
        return false;
    }
    QByteArray stream;
    QString problem;
    if (!CompoundFile::readStream(bytes, {QStringLiteral("Workbook"), QStringLiteral("Book")}, &stream, &problem)) {
        // An .xlsx saved with a password is an OLE2 container too, around an encrypted package.
        QByteArray encrypted;
        QString ignored;
        if (CompoundFile::readStream(bytes, {QStringLiteral("EncryptedPackage")}, &encrypted, &ignored))
            problem = QStringLiteral("è protetto da password");
        WorkbookError::set(error, WorkbookError::damaged(path(), problem));
        return false;
    }
    if (!BiffCellValues::scan(stream, limits().maxCellsPerSheet, &m_cellValues, &problem)) {
        WorkbookError::set(error, WorkbookError::damaged(path(), problem));
        return false;
    }
    return true;
}

std::unique_ptr<Worksheet> XlsWorkbook::readSheet(int index, AppError *error)
{
    if (index < 0 || index >= m_sheetNames.size())
        return nullptr;
    const QString &name = m_sheetNames.at(index);
    const auto damaged = [&](const QString &detail) {
        WorkbookError::set(error, WorkbookError::damaged(path(), detail));
        return nullptr;
    };
    if (freexl_select_active_worksheet(m_handle, static_cast<unsigned short>(index)) != FREEXL_OK)
        return damaged(QStringLiteral("il foglio \"%1\" non si può leggere").arg(name));
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(m_handle, &rows, &columns) != FREEXL_OK)
        return damaged(QStringLiteral("le dimensioni del foglio \"%1\" non si possono leggere").arg(name));
    if (rows > XlsMaxRows || columns > XlsMaxColumns)
        return damaged(QStringLiteral("le dimensioni del foglio \"%1\" non sono valide").arg(name));

    auto sheet = std::make_unique<Worksheet>(name);
    for (unsigned int row = 0; row < rows; ++row) {
        for (unsigned int column = 0; column < columns; ++column) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(m_handle, row, static_cast<unsigned short>(column), &cell) != FREEXL_OK)
                continue;
            QString text;
            switch (cell.type) {
            case FREEXL_CELL_INT:
                text = QString::number(cell.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                text = SpreadsheetNumber::text(cell.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                text = textOf(cell.value.text_value);
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME: {
                // Back to the number the cell holds, as an .xlsx gives it.
                bool ok = false;
                const double serial = SerialDate::fromText(textOf(cell.value.text_value), m_dateSystem1904, &ok);
                text = ok ? SpreadsheetNumber::text(serial) : textOf(cell.value.text_value);
                break;
            }
            default:
                break;
            }
            if (text.isEmpty())
                continue;
            if (text.size() > limits().maxTextLength) {
                WorkbookError::set(error, WorkbookError::tooLarge(
                    path(), QStringLiteral("una cella contiene %1 caratteri, il massimo è %2").arg(text.size()).arg(limits().maxTextLength)));
                return nullptr;
            }
            if (sheet->cellCount() >= limits().maxCellsPerSheet) {
                WorkbookError::set(error, WorkbookError::tooLarge(
                    path(), QStringLiteral("il foglio \"%1\" ha più di %2 celle piene").arg(name).arg(limits().maxCellsPerSheet)));
                return nullptr;
            }
            sheet->setCellText(int(row) + 1, int(column) + 1, text);
        }
    }
    for (const BiffCellValues::Cell &cell : m_cellValues.value(name)) {
        if (sheet->cellText(cell.row, cell.column).isEmpty() && sheet->cellCount() >= limits().maxCellsPerSheet) {
            WorkbookError::set(error, WorkbookError::tooLarge(
                path(), QStringLiteral("il foglio \"%1\" ha più di %2 celle piene").arg(name).arg(limits().maxCellsPerSheet)));
            return nullptr;
        }
        if (cell.text.size() > limits().maxTextLength) {
            WorkbookError::set(error, WorkbookError::tooLarge(
                path(), QStringLiteral("una cella contiene %1 caratteri, il massimo è %2").arg(cell.text.size()).arg(limits().maxTextLength)));
            return nullptr;
        }
        sheet->setCellText(cell.row, cell.column, cell.text);
    }
    WorkbookError::clear(error);
    return sheet;
}
