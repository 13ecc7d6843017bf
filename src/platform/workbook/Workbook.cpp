/*
 * Chooses the reader for a workbook file. It checks that the path names a readable file within
 * maxFileBytes, then reads the first eight bytes to pass the path to the .xlsx or .xls reader, or
 * reports an empty or unknown file. The base class turns a sheet name into an index: an exact
 * match first, then one that ignores case. It then asks the subclass's readSheet for that index
 * and makes sure every failure comes back with an error filled.
 */
#include "Workbook.h"

#include "WorkbookError.h"
#include "XlsWorkbook.h"
#include "XlsxWorkbook.h"

#include <QFile>
#include <QFileInfo>

namespace {

enum class Content { Empty, Zip, Ole2, Other };

// The first bytes decide: "PK\3\4" (or the end record of an empty archive) is a zip
// archive, D0 CF 11 E0 A1 B1 1A E1 an OLE2 compound file.
Content contentOf(const QByteArray &head)
{
    static const QByteArray ole2("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    if (head.isEmpty())
        return Content::Empty;
    if (head.startsWith(QByteArray("PK\x03\x04", 4)) || head.startsWith(QByteArray("PK\x05\x06", 4)))
        return Content::Zip;
    if (head.startsWith(ole2))
        return Content::Ole2;
    return Content::Other;
}

} // namespace

Workbook::Workbook(const QString &path, const WorkbookLimits &limits)
    : m_path(path)
    , m_limits(limits)
{
}

Workbook::~Workbook() = default;

std::unique_ptr<Workbook> Workbook::open(const QString &path, AppError *error)
{
    return open(path, WorkbookLimits(), error);
}

std::unique_ptr<Workbook> Workbook::open(const QString &path, const WorkbookLimits &limits, AppError *error)
{
    const QFileInfo info(path);
    QFile file(path);
    // An empty path, a directory and a file that cannot be opened all give the same openFailed
    // error.
    if (path.isEmpty() || !info.isFile() || !file.open(QIODevice::ReadOnly)) {
        WorkbookError::set(error, WorkbookError::openFailed(path));
        return nullptr;
    }
    // The size is checked before any content is read, so an oversized file is refused at once.
    if (file.size() > limits.maxFileBytes) {
        WorkbookError::set(error, WorkbookError::tooLarge(
            path, QStringLiteral("%1 byte, il massimo è %2").arg(file.size()).arg(limits.maxFileBytes)));
        return nullptr;
    }
    // The file is closed before dispatch because each format's reader reopens it by path. A
    // zero-length file yields no bytes, which contentOf reports as Empty.
    const QByteArray head = file.read(8);
    file.close();

    switch (contentOf(head)) {
    case Content::Zip:
        return XlsxWorkbook::open(path, limits, error);
    case Content::Ole2:
        return XlsWorkbook::open(path, limits, error);
    case Content::Empty:
        WorkbookError::set(error, WorkbookError::emptyFile(path));
        return nullptr;
    case Content::Other:
        // Other leaves the switch and falls through to the unknownFormat error below.
        break;
    }
    WorkbookError::set(error, WorkbookError::unknownFormat(path));
    return nullptr;
}

int Workbook::sheetIndex(const QString &name) const
{
    const QStringList names = sheetNames();
    // With sheets "Dati" and "DATI", asking for "DATI" gives index 1, the exact match, not index
    // 0, the first match that ignores case.
    const int exact = int(names.indexOf(name));
    if (exact >= 0)
        return exact;
    // Without an exact match, the first name in workbook order that matches regardless of case
    // wins.
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::unique_ptr<Worksheet> Workbook::sheet(const QString &name, AppError *error)
{
    const int index = sheetIndex(name);
    if (index < 0) {
        WorkbookError::set(error, WorkbookError::sheetNotFound(m_path, name));
        return nullptr;
    }
    // The subclass writes into a local error. A readSheet that returns nullptr without filling it,
    // as XlsWorkbook does for an index out of range, still yields a damaged error naming the
    // sheet.
    AppError readError;
    std::unique_ptr<Worksheet> result = readSheet(index, &readError);
    if (!result) {
        if (!readError)
            readError = WorkbookError::damaged(m_path, QStringLiteral("il foglio \"%1\" non si può leggere").arg(name));
        WorkbookError::set(error, readError);
        return nullptr;
    }
    // On success any error left in *error by an earlier call is reset.
    WorkbookError::clear(error);
    return result;
}
