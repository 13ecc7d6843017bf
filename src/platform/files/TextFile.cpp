#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cstdio>

namespace TextFile {

namespace {

const char *const CodePage = "windows-1252";
const QLatin1String LineEnd("\r\n");

// The characters Windows-1252 holds: whatever its 256 bytes decode to.
const QSet<char32_t> &representable()
{
    static const QSet<char32_t> set = [] {
        QByteArray allBytes;
        for (int byte = 0; byte < 256; ++byte)
            allBytes.append(char(byte));
        QStringDecoder decoder(CodePage);
        const QString decoded = decoder.isValid() ? decoder.decode(allBytes) : QString::fromLatin1(allBytes);
        QSet<char32_t> result;
        for (char32_t c : decoded.toUcs4())
            result.insert(c);
        return result;
    }();
    return set;
}

// A character the code page cannot hold becomes its base letter when it has one the code
// page holds ("ő" -> "o", "ł" has none), otherwise '?'. The encoder itself would write
// byte 0x1A, a control character, which editors show as garbage.
QString replaceUnrepresentable(const QString &text)
{
    const QSet<char32_t> &allowed = representable();
    QString result;
    result.reserve(text.size());
    // Composed form first: "e" followed by a combining accent is "é", which 1252 holds.
    for (char32_t c : text.normalized(QString::NormalizationForm_C).toUcs4()) {
        if (allowed.contains(c)) {
            result += QString::fromUcs4(&c, 1);
            continue;
        }
        const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D);
        const char32_t base = decomposed.isEmpty() ? 0 : decomposed.toUcs4().constFirst();
        if (base != c && QChar::isLetter(base) && allowed.contains(base))
            result += QString::fromUcs4(&base, 1);
        else
            result += QLatin1Char('?');
    }
    return result;
}

bool hasNonAscii(const QByteArray &bytes)
{
    for (char byte : bytes)
        if (uchar(byte) >= 0x80)
            return true;
    return false;
}

bool isValidUtf8WithNonAscii(const QByteArray &bytes)
{
    if (!hasNonAscii(bytes))
        return false;
    // Stateless: a sequence cut at the end is an error, not one waiting for more bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString ignored = decoder.decode(bytes);
    Q_UNUSED(ignored);
    return !decoder.hasError();
}

// Splits on CR LF, LF or a lone CR; a final line end does not start another line.
QStringList splitLines(const QString &text)
{
    QStringList lines;
    QString current;
    bool pending = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            lines << current;
            current.clear();
            pending = false;
        } else {
            current += c;
            pending = true;
        }
    }
    if (pending)
        lines << current;
    return lines;
}

QString withCrLf(const QString &text)
{
    QString result;
    result.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            result += LineEnd;
        } else {
            result += c;
        }
    }
    return result;
}

QString readFailure(const QString &path)
{
    const QString name = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (path.isEmpty())
        return QStringLiteral("Impossibile leggere il file: nessun nome di file.");
    if (!info.exists())
        return QStringLiteral("Impossibile leggere il file \"%1\": il file non esiste.").arg(name);
    if (info.isDir())
        return QStringLiteral("Impossibile leggere il file \"%1\": è una cartella.").arg(name);
    if (!info.isReadable())
        return QStringLiteral("Impossibile leggere il file \"%1\": accesso negato.").arg(name);
    return QStringLiteral("Impossibile leggere il file \"%1\".").arg(name);
}

bool readBytes(const QString &path, QByteArray *bytes, AppError *error)
{
    QFile file(path);
    if (path.isEmpty() || QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        setError(error, ErrorNumber::FileReadFailed, readFailure(path));
        return false;
    }
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setError(error, ErrorNumber::FileReadFailed, readFailure(path));
        return false;
    }
    clearError(error);
    return true;
}

bool readText(const QString &path, QString *text, AppError *error)
{
    QByteArray bytes;
    if (!readBytes(path, &bytes, error))
        return false;
    *text = decode(bytes);
    return true;
}

QString linesToText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + LineEnd;
    return withCrLf(text);
}

} // namespace

QString writeFailureText(const QString &path)
{
    const QString name = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (path.isEmpty())
        return QStringLiteral("Impossibile scrivere il file: nessun nome di file.");
    if (info.isDir())
        return QStringLiteral("Impossibile scrivere il file \"%1\": è una cartella.").arg(name);
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("Impossibile scrivere il file \"%1\": la cartella non esiste.").arg(name);
    if (!folder.isWritable() || (info.exists() && !info.isWritable()))
        return QStringLiteral("Impossibile scrivere il file \"%1\": accesso negato.").arg(name);
    return QStringLiteral("Impossibile scrivere il file \"%1\".").arg(name);
}

QByteArray encode(const QString &text)
{
    QStringEncoder encoder(CodePage);
    if (!encoder.isValid())
        return replaceUnrepresentable(text).toLatin1();
    QByteArray bytes = encoder.encode(text);
    if (!encoder.hasError())
        return bytes;
    QStringEncoder again(CodePage);
    return again.encode(replaceUnrepresentable(text));
}

QByteArray fileBytes(const QString &text)
{
    QStringEncoder encoder(CodePage);
    if (encoder.isValid()) {
        const QByteArray bytes = encoder.encode(text);
        if (!encoder.hasError() && !isValidUtf8WithNonAscii(bytes))
            return bytes;
    }
    return text.toUtf8();
}

QString decode(const QByteArray &bytes)
{
    if (isValidUtf8WithNonAscii(bytes)) {
        QStringDecoder utf8(QStringDecoder::Utf8); // also drops a leading byte-order mark
        return utf8.decode(bytes);
    }
    QStringDecoder decoder(CodePage);
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

QStringList readLines(const QString &path, AppError *error)
{
    QString text;
    if (!readText(path, &text, error))
        return QStringList();
    return splitLines(text);
}

QStringList readLinesEachDecoded(const QString &path, AppError *error)
{
    QByteArray bytes;
    if (!readBytes(path, &bytes, error))
        return QStringList();
    if (!hasNonAscii(bytes) || isValidUtf8WithNonAscii(bytes))
        return splitLines(decode(bytes));
    // CR and LF are the same byte in both encodings and never inside a UTF-8 sequence.
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes.at(i) != '\r' && bytes.at(i) != '\n')
            continue;
        lines << decode(bytes.mid(start, i - start));
        if (bytes.at(i) == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines << decode(bytes.mid(start));
    return lines;
}

QString readAll(const QString &path, AppError *error)
{
    QString text;
    if (!readText(path, &text, error))
        return QString();
    return withCrLf(text);
}

namespace {

// Replaces the file as a whole through a temporary copy, so that a failure half way leaves
// the old file as it was; where no copy can be made beside it, the file is written directly.
bool replaceFile(const QString &path, const QByteArray &bytes, AppError *error)
{
    if (path.isEmpty() || QFileInfo(path).isDir()) {
        setError(error, ErrorNumber::FileWriteFailed, writeFailureText(path));
        return false;
    }
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        file.cancelWriting();
        setError(error, ErrorNumber::FileWriteFailed, writeFailureText(path));
        return false;
    }
    clearError(error);
    return true;
}

} // namespace

QString unsyncedTemporaryName(const QString &fileName)
{
    return QLatin1Char('.') + fileName + QStringLiteral(".tmp");
}

bool replaceBytesUnsynced(const QString &path, const QByteArray &bytes, AppError *error)
{
    const QFileInfo info(path);
    if (path.isEmpty() || info.isDir()) {
        setError(error, ErrorNumber::FileWriteFailed, writeFailureText(path));
        return false;
    }
    // Hidden, and the same for every run: a copy left by a run that was killed is the one
    // the next run writes again.
    const QString temporary = info.absolutePath() + QLatin1Char('/') + unsyncedTemporaryName(info.fileName());
    QFile file(temporary);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    if (file.isOpen()) {
        file.close();
        written = written && file.error() == QFileDevice::NoError;
    }
    // rename() puts the new file in place of the old one in a single step.
    if (!written || std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        setError(error, ErrorNumber::FileWriteFailed, writeFailureText(path));
        return false;
    }
    clearError(error);
    return true;
}

bool writeLines(const QString &path, const QStringList &lines, AppError *error)
{
    return replaceFile(path, fileBytes(linesToText(lines)), error);
}

bool writeText(const QString &path, const QString &text, AppError *error)
{
    return replaceFile(path, fileBytes(withCrLf(text)), error);
}

namespace {

// What is appended follows the file: a UTF-8 file stays UTF-8 and a 1252 file stays 1252
// (characters it cannot hold replaced as encode() does); a file of plain ASCII, or none,
// takes what the new lines need.
QByteArray bytesToAppend(const QString &path, const QString &text)
{
    QFile existing(path);
    QByteArray bytes;
    if (existing.open(QIODevice::ReadOnly))
        bytes = existing.readAll();
    if (isValidUtf8WithNonAscii(bytes))
        return text.toUtf8();
    if (hasNonAscii(bytes))
        return encode(text);
    return fileBytes(text);
}

} // namespace

bool appendLines(const QString &path, const QStringList &lines, AppError *error)
{
    QFile file(path);
    const QByteArray bytes = bytesToAppend(path, linesToText(lines));
    if (path.isEmpty() || QFileInfo(path).isDir() || !file.open(QIODevice::WriteOnly | QIODevice::Append)
        || file.write(bytes) != bytes.size() || !file.flush()) {
        setError(error, ErrorNumber::FileWriteFailed, writeFailureText(path));
        return false;
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        setError(error, ErrorNumber::FileWriteFailed, writeFailureText(path));
        return false;
    }
    clearError(error);
    return true;
}

} // namespace TextFile
