/*
 * Extracts one named stream from an OLE2 compound file held in memory. The public readStream runs
 * the steps in order and stops at the first failure: readHeader sets the sector size and the table
 * positions, readFat builds the whole sector allocation table, and Container::readStream finds the
 * directory entry and follows its chain. Streams smaller than the header's cutoff are read from
 * the root entry's mini stream in 64-byte sectors through miniChain; larger ones are read through
 * chain. Each failure stores an Italian phrase through fail, and the caller copies it out.
 */
#include "CompoundFile.h"

#include <QList>
#include <QtEndian>

namespace CompoundFile {

namespace {

// Sector numbers from EndOfChain - 4 upward are markers rather than sectors, and appendSector
// refuses them.
constexpr quint32 EndOfChain = 0xFFFFFFFEu;
constexpr quint32 FreeSector = 0xFFFFFFFFu;
constexpr int HeaderDifatEntries = 109;
constexpr int DirectoryEntrySize = 128;
constexpr int MiniSectorSize = 64;

class Container
{
public:
    explicit Container(const QByteArray &file) : m_file(file) {}

    bool readHeader();
    bool readFat();
    bool readStream(const QStringList &names, QByteArray *stream);
    const QString &problem() const { return m_problem; }

private:
    quint32 u32(const QByteArray &bytes, qint64 offset) const
    {
        return qFromLittleEndian<quint32>(bytes.constData() + offset);
    }
    quint16 u16(const QByteArray &bytes, qint64 offset) const
    {
        return qFromLittleEndian<quint16>(bytes.constData() + offset);
    }
    bool fail(const QString &problem)
    {
        m_problem = problem;
        return false;
    }
    // Rounded up, so a cut-short last sector still counts. This bounds the declared table sizes
    // and the length of any chain, which ends loops on cyclic chains.
    qint64 sectorCount() const { return (m_file.size() + m_sectorSize - 1) / m_sectorSize; }
    bool appendSector(quint32 sector, QByteArray *out);
    bool chain(quint32 start, qint64 bytes, QByteArray *out);
    bool miniChain(quint32 start, qint64 bytes, QByteArray *out);

    const QByteArray &m_file;
    QString m_problem;
    int m_majorVersion = 3;
    qint64 m_sectorSize = 512;
    quint32 m_fatSectors = 0;
    quint32 m_firstDirectorySector = EndOfChain;
    quint32 m_miniStreamCutoff = 4096;
    quint32 m_firstMiniFatSector = EndOfChain;
    quint32 m_miniFatSectors = 0;
    quint32 m_firstDifatSector = EndOfChain;
    quint32 m_difatSectors = 0;
    QList<quint32> m_fat;
};

bool Container::readHeader()
{
    static const QByteArray signature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    if (m_file.size() < 512 || !m_file.startsWith(signature))
        return fail(QStringLiteral("l'intestazione del contenitore OLE2 manca o è incompleta"));
    // From version 4 on, directory entries also carry the high 32 bits of a stream's size.
    m_majorVersion = u16(m_file, 0x1A);
    const int shift = u16(m_file, 0x1E);
    // The byte-order field must be 0xFFFE, and a shift of 9 or 12 gives 512- or 4096-byte sectors.
    if (u16(m_file, 0x1C) != 0xFFFE || (shift != 9 && shift != 12))
        return fail(QStringLiteral("l'intestazione del contenitore OLE2 non è valida"));
    m_sectorSize = qint64(1) << shift;
    m_fatSectors = u32(m_file, 0x2C);
    m_firstDirectorySector = u32(m_file, 0x30);
    m_miniStreamCutoff = u32(m_file, 0x38);
    m_firstMiniFatSector = u32(m_file, 0x3C);
    m_miniFatSectors = u32(m_file, 0x40);
    m_firstDifatSector = u32(m_file, 0x44);
    m_difatSectors = u32(m_file, 0x48);
    // Capping these counts by the real sector count bounds the DIFAT walk and the reserve in
    // readFat.
    if (m_fatSectors > sectorCount() || m_difatSectors > sectorCount() || m_miniFatSectors > sectorCount())
        return fail(QStringLiteral("il contenitore OLE2 dichiara più settori di quanti ne contenga"));
    return true;
}

bool Container::appendSector(quint32 sector, QByteArray *out)
{
    // The header fills the space of one sector, so sector n starts at (n+1) sectors. With 512-byte
    // sectors, sector 3 starts at 2048.
    const qint64 offset = (qint64(sector) + 1) * m_sectorSize;
    if (sector >= EndOfChain - 4 || offset >= m_file.size())
        return fail(QStringLiteral("un settore del contenitore OLE2 è fuori dal file"));
    // The last sector of a file may be cut short; the missing bytes are zeros.
    const qint64 available = qMin(m_sectorSize, m_file.size() - offset);
    out->append(m_file.constData() + offset, available);
    if (available < m_sectorSize)
        out->append(QByteArray(m_sectorSize - available, '\0'));
    return true;
}

bool Container::readFat()
{
    // The sectors of the allocation table: 109 listed in the header, the rest in a chain
    // of DIFAT sectors.
    QList<quint32> fatSectors;
    // The header itself lists up to 109 FAT sector numbers, starting at 0x4C.
    for (int i = 0; i < HeaderDifatEntries && quint32(fatSectors.size()) < m_fatSectors; ++i)
        fatSectors.append(u32(m_file, 0x4C + 4 * i));
    quint32 difat = m_firstDifatSector;
    // Each DIFAT sector lists sectorSize/4 - 1 FAT sectors, which is 127 for 512-byte sectors. Its
    // last four bytes name the next DIFAT sector.
    const qint64 perDifat = m_sectorSize / 4 - 1;
    for (quint32 steps = 0; quint32(fatSectors.size()) < m_fatSectors; ++steps) {
        // One step more than the declared DIFAT count is tolerated. Beyond that, a chain that
        // keeps going is treated as damaged.
        if (difat == EndOfChain || difat == FreeSector || steps >= m_difatSectors + 1)
            return fail(QStringLiteral("la tabella di allocazione del contenitore OLE2 è incompleta"));
        QByteArray bytes;
        if (!appendSector(difat, &bytes))
            return false;
        for (qint64 i = 0; i < perDifat && quint32(fatSectors.size()) < m_fatSectors; ++i)
            fatSectors.append(u32(bytes, 4 * i));
        difat = u32(bytes, 4 * perDifat);
    }
    // Each FAT sector yields sectorSize/4 entries. m_fatSectors is already capped by the file's
    // sector count, so the reserve follows the file's size.
    m_fat.reserve(qsizetype(m_fatSectors * (m_sectorSize / 4)));
    for (quint32 sector : fatSectors) {
        QByteArray bytes;
        if (!appendSector(sector, &bytes))
            return false;
        for (qint64 i = 0; i < m_sectorSize / 4; ++i)
            m_fat.append(u32(bytes, 4 * i));
    }
    return true;
}

// The first `bytes` bytes of the chain that starts at `start` (all of it when bytes < 0).
bool Container::chain(quint32 start, qint64 bytes, QByteArray *out)
{
    out->clear();
    quint32 sector = start;
    qint64 steps = 0;
    // With bytes < 0, the whole chain is read up to EndOfChain (used for the directory).
    while (sector != EndOfChain && (bytes < 0 || out->size() < bytes)) {
        // FreeSector and any pointer past the table fail the first test. A cycle fails the second
        // once the steps exceed the file's sector count.
        if (sector >= quint32(m_fat.size()) || ++steps > sectorCount())
            return fail(QStringLiteral("una catena di settori del contenitore OLE2 non è valida"));
        if (!appendSector(sector, out))
            return false;
        sector = m_fat.at(sector);
    }
    if (bytes >= 0) {
        if (out->size() < bytes)
            return fail(QStringLiteral("un flusso del contenitore OLE2 è più corto del dichiarato"));
        // Chains come in whole sectors: 1000 bytes with 512-byte sectors reads 1024 bytes, then
        // drops 24.
        out->truncate(bytes);
    }
    return true;
}

bool Container::miniChain(quint32 start, qint64 bytes, QByteArray *out)
{
    QByteArray directory;
    // The directory is read again here because the root entry, which is the first 128 bytes, holds
    // the mini stream's start at 0x74 and its size at 0x78. If chain already failed, its message
    // is kept.
    if (!chain(m_firstDirectorySector, -1, &directory) || directory.size() < DirectoryEntrySize)
        return m_problem.isEmpty() ? fail(QStringLiteral("l'indice del contenitore OLE2 manca")) : false;
    // The root entry holds the mini stream, the mini allocation table its sector chains.
    QByteArray miniStream;
    const qint64 miniStreamSize = u32(directory, 0x78);
    if (miniStreamSize > m_file.size() || !chain(u32(directory, 0x74), miniStreamSize, &miniStream))
        return m_problem.isEmpty() ? fail(QStringLiteral("il flusso ridotto del contenitore OLE2 non è valido")) : false;
    QByteArray miniFatBytes;
    // Only the declared number of mini FAT sectors is read. The entry count follows from that,
    // four bytes per entry.
    if (!chain(m_firstMiniFatSector, qint64(m_miniFatSectors) * m_sectorSize, &miniFatBytes))
        return false;
    const qint64 entries = miniFatBytes.size() / 4;

    out->clear();
    quint32 sector = start;
    qint64 steps = 0;
    while (sector != EndOfChain && out->size() < bytes) {
        const qint64 offset = qint64(sector) * MiniSectorSize;
        // Each mini sector must have a mini FAT entry, must lie fully inside the mini stream, and
        // the walk may take no more steps than there are entries.
        if (sector >= entries || ++steps > entries || offset + MiniSectorSize > miniStream.size())
            return fail(QStringLiteral("una catena del flusso ridotto del contenitore OLE2 non è valida"));
        out->append(miniStream.constData() + offset, MiniSectorSize);
        // The next mini sector comes from the mini FAT entry of the current one.
        sector = u32(miniFatBytes, 4 * qint64(sector));
    }
    if (out->size() < bytes)
        return fail(QStringLiteral("un flusso del contenitore OLE2 è più corto del dichiarato"));
    out->truncate(bytes);
    return true;
}

bool Container::readStream(const QStringList &names, QByteArray *stream)
{
    QByteArray directory;
    if (!chain(m_firstDirectorySector, -1, &directory))
        return false;
    // Every entry's name must fit its 64 bytes: a directory that says otherwise is damaged.
    for (qint64 entry = 0; entry + DirectoryEntrySize <= directory.size(); entry += DirectoryEntrySize) {
        // The first pass checks every entry, so a single bad name fails the whole lookup, even
        // when the sought stream comes before it.
        const int nameBytes = u16(directory, entry + 0x40);
        if (nameBytes > 64 || nameBytes % 2 != 0)
            return fail(QStringLiteral("l'indice del contenitore OLE2 contiene un nome non valido"));
    }
    for (qint64 entry = 0; entry + DirectoryEntrySize <= directory.size(); entry += DirectoryEntrySize) {
        const int nameBytes = u16(directory, entry + 0x40);
        // Only entries of type 2, which are streams, are considered. Storages and the root are
        // skipped.
        const int type = quint8(directory.at(entry + 0x42));
        if (type != 2 || nameBytes < 2 || nameBytes > 64 || nameBytes % 2 != 0)
            continue;
        // nameBytes counts the UTF-16 terminator, so "Workbook" has 18 bytes and 8 characters.
        const QString name = QString::fromUtf16(reinterpret_cast<const char16_t *>(directory.constData() + entry),
                                                nameBytes / 2 - 1);
        if (!names.contains(name, Qt::CaseInsensitive))
            continue;
        const quint32 start = u32(directory, entry + 0x74);
        qint64 size = u32(directory, entry + 0x78);
        if (m_majorVersion >= 4)
            size |= qint64(u32(directory, entry + 0x7C)) << 32;
        if (size > m_file.size())
            return fail(QStringLiteral("il flusso \"%1\" dichiara una dimensione più grande del file").arg(name));
        // A stream below the cutoff (4096 in common files) lives in the mini stream.
        if (size < m_miniStreamCutoff)
            return miniChain(start, size, stream);
        return chain(start, size, stream);
    }
    // The message lists every name tried, for example "Workbook" o "Book".
    return fail(QStringLiteral("non contiene il flusso \"%1\"").arg(names.join(QStringLiteral("\" o \""))));
}

} // namespace

bool readStream(const QByteArray &file, const QStringList &names, QByteArray *stream, QString *problem)
{
    // The stream is cleared on entry and again on failure, so a failed call never leaves partial
    // bytes.
    stream->clear();
    Container container(file);
    if (container.readHeader() && container.readFat() && container.readStream(names, stream))
        return true;
    stream->clear();
    *problem = container.problem();
    return false;
}

} // namespace CompoundFile
