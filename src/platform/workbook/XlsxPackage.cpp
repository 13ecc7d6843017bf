/*
 * Applies the .xlsx packaging rules. It maps a part to the .rels part that lists its
 * relationships, and parses such a part into Relationship records. It resolves a relationship's
 * target against its source part into an archive name that cannot climb above the package root,
 * and reduces a relationship type to its last segment. Callers parse a part's relationships first,
 * then resolve each target they want to open.
 */
#include "XlsxPackage.h"

#include "XlsxXml.h"

#include <QByteArray>
#include <QStringList>
#include <QUrl>
#include <QXmlStreamReader>

namespace XlsxPackage {

QString relationshipsPartOf(const QString &part)
{
    // With no slash, lastIndexOf gives -1: the folder is empty and mid(0) is the whole name, so ""
    // gives "_rels/.rels".
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : part.left(slash + 1);
    const QString file = part.mid(slash + 1);
    return folder + QLatin1String("_rels/") + file + QLatin1String(".rels");
}

QString resolveTarget(const QString &sourcePart, const QString &target)
{
    // Percent escapes are decoded before backslashes are turned into slashes and before the path
    // is split. So "%2e%2e" counts as ".." and is checked like any other "..".
    QString decoded = QUrl::fromPercentEncoding(target.toUtf8());
    decoded.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString joined;
    if (decoded.startsWith(QLatin1Char('/'))) {
        joined = decoded;
    } else {
        const qsizetype slash = sourcePart.lastIndexOf(QLatin1Char('/'));
        // "xl/workbook.xml" with the target "../docProps/app.xml" joins to
        // "xl/../docProps/app.xml", which resolves to "docProps/app.xml".
        joined = (slash < 0 ? QString() : sourcePart.left(slash + 1)) + decoded;
    }
    QStringList segments;
    // Empty segments are skipped, so doubled slashes and a leading slash add nothing.
    for (const QString &segment : joined.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (segment == QLatin1String("."))
            continue;
        if (segment == QLatin1String("..")) {
            // A ".." with no segment left to drop would leave the package, so the result is empty:
            // "xl/a.xml" with "../../b" gives "".
            if (segments.isEmpty())
                return QString();
            segments.removeLast();
            continue;
        }
        segments.append(segment);
    }
    return segments.join(QLatin1Char('/'));
}

QString typeName(const QString &type)
{
    // With no slash, lastIndexOf gives -1 and the whole type is returned.
    return type.mid(type.lastIndexOf(QLatin1Char('/')) + 1);
}

bool parseRelationships(const QByteArray &xml, const QString &part, QList<Relationship> *relationships,
                        QString *problem)
{
    relationships->clear();
    QXmlStreamReader reader(xml);
    if (XlsxXml::toRootElement(reader)) {
        while (reader.readNextStartElement()) {
            if (reader.name() == QLatin1String("Relationship")) {
                const QXmlStreamAttributes attributes = reader.attributes();
                Relationship relationship;
                relationship.id = attributes.value(QLatin1String("Id")).toString();
                relationship.type = attributes.value(QLatin1String("Type")).toString();
                relationship.target = attributes.value(QLatin1String("Target")).toString();
                // A missing TargetMode compares as empty, so such a relationship is internal.
                relationship.external = attributes.value(QLatin1String("TargetMode")).compare(
                                            QLatin1String("External"), Qt::CaseInsensitive) == 0;
                relationships->append(relationship);
            }
            // Every child is skipped after its attributes are read, so any nested content is
            // passed over.
            reader.skipCurrentElement();
        }
    }
    // An XML error gives false even after some relationships were appended; those appended entries
    // stay in the list.
    if (reader.hasError()) {
        *problem = XlsxXml::problem(reader, part);
        return false;
    }
    return true;
}

} // namespace XlsxPackage
