#include "DesktopUrls.h"

#include <QStandardPaths>
#include <QUrlQuery>

namespace DesktopUrls {

namespace {

// Percent-encoded in full: QUrlQuery alone would leave '+' (read as a blank by some mail
// programs) and would take a "%20" typed in the text as already encoded.
QString encodedValue(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

QUrl mailUrl(const QString &address, const QString &subject, const QString &body)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address.trimmed(), QUrl::DecodedMode);
    QUrlQuery query;
    if (!subject.isEmpty())
        query.addQueryItem(QStringLiteral("subject"), encodedValue(subject));
    if (!body.isEmpty())
        query.addQueryItem(QStringLiteral("body"), encodedValue(body));
    if (!query.isEmpty())
        url.setQuery(query);
    return url;
}

QUrl fileUrl(const QString &path, const QString &topic)
{
    QUrl url = QUrl::fromLocalFile(path);
    if (!topic.isEmpty())
        url.setFragment(topic, QUrl::DecodedMode);
    return url;
}

QStringList calculatorPrograms()
{
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
            QStringLiteral("qalculate-gtk"), QStringLiteral("mate-calc"), QStringLiteral("xcalc")};
}

QString findCalculator(const QStringList &folders)
{
    for (const QString &program : calculatorPrograms()) {
        const QString found = QStandardPaths::findExecutable(program, folders);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

} // namespace DesktopUrls
