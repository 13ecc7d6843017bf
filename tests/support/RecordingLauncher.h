#pragma once

#include "platform/desktop/DesktopLauncher.h"

#include <QList>
#include <QString>

// Records every request instead of starting anything: for tests.
class RecordingLauncher : public DesktopLauncher
{
public:
    struct Request
    {
        QString kind;   // "text", "folder", "mail", "help", "calculator"
        QString target; // path, or the whole mailto: URL
    };

    bool openTextFile(const QString &path) override;
    bool openFolder(const QString &path) override;
    bool openMail(const QString &address, const QString &subject, const QString &body = QString()) override;
    bool openHelp(const QString &path, const QString &topic = QString()) override;
    bool openCalculator() override;

    QList<Request> requests;
    bool succeed = true;
};
