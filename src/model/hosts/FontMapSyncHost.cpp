/*
 * Holds the installed host in one atomic slot, null until set; storing a new pointer deletes
 * nothing.
 */
#include "model/hosts/FontMapSyncHost.h"

#include <atomic>

namespace velloran {

namespace {

std::atomic<FontMapSyncHost *> installedFontMapSyncHost{nullptr};

} // namespace

void setFontMapSyncHost(FontMapSyncHost *host)
{
    installedFontMapSyncHost.store(host);
}

FontMapSyncHost *fontMapSyncHost()
{
    return installedFontMapSyncHost.load();
}

} // namespace velloran
