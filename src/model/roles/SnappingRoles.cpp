// What the snapping engine reads of a graphic, through its snapping roles where it has them and
// from its bounds where it has none.
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVSnap.h"
#include "model/roles/GuideTestRole.h"
#include "model/roles/GuidelinePointsRole.h"
#include "model/roles/SnapPointsRole.h"
#include "model/roles/SnappingRole.h"
#include "model/roles/TapeRole.h"

namespace velloran {

bool acceptsSnap(const CLVGraphic &graphic)
{
    const SnapPointsRole *points = graphic.role<SnapPointsRole>();
    return points && points->acceptsSnap();
}

std::optional<BezierPath> bezPathForSnapping(const CLVGraphic &graphic)
{
    const SnapPointsRole *points = graphic.role<SnapPointsRole>();
    return points ? points->bezPathForSnapping() : std::nullopt;
}

Point rectSnappingPointAtIndex(Index index, const Rect &snapRect)
{
    const double x = snapRect.minX();
    const double y = snapRect.minY();
    const double w = snapRect.width();
    const double h = snapRect.height();
    switch (index) {
    case 1:
        return {x + w / 2, y};
    case 2:
        return {x + w, y};
    case 3:
        return {x + w, y + h / 2};
    case 4:
        return {x + w, y + h};
    case 5:
        return {x + w / 2, y + h};
    case 6:
        return {x, y + h};
    case 7:
        return {x, y + h / 2};
    case 8:
        return {x + w / 2, y + h / 2};
    default:
        return {x, y};
    }
}

Point boundsGuidelinePoint(const Rect &bounds, Index index)
{
    switch (index) {
    case 0:
        return {bounds.minX(), bounds.minY()};
    case 1:
        return {bounds.maxX(), bounds.minY()};
    case 2:
        return {bounds.maxX(), bounds.maxY()};
    case 3:
        return {bounds.minX(), bounds.maxY()};
    case 4:
        return bounds.center();
    default:
        return kZeroPoint;
    }
}

Index guidelinePointCount(const CLVGraphic &graphic)
{
    const GuidelinePointsRole *guidelines = graphic.role<GuidelinePointsRole>();
    return guidelines ? guidelines->guidelinePoints() : kBoundsGuidelinePoints;
}

Point guidelinePointOf(CLVGraphic &graphic, Index index, CLVSnap *snap)
{
    if (GuidelinePointsRole *guidelines = graphic.role<GuidelinePointsRole>())
        return guidelines->guideLinePointWithIndex(index, snap);
    return boundsGuidelinePoint(graphic.hiddenBounds(), index);
}

Index guidelineSnapKindOf(CLVGraphic &graphic, Index index)
{
    if (GuidelinePointsRole *guidelines = graphic.role<GuidelinePointsRole>())
        return guidelines->snapFoundWithIndex(index);
    return kBoundsGuidelineSnapKind;
}

void tapePointOf(CLVGraphic &graphic, Point point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                 std::uint64_t flags)
{
    if (TapeRole *tape = graphic.role<TapeRole>())
        tape->tapePoint(point, markInfo, radius, found, flags);
    else
        graphic.callTapePoint(point, markInfo, radius, found, flags);
}

// A graphic without a guide-test role runs the root test, or, while it is the graphic being
// dragged, its own snapping role's tests against its own points.
void hGuideTestOf(CLVGraphic &graphic, CLVSnap &snap)
{
    if (GuideTestRole *tests = graphic.role<GuideTestRole>())
        tests->hGuideTest(snap);
    else if (snap.callingGraphic() != &graphic)
        graphic.callRootHGuideTest(snap);
    else if (SnappingRole *own = graphic.role<SnappingRole>())
        own->hGuideIntraTest(snap);
}

void vGuideTestOf(CLVGraphic &graphic, CLVSnap &snap)
{
    if (GuideTestRole *tests = graphic.role<GuideTestRole>())
        tests->vGuideTest(snap);
    else if (snap.callingGraphic() != &graphic)
        graphic.callRootVGuideTest(snap);
    else if (SnappingRole *own = graphic.role<SnappingRole>())
        own->vGuideIntraTest(snap);
}

void oGuideTestOf(CLVGraphic &graphic, CLVSnap &snap)
{
    if (GuideTestRole *tests = graphic.role<GuideTestRole>())
        tests->oGuideTest(snap);
    else if (snap.callingGraphic() != &graphic)
        graphic.callRootOGuideTest(snap);
    else if (SnappingRole *own = graphic.role<SnappingRole>())
        own->oGuideIntraTest(snap);
}

Rect snappingBoundsOf(CLVGraphic &graphic)
{
    if (GuideTestRole *tests = graphic.role<GuideTestRole>())
        return tests->snappingBounds();
    return graphic.hiddenBounds();
}

} // namespace velloran
