/*
 * Holds one process-wide, unowned pointer, null until set; it is a plain variable without locking
 * or atomics.
 */
#include "model/hosts/StellateSidesHost.h"

namespace velloran {

namespace {

StellateSidesHost *installedStellateSidesHost = nullptr;

} // namespace

StellateSidesHost *appStellateSidesHost()
{
    return installedStellateSidesHost;
}

void setAppStellateSidesHost(StellateSidesHost *host)
{
    installedStellateSidesHost = host;
}

} // namespace velloran
