#include "model/shapes/rounded/CLVBiOctagonRect.h"

#include "model/shapes/ShapeClassNames.h"

namespace velloran {

namespace {

// Appends a line unless it would stay where the path already is.
void biOctagonLineTo(BezierPath &path, Point &current, Point to)
{
    if (to == current)
        return;
    path.lineTo(to);
    current = to;
}

} // namespace

const CLVGraphicClass &CLVBiOctagonRect::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVBiOctagonRectClassName,
        .superclass = &CLVRoundedRectangle::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVBiOctagonRect>,
        .menuNameKey = "Bi-Length Octagon",
        .makeDefault = [](const Rect &bounds) { return defaultRectangleWithBounds(staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVBiOctagonRect>(source);
        },
        .hasOptionModifierCreationCursor = true,
        .createsByDragging = true,
    };
    return graphicClass;
}

const CLVGraphicClass &CLVBiOctagonRect::graphicClass() const
{
    return staticGraphicClass();
}

void CLVBiOctagonRect::bezCreateWithRect(const Rect &rect)
{
    const std::array<double, 4> stored = radii();
    BezierPath &p = bezPath();
    p.removeAllPoints();
    adjustRadiForRectangle(rect);
    const std::array<double, 4> r = radii();
    const double x = rect.minX();
    const double y = rect.minY();
    const double w = rect.width();
    const double h = rect.height();
    Point current{x + r[0], y};
    p.moveTo(current);
    biOctagonLineTo(p, current, {x + w - r[1], y});
    biOctagonLineTo(p, current, {x + w, y + r[1]});
    biOctagonLineTo(p, current, {x + w, y + h - r[2]});
    biOctagonLineTo(p, current, {x + w - r[2], y + h});
    biOctagonLineTo(p, current, {x + r[3], y + h});
    biOctagonLineTo(p, current, {x, y + h - r[3]});
    biOctagonLineTo(p, current, {x, y + r[0]});
    biOctagonLineTo(p, current, {x + r[0], y});
    closeRadiusOutline();
    for (int corner = 0; corner < 4; ++corner)
        setRadius(stored[corner], corner);
    setValidDefiningRect(rect);
}

} // namespace velloran
