// The path graphic's join, unjoin and two-path fillet: the graphic's entries into the
// functions of PathJoin.h and PathFillet.h.
#include "attributes/Color.h"
#include "model/hosts/DocumentServices.h"
#include "model/fillet/PathFillet.h"
#include "model/fillet/PathJoin.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/path/CLVBezier.h"

namespace velloran {

namespace {

// The theme colour of the lines that show where the pen jumps.
constexpr Index kJoinLineThemeColor = 46;

} // namespace

bool CLVBezier::canUnjoin() const
{
    // The drawn path is asked for through the non-const drawing entry; it changes nothing.
    return pathCanUnjoin(const_cast<CLVBezier &>(*this));
}

CLVGraphic::GraphicList CLVBezier::unjoinGraphicPath()
{
    return velloran::unjoinGraphicPath(*this);
}

CLVGraphic::GraphicList CLVBezier::joinLines()
{
    const GraphicsColor theme = documentServices().theme.color(kJoinLineThemeColor, windowIsMain());
    return joinLinesOfPath(*this, Color::srgb(theme.red, theme.green, theme.blue, theme.alpha));
}

CLVGraphic::GraphicList CLVBezier::filletWithGraphic(CLVGraphic &other, double radius, int type, Point *circleCenter)
{
    auto *otherPath = other.role<PathRole>();
    if (!otherPath)
        return {};
    std::shared_ptr<CLVBezier> joined = velloran::filletWithGraphic(*this, otherPath->pathGraphic(), radius, type, circleCenter);
    if (!joined)
        return {};
    return {joined};
}

const CLVGraphicClass &CLVBezier::filletResultClass() const
{
    return CLVBezier::staticGraphicClass();
}

} // namespace velloran
