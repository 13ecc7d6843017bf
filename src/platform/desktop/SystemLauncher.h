#pragma once

#include "DesktopLauncher.h"

// The desktop's own programs: xdg-open (through QDesktopServices) for files, folders, help
// pages and mail, and the first calculator found, started with no shell in between.
class SystemLauncher : public DesktopLauncher
{
public:
    bool openTextFile(const QString &path) override;
    bool openFolder(const QString &path) override;
    bool openMail(const QString &address, const QString &subject, const QString &body = QString()) override;
    bool openHelp(const QString &path, const QString &topic = QString()) override;
    bool openCalculator() override;
};
