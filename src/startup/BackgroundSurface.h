#pragma once

#include <QString>

// What the rest of the program shows on the background window: the banner that names
// the open window, the error picture and the status-bar panels. The background window
// installs itself here; until it does, every call does nothing.
class BackgroundSurface
{
public:
    virtual ~BackgroundSurface() = default;

    virtual void showBanner(const QString &text) = 0;
    virtual void hideBanner() = 0;
    virtual void showErrorPicture() = 0;
    virtual void hideErrorPicture() = 0;
    // panel is 1-based, as the status bar numbers its panels.
    virtual void setStatusPanelText(int panel, const QString &text) = 0;

    // The surface in use, or nullptr.
    static BackgroundSurface *current();
    static void install(BackgroundSurface *surface);
};
