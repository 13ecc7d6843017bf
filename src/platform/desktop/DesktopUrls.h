#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// The addresses and program names the desktop launcher hands on, built without starting
// anything, so that they can be checked on their own.
namespace DesktopUrls {

// "mailto:" + address, with "subject" and "body" (when not empty) as query items. Every
// character but letters, digits and "-._~" is percent-encoded (blanks as %20, '&', '=', '+',
// '#' and '%' too), so no text can add a header or end the query; characters in the
// address that would start a query or fragment are encoded as well.
QUrl mailUrl(const QString &address, const QString &subject, const QString &body = QString());

// A local file as a URL, with the topic as its fragment when given.
QUrl fileUrl(const QString &path, const QString &topic = QString());

// The calculators looked for, in order of preference.
QStringList calculatorPrograms();

// The first calculator found: on PATH, or in the folders given. Empty when none is found.
QString findCalculator(const QStringList &folders = QStringList());

} // namespace DesktopUrls
