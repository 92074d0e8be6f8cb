// The radius rectangle's hit test, snapping and guide points, reports and text-export outline.
#include "model/shapes/rounded/CLVRadiusRectangle.h"

#include "attributes/CLVGraphicStyle.h"
#include "geometry/PathEditing.h"
#include "geometry/PathQueries.h"
#include "model/graphic/CLVConnectorSpec.h"
#include "model/graphic/MeasurementReport.h"

namespace velloran {

namespace {

// The snap kinds of guideline points: the core's for the corners, arc ends, and the rest.
constexpr Index kRadiusGuideArcEndSnap = 3;
constexpr Index kRadiusGuideOtherSnap = 4;
// The outline's last arc segment (corner 0) when all four radii are above 0.
constexpr Index kRadiusRectangleLastArcSegment = 7;

} // namespace

bool CLVRadiusRectangle::graphicHitPoint(Point point, double tolerance)
{
    // A quick rejection before the costly path distance. The negative inset widens the box by the
    // tolerance, so a point just outside the shape still gets its chance.
    if (!rectContainsPoint(rectInset(visibleBounds(), -tolerance, -tolerance), point))
        return false;
    // Knobs count only while the shape is selected. Contained text is asked next, then the drawn
    // line, and the interior last.
    if (selected() && knobUnderPoint(point) != kNoKnob)
        return true;
    if (const std::shared_ptr<CLVGraphic> text = textContained(); text && text->graphicHitPoint(point, tolerance))
        return true;
    if (const std::optional<BezierPath> drawn = bezPathForDrawing()) {
        const auto &style = graphicStyle();
        // The distance is measured to the middle of the line, so half its width is added:
        // tolerance 3 and width 4 reach 5. Without a drawn line the bare tolerance applies to the
        // outline.
        const double reach = style && style->drawsLine() ? tolerance + style->lineWidth() / 2 : tolerance;
        if (minimumDistanceToPoint(*drawn, point, scratchSegment()) <= reach)
            return true;
    }
    // The inside counts as hit only for an opaque graphic; clicks inside any other pass through
    // unless they came near the outline.
    return graphicIsOpaque() && containsPoint(point);
}

Point CLVRadiusRectangle::radiusRectSnappingPointAtIndex(Index index) const
{
    const Rect r = const_cast<CLVRadiusRectangle *>(this)->hiddenBounds();
    // The order is top, left, right, bottom, centre, not clockwise: in a 100 by 60 rectangle at
    // the origin, index 1 is (0, 30) and index 2 is (100, 30).
    switch (index) {
    case 0:
        return {r.midX(), r.minY()};
    case 1:
        return {r.minX(), r.midY()};
    case 2:
        return {r.maxX(), r.midY()};
    case 3:
        return {r.midX(), r.maxY()};
    case 4:
        return r.center();
    default:
        return kZeroPoint;
    }
}

Point CLVRadiusRectangle::guideLinePointWithIndex(Index index, CLVSnap *)
{
    const Rect r = hiddenBounds();
    const std::array<double, 4> &s = radii();
    // After the four corners and the centre come the arc ends, clockwise from the left end of the
    // top side. With radii of 10 in a 100 by 60 rectangle at the origin, index 5 is (10, 0), 7 is
    // (100, 10) and 12 is (0, 10). They are placed from the stored radii.
    switch (index) {
    case 0:
        return {r.minX(), r.minY()};
    case 1:
        return {r.maxX(), r.minY()};
    case 2:
        return {r.maxX(), r.maxY()};
    case 3:
        return {r.minX(), r.maxY()};
    case 4:
        return r.center();
    case 5:
        return {r.minX() + s[0], r.minY()};
    case 6:
        return {r.maxX() - s[1], r.minY()};
    case 7:
        return {r.maxX(), r.minY() + s[1]};
    case 8:
        return {r.maxX(), r.maxY() - s[2]};
    case 9:
        return {r.maxX() - s[2], r.maxY()};
    case 10:
        return {r.minX() + s[3], r.maxY()};
    case 11:
        return {r.minX(), r.maxY() - s[3]};
    case 12:
        return {r.minX(), r.minY() + s[0]};
    default:
        return {r.minX(), r.minY()};
    }
}

Index CLVRadiusRectangle::snapFoundWithIndex(Index index)
{
    if (index >= 1 && index <= 4)
        return CLVRectangle::snapFoundWithIndex(index);
    // These are the eight arc ends of guideLinePointWithIndex, so the two ranges must change
    // together.
    if (index >= 5 && index <= 12)
        return kRadiusGuideArcEndSnap;
    return kRadiusGuideOtherSnap;
}

void CLVRadiusRectangle::loadPathsForTangentCheck(std::vector<BezierPath> &paths) const
{
    // A shape with no path for drawing adds nothing to the list.
    if (std::optional<BezierPath> drawn = const_cast<CLVRadiusRectangle *>(this)->bezPathForDrawing())
        paths.push_back(std::move(*drawn));
}

BezierPath CLVRadiusRectangle::bezPathForTextCopee() const
{
    // The conversion is done on a copy, so the shape's own outline keeps its cubics.
    BezierPath copy = path();
    makeHybrid(copy);
    return copy;
}

bool CLVRadiusRectangle::supportsDimensionReport(std::int32_t kind)
{
    return kind == kReportRadius || CLVRectangle::supportsDimensionReport(kind);
}

std::optional<std::vector<CLVReportInfo>> CLVRadiusRectangle::dimensionReport(std::int32_t kind, Index index,
                                                                              const CLVConnectorSpec *spec)
{
    if (spec && spec->connectorResolution() != 0 && (kind == kReportRadius || kind == kReportAuto)) {
        // Raised to at least 1 so that the division and the remainder below cannot divide by zero.
        const Index divisor = std::max<Index>(spec->segmentDivisor(), 1);
        const Index segment = index / divisor;
        // A connection inside an odd segment lies on a corner arc (numbered as for four radii
        // above 0: 1 corner 1, 3 corner 2, 5 corner 3, 7 corner 0).
        if (index % divisor != 0 && segment % 2 == 1 && segment <= kRadiusRectangleLastArcSegment) {
            // With a divisor of 4, index 13 lies in segment 3 with remainder 1, which gives corner
            // (3 + 1) / 2 = 2. Index 12 has remainder 0, the join between two segments, and is
            // left to the base report. Segment 7 would come out as 4, hence its own case for
            // corner 0.
            const int corner = segment == kRadiusRectangleLastArcSegment ? 0 : int((segment + 1) / 2);
            CLVReportInfo report = CLVReportInfo::reportWithRadius(radiusForCorner(corner));
            return std::vector<CLVReportInfo>{report};
        }
    }
    return CLVRectangle::dimensionReport(kind, index, spec);
}

} // namespace velloran
