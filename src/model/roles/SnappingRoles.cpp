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

// Taking part needs both the role and its consent. Without the role the answer is false, although
// snappingLineCountOf still reports four bounds edges for the same graphic, so a line count above
// zero does not mean that the graphic accepts snapping.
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

// The numbering runs clockwise from the top centre and differs from boundsGuidelinePoint, where 2
// is the bottom right corner and not the top right. For a rectangle at (10, 20) sized 100 by 40,
// index 3 gives (110, 40) and index 8 gives (60, 40). Index 0 and anything past 8 give (10, 20),
// so a bad index is not reported.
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

// The order of the cases must match boundsGuidelineSnapKind, since the same index picks the point
// here and its kind there.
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
        return {bounds.minX(), bounds.minY()};
    }
}

// A corner's kind is its index plus 4, but the centre breaks the pattern: index 4 gives 2, not 8.
// The default serves index 0 and stray indices alike, which agrees with the origin that
// boundsGuidelinePoint returns for them.
Index boundsGuidelineSnapKind(Index index)
{
    switch (index) {
    case 1:
        return 5;
    case 2:
        return 6;
    case 3:
        return 7;
    case 4:
        return 2;
    default:
        return 4;
    }
}

void boundsSnappingLineAtIndex(const Rect &bounds, Index index, Point *a, Point *b)
{
    // Nothing is written unless both outputs are given and the index is in range, so a caller that
    // may pass a bad index has to set the points beforehand.
    if (!a || !b || index < 0 || index >= kBoundsSnappingLines)
        return;
    // Neighbouring entries share an edge, so edge i runs from corner i to the next one, and the
    // modulo closes the ring. For bounds from (0, 0) to (10, 5), index 3 runs from (0, 5) to
    // corner 0 at (0, 0).
    const Point corners[4] = {{bounds.minX(), bounds.minY()},
                              {bounds.maxX(), bounds.minY()},
                              {bounds.maxX(), bounds.maxY()},
                              {bounds.minX(), bounds.maxY()}};
    *a = corners[index];
    *b = corners[(index + 1) % 4];
}

Index snappingPointCountOf(const CLVGraphic &graphic)
{
    const SnapPointsRole *points = graphic.role<SnapPointsRole>();
    return points ? points->nSnappingPoints() : 0;
}

Point snappingPointOf(const CLVGraphic &graphic, Index index)
{
    const SnapPointsRole *points = graphic.role<SnapPointsRole>();
    // The zero point is also a possible real position, so snappingPointCountOf, which gives 0
    // here, is what tells that there is no point.
    return points ? points->snappingPointAtIndex(index) : kZeroPoint;
}

Index snappingLineCountOf(const CLVGraphic &graphic)
{
    const SnapPointsRole *points = graphic.role<SnapPointsRole>();
    // The role replaces the bounds edges and does not add to them: a kind that takes it without
    // overriding nSnappingLines offers 0 lines, not 4.
    return points ? points->nSnappingLines() : kBoundsSnappingLines;
}

// The fallback goes through snappingBoundsOf, so a graphic with a guide-test role but no
// snap-points role offers the edges of that role's bounds.
void snappingLineOf(CLVGraphic &graphic, Index index, Point *a, Point *b)
{
    if (SnapPointsRole *points = graphic.role<SnapPointsRole>())
        points->snappingLineAtIndex(index, a, b);
    else
        boundsSnappingLineAtIndex(snappingBoundsOf(graphic), index, a, b);
}

Index orientSegmentCountOf(const CLVGraphic &graphic)
{
    const SnapPointsRole *points = graphic.role<SnapPointsRole>();
    return points ? points->orientSegments() : 0;
}

void loadOrientOf(CLVGraphic &graphic, Index index, Point *a, Point *b)
{
    // Without the role both outputs keep their old values, in step with the count of 0 from
    // orientSegmentCountOf.
    if (SnapPointsRole *points = graphic.role<SnapPointsRole>())
        points->loadOrientWithIndex(index, a, b);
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
    // The centre is taken from the graphic itself before the bounds are consulted, so the centre
    // case of boundsGuidelinePoint is not reached from here.
    if (index == 4)
        return graphic.nativeCenterGraphic();
    // These corners come from hiddenBounds and not from snappingBoundsOf, so a guide-test role's
    // own bounds do not move them.
    return boundsGuidelinePoint(graphic.hiddenBounds(), index);
}

Index guidelineSnapKindOf(CLVGraphic &graphic, Index index)
{
    if (GuidelinePointsRole *guidelines = graphic.role<GuidelinePointsRole>())
        return guidelines->snapFoundWithIndex(index);
    return boundsGuidelineSnapKind(index);
}

void tapePointOf(CLVGraphic &graphic, Point point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                 std::uint64_t flags)
{
    if (TapeRole *tape = graphic.role<TapeRole>())
        tape->tapePoint(point, markInfo, radius, found, flags);
    else
        graphic.callTapePoint(point, markInfo, radius, found, flags);
}

std::int64_t TapeRole::prepareEditingCursorTapePoint(Point, TapeMarkInfo *markInfo)
{
    // The mark is reset so that a caller reusing the structure does not read values left from an
    // earlier query.
    if (markInfo)
        *markInfo = TapeMarkInfo();
    return kTapeCursorStateNone;
}

std::int64_t prepareEditingCursorTapePointOf(CLVGraphic &graphic, Point point, TapeMarkInfo *markInfo)
{
    if (TapeRole *tape = graphic.role<TapeRole>())
        return tape->prepareEditingCursorTapePoint(point, markInfo);
    // With no role object to call, the default answer of TapeRole is repeated here; the two need
    // to stay alike.
    if (markInfo)
        *markInfo = TapeMarkInfo();
    return kTapeCursorStateNone;
}

// A graphic without a guide-test role runs the root test, which, while the graphic is the one
// being dragged, runs its own-point tests instead.
void hGuideTestOf(CLVGraphic &graphic, CLVSnap &snap)
{
    if (GuideTestRole *tests = graphic.role<GuideTestRole>())
        tests->hGuideTest(snap);
    else
        graphic.callRootHGuideTest(snap);
}

void vGuideTestOf(CLVGraphic &graphic, CLVSnap &snap)
{
    if (GuideTestRole *tests = graphic.role<GuideTestRole>())
        tests->vGuideTest(snap);
    else
        graphic.callRootVGuideTest(snap);
}

void oGuideTestOf(CLVGraphic &graphic, CLVSnap &snap)
{
    if (GuideTestRole *tests = graphic.role<GuideTestRole>())
        tests->oGuideTest(snap);
    else
        graphic.callRootOGuideTest(snap);
}

Rect snappingBoundsOf(CLVGraphic &graphic)
{
    if (GuideTestRole *tests = graphic.role<GuideTestRole>())
        return tests->snappingBounds();
    return graphic.hiddenBounds();
}

} // namespace velloran
