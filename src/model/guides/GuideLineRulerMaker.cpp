/*
 * Turns a ruler position into an axis guide spanning the canvas, and later moves such a guide,
 * reading only the coordinate across its direction.
 */
#include "model/guides/GuideLineRulerMaker.h"

#include "model/graphic/GraphicKind.h"
#include "model/guides/CLVGuideLine.h"

namespace velloran {

std::shared_ptr<CLVGraphic> GuideLineRulerMaker::nuGuideLineWithPosition(RulerAxis axis, Point position,
                                                                         const Rect &canvasBounds)
{
    // With bounds from x 0 to 800, position (30, 50) gives a line from (0, 50) to (800, 50); the
    // 30 is unused.
    if (axis == RulerAxis::Horizontal)
        return CLVGuideLine::defaultLineWithZone(CLVHorizontalGuide::staticGraphicClass(),
                                                 {canvasBounds.minX(), position.y}, {canvasBounds.maxX(), position.y});
    return CLVGuideLine::defaultLineWithZone(CLVVerticalGuide::staticGraphicClass(), {position.x, canvasBounds.minY()},
                                             {position.x, canvasBounds.maxY()});
}

// A graphic of neither axis kind is left unchanged.
void GuideLineRulerMaker::setGuidePosition(CLVGraphic &guide, Point position)
{
    if (auto *horizontal = graphicOfKind<CLVHorizontalGuide>(&guide))
        horizontal->setPosition(position.y);
    else if (auto *vertical = graphicOfKind<CLVVerticalGuide>(&guide))
        vertical->setPosition(position.x);
}

RulerGuideMaker &guideLineRulerMaker()
{
    // One shared maker, built on first use, so the returned reference outlives the call.
    static GuideLineRulerMaker maker;
    return maker;
}

} // namespace velloran
