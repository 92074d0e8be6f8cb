/*
 * Keeps one program-wide pointer to the attribute drop host, not owned and null until set; setting
 * it again replaces the earlier host.
 */
#include "canvas/clipboard/CanvasAttributeDrops.h"

namespace velloran {

namespace {

CanvasAttributeDropHost *&installedAttributeDropHost()
{
    static CanvasAttributeDropHost *host = nullptr;
    return host;
}

} // namespace

void setCanvasAttributeDropHost(CanvasAttributeDropHost *host)
{
    installedAttributeDropHost() = host;
}

CanvasAttributeDropHost *canvasAttributeDropHost()
{
    return installedAttributeDropHost();
}

} // namespace velloran
