/*
 * Builds the bytes of an .xls workbook from the sheets and shared strings the header's builder
 * methods collect, so those calls come first. stream() lays out the globals (a BOF, one entry per
 * sheet, the shared strings, an EOF) and then each sheet's BOF, records and EOF. It patches each
 * sheet entry's offset once that sheet's place in the stream is known. compoundFile() wraps the
 * stream in a container with its allocation table, one directory sector and the stream's sectors,
 * and write() saves file() to disk.
 */
#include "XlsFixture.h"

#include <QFile>

bool XlsFixture::write(const QString &path) const
{
    QFile f(path);
    const QByteArray bytes = file();
    // A failed open stops the write, and a short write also answers false.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The shared-string table: SST, then CONTINUE records when it exceeds a record's 8224
// bytes. A string's header stays in one record; its characters may go on in the next,
// after an options byte of their own.
QByteArray XlsFixture::sharedStringRecords() const
{
    constexpr int MaxData = 8224;
    // Both counts at the head of the first record are the number of distinct strings, since text()
    // adds each value only once.
    QList<QByteArray> records{QByteArray()};
    appendU32(&records.last(), quint32(m_strings.size()));
    appendU32(&records.last(), quint32(m_strings.size()));
    for (const QString &s : m_strings) {
        const bool wide = !compressible(s);
        const int width = wide ? 2 : 1;
        // A string's length, options byte and first character stay together: with 8221 bytes used
        // and a narrow string, 8221 + 3 + 1 > 8224, so a new record begins.
        if (records.last().size() + 3 + width > MaxData)
            records.append(QByteArray());
        appendU16(&records.last(), quint16(s.size()));
        records.last().append(char(wide ? 0x01 : 0x00));
        for (qsizetype i = 0; i < s.size(); ++i) {
            // A record that starts mid-string opens with the options byte again, so a wide string
            // stays wide in its CONTINUE record.
            if (records.last().size() + width > MaxData) {
                records.append(QByteArray());
                records.last().append(char(wide ? 0x01 : 0x00));
            }
            if (wide)
                appendU16(&records.last(), s.at(i).unicode());
            else
                records.last().append(char(s.at(i).unicode()));
        }
    }
    QByteArray out;
    for (qsizetype i = 0; i < records.size(); ++i)
        appendRecord(&out, i == 0 ? 0x00FC : 0x003C, records.at(i));
    return out;
}

QByteArray XlsFixture::stream() const
{
    // The same BOF layout serves the globals (kind 0x0005) and each sheet (kind 0x0010); only the
    // kind differs.
    const auto bof = [](quint16 kind) {
        QByteArray data;
        appendU16(&data, 0x0600);
        appendU16(&data, kind);
        appendU16(&data, 0x0DBB);
        appendU16(&data, 0x07CC);
        appendU32(&data, 0);
        appendU32(&data, 0x0006);
        return data;
    };
    // The globals, with the sheets' offsets filled in once their places are known.
    QByteArray globals;
    appendRecord(&globals, 0x0809, bof(0x0005));
    QList<qsizetype> offsetFields;
    for (const Sheet &sheet : m_sheets) {
        QByteArray data;
        // This is a placeholder for the sheet's stream offset, overwritten below once it is known.
        appendU32(&data, 0);
        data.append(char(0));   // visible
        data.append(char(0));   // a worksheet
        data.append(char(sheet.name.size()));
        appendCharacters(&data, sheet.name);
        // The +4 skips the record's type and length, so the saved position points at the offset
        // field itself.
        offsetFields.append(globals.size() + 4);
        appendRecord(&globals, 0x0085, data);
    }
    if (!m_strings.isEmpty())
        globals += sharedStringRecords();
    appendRecord(&globals, 0x000A, QByteArray());

    // out begins as a copy of globals, so positions saved in globals are valid in out, and each
    // sheet's offset is out's size just before its BOF.
    QByteArray out = globals;
    for (qsizetype i = 0; i < m_sheets.size(); ++i) {
        qToLittleEndian(quint32(out.size()), out.data() + offsetFields.at(i));
        appendRecord(&out, 0x0809, bof(0x0010));
        out += m_sheets.at(i).records;
        appendRecord(&out, 0x000A, QByteArray());
    }
    return out;
}

// One stream named "Workbook" in 512-byte sectors: the allocation table first, then the
// directory, then the stream (at least 4096 bytes, so that it is not kept in the mini stream).
QByteArray XlsFixture::compoundFile(QByteArray stream)
{
    constexpr quint32 EndOfChain = 0xFFFFFFFE, FreeSector = 0xFFFFFFFF, FatSector = 0xFFFFFFFD;
    const qint64 streamSize = std::max<qint64>(stream.size(), 4096);
    stream.append(QByteArray(streamSize - stream.size(), '\0'));
    // Example: a 5000-byte stream takes 10 sectors and is padded to 5120 bytes, while the
    // directory still gives its size as 5000.
    const quint32 streamSectors = quint32((streamSize + 511) / 512);
    stream.append(QByteArray(qint64(streamSectors) * 512 - streamSize, '\0'));
    quint32 fatSectors = 1;
    // Each table sector holds 128 entries, which must cover the table's own sectors, the directory
    // sector and the stream's. With 10 stream sectors, 128 ≥ 1 + 1 + 10, so one table sector is
    // enough.
    while (fatSectors * 128 < fatSectors + 1 + streamSectors)
        ++fatSectors;

    QByteArray header(512, '\0');
    std::memcpy(header.data(), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    qToLittleEndian<quint16>(0x003E, header.data() + 0x18);
    qToLittleEndian<quint16>(3, header.data() + 0x1A);
    qToLittleEndian<quint16>(0xFFFE, header.data() + 0x1C);
    qToLittleEndian<quint16>(9, header.data() + 0x1E);
    qToLittleEndian<quint16>(6, header.data() + 0x20);
    qToLittleEndian<quint32>(fatSectors, header.data() + 0x2C);
    // The directory's single sector follows the table sectors.
    qToLittleEndian<quint32>(fatSectors, header.data() + 0x30);   // the directory
    qToLittleEndian<quint32>(4096, header.data() + 0x38);
    qToLittleEndian<quint32>(EndOfChain, header.data() + 0x3C);
    qToLittleEndian<quint32>(EndOfChain, header.data() + 0x44);
    for (quint32 i = 0; i < 109; ++i)
        qToLittleEndian<quint32>(i < fatSectors ? i : FreeSector, header.data() + 0x4C + 4 * i);

    QByteArray fat(qint64(fatSectors) * 512, '\0');
    // Entries mark the table's sectors, end the directory's one-sector chain, and link the
    // stream's sectors one after another until the last, which ends the chain; every other entry
    // is free.
    for (quint32 i = 0; i < fatSectors * 128; ++i) {
        quint32 next = FreeSector;
        if (i < fatSectors)
            next = FatSector;
        else if (i == fatSectors)
            next = EndOfChain;
        else if (i < fatSectors + 1 + streamSectors)
            next = i + 1 == fatSectors + 1 + streamSectors ? EndOfChain : i + 1;
        qToLittleEndian<quint32>(next, fat.data() + 4 * i);
    }

    QByteArray directory(512, '\0');
    const auto entry = [&](int index, const QString &name, quint8 type, quint32 child, quint32 start, quint32 size) {
        char *e = directory.data() + 128 * index;
        for (qsizetype i = 0; i < name.size(); ++i)
            qToLittleEndian<quint16>(name.at(i).unicode(), e + 2 * i);
        qToLittleEndian<quint16>(quint16((name.size() + 1) * 2), e + 0x40);
        e[0x42] = char(type);
        e[0x43] = 1;
        qToLittleEndian<quint32>(FreeSector, e + 0x44);
        qToLittleEndian<quint32>(FreeSector, e + 0x48);
        qToLittleEndian<quint32>(child, e + 0x4C);
        qToLittleEndian<quint32>(start, e + 0x74);
        qToLittleEndian<quint32>(size, e + 0x78);
    };
    // The root's child is entry 1, the Workbook stream, which has no siblings.
    entry(0, QStringLiteral("Root Entry"), 5, 1, EndOfChain, 0);
    entry(1, QStringLiteral("Workbook"), 2, FreeSector, fatSectors + 1, quint32(streamSize));
    // The two unused entries in the sector get no-sibling and no-child markers.
    for (int i = 2; i < 4; ++i) {
        qToLittleEndian<quint32>(FreeSector, directory.data() + 128 * i + 0x44);
        qToLittleEndian<quint32>(FreeSector, directory.data() + 128 * i + 0x48);
        qToLittleEndian<quint32>(FreeSector, directory.data() + 128 * i + 0x4C);
    }
    // Sector numbers count from the end of the header, so the table is at 0, the directory at
    // fatSectors and the stream right after it.
    return header + fat + directory + stream;
}
