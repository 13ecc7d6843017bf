#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace ProgramFolder {

namespace {

QString g_root;

const char *const CanonicalFolders[] = {Ini, Documenti, Errori, Testi, DataBase, Versioni, Picture, Convocazioni};

// Longest name we hand out, in UTF-8 bytes: Linux allows 255, leave room for a suffix.
constexpr int MaxNameBytes = 240;
constexpr int MaxKeptExtension = 10;

// The entry of folder that matches part: the exact spelling first, then any spelling,
// preferring folders when the part must be a folder. Empty when nothing matches.
QString findEntry(const QString &folder, const QString &part, bool wantFolder)
{
    QDir dir(folder);
    if (!dir.exists())
        return QString();
    if (QFileInfo(dir.filePath(part)).exists() && (!wantFolder || QFileInfo(dir.filePath(part)).isDir()))
        return part;

    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    QString fallback;
    for (const QString &entry : entries) {
        if (entry.compare(part, Qt::CaseInsensitive) != 0)
            continue;
        if (!wantFolder || QFileInfo(dir.filePath(entry)).isDir())
            return entry;
        if (fallback.isEmpty())
            fallback = entry;
    }
    return fallback;
}

bool isUnsafeCodePoint(char32_t c)
{
    switch (c) {
    case U'/': case U'\\': case U':': case U'*': case U'?':
    case U'"': case U'<': case U'>': case U'|':
        return true;
    default:
        break;
    }
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:       // invisible marks, among them the right-to-left override
    case QChar::Other_Surrogate:    // a lone half of a pair
    case QChar::Other_NotAssigned:
    case QChar::Other_PrivateUse:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

// Cuts the name to MaxNameBytes of UTF-8 at a character boundary, keeping a short extension.
QString limitLength(const QString &name)
{
    if (name.toUtf8().size() <= MaxNameBytes)
        return name;
    QString extension;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0 && name.size() - dot <= MaxKeptExtension)
        extension = name.mid(dot);
    const QList<uint> codePoints = name.left(name.size() - extension.size()).toUcs4();
    QString stem;
    const int budget = MaxNameBytes - int(extension.toUtf8().size());
    for (char32_t c : codePoints) {
        const QString next = QString::fromUcs4(&c, 1);
        if (stem.toUtf8().size() + next.toUtf8().size() > budget)
            break;
        stem += next;
    }
    return stem + extension;
}

} // namespace

QString root()
{
    if (!g_root.isEmpty())
        return g_root;
    return QDir::cleanPath(QCoreApplication::applicationDirPath());
}

void setRoot(const QString &folder)
{
    g_root = folder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

QString canonicalFolderName(const QString &name)
{
    for (const char *canonical : CanonicalFolders) {
        if (name.compare(QLatin1String(canonical), Qt::CaseInsensitive) == 0)
            return QLatin1String(canonical);
    }
    return name;
}

QString resolve(const QString &relativePath)
{
    const QString base = root();
    if (base.isEmpty())
        return QString();

    QString path = relativePath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // "C:/..." and "//server/..." name places outside the program folder.
    static const QRegularExpression driveLetter(QStringLiteral("^[A-Za-z]:"));
    if (driveLetter.match(path).hasMatch() || path.startsWith(QLatin1String("//")))
        return QString();

    QStringList parts;
    for (const QString &part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String(".."))
            return QString();
        parts << part;
    }

    QString current = base;
    bool existing = true;
    for (int i = 0; i < parts.size(); ++i) {
        const bool last = i == parts.size() - 1;
        QString name = existing ? findEntry(current, parts.at(i), !last) : QString();
        if (name.isEmpty()) {
            existing = false;
            name = i == 0 ? canonicalFolderName(parts.at(i)) : parts.at(i);
            // A file name like "ini" at the top is not meant to become "INI" unless it is a folder.
            if (i == 0 && last)
                name = parts.at(i);
        }
        current += QLatin1Char('/') + name;
    }
    return current;
}

bool folderExists(const QString &name)
{
    const QString path = resolve(name);
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString ensureFolder(const QString &name)
{
    QString path = resolve(name);
    if (path.isEmpty())
        return QString();
    const QFileInfo info(path);
    if (info.isDir())
        return path;
    if (info.exists())
        return QString(); // a file stands where the folder should be

    // The last part was resolved as a file name; as a folder it takes the canonical spelling.
    const QString baseRoot = root();
    const QString relative = path.mid(baseRoot.size() + 1);
    if (!relative.contains(QLatin1Char('/')))
        path = baseRoot + QLatin1Char('/') + canonicalFolderName(relative);

    if (!QDir().mkpath(path))
        return QString();
    return path;
}

QString safeFileName(const QString &name)
{
    QString result;
    result.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        // By hand rather than toUcs4(), which would hide a lone surrogate as U+FFFD.
        char32_t c = name.at(i).unicode();
        if (name.at(i).isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(name.at(i), name.at(i + 1));
            ++i;
        }
        if (isUnsafeCodePoint(c))
            result += QLatin1Char('_');
        else if (QChar::category(c) == QChar::Separator_Space)
            result += QLatin1Char(' ');
        else
            result += QString::fromUcs4(&c, 1);
    }

    result = limitLength(result);
    if (result.isEmpty())
        return QStringLiteral("_");
    if (result == QLatin1String(".") || result == QLatin1String(".."))
        return QString(result.size(), QLatin1Char('_'));
    return result;
}

} // namespace ProgramFolder
