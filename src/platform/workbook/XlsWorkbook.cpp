/*
 * Opens an .xls file. The whole file is read into memory, the workbook stream is taken out of the
 * OLE2 compound file, and the global records (including the sheet list) are parsed once. Each
 * later readSheet runs a new BiffSheetReader over the stream and globals kept in the object, so
 * reading a sheet does not touch the file again.
 */
#include "XlsWorkbook.h"

#include "BiffSheetReader.h"
#include "CompoundFile.h"
#include "FileBytes.h"
#include "WorkbookError.h"

#include <QFile>

XlsWorkbook::XlsWorkbook(const QString &path, const WorkbookLimits &limits)
    : Workbook(path, limits)
{
}

XlsWorkbook::~XlsWorkbook() = default;

std::unique_ptr<Workbook> XlsWorkbook::open(const QString &path, const WorkbookLimits &limits, AppError *error)
{
    // The constructor is private, so the object is created with new here rather than with
    // std::make_unique.
    std::unique_ptr<XlsWorkbook> workbook(new XlsWorkbook(path, limits));
    if (!workbook->readStream(error))
        return nullptr;
    // The globals must be read before the workbook is returned, since sheetNames and readSheet
    // both rely on m_globals.
    if (!BiffGlobals::read(workbook->m_stream, path, limits, &workbook->m_globals, error))
        return nullptr;
    WorkbookError::clear(error);
    return workbook;
}

QStringList XlsWorkbook::sheetNames() const
{
    QStringList names;
    names.reserve(m_globals.sheets.size());
    for (const BiffGlobals::Sheet &sheet : m_globals.sheets)
        names.append(sheet.name);
    return names;
}

bool XlsWorkbook::readStream(AppError *error)
{
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly)) {
        WorkbookError::set(error, WorkbookError::openFailed(path()));
        return false;
    }
    const QByteArray bytes = FileBytes::readAtMost(file, limits().maxFileBytes);
    // A result longer than maxFileBytes is refused; the size is checked again here because this
    // reader opens the file anew.
    if (bytes.size() > limits().maxFileBytes) {
        WorkbookError::set(error, WorkbookError::tooLarge(path(), QStringLiteral("il massimo è %1 byte").arg(limits().maxFileBytes)));
        return false;
    }
    QString problem;
    // Either of the two stream names is accepted; on failure, problem holds CompoundFile's
    // description of what went wrong.
    if (!CompoundFile::readStream(bytes, {QStringLiteral("Workbook"), QStringLiteral("Book")}, &m_stream, &problem)) {
        // An .xlsx saved with a password is an OLE2 container too, around an encrypted package.
        QByteArray encrypted;
        QString ignored;
        // Only whether the encrypted stream exists matters. If it does, the damaged error says the
        // file is password-protected instead of giving CompoundFile's problem.
        if (CompoundFile::readStream(bytes, {QStringLiteral("EncryptedPackage")}, &encrypted, &ignored))
            problem = QStringLiteral("è protetto da password");
        WorkbookError::set(error, WorkbookError::damaged(path(), problem));
        return false;
    }
    return true;
}

std::unique_ptr<Worksheet> XlsWorkbook::readSheet(int index, AppError *error)
{
    // An index out of range returns nullptr without an error; Workbook::sheet then supplies the
    // generic damaged error.
    if (index < 0 || index >= m_globals.sheets.size())
        return nullptr;
    BiffSheetReader reader(m_stream, m_globals, path(), limits());
    return reader.read(m_globals.sheets.at(index), error);
}
