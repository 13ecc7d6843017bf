/*
 * Reads the shared-string table. Each si item is turned into one plain text by
 * XlsxXml::readStringItem. The number of texts, each text's length and the running total are
 * checked against the limits as reading goes on. On any failure the list is emptied and the error
 * filled; on success the total is handed back for the sheet reader's text budget.
 */
#include "XlsxSharedStrings.h"

#include "WorkbookError.h"
#include "XlsxXml.h"

#include <QXmlStreamReader>

namespace XlsxSharedStrings {

bool parse(const QByteArray &xml, const QString &path, const QString &part, const WorkbookLimits &limits,
           QStringList *strings, qint64 *characters, AppError *error)
{
    strings->clear();
    qint64 total = 0;
    QXmlStreamReader reader(xml);
    if (XlsxXml::toRootElement(reader)) {
        while (reader.readNextStartElement()) {
            if (reader.name() != QLatin1String("si")) {
                reader.skipCurrentElement();
                continue;
            }
            // The count is checked before the item is read, so the list never grows past the
            // limit: with maxSharedStrings 3, the fourth si fails.
            if (strings->size() >= limits.maxSharedStrings) {
                WorkbookError::set(error, WorkbookError::tooLarge(
                    path, QStringLiteral("più di %1 testi nella tabella dei testi").arg(limits.maxSharedStrings)));
                strings->clear();
                return false;
            }
            const QString text = XlsxXml::readStringItem(reader);
            if (text.size() > limits.maxTextLength) {
                WorkbookError::set(error, WorkbookError::tooLarge(
                    path, QStringLiteral("un testo di %1 caratteri, il massimo è %2").arg(text.size()).arg(limits.maxTextLength)));
                strings->clear();
                return false;
            }
            // With maxTextCharacters 10, texts of 4, 4 and 3 characters fail at the third, since
            // the total reaches 11.
            total += text.size();
            if (total > limits.maxTextCharacters) {
                WorkbookError::set(error, WorkbookError::tooMuchText(path, limits.maxTextCharacters));
                strings->clear();
                return false;
            }
            strings->append(text);
        }
    }
    if (reader.hasError()) {
        WorkbookError::set(error, WorkbookError::damaged(path, XlsxXml::problem(reader, part)));
        strings->clear();
        return false;
    }
    *characters = total;
    WorkbookError::clear(error);
    return true;
}

} // namespace XlsxSharedStrings
