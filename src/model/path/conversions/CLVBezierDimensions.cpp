// What a path offers connectors and dimensions: its segment and graphic counts, its connection
// points (each segment divided into equal parameter steps, the centre optionally) and the report
// items for a connection point.
#include "model/path/CLVBezier.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/PathLength.h"
#include "model/graphic/CLVConnectorSpec.h"
#include "model/graphic/MeasurementReport.h"

#include <cmath>

namespace velloran {

namespace {

// Paths of more segments than these count once more each as graphics.
constexpr Index kBezierManySegments = 20;
// With the strict comparisons in graphicCount, 20 segments add nothing, 21 to 40 add one and 41 or
// more add two.
constexpr Index kBezierVeryManySegments = 40;
// Coordinate differences up to this are no difference for slopes and segment reports.
constexpr double kBezierReportAxisTolerance = 0.0001;

using ReportList = std::vector<CLVReportInfo>;

} // namespace

// Counts on the path from bezPathForDimensions, the same one that pointForConnectionIndex divides,
// so connection counts and indices agree. graphicCount counts on bezPath_ instead.
Index CLVBezier::numSegments()
{
    return bezSegmentCount(bezPathForDimensions());
}

// Adds to the base class's count one for each extra that is in use. decorations_ is dereferenced
// without a test, so it must be set before this is called; its dash pattern and arrow may be null.
Index CLVBezier::graphicCount() const
{
    Index count = CLVGraphic::graphicCount();
    const Index segments = bezSegmentCount(bezPath_);
    count += (segments > kBezierManySegments ? 1 : 0) + (segments > kBezierVeryManySegments ? 1 : 0);
    count += annotationInUse() ? 1 : 0;
    count += decorations_->dashPattern && decorations_->dashPattern->dash() ? 1 : 0;
    if (decorations_->arrow) {
        count += decorations_->arrow->arrowAtFrontEnd() ? 1 : 0;
        count += decorations_->arrow->arrowAtBackEnd() ? 1 : 0;
    }
    count += brushIsOn() ? 1 : 0;
    return count;
}

// Gives how many indices pointForConnectionIndex serves. For example, an open path of 3 segments
// with divisor 2 and the centre has 2 * 3 + 1 + 1 = 8: indices 0 to 5 step along the segments, 6
// is the path's end and 7 the centre.
Index CLVBezier::maxConnectionsForConnectorSpec(const CLVConnectorSpec &spec)
{
    const std::int32_t resolution = spec.connectorResolution();
    if (resolution == -2 || resolution == -1)
        return 0;
    if (resolution == 0)
        return 1;
    Index count = Index{spec.segmentDivisor()} * numSegments();
    count += spec.connectCenter() ? 1 : 0;
    // The steps count each segment's start but not its end. An open path therefore needs one more
    // for its last point, while on a closed path that point is the start again.
    count += isGraphicClosedBezier() ? 0 : 1;
    return count;
}

Point CLVBezier::pointForConnectionIndex(Index index, const CLVConnectorSpec &spec)
{
    const std::int32_t resolution = spec.connectorResolution();
    if (resolution == -2 || resolution == -1 || resolution == 0)
        return nativeCenterGraphic();
    if (spec.connectCenter()) {
        // The centre holds the last index and is recognised only by that, so the order here and
        // the sum in maxConnectionsForConnectorSpec must change together.
        const Index maximum = maxConnectionsForConnectorSpec(spec);
        if (maximum != 0 && maximum == index + 1)
            return nativeCenterGraphic();
    }
    // Rejecting a divisor of zero or less protects the division below. Negative indices must go
    // too, since integer division rounds toward zero and -1 / 2 would land on segment 0.
    const Index d = spec.segmentDivisor();
    if (d <= 0 || index < 0)
        return {};
    const BezierPath dimensions = bezPathForDimensions();
    const Index e = dimensions.elementCount();
    if (e < 2)
        return {};
    // With d = 4, index 6 gives g = 1 and step 6 - 4 = 2, so the point lies at parameter 0.5 of
    // the second segment.
    const Index g = index / d;
    // A path of e elements has segments 0 to e - 2. An index past them is held at the end of the
    // last segment, which is how an open path's final connection gets its point.
    const bool inside = g < e - 1;
    const CLVBezSegment segment(dimensions, inside ? g : e - 2);
    if (!segment.segValid())
        return {};
    return segment.evalAtPercentAlong(inside ? static_cast<double>(index - g * d) / static_cast<double>(d) : 1.0);
}

// Answers by kind alone. For a particular index dimensionReport may still fall back to the bounds
// report, as it does for a slope at a vertex.
bool CLVBezier::supportsDimensionReport(std::int32_t kind)
{
    switch (kind) {
    case kReportAuto:
    case kReportFree:
    case kReportLength:
    case kReportBezier:
    case kReportDeltaX:
    case kReportDeltaY:
    case kReportDeltaXY:
    case kReportSlope:
    case kReportCenter:
    case kReportArea:
    case kReportPerimeter:
        return true;
    default:
        return supportsBoundsReport(kind);
    }
}

// The index is a connection index: divided by the divisor it gives the segment, and a zero
// remainder means a vertex. A case that cannot answer breaks out of the switch and ends in
// boundsReport.
std::optional<std::vector<CLVReportInfo>> CLVBezier::dimensionReport(std::int32_t kind, Index index,
                                                                     const CLVConnectorSpec *spec)
{
    // At resolution 0 the centre is the single connection, so the index is not read.
    if (spec && spec->connectorResolution() == 0) {
        const Point c = nativeCenterGraphic();
        if (kind == kReportAuto || kind == kReportCenter)
            return ReportList{CLVReportInfo::reportWithCenterX(c.x), CLVReportInfo::reportWithCenterY(c.y)};
        if (kind == kReportPair)
            return ReportList{CLVReportInfo::reportWithPairX(c.x), CLVReportInfo::reportWithPairY(c.y)};
        return boundsReport(kind);
    }
    // Without a spec, or with a divisor below 2, each index is a vertex. Auto then reports a
    // position, and the delta and slope kinds fall back to the bounds.
    Index d = spec ? spec->segmentDivisor() : 1;
    if (d < 2)
        d = 1;
    // With divisor 2, index 3 gives v = 1 and remainder 1: a point inside the segment from vertex
    // 1 to vertex 2.
    const Index v = index / d;
    const bool atVertex = index % d == 0;
    const auto pointAt = [this](Index k) { return screenPointAtIndex(k); };
    switch (kind) {
    case kReportFree:
    case kReportPosition:
        return ReportList{CLVReportInfo::reportWithXValue(pointAt(v).x), CLVReportInfo::reportWithYValue(pointAt(v).y)};
    case kReportAuto:
        if (atVertex)
            return ReportList{CLVReportInfo::reportWithXValue(pointAt(v).x), CLVReportInfo::reportWithYValue(pointAt(v).y)};
        // Between vertices Auto gives the length of the whole path, not of the segment that holds
        // the connection.
        return ReportList{CLVReportInfo::reportWithLength(lengthBezier(bezPath_))};
    case kReportLength:
        return ReportList{CLVReportInfo::reportWithLength(lengthBezier(bezPath_))};
    case kReportDeltaX:
    case kReportDeltaY:
    case kReportDeltaXY: {
        if (atVertex)
            break;
        const Point delta = pointAt(v + 1) - pointAt(v);
        if (kind == kReportDeltaX)
            return ReportList{CLVReportInfo::reportWithDeltaX(delta.x)};
        if (kind == kReportDeltaY)
            return ReportList{CLVReportInfo::reportWithDeltaY(delta.y)};
        return ReportList{CLVReportInfo::reportWithDeltaX(delta.x), CLVReportInfo::reportWithDeltaY(delta.y)};
    }
    case kReportSlope: {
        const Point p = pointAt(v);
        const Point q = pointAt(v + 1);
        // A near-vertical segment has no finite slope to report; leaving here also keeps the
        // division below away from a zero run.
        if (atVertex || std::abs(p.x - q.x) <= kBezierReportAxisTolerance)
            break;
        // Rise over run with y up, as the user reads a slope.
        return ReportList{CLVReportInfo::reportWithSlope((p.y - q.y) / (q.x - p.x))};
    }
    case kReportBezier:
        return bezierSegmentReport(v);
    case kReportArea:
    case kReportPerimeter:
        // Area and perimeter are measured on the path as drawn, unlike the length kinds, which use
        // bezPath_. If nothing is drawn, the bounds are reported.
        if (const std::optional<BezierPath> drawn = bezPathForDrawing()) {
            if (kind == kReportPerimeter)
                return ReportList{CLVReportInfo::reportWithPerimeter(lengthBezier(*drawn))};
            const WindingRule rule = graphicStyle() ? graphicStyle()->clvWindingRule() : WindingRule::NonZero;
            return ReportList{CLVReportInfo::reportWithArea(pathEnclosedArea(*drawn, rule))};
        }
        break;
    default:
        break;
    }
    return boundsReport(kind);
}

std::vector<CLVReportInfo> CLVBezier::bezierSegmentReport(Index v) const
{
    if (v < 0)
        return {};
    // Four elements make segments 0 to 2, so vertex 3 starts none and is reported as the end of
    // segment 2.
    if (v >= bezPath_.elementCount() - 1) {
        const CLVBezSegment last(bezPath_, v - 1);
        return ReportList{CLVReportInfo::reportWithXValue(last.end().x), CLVReportInfo::reportWithYValue(last.end().y)};
    }
    const CLVBezSegment segment(bezPath_, v);
    ReportList items{CLVReportInfo::reportWithXValue(segment.start().x), CLVReportInfo::reportWithYValue(segment.start().y)};
    if (segment.curved()) {
        items.push_back(CLVReportInfo::reportWithContro1X(segment.control1().x));
        items.push_back(CLVReportInfo::reportWithContro1Y(segment.control1().y));
        items.push_back(CLVReportInfo::reportWithControl2X(segment.control2().x));
        items.push_back(CLVReportInfo::reportWithControl2Y(segment.control2().y));
        return items;
    }
    const double dx = segment.end().x - segment.start().x;
    const double dy = segment.end().y - segment.start().y;
    // A slanted line reports both signed differences, a line along an axis one unsigned length: dx
    // = -30 with dy = 0 gives length 30.
    if (std::abs(dx) > kBezierReportAxisTolerance && std::abs(dy) > kBezierReportAxisTolerance) {
        items.push_back(CLVReportInfo::reportWithDeltaX(dx));
        items.push_back(CLVReportInfo::reportWithDeltaY(dy));
    } else if (std::abs(dx) > kBezierReportAxisTolerance) {
        items.push_back(CLVReportInfo::reportWithLength(std::abs(dx)));
    } else {
        items.push_back(CLVReportInfo::reportWithLength(std::abs(dy)));
    }
    return items;
}

} // namespace velloran
