/*
 * Wraps libzip over an in-memory copy of the file. open() reads at most the size limit into
 * m_data, opens that buffer with consistency checks and refuses archives with too many entries.
 * read() then inflates one named entry at a time, checking it against a per-part limit and a
 * running total of inflated bytes. Lookups go through indexOf, which tries the exact name and then
 * a case-insensitive one. Each failure becomes a workbook error naming the file, with libzip codes
 * turned into messages by zipProblem.
 */
#include "ZipArchive.h"

#include "FileBytes.h"
#include "WorkbookError.h"

#include <QFile>

#include <zip.h>

namespace {

QString zipProblem(int code)
{
    // The three encryption-related codes share one message, and any code not listed is shown by
    // its number.
    switch (code) {
    case ZIP_ER_NOZIP:
        return QStringLiteral("non è un archivio zip completo (forse il file è troncato)");
    case ZIP_ER_INCONS:
        return QStringLiteral("l'archivio zip è incoerente (forse il file è troncato o modificato)");
    case ZIP_ER_CRC:
        return QStringLiteral("il contenuto compresso non corrisponde al suo codice di controllo");
    case ZIP_ER_COMPNOTSUPP:
        return QStringLiteral("il contenuto è compresso con un metodo non supportato");
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        return QStringLiteral("il contenuto è cifrato");
    case ZIP_ER_MEMORY:
        return QStringLiteral("memoria insufficiente");
    default:
        return QStringLiteral("l'archivio zip non si può leggere (errore %1)").arg(code);
    }
}

} // namespace

ZipArchive::ZipArchive(const QString &path, const WorkbookLimits &limits)
    : m_path(path)
    , m_limits(limits)
{
}

ZipArchive::~ZipArchive()
{
    // zip_discard closes the archive without writing anything back, and it also releases the
    // source the archive took over on open.
    if (m_zip)
        zip_discard(m_zip);
}

std::unique_ptr<ZipArchive> ZipArchive::open(const QString &path, const WorkbookLimits &limits, AppError *error)
{
    // Built before any check, so each failure path can simply return and let the unique_ptr free
    // it.
    std::unique_ptr<ZipArchive> archive(new ZipArchive(path, limits));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        WorkbookError::set(error, WorkbookError::openFailed(path));
        return nullptr;
    }
    archive->m_data = FileBytes::readAtMost(file, limits.maxFileBytes);
    // The limit is tested on the bytes actually placed in m_data.
    if (archive->m_data.size() > limits.maxFileBytes) {
        WorkbookError::set(error, WorkbookError::tooLarge(
            path, QStringLiteral("il massimo è %1 byte").arg(limits.maxFileBytes)));
        return nullptr;
    }

    zip_error_t zipError;
    zip_error_init(&zipError);
    // With freep 0, libzip neither frees nor takes over the buffer. m_data must therefore outlive
    // m_zip, and it does, as both belong to the archive.
    zip_source_t *source = zip_source_buffer_create(archive->m_data.constData(),
                                                    zip_uint64_t(archive->m_data.size()), 0, &zipError);
    if (source)
        archive->m_zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError);
    if (!archive->m_zip) {
        const int code = zip_error_code_zip(&zipError);
        // After a failed open the source still belongs to this code and is freed here; after a
        // successful one it belongs to m_zip.
        if (source)
            zip_source_free(source);
        zip_error_fini(&zipError);
        WorkbookError::set(error, WorkbookError::damaged(path, zipProblem(code)));
        return nullptr;
    }
    zip_error_fini(&zipError);

    const zip_int64_t entries = zip_get_num_entries(archive->m_zip, 0);
    // Compared right after opening. For example, with maxZipEntries 1000 an archive of 1001
    // entries is refused even if every entry is tiny.
    if (entries > limits.maxZipEntries) {
        WorkbookError::set(error, WorkbookError::tooLarge(
            path, QStringLiteral("l'archivio contiene %1 elementi, il massimo è %2").arg(entries).arg(limits.maxZipEntries)));
        return nullptr;
    }
    WorkbookError::clear(error);
    return archive;
}

qint64 ZipArchive::indexOf(const QString &name) const
{
    const QByteArray encoded = name.toUtf8();
    // ZIP_FL_ENC_GUESS lets libzip guess the encoding of each stored name before comparing it with
    // the UTF-8 name.
    zip_int64_t index = zip_name_locate(m_zip, encoded.constData(), ZIP_FL_ENC_GUESS);
    if (index < 0)
        index = zip_name_locate(m_zip, encoded.constData(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
    return index;
}

bool ZipArchive::contains(const QString &name) const
{
    return indexOf(name) >= 0;
}

bool ZipArchive::read(const QString &name, QByteArray *bytes, AppError *error)
{
    // Cleared first, so a caller never sees stale bytes after a failure.
    bytes->clear();
    const qint64 index = indexOf(name);
    if (index < 0) {
        WorkbookError::set(error, WorkbookError::damaged(m_path, QStringLiteral("manca la parte \"%1\"").arg(name)));
        return false;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    // An entry with no known uncompressed size is refused, because the limit checks below depend
    // on it.
    if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        WorkbookError::set(error, WorkbookError::damaged(m_path, QStringLiteral("la parte \"%1\" non si può leggere").arg(name)));
        return false;
    }
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
        WorkbookError::set(error, WorkbookError::damaged(m_path, QStringLiteral("la parte \"%1\" è cifrata").arg(name)));
        return false;
    }
    // Only stored and deflated entries are read; any other method is refused before inflating.
    if ((stat.valid & ZIP_STAT_COMP_METHOD) && stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE) {
        WorkbookError::set(error, WorkbookError::damaged(m_path, zipProblem(ZIP_ER_COMPNOTSUPP)));
        return false;
    }
    const auto tooLarge = [&]() {
        WorkbookError::set(error, WorkbookError::tooLarge(
            m_path, QStringLiteral("la parte \"%1\" supera %2 byte una volta decompressa (o il totale supera %3 byte)")
                        .arg(name).arg(m_limits.maxPartBytes).arg(m_limits.maxTotalBytes)));
        return false;
    };
    // The declared size is checked first; the inflated bytes are counted again below,
    // since the declared size may lie.
    const qint64 budget = m_inflatedEntries.contains(index) ? m_limits.maxTotalBytes : m_limits.maxTotalBytes - m_bytesInflated;
    // stat.size is unsigned, so it is compared with maxPartBytes as unsigned. The cast for the
    // budget test is safe only because that check comes first.
    if (stat.size > zip_uint64_t(m_limits.maxPartBytes) || qint64(stat.size) > budget)
        return tooLarge();

    zip_file_t *entry = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    if (!entry) {
        WorkbookError::set(error, WorkbookError::damaged(m_path, zipProblem(zip_error_code_zip(zip_get_error(m_zip)))));
        return false;
    }
    // The reserve uses the declared size, which the check above has already capped.
    bytes->reserve(qsizetype(stat.size));
    char chunk[65536];
    qint64 total = 0;
    for (;;) {
        const zip_int64_t got = zip_fread(entry, chunk, sizeof chunk);
        if (got < 0) {
            const int code = zip_error_code_zip(zip_file_get_error(entry));
            zip_fclose(entry);
            bytes->clear();
            WorkbookError::set(error, WorkbookError::damaged(m_path, zipProblem(code)));
            return false;
        }
        if (got == 0)
            break;
        total += got;
        // Inflating stops as soon as the bytes exceed the declared size, the part limit or the
        // budget, whichever comes first.
        if (total > qint64(stat.size) || total > m_limits.maxPartBytes || total > budget) {
            zip_fclose(entry);
            bytes->clear();
            return tooLarge();
        }
        bytes->append(chunk, qsizetype(got));
    }
    zip_fclose(entry);
    // Charged only after a complete read, so a failed read adds nothing to the total.
    if (!m_inflatedEntries.contains(index)) {
        m_inflatedEntries.insert(index);
        m_bytesInflated += total;
    }
    WorkbookError::clear(error);
    return true;
}
