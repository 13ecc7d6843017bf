/*
 * Opens an .xlsx package from its zip archive and works out its sheets. The package relationships,
 * or else the usual name, give the workbook part. Its <sheets> list gives each sheet's name and
 * relationship id, and the workbook's own relationships map those ids to sheet parts and name the
 * shared-string table. open() reads only this structure. Each later readSheet() call reads the
 * shared strings once, on first use, then the sheet part, and hands both to XlsxSheetReader. The
 * archive belongs to the workbook and serves every later read.
 */
#include "XlsxWorkbook.h"

#include "WorkbookError.h"
#include "XlsxPackage.h"
#include "XlsxSharedStrings.h"
#include "XlsxSheetReader.h"
#include "XlsxXml.h"

#include <QHash>
#include <QXmlStreamReader>

namespace {

const QString DefaultWorkbookPart = QStringLiteral("xl/workbook.xml");

// The id attribute in the relationships namespace ("r:id"), whatever its prefix: the
// transitional and the strict formats use different namespace URIs.
QString relationshipIdOf(const QXmlStreamAttributes &attributes)
{
    // Matches on the local name only and takes the first "id" that carries some namespace, so an
    // id without a namespace is passed over. With no match the id is empty, and the sheet later
    // maps to no part.
    for (const QXmlStreamAttribute &attribute : attributes) {
        if (attribute.name() == QLatin1String("id") && !attribute.namespaceUri().isEmpty())
            return attribute.value().toString();
    }
    return QString();
}

} // namespace

XlsxWorkbook::XlsxWorkbook(const QString &path, const WorkbookLimits &limits, std::unique_ptr<ZipArchive> archive)
    : Workbook(path, limits)
    , m_archive(std::move(archive))
{
}

std::unique_ptr<Workbook> XlsxWorkbook::open(const QString &path, const WorkbookLimits &limits, AppError *error)
{
    // The archive checks the file size and entry count itself, and on failure it has already
    // filled the error.
    std::unique_ptr<ZipArchive> archive = ZipArchive::open(path, limits, error);
    if (!archive)
        return nullptr;
    std::unique_ptr<XlsxWorkbook> workbook(new XlsxWorkbook(path, limits, std::move(archive)));
    // A workbook whose structure cannot be read is discarded with its archive, so callers never
    // get one with a partial sheet list.
    if (!workbook->readStructure(error))
        return nullptr;
    // On success the error is cleared, so it carries nothing over from the earlier steps.
    WorkbookError::clear(error);
    return workbook;
}

QStringList XlsxWorkbook::sheetNames() const
{
    QStringList names;
    names.reserve(m_sheets.size());
    for (const Sheet &sheet : m_sheets)
        names.append(sheet.name);
    return names;
}

// Picks the message for a package with no workbook part. A binary workbook entry means an .xlsb,
// content.xml together with mimetype means an OpenDocument file, and otherwise the sheet list is
// reported missing. It is reached only after workbookPart has found neither a related part nor the
// default one.
AppError XlsxWorkbook::missingWorkbookPart() const
{
    if (m_archive->contains(QStringLiteral("xl/workbook.bin"))) {
        return WorkbookError::damaged(path(), QStringLiteral("è una cartella di lavoro binaria (.xlsb), che non si può "
                                                             "leggere: salvarla da Excel come .xlsx"));
    }
    if (m_archive->contains(QStringLiteral("content.xml")) && m_archive->contains(QStringLiteral("mimetype"))) {
        return WorkbookError::damaged(path(), QStringLiteral("è un documento OpenDocument (.ods o simile): salvarlo "
                                                             "come .xlsx"));
    }
    return WorkbookError::damaged(path(), QStringLiteral("manca l'elenco dei fogli (xl/workbook.xml)"));
}

// The workbook part named by the package's relationships, or the usual name.
QString XlsxWorkbook::workbookPart(AppError *error)
{
    // Asked with an empty part name, for the relationships of the package itself rather than of
    // one of its parts.
    const QString packageRelationships = XlsxPackage::relationshipsPartOf(QString());
    if (m_archive->contains(packageRelationships)) {
        QByteArray xml;
        if (!m_archive->read(packageRelationships, &xml, error))
            return QString();
        QList<XlsxPackage::Relationship> relationships;
        QString problem;
        if (!XlsxPackage::parseRelationships(xml, packageRelationships, &relationships, &problem)) {
            WorkbookError::set(error, WorkbookError::damaged(path(), problem));
            return QString();
        }
        for (const XlsxPackage::Relationship &relationship : relationships) {
            // Skips external targets and every type but officeDocument. The first remaining target
            // that exists in the archive wins, so a relationship pointing at a missing entry falls
            // through to the default name.
            if (relationship.external || XlsxPackage::typeName(relationship.type) != QLatin1String("officeDocument"))
                continue;
            const QString part = XlsxPackage::resolveTarget(QString(), relationship.target);
            if (!part.isEmpty() && m_archive->contains(part))
                return part;
        }
    }
    // A package without relationships, or whose relationships point nowhere usable, still opens if
    // the usual workbook part exists.
    if (m_archive->contains(DefaultWorkbookPart))
        return DefaultWorkbookPart;
    WorkbookError::set(error, missingWorkbookPart());
    return QString();
}

bool XlsxWorkbook::readStructure(AppError *error)
{
    const QString part = workbookPart(error);
    if (part.isEmpty())
        return false;

    // The sheets in the workbook's order, each with its relationship id.
    QByteArray xml;
    if (!m_archive->read(part, &xml, error))
        return false;
    // Name and relationship id of each <sheet>, in document order; either may be empty.
    QList<QPair<QString, QString>> namesAndIds;
    QXmlStreamReader reader(xml);
    // Only the root's direct children are scanned, and every one but <sheets> is skipped whole.
    // Each child of <sheets>, sheet or not, is skipped after its attributes are taken, so nested
    // content never reaches these loops.
    if (XlsxXml::toRootElement(reader)) {
        while (reader.readNextStartElement()) {
            if (reader.name() != QLatin1String("sheets")) {
                reader.skipCurrentElement();
                continue;
            }
            while (reader.readNextStartElement()) {
                if (reader.name() == QLatin1String("sheet")) {
                    // Checked before appending, so at most maxSheets are kept. For example, with
                    // maxSheets 3 the fourth <sheet> fails the whole open rather than being
                    // dropped.
                    if (namesAndIds.size() >= limits().maxSheets) {
                        WorkbookError::set(error, WorkbookError::tooLarge(
                            path(), QStringLiteral("più di %1 fogli").arg(limits().maxSheets)));
                        return false;
                    }
                    const QXmlStreamAttributes attributes = reader.attributes();
                    namesAndIds.append({attributes.value(QLatin1String("name")).toString(), relationshipIdOf(attributes)});
                }
                reader.skipCurrentElement();
            }
        }
    }
    // Also catches a DOCTYPE or an element-less part, since toRootElement raises an error on the
    // reader for those.
    if (reader.hasError()) {
        WorkbookError::set(error, WorkbookError::damaged(path(), XlsxXml::problem(reader, part)));
        return false;
    }
    // An empty <sheets> and a workbook with no <sheets> element both end here.
    if (namesAndIds.isEmpty()) {
        WorkbookError::set(error, WorkbookError::damaged(path(), QStringLiteral("la cartella di lavoro non ha fogli")));
        return false;
    }

    // Where each sheet lies, and the shared-string table.
    QHash<QString, QString> partOfId;
    const QString workbookRelationships = XlsxPackage::relationshipsPartOf(part);
    // A missing relationships part is not an error here: every sheet then gets an empty part and
    // fails only when it is read.
    if (m_archive->contains(workbookRelationships)) {
        QByteArray relationshipsXml;
        if (!m_archive->read(workbookRelationships, &relationshipsXml, error))
            return false;
        QList<XlsxPackage::Relationship> relationships;
        QString problem;
        if (!XlsxPackage::parseRelationships(relationshipsXml, workbookRelationships, &relationships, &problem)) {
            WorkbookError::set(error, WorkbookError::damaged(path(), problem));
            return false;
        }
        // External targets stay out of the map, so a sheet pointing outside the package has no
        // part. If several sharedStrings relationships exist, the last one is kept.
        for (const XlsxPackage::Relationship &relationship : relationships) {
            if (relationship.external)
                continue;
            // Targets resolve against the workbook part's location, not the package root.
            const QString target = XlsxPackage::resolveTarget(part, relationship.target);
            partOfId.insert(relationship.id, target);
            if (XlsxPackage::typeName(relationship.type) == QLatin1String("sharedStrings"))
                m_sharedStringsPart = target;
        }
    }
    // An id absent from the map yields an empty part.
    for (const auto &[name, id] : namesAndIds)
        m_sheets.append(Sheet{name, partOfId.value(id)});
    return true;
}

bool XlsxWorkbook::readSharedStrings(AppError *error)
{
    // The flag is set only after success, so a failed read is tried again on the next sheet
    // request. A workbook with no shared-strings part, or one that is named but absent from the
    // archive, leaves the table empty and counts as read.
    if (m_sharedStringsRead)
        return true;
    if (!m_sharedStringsPart.isEmpty() && m_archive->contains(m_sharedStringsPart)) {
        QByteArray xml;
        if (!m_archive->read(m_sharedStringsPart, &xml, error))
            return false;
        // Also fills m_sharedTextLength, which the sheet reader charges against its text limit
        // before reading any cell.
        if (!XlsxSharedStrings::parse(xml, path(), m_sharedStringsPart, limits(), &m_sharedStrings, &m_sharedTextLength,
                                      error))
            return false;
    }
    m_sharedStringsRead = true;
    return true;
}

std::unique_ptr<Worksheet> XlsxWorkbook::readSheet(int index, AppError *error)
{
    if (index < 0 || index >= m_sheets.size())
        return nullptr;
    const Sheet &sheet = m_sheets.at(index);
    // A sheet with no resolved part, or whose part is not in the archive, is reported by its name
    // before any shared strings are read.
    if (sheet.part.isEmpty() || !m_archive->contains(sheet.part)) {
        WorkbookError::set(error, WorkbookError::damaged(
            path(), QStringLiteral("manca il contenuto del foglio \"%1\"").arg(sheet.name)));
        return nullptr;
    }
    // Shared strings come before the sheet part, so a failure there stops the read without
    // inflating the sheet.
    if (!readSharedStrings(error))
        return nullptr;
    QByteArray xml;
    if (!m_archive->read(sheet.part, &xml, error))
        return nullptr;
    // The reader holds a reference to m_sharedStrings, which lives as long as this workbook, and
    // its text budget starts already reduced by m_sharedTextLength.
    XlsxSheetReader reader(path(), sheet.part, m_sharedStrings, m_sharedTextLength, limits());
    return reader.read(xml, sheet.name, error);
}
