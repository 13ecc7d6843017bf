/*
 * Each method builds a URL with DesktopUrls and hands it to QDesktopServices, first checking that
 * a local path exists as the right kind of entry. The calculator is started as a separate detached
 * process.
 */
#include "SystemLauncher.h"

#include "DesktopUrls.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

// Missing files and folders start nothing: the desktop would only show its own error.

bool SystemLauncher::openTextFile(const QString &path)
{
    // A folder passed as a text file is refused, just like a missing path.
    if (!QFileInfo(path).isFile())
        return false;
    return QDesktopServices::openUrl(DesktopUrls::fileUrl(path));
}

bool SystemLauncher::openFolder(const QString &path)
{
    if (!QFileInfo(path).isDir())
        return false;
    return QDesktopServices::openUrl(DesktopUrls::fileUrl(path));
}

bool SystemLauncher::openMail(const QString &address, const QString &subject, const QString &body)
{
    return QDesktopServices::openUrl(DesktopUrls::mailUrl(address, subject, body));
}

bool SystemLauncher::openHelp(const QString &path, const QString &topic)
{
    if (!QFileInfo(path).isFile())
        return false;
    return QDesktopServices::openUrl(DesktopUrls::fileUrl(path, topic));
}

bool SystemLauncher::openCalculator()
{
    const QString program = DesktopUrls::findCalculator();
    if (program.isEmpty())
        return false;
    // Started directly with no arguments; false when the process could not be started.
    return QProcess::startDetached(program, QStringList());
}
