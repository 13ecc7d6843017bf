/*
 * Keeps the installed surface in one file-local pointer, which installa overwrites and inUso
 * returns.
 */
#include "SuperficieSfondo.h"

namespace {
SuperficieSfondo *g_superficie = nullptr;
}

SuperficieSfondo *SuperficieSfondo::inUso()
{
    return g_superficie;
}

void SuperficieSfondo::installa(SuperficieSfondo *surface)
{
    g_superficie = surface;
}
