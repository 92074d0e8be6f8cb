// The members an attribute palette reaches through a group, and the graphics connected to a group
// and its members.
#include "model/group/CLVGroup.h"
#include "model/group/GroupClassNames_p.h"

#include "model/hosts/DecorationRoles.h"
#include "model/roles/PathRole.h"

#include <algorithm>
#include <string_view>

namespace velloran {

namespace {

// The new-array collections: members that the rule takes, with each member that is exactly a
// plain group replaced by its own collection, so the result lists members depth first.
template <class Takes, class Nested>
CLVGraphic::GraphicList collectExpanded(const CLVGraphic::GraphicList &members, Takes takes, Nested nested)
{
    CLVGraphic::GraphicList collected;
    for (const std::shared_ptr<CLVGraphic> &member : members) {
        if (CLVGroup::isPlainGroup(*member)) {
            const CLVGraphic::GraphicList inner = nested(static_cast<CLVGroup &>(*member));
            collected.insert(collected.end(), inner.begin(), inner.end());
        } else if (takes(*member)) {
            collected.push_back(member);
        }
    }
    return collected;
}

bool takesAny(const CLVGraphic &)
{
    return true;
}

// Neither lies wholly beyond the other on either axis; touching edges meet.
bool boundsMeet(const Rect &a, const Rect &b)
{
    return !(a.maxX() < b.minX() || b.maxX() < a.minX() || a.maxY() < b.minY() || b.maxY() < a.minY());
}

bool listHolds(const CLVGraphic::GraphicList &graphics, const CLVGraphic *graphic)
{
    return std::any_of(graphics.begin(), graphics.end(), [graphic](const auto &g) { return g.get() == graphic; });
}

} // namespace

void CLVGroup::expandedAllGraphics(GraphicList &graphics)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        member->expandedAllGraphics(graphics);
}

void CLVGroup::expandedAllGradientFillGraphics(GraphicList &graphics)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        member->expandedAllGradientFillGraphics(graphics);
}

void CLVGroup::expandedActiveGradientFillGraphics(GraphicList &graphics)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        member->expandedActiveGradientFillGraphics(graphics);
}

CLVGraphic::GraphicList CLVGroup::expandedGraphicStyleGraphics()
{
    return collectExpanded(groupArray_, takesAny, [](CLVGroup &group) { return group.expandedGraphicStyleGraphics(); });
}

CLVGraphic::GraphicList CLVGroup::expandedWallSpecGraphics()
{
    return collectExpanded(groupArray_, takesAny, [](CLVGroup &group) { return group.expandedWallSpecGraphics(); });
}

CLVGraphic::GraphicList CLVGroup::expandedGraphicHatchGraphics()
{
    return collectExpanded(groupArray_, [](const CLVGraphic &g) { return g.acceptsHatch(); },
                           [](CLVGroup &group) { return group.expandedGraphicHatchGraphics(); });
}

CLVGraphic::GraphicList CLVGroup::expandedAnnotationGraphics()
{
    return collectExpanded(
        groupArray_,
        [](const CLVGraphic &g) {
            const auto *annotated = g.role<AnnotationRole>();
            return annotated && annotated->annotationInUse();
        },
        [](CLVGroup &group) { return group.expandedAnnotationGraphics(); });
}

CLVGraphic::GraphicList CLVGroup::expandedArrowGraphics()
{
    return collectExpanded(
        groupArray_,
        [](const CLVGraphic &g) {
            // Lines and the other kinds derived from the path class draw their arrows otherwise.
            const auto *arrowed = g.role<ArrowRole>();
            return g.graphicClass().declaresKindFact(KindFact::FreePath) && arrowed && arrowed->arrowIsOn();
        },
        [](CLVGroup &group) { return group.expandedArrowGraphics(); });
}

void CLVGroup::expandedBezierGraphics(GraphicList &graphics, const Rect &rect)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (!boundsMeet(member->hiddenBounds(), rect))
            continue;
        if (CLVGroup *group = asGroup(member.get()))
            group->expandedBezierGraphics(graphics, rect);
        else if (member->role<PathRole>())
            graphics.push_back(member);
    }
}

CLVGraphic::GraphicList CLVGroup::connectedGraphics() const
{
    GraphicList connected = CLVGraphic::connectedGraphics();
    // Large groups in drawings without connections are common; their members have none to give.
    if (!anyConnectionRegistered())
        return connected;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        for (std::shared_ptr<CLVGraphic> &graphic : member->connectedGraphics()) {
            if (!listHolds(connected, graphic.get()))
                connected.push_back(std::move(graphic));
        }
    }
    return connected;
}

} // namespace velloran
