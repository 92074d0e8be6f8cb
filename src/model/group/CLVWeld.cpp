/*
 * Keeps the members of a join sorted so that their drawing paths can be folded into one outline.
 * Each way of adding a member lets CLVJoin insert it first and then calls orderGraphics, which
 * sorts a copy of the list and stores it back. bezPath depends on that order, and acceptsCombine
 * judges the outline bezPath builds.
 */
#include "model/group/CLVWeld.h"

#include "attributes/CLVGradientFill.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/PathWeld.h"
#include "model/group/GraphicChain.h"

namespace velloran {

const CLVGraphicClass &CLVWeld::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVWeldClassName,
        .superclass = &CLVJoin::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVWeld>,
        .menuNameKey = "Weld",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVWeld::graphicClass() const
{
    return staticGraphicClass();
}

void CLVWeld::orderGraphics()
{
    GraphicList members = groupArray();
    orderGraphicsIntoChain(members, false);
    setGroupArray(std::move(members));
}

void CLVWeld::groupAddGraphic(const std::shared_ptr<CLVGraphic> &graphic)
{
    CLVJoin::groupAddGraphic(graphic);
    orderGraphics();
}

void CLVWeld::groupAddNewGraphic(const std::shared_ptr<CLVGraphic> &graphic)
{
    CLVJoin::groupAddNewGraphic(graphic);
    orderGraphics();
}

void CLVWeld::groupAddGraphic(const std::shared_ptr<CLVGraphic> &graphic, GraphicList *graphicsAdded)
{
    CLVJoin::groupAddGraphic(graphic, graphicsAdded);
    orderGraphics();
}

void CLVWeld::groupInsertGraphic(const std::shared_ptr<CLVGraphic> &graphic, Index index)
{
    // With three or more members the index need not be the final position, since the chain is
    // rebuilt from whichever member is first after the insertion.
    CLVJoin::groupInsertGraphic(graphic, index);
    orderGraphics();
}

std::optional<BezierPath> CLVWeld::bezPath() const
{
    const GraphicList &members = groupArray();
    if (members.empty() || !isJoinPathMember(*members.front()))
        return std::nullopt;
    const std::vector<BezierPath> paths = memberDrawingPaths();
    if (paths.empty())
        return std::nullopt;
    BezierPath welded = paths.front();
    // Order matters: paths A, B, C weld A with B, then that result with C.
    for (std::size_t k = 1; k < paths.size(); ++k)
        welded = weldPath(welded, paths[k]);
    return welded;
}

bool CLVWeld::acceptsCombine() const
{
    const std::optional<BezierPath> outline = bezPath();
    return outline && CLVBezSegment::pathEffectivelyClosed(*outline);
}

CLVGraphic::GraphicList CLVWeld::objectsForReversePath() const
{
    // A reversed copy: A, B, C gives C, B, A, and the stored chain stays as it is.
    return GraphicList(groupArray().rbegin(), groupArray().rend());
}

bool CLVWeld::gradientFillIsOn() const
{
    const std::shared_ptr<const CLVGradientFill> &gradient = gradientFill();
    return gradient && gradient->gradientFillType() != GradientFillType::None;
}

void CLVWeld::expandedAllGradientFillGraphics(GraphicList &graphics)
{
    // The weld must already be owned by a shared_ptr here.
    graphics.push_back(shared_from_this());
}

} // namespace velloran
