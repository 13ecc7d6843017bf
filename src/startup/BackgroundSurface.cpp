/*
 * Keeps the installed surface in one file-scope pointer; install(nullptr) clears it.
 */
#include "BackgroundSurface.h"

namespace {
BackgroundSurface *g_surface = nullptr;
}

BackgroundSurface *BackgroundSurface::current()
{
    return g_surface;
}

void BackgroundSurface::install(BackgroundSurface *surface)
{
    g_surface = surface;
}
