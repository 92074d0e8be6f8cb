#include "model/walls/CLVPathPath.h"

namespace velloran {

namespace {

// The size a default wall takes when it is given no width.
constexpr Size kPathPathDefaultSize{140, 75};

} // namespace

const CLVGraphicClass &CLVPathPath::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = "CLVPathPath",
        .superclass = &CLVWallPath::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVPathPath>,
        .menuNameKey = "Path Path",
        .makeDefault = [](const Rect &bounds) { return defaultGraphicWithZone(bounds); },
    };
    return graphicClass;
}

const CLVGraphicClass &CLVPathPath::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVPathPath::defaultGraphicWithZone(const Rect &bounds)
{
    return wallWithZone(bounds);
}

std::shared_ptr<CLVPathPath> CLVPathPath::wallWithZone(const Rect &bounds)
{
    Rect box = bounds;
    if (box.size.width == 0)
        box.size = kPathPathDefaultSize;
    const double x = box.origin.x;
    const double y = box.origin.y;
    const double w = box.size.width;
    const double h = box.size.height;
    auto wall = std::make_shared<CLVPathPath>();
    BezierPath peak;
    peak.moveTo({x, y + h});
    peak.lineTo({x + w / 2, y});
    peak.lineTo({(x + w / 2) + w / 2, y + h});
    wall->setBezPath(std::move(peak));
    wall->invalidateBounds();
    return wall;
}

} // namespace velloran
