// A group as the snapping engine sees it, the sum of its members.
#include "model/group/GroupSnapping.h"

#include "foundation/PlaneGeometry.h"
#include "geometry/PathWeld.h"
#include "model/graphic/CLVSnap.h"
#include "model/group/CLVGroup.h"
#include "model/roles/SnappingRole.h"

namespace velloran {

Rect GroupSnapping::snappingBounds()
{
    Rect bounds = kZeroRect;
    for (const std::shared_ptr<CLVGraphic> &member : group_.groupArray())
        bounds = unionRectWithLines(bounds, snappingBoundsOf(*member));
    return bounds;
}

void GroupSnapping::hGuideTest(CLVSnap &snap)
{
    // A group dragged as a whole must not be tested against its own members, which move along with
    // it.
    if (snap.callingGraphic() == &group_)
        return;
    // The list is copied, so its shared pointers keep the members alive and the loop intact
    // whatever a member's test does to the group.
    const CLVGraphic::GraphicList members = group_.groupArray();
    for (const std::shared_ptr<CLVGraphic> &member : members) {
        if (member.get() != snap.callingGraphic())
            hGuideTestOf(*member, snap);
    }
}

void GroupSnapping::vGuideTest(CLVSnap &snap)
{
    if (snap.callingGraphic() == &group_)
        return;
    const CLVGraphic::GraphicList members = group_.groupArray();
    for (const std::shared_ptr<CLVGraphic> &member : members) {
        // Only direct members are compared with the dragged graphic.
        if (member.get() != snap.callingGraphic())
            vGuideTestOf(*member, snap);
    }
}

void GroupSnapping::oGuideTest(CLVSnap &snap)
{
    if (snap.callingGraphic() == &group_) {
        // The internal test belongs to the group's SnappingRole, not to this class; a group
        // without that role does nothing.
        if (auto *own = group_.role<SnappingRole>())
            own->oGuideIntraTest(snap);
        return;
    }
    const CLVGraphic::GraphicList members = group_.groupArray();
    for (const std::shared_ptr<CLVGraphic> &member : members)
        oGuideTestOf(*member, snap);
}

std::optional<BezierPath> GroupSnapping::bezPathForSnapping() const
{
    std::optional<BezierPath> joined;
    for (const std::shared_ptr<CLVGraphic> &member : group_.groupArray()) {
        if (member->verticesGraphicCloak())
            continue;
        // The qualifier is needed: inside this class the plain name finds the member function,
        // which takes no argument and hides the free one.
        std::optional<BezierPath> path = velloran::bezPathForSnapping(*member);
        if (!path)
            continue;
        // The first path is taken as it is, so joinPath is called only once there are two paths to
        // join.
        if (!joined)
            joined = std::move(*path);
        else
            joined = joinPath(*joined, *path);
    }
    return joined;
}

// Must skip the same members as snappingPointAtIndex, or counts and indexes drift apart.
Index GroupSnapping::nSnappingPoints() const
{
    Index count = 0;
    for (const std::shared_ptr<CLVGraphic> &member : group_.groupArray()) {
        if (member->verticesGraphicCloak())
            continue;
        if (const SnapPointsRole *points = member->role<SnapPointsRole>())
            count += points->nSnappingPoints();
    }
    return count;
}

// Walks the members, taking each one's count off the index until it falls inside one. With members
// of 4 points, a cloaked one and one of 3, index 5 becomes 1 after the first, passes the cloaked
// member unchanged and gives the last member's second point.
Point GroupSnapping::snappingPointAtIndex(Index index) const
{
    // This guard also protects the loop: a negative index would pass the test against a count of 0
    // and reach a null role.
    if (index < 0)
        return kZeroPoint;
    for (const std::shared_ptr<CLVGraphic> &member : group_.groupArray()) {
        if (member->verticesGraphicCloak())
            continue;
        const SnapPointsRole *points = member->role<SnapPointsRole>();
        const Index count = points ? points->nSnappingPoints() : 0;
        if (index < count)
            return points->snappingPointAtIndex(index);
        index -= count;
    }
    return kZeroPoint;
}

Index GroupSnapping::nSnappingLines() const
{
    Index count = 0;
    for (const std::shared_ptr<CLVGraphic> &member : group_.groupArray())
        count += snappingLineCountOf(*member);
    return count;
}

void GroupSnapping::snappingLineAtIndex(Index index, Point *a, Point *b)
{
    if (index < 0)
        return;
    for (const std::shared_ptr<CLVGraphic> &member : group_.groupArray()) {
        const Index count = snappingLineCountOf(*member);
        if (index < count) {
            snappingLineOf(*member, index, a, b);
            return;
        }
        index -= count;
    }
}

void GroupSnapping::loadPathsForTangentCheck(std::vector<BezierPath> &paths) const
{
    // Cloaked members take part here too, and the vector is not cleared first.
    for (const std::shared_ptr<CLVGraphic> &member : group_.groupArray()) {
        if (const TangentSnappingRole *tangents = member->role<TangentSnappingRole>())
            tangents->loadPathsForTangentCheck(paths);
    }
}

} // namespace velloran
