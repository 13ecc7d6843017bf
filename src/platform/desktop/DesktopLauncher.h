#pragma once

#include <QString>
#include <QStringList>

// Hands documents, folders, mail addresses and the calculator to the desktop's programs.
// One instance serves the whole program; tests install a recording one.
class DesktopLauncher
{
public:
    virtual ~DesktopLauncher() = default;

    // Opens a text file in the user's editor. Returns false when nothing could be started.
    virtual bool openTextFile(const QString &path) = 0;
    // Opens a folder in the file manager.
    virtual bool openFolder(const QString &path) = 0;
    // Opens a new message: "mailto:" + address, with subject (and body) URL-encoded.
    virtual bool openMail(const QString &address, const QString &subject, const QString &body = QString()) = 0;
    // Opens a help file (an HTML file) at a topic anchor, when given.
    virtual bool openHelp(const QString &path, const QString &topic = QString()) = 0;
    // Starts the first calculator found among the common ones.
    virtual bool openCalculator() = 0;

    // The launcher in use (the desktop one unless a test installed another).
    static DesktopLauncher &instance();
    // Installs a launcher (not owned); nullptr puts back the desktop one.
    static void install(DesktopLauncher *launcher);
};
