#include "FontConfigurationRelease.h"

#include <fontconfig/fontconfig.h>

namespace velloran {

void releaseFontConfiguration()
{
    if (FcConfig *empty = FcConfigCreate()) {
        FcConfigSetCurrent(empty);
        // The current configuration holds its own reference now.
        FcConfigDestroy(empty);
    }
}

} // namespace velloran
