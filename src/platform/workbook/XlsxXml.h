#pragma once

#include <QString>
#include <QXmlStreamReader>

// Small helpers shared by the readers of the XML parts of an .xlsx file.
namespace XlsxXml {

// Moves the reader to the root element. false when the part is not well-formed XML or
// carries a document type declaration (no Office part has one; refusing it keeps entity
// tricks out).
bool toRootElement(QXmlStreamReader &reader);

// The text of a string item (<si> or <is>, the reader on its start element; on return
// the reader is on its end element): the plain <t>, or the <t> of every rich-text run
// joined. Phonetic guides (<rPh>) are not part of the text.
QString readStringItem(QXmlStreamReader &reader);

// The file escapes characters XML cannot carry as _xHHHH_ ("_x000D_" is a carriage
// return, "_x005F_" the underscore itself); the decoded text.
QString decodeEscapes(const QString &text);

// "riga N: message" for a reader that stopped on an error, naming the part.
QString problem(const QXmlStreamReader &reader, const QString &part);

} // namespace XlsxXml
