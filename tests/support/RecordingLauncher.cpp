/*
 * Each launch request is appended to requests as a kind and a target, and every call answers
 * succeed without starting anything.
 */
#include "RecordingLauncher.h"

#include "platform/desktop/DesktopUrls.h"

bool RecordingLauncher::openTextFile(const QString &path)
{
    requests.append({QStringLiteral("text"), path});
    return succeed;
}

bool RecordingLauncher::openFolder(const QString &path)
{
    requests.append({QStringLiteral("folder"), path});
    return succeed;
}

bool RecordingLauncher::openMail(const QString &address, const QString &subject, const QString &body)
{
    // The target is the whole mailto URL built by DesktopUrls::mailUrl, fully encoded.
    requests.append({QStringLiteral("mail"),
                     DesktopUrls::mailUrl(address, subject, body).toString(QUrl::FullyEncoded)});
    return succeed;
}

bool RecordingLauncher::openHelp(const QString &path, const QString &topic)
{
    // With topic "voto" and path "guida.html" the target is "guida.html#voto"; with an empty
    // topic, just the path.
    requests.append({QStringLiteral("help"), topic.isEmpty() ? path : path + QLatin1Char('#') + topic});
    return succeed;
}

bool RecordingLauncher::openCalculator()
{
    requests.append({QStringLiteral("calculator"), QString()});
    return succeed;
}
