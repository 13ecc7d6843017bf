/*
 * instance() returns the installed launcher when there is one, otherwise a static SystemLauncher
 * made on first use.
 */
#include "DesktopLauncher.h"

#include "SystemLauncher.h"

namespace {
DesktopLauncher *g_installed = nullptr;
}

DesktopLauncher &DesktopLauncher::instance()
{
    static SystemLauncher desktop;
    return g_installed ? *g_installed : desktop;
}

void DesktopLauncher::install(DesktopLauncher *launcher)
{
    g_installed = launcher;
}
