// The rectangles and outlines of a group, all derived from its members: geometric, drawn and
// selected bounds, the content and exact bounds, the gathered outline and the rubber-band path.
#include "model/group/CLVGroup.h"
#include "model/group/GroupClassNames_p.h"

#include "foundation/PlaneGeometry.h"
#include "model/graphic/ConnectionTargetEnds.h"
#include "model/hosts/DocumentControllerHost.h"

namespace velloran {

namespace {

// The border line is this share of the half handle width.
constexpr double kGroupBorderLineWidthShare = 0.25;
// The selected bounds first grow by the border and this share of the border line.
constexpr double kSelectedBorderLineShare = 0.25;

// Unions that keep lines and points: a flat member still widens the group.
template <class Measure>
Rect unionOfMembers(const CLVGraphic::GraphicList &members, Measure measure)
{
    Rect bounds = kZeroRect;
    for (const std::shared_ptr<CLVGraphic> &member : members)
        bounds = unionRectWithLines(bounds, measure(*member));
    return bounds;
}

// A path with more than a lone move-to adds something to an outline.
bool outlineAddsSomething(const BezierPath &path)
{
    return path.elementCount() > 1;
}

} // namespace

Rect CLVGroup::generateHiddenBounds()
{
    const Rect bounds = unionOfMembers(groupArray_, [](CLVGraphic &member) { return member.alignmentBounds(); });
    setHiddenBounds(bounds);
    setHiddenBoundsValid(true);
    return bounds;
}

Rect CLVGroup::generateVisibleBounds()
{
    Rect bounds = unionOfMembers(groupArray_, [](CLVGraphic &member) { return member.generateVisibleBounds(); });
    if (shadowIsOn())
        bounds = rectUnion(bounds, groupShadowBounds());
    setVisibleBounds(bounds);
    setVisibleBoundsValid(true);
    invalidateBezPathForRubberbandSelect();
    return bounds;
}

Rect CLVGroup::generateSelectedBounds()
{
    Rect bounds = visibleBounds();
    const double border = groupBorder();
    const double grow = border + groupBorderLineWidth() * kSelectedBorderLineShare;
    bounds = rectUnion(bounds, rectInset(bounds, -grow, -grow));
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        bounds = rectUnion(bounds, member->generateSelectedBounds());
    bounds = adjustBoundsRect(rectInset(bounds, -border, -border));

    // Whether a member takes text links is asked only of a group something is connected to.
    const GraphicList connectedToGroup = connectedGraphics();
    if (!connectedToGroup.empty() && allowTextLink()) {
        // Text linked to a member shows its link path and the target box at the member's end.
        for (const std::shared_ptr<CLVGraphic> &connected : connectedToGroup) {
            if (!isGroupTextLinkPath(*connected))
                continue;
            const auto *link = roleOf<ConnectionTargetRole>(connected.get());
            if (!link)
                continue;
            const ConnectionTargetEnds ends = link->connectionTargetEnds();
            const std::shared_ptr<CLVGraphic> source = ends.targetGraphicForSpot(ConnectionTargetEnds::kSourceSpot);
            const std::shared_ptr<CLVGraphic> destination = ends.targetGraphicForSpot(ConnectionTargetEnds::kDestinationSpot);
            if (!source || !destination || (source.get() == this && destination.get() == this))
                continue;
            bounds = rectUnion(bounds, connected->visibleBounds());
            const Index spot = source.get() != this ? ConnectionTargetEnds::kSourceSpot : ConnectionTargetEnds::kDestinationSpot;
            CLVGraphic &end = spot == ConnectionTargetEnds::kSourceSpot ? *source : *destination;
            if (auto *target = end.role<CLVTextLinkTarget>()) {
                Rect box = kZeroRect;
                target->drawLinkTargetBoxInView(graphicView(), ends.targetIndexForSpot(spot), false, &box);
                bounds = rectUnion(bounds, box);
            }
        }
    }
    setSelectedBounds(bounds);
    setSelectedBoundsValid(true);
    return bounds;
}

Rect CLVGroup::contentBounds()
{
    return unionOfMembers(groupArray_, [](CLVGraphic &member) { return member.contentBounds(); });
}

Rect CLVGroup::exactBounds()
{
    return unionOfMembers(groupArray_, [](CLVGraphic &member) { return member.exactBounds(); });
}

void CLVGroup::checkTextBounds()
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        member->checkTextBounds();
}

double CLVGroup::groupBorderLineWidth() const
{
    const DocumentControllerHost *controller = graphicController();
    return controller ? controller->graphicHalfHandleWidth() * kGroupBorderLineWidthShare : 0;
}

std::optional<BezierPath> CLVGroup::bezPath() const
{
    // Built afresh each time: a caller may keep the answer while the members change.
    BezierPath outline;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        const std::optional<BezierPath> path = member->bezPath();
        if (path && outlineAddsSomething(*path))
            outline.appendPath(*path);
    }
    return outline;
}

BezierPath CLVGroup::bezPathForDistribute()
{
    return bezPath().value_or(BezierPath());
}

void CLVGroup::generateBezPathForRubberbandSelect()
{
    BezierPath outline;
    for (const std::shared_ptr<CLVGraphic> &member : groupArrayNoContainedObjects()) {
        const BezierPath &path = member->bezPathForRubberBandSelect();
        if (outlineAddsSomething(path))
            outline.appendPath(path);
    }
    setBezPathForRubberbandSelect(std::move(outline));
}

} // namespace velloran
