/*
 * Gives the cut-corner rectangle its class record and the few answers that differ from its base.
 * The outline goes through the inherited fitted build with a walk that draws straight cuts, while
 * snapping and orientation lines are computed straight from the bounds and one corner radius used
 * four times. Both line queries share one numbering, sides 0 to 3 and cuts 4 to 7.
 */
#include "model/shapes/rounded/CLVBiOctagonRect.h"

#include "model/fillet/PathFillet.h"
#include "model/shapes/ShapeClassNames.h"
#include "model/shapes/rounded/RoundedRectPath.h"

namespace velloran {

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
    buildFittedCornerOutline(rect, &appendCutCornerOutline);
}

CLVGraphic::GraphicList CLVBiOctagonRect::filletWithRadius(double radius, int type, bool addCircles)
{
    return closedPathFilletWithRadius(*this, radius, type, addCircles);
}

namespace {

// The corner radius at all four corners, whatever a file gave the others.
std::array<double, 4> biOctagonCuts(const CLVRoundedRectangle &shape)
{
    const double radius = shape.cornerRadius();
    return {radius, radius, radius, radius};
}

} // namespace

void CLVBiOctagonRect::loadOrientWithIndex(Index index, Point *a, Point *b)
{
    cutCornerOutlineLine(hiddenBounds(), biOctagonCuts(*this), index >= 0 && index < 4 ? index + 4 : 4, a, b);
}

void CLVBiOctagonRect::snappingLineAtIndex(Index index, Point *a, Point *b)
{
    cutCornerOutlineLine(hiddenBounds(), biOctagonCuts(*this), index, a, b);
}

} // namespace velloran
