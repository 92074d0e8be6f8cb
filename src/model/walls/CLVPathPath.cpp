#include "model/walls/CLVPathPath.h"

namespace velloran {

const CLVGraphicClass &CLVPathPath::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = "CLVPathPath",
        .superclass = &CLVWallPath::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVPathPath>,
        .menuNameKey = "Path Path",
        .makeDefault = [](const Rect &bounds) { return CLVPath::defaultPathWithBounds(staticGraphicClass(), bounds); },
    };
    return graphicClass;
}

const CLVGraphicClass &CLVPathPath::graphicClass() const
{
    return staticGraphicClass();
}

} // namespace velloran
