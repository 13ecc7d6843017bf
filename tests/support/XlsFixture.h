#pragma once

// Small .xls workbooks (BIFF8 in an OLE2 compound file) for the tests, written record by
// record: the cell forms a spreadsheet writes (shared texts, split across CONTINUE
// records when long; inline labels; compressed and plain numbers; logical values;
// formulas with their cached results), so that the reader meets them without a
// spreadsheet program on the test machine.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <cstring>

class XlsFixture
{
public:
    // Adds a sheet; cells are then written to the last sheet added. Rows and columns from 1.
    XlsFixture &sheet(const QString &name)
    {
        m_sheets.append({name, {}});
        return *this;
    }

    // A text through the shared-string table.
    XlsFixture &text(int row, int column, const QString &value)
    {
        qsizetype index = m_strings.indexOf(value);
        if (index < 0) {
            index = m_strings.size();
            m_strings.append(value);
        }
        QByteArray data = cellHeader(row, column);
        appendU32(&data, quint32(index));
        return cell(0x00FD, data);
    }
    // A text written in the cell's own record.
    XlsFixture &label(int row, int column, const QString &value)
    {
        QByteArray data = cellHeader(row, column);
        appendU16(&data, quint16(value.size()));
        appendCharacters(&data, value);
        return cell(0x0204, data);
    }
    XlsFixture &number(int row, int column, double value)
    {
        QByteArray data = cellHeader(row, column);
        appendDouble(&data, value);
        return cell(0x0203, data);
    }
    // A compressed number: a whole number, or hundredths of one (value / 100).
    XlsFixture &rk(int row, int column, qint32 whole, bool hundredths = false)
    {
        QByteArray data = cellHeader(row, column);
        appendU32(&data, (quint32(whole) << 2) | 0x02 | (hundredths ? 0x01 : 0x00));
        return cell(0x027E, data);
    }
    // Whole numbers in consecutive columns of one row, in one record.
    XlsFixture &mulRk(int row, int firstColumn, const QList<qint32> &values)
    {
        QByteArray data;
        appendU16(&data, quint16(row - 1));
        appendU16(&data, quint16(firstColumn - 1));
        for (qint32 v : values) {
            appendU16(&data, 0x0F);
            appendU32(&data, (quint32(v) << 2) | 0x02);
        }
        appendU16(&data, quint16(firstColumn - 1 + values.size() - 1));
        return cell(0x00BD, data);
    }
    XlsFixture &logical(int row, int column, bool value)
    {
        QByteArray data = cellHeader(row, column);
        data.append(char(value ? 1 : 0));
        data.append(char(0));
        return cell(0x0205, data);
    }
    // A formula whose last computed value is a number.
    XlsFixture &formula(int row, int column, double cached)
    {
        QByteArray data = cellHeader(row, column);
        appendDouble(&data, cached);
        return cell(0x0006, formulaTail(data));
    }
    // A formula whose last computed value is a text, given in the STRING record after it.
    XlsFixture &textFormula(int row, int column, const QString &cached)
    {
        QByteArray data = cellHeader(row, column);
        data.append(QByteArray("\x00\x00\x00\x00\x00\x00\xFF\xFF", 8));
        cell(0x0006, formulaTail(data));
        QByteArray string;
        appendU16(&string, quint16(cached.size()));
        appendCharacters(&string, cached);
        return cell(0x0207, string);
    }

    // The workbook stream alone, and the whole file.
    QByteArray stream() const;
    QByteArray file() const { return compoundFile(stream()); }
    bool write(const QString &path) const
    {
        QFile f(path);
        const QByteArray bytes = file();
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    }

    static QByteArray compoundFile(QByteArray stream);

private:
    struct Sheet
    {
        QString name;
        QByteArray records;
    };

    static void appendU16(QByteArray *data, quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        data->append(b, 2);
    }
    static void appendU32(QByteArray *data, quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        data->append(b, 4);
    }
    static void appendDouble(QByteArray *data, double v)
    {
        quint64 bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        char b[8];
        qToLittleEndian(bits, b);
        data->append(b, 8);
    }
    static bool compressible(const QString &text)
    {
        return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; });
    }
    // The options byte, then the characters, 8-bit when they all fit.
    static void appendCharacters(QByteArray *data, const QString &text)
    {
        const bool wide = !compressible(text);
        data->append(char(wide ? 0x01 : 0x00));
        for (QChar c : text) {
            if (wide)
                appendU16(data, c.unicode());
            else
                data->append(char(c.unicode()));
        }
    }
    static void appendRecord(QByteArray *out, quint16 type, const QByteArray &data)
    {
        appendU16(out, type);
        appendU16(out, quint16(data.size()));
        out->append(data);
    }
    static QByteArray cellHeader(int row, int column)
    {
        QByteArray data;
        appendU16(&data, quint16(row - 1));
        appendU16(&data, quint16(column - 1));
        appendU16(&data, 0x0F);   // the cell's format
        return data;
    }
    static QByteArray formulaTail(QByteArray data)
    {
        appendU16(&data, 0);      // options
        appendU32(&data, 0);      // chn
        appendU16(&data, 3);      // the compiled formula: 3 bytes
        data.append(QByteArray("\x1E\x01\x00", 3));   // the whole number 1
        return data;
    }
    XlsFixture &cell(quint16 type, const QByteArray &data)
    {
        if (m_sheets.isEmpty())
            sheet(QStringLiteral("Foglio1"));
        appendRecord(&m_sheets.last().records, type, data);
        return *this;
    }
    QByteArray sharedStringRecords() const;

    QList<Sheet> m_sheets;
    QStringList m_strings;
};

// The shared-string table: SST, then CONTINUE records when it exceeds a record's 8224
// bytes. A string's header stays in one record; its characters may go on in the next,
// after an options byte of their own.
inline QByteArray XlsFixture::sharedStringRecords() const
{
    constexpr int MaxData = 8224;
    QList<QByteArray> records{QByteArray()};
    appendU32(&records.last(), quint32(m_strings.size()));
    appendU32(&records.last(), quint32(m_strings.size()));
    for (const QString &s : m_strings) {
        const bool wide = !compressible(s);
        const int width = wide ? 2 : 1;
        if (records.last().size() + 3 + width > MaxData)
            records.append(QByteArray());
        appendU16(&records.last(), quint16(s.size()));
        records.last().append(char(wide ? 0x01 : 0x00));
        for (qsizetype i = 0; i < s.size(); ++i) {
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

inline QByteArray XlsFixture::stream() const
{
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
        appendU32(&data, 0);
        data.append(char(0));   // visible
        data.append(char(0));   // a worksheet
        data.append(char(sheet.name.size()));
        appendCharacters(&data, sheet.name);
        offsetFields.append(globals.size() + 4);
        appendRecord(&globals, 0x0085, data);
    }
    if (!m_strings.isEmpty())
        globals += sharedStringRecords();
    appendRecord(&globals, 0x000A, QByteArray());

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
inline QByteArray XlsFixture::compoundFile(QByteArray stream)
{
    constexpr quint32 EndOfChain = 0xFFFFFFFE, FreeSector = 0xFFFFFFFF, FatSector = 0xFFFFFFFD;
    const qint64 streamSize = std::max<qint64>(stream.size(), 4096);
    stream.append(QByteArray(streamSize - stream.size(), '\0'));
    const quint32 streamSectors = quint32((streamSize + 511) / 512);
    stream.append(QByteArray(qint64(streamSectors) * 512 - streamSize, '\0'));
    quint32 fatSectors = 1;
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
    qToLittleEndian<quint32>(fatSectors, header.data() + 0x30);   // the directory
    qToLittleEndian<quint32>(4096, header.data() + 0x38);
    qToLittleEndian<quint32>(EndOfChain, header.data() + 0x3C);
    qToLittleEndian<quint32>(EndOfChain, header.data() + 0x44);
    for (quint32 i = 0; i < 109; ++i)
        qToLittleEndian<quint32>(i < fatSectors ? i : FreeSector, header.data() + 0x4C + 4 * i);

    QByteArray fat(qint64(fatSectors) * 512, '\0');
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
    entry(0, QStringLiteral("Root Entry"), 5, 1, EndOfChain, 0);
    entry(1, QStringLiteral("Workbook"), 2, FreeSector, fatSectors + 1, quint32(streamSize));
    for (int i = 2; i < 4; ++i) {
        qToLittleEndian<quint32>(FreeSector, directory.data() + 128 * i + 0x44);
        qToLittleEndian<quint32>(FreeSector, directory.data() + 128 * i + 0x48);
        qToLittleEndian<quint32>(FreeSector, directory.data() + 128 * i + 0x4C);
    }
    return header + fat + directory + stream;
}
