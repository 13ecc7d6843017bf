/*
 * Helpers for the streaming readers of the package's XML parts. They position a reader on the root
 * while refusing a DOCTYPE, gather the text of a string item while leaving out phonetic guides,
 * undo the _xHHHH_ escapes, and word a parser error with its part and line. readStringItem
 * finishes with decodeEscapes, so callers get ready text.
 */
#include "XlsxXml.h"

#include <algorithm>

namespace XlsxXml {

bool toRootElement(QXmlStreamReader &reader)
{
    // Comments, processing instructions and the XML declaration are passed over. The first DTD
    // token raises an error on the reader, so callers that test hasError() see it.
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::DTD) {
            reader.raiseError(QStringLiteral("dichiarazione DOCTYPE non ammessa"));
            return false;
        }
        if (token == QXmlStreamReader::StartElement)
            return true;
    }
    // Makes sure the reader holds an error whenever false is returned, even when the document
    // ended without one.
    if (!reader.hasError())
        reader.raiseError(QStringLiteral("nessun elemento"));
    return false;
}

QString readStringItem(QXmlStreamReader &reader)
{
    QString text;
    int depth = 0;          // below the item
    bool inPhonetic = false;
    int phoneticDepth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            const QStringView name = reader.name();
            // Inside a phonetic guide, start elements still raise the depth but are otherwise
            // ignored, so a <t> within <rPh> adds nothing.
            if (inPhonetic)
                continue;
            if (name == QLatin1String("rPh") || name == QLatin1String("phoneticPr")) {
                inPhonetic = true;
                phoneticDepth = depth;
            } else if (name == QLatin1String("t")) {
                // <t> directly in the item, or in a run <r>.
                text += reader.readElementText(QXmlStreamReader::IncludeChildElements);
                // readElementText consumes everything through </t>, so no EndElement for it
                // reaches the loop and the depth raised for it is undone here.
                --depth;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == 0)
                break;          // the item's own end
            // The guide ends only at the end element matching the depth where it began, not at a
            // nested one.
            if (inPhonetic && depth == phoneticDepth)
                inPhonetic = false;
            --depth;
        }
    }
    return decodeEscapes(text);
}

QString decodeEscapes(const QString &text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString result;
    result.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        // An escape is exactly seven characters: underscore, x, four hex digits, underscore. For
        // example, "a_x000D_" at i = 1 emits a carriage return and resumes at i = 8.
        if (text.at(i) == QLatin1Char('_') && i + 6 < text.size() && text.at(i + 1) == QLatin1Char('x')
            && text.at(i + 6) == QLatin1Char('_')) {
            const QStringView hex = QStringView(text).mid(i + 2, 4);
            // Checked digit by digit first, so only four ASCII hex digits count. Anything else is
            // copied through one character at a time.
            bool ok = std::all_of(hex.begin(), hex.end(), [](QChar c) {
                return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
                    || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
            });
            const uint code = ok ? hex.toUInt(&ok, 16) : 0;
            if (ok) {
                result += QChar(char16_t(code));
                i += 7;
                continue;
            }
        }
        result += text.at(i++);
    }
    return result;
}

QString problem(const QXmlStreamReader &reader, const QString &part)
{
    return QStringLiteral("la parte \"%1\" non è XML valido (riga %2: %3)")
        .arg(part)
        .arg(reader.lineNumber())
        .arg(reader.errorString());
}

} // namespace XlsxXml
