/*
 * Keeps one process-wide pointer to the palettes' host, unowned and null until set.
 */
#include "text/area/TextPalettesHost.h"

namespace velloran {

namespace {
TextPalettesHost *installedHost = nullptr;
} // namespace

void setTextPalettesHost(TextPalettesHost *host)
{
    installedHost = host;
}

TextPalettesHost *textPalettesHost()
{
    return installedHost;
}

} // namespace velloran
