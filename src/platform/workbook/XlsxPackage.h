#pragma once

#include <QList>
#include <QString>

class QByteArray;

// The packaging rules of an .xlsx file: which part relates to which, and where a part
// named by a relationship lies inside the archive.
namespace XlsxPackage {

struct Relationship
{
    QString id;
    QString type;     // a URI; only its last segment matters ("worksheet", "sharedStrings")
    QString target;   // as written, relative to the source part's folder
    bool external = false;
};

// "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels"; "" (the package) -> "_rels/.rels".
QString relationshipsPartOf(const QString &part);

// The archive name of a target relative to a source part: "worksheets/sheet1.xml" from
// "xl/workbook.xml" is "xl/worksheets/sheet1.xml"; "/xl/a.xml" is "xl/a.xml". Percent
// escapes are decoded, "." and ".." resolved; empty when the target climbs above the
// package root.
QString resolveTarget(const QString &sourcePart, const QString &target);

// The last segment of a relationship type ("…/relationships/worksheet" -> "worksheet").
QString typeName(const QString &type);

// The relationships of a .rels part. false with *problem set when it is not valid XML.
bool parseRelationships(const QByteArray &xml, const QString &part, QList<Relationship> *relationships,
                        QString *problem);

} // namespace XlsxPackage
