/*
 * Keeps two plain pointers, null at first, that the setters replace and the getters hand back;
 * nothing here deletes the objects, so an installed one must outlive its use or be replaced.
 */
#include "ui/touchbar/TouchBarHosts.h"

namespace velloran {

namespace {

TouchBarStylePalette *installedTouchBarStylePalette = nullptr;
TouchBarApplicationHost *installedTouchBarApplicationHost = nullptr;

} // namespace

TouchBarStylePalette *touchBarStylePalette()
{
    return installedTouchBarStylePalette;
}

void setTouchBarStylePalette(TouchBarStylePalette *palette)
{
    installedTouchBarStylePalette = palette;
}

TouchBarApplicationHost *touchBarApplicationHost()
{
    return installedTouchBarApplicationHost;
}

void setTouchBarApplicationHost(TouchBarApplicationHost *host)
{
    installedTouchBarApplicationHost = host;
}

} // namespace velloran
