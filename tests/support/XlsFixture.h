#pragma once

// Small .xls workbooks (BIFF8 in an OLE2 compound file) for the tests, written record by
// record: the cell forms a spreadsheet writes (shared texts, split across CONTINUE
// records when long; inline labels; compressed and plain numbers; logical values;
// formulas with their cached results), so that the reader meets them without a
// spreadsheet program on the test machine.

#include <QByteArray>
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
    bool write(const QString &path) const;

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
