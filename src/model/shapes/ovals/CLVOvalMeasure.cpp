// The oval's hit test, measurement reports, connection points, snapping points and SVG element.
#include "model/shapes/ovals/CLVOval.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/CLVXMLElement.h"
#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/PathLength.h"
#include "geometry/PathQueries.h"
#include "geometry/SegmentLengths.h"
#include "model/graphic/CLVConnectorSpec.h"
#include "model/graphic/MeasurementReport.h"

namespace velloran {

// Answers geometric questions about an oval: whether a point hits it, which measurements it
// reports, where connectors and snapping attach, and how it is written as SVG. Hit testing and the
// area and perimeter reports work on the path returned for drawing, while diameters, radii,
// snapping points and the SVG ellipse come from the hidden bounds alone. The connector methods
// belong together: the count fixes the index range, and the point lookup relies on that count to
// recognise the centre's index. Requests the oval doesn't answer itself go on to the rectangle or
// Bézier base class.
bool CLVOval::graphicHitPoint(Point point, double tolerance)
{
    // Cheap rejection first: the visible bounds are grown by the tolerance on each side, so a near
    // miss just outside the edge still reaches the finer tests.
    if (!rectContainsPoint(rectInset(visibleBounds(), -tolerance, -tolerance), point))
        return false;
    if (selected() && knobUnderPoint(point) != 0)
        return true;
    if (const std::shared_ptr<CLVGraphic> text = textContained(); text && text->graphicHitPoint(point, tolerance))
        return true;
    // A brushed outline is hit where its strokes are, as any brushed path.
    if (brushIsOn())
        return CLVBezier::graphicHitPoint(point, tolerance);
    const std::optional<BezierPath> drawn = bezPathForDrawing();
    if (!drawn)
        return false;
    const auto &style = graphicStyle();
    // A drawn line reaches half its width to either side of the path, so the band is widened by
    // that much. With tolerance 3 and line width 4, a point up to 5 from the path hits.
    const double band = style && style->drawsLine() ? tolerance + style->lineWidth() / 2 : tolerance;
    if (minimumDistanceToPoint(*drawn, point, scratchSegment()) <= band)
        return true;
    // Away from the outline, the interior counts only when the graphic is opaque, so a click
    // inside a hollow oval falls through.
    return graphicIsOpaque() && containsPoint(point);
}

void CLVOval::loadPathsForTangentCheck(std::vector<BezierPath> &paths) const
{
    // The cast is needed because bezPathForDrawing is not const. With no path to draw, the
    // caller's list stays as it was.
    if (std::optional<BezierPath> drawn = const_cast<CLVOval *>(this)->bezPathForDrawing())
        paths.push_back(std::move(*drawn));
}

bool CLVOval::supportsDimensionReport(std::int32_t kind)
{
    return kind == kReportAuto || kind == kReportRadius || kind == kReportArea || kind == kReportPerimeter
           || CLVRectangle::supportsDimensionReport(kind);
}

std::optional<std::vector<CLVReportInfo>> CLVOval::dimensionReport(std::int32_t kind, Index index,
                                                                   const CLVConnectorSpec *spec)
{
    const Rect r = hiddenBounds();
    const double w = r.width();
    const double h = r.height();
    switch (kind) {
    case kReportAuto:
    case kReportDiameter:
        // The longer side gets the main diameter and the shorter one the minor, but the width is
        // reported first either way. Bounds of 30 by 20 give diameter 30, then minor 20; 20 by 30
        // gives minor 20, then diameter 30. Equal sides take the second return.
        if (w > h)
            return std::vector<CLVReportInfo>{CLVReportInfo::reportWithDiameter(w), CLVReportInfo::reportWithMinorDiameter(h)};
        return std::vector<CLVReportInfo>{CLVReportInfo::reportWithMinorDiameter(w), CLVReportInfo::reportWithDiameter(h)};
    case kReportRadius:
        if (w > h)
            return std::vector<CLVReportInfo>{CLVReportInfo::reportWithRadius(w / 2),
                                              CLVReportInfo::reportWithMinorRadius(h / 2)};
        return std::vector<CLVReportInfo>{CLVReportInfo::reportWithMinorRadius(w / 2),
                                          CLVReportInfo::reportWithRadius(h / 2)};
    case kReportArea:
    case kReportPerimeter:
        // Without a drawable path there is nothing to measure, and the request falls through to
        // the rectangle's report.
        if (const std::optional<BezierPath> drawn = bezPathForDrawing()) {
            if (kind == kReportPerimeter)
                return std::vector<CLVReportInfo>{CLVReportInfo::reportWithPerimeter(lengthBezier(*drawn))};
            // The winding rule decides how overlapping parts of the path count towards the area;
            // non-zero is used when the oval has no style.
            const WindingRule rule = graphicStyle() ? graphicStyle()->clvWindingRule() : WindingRule::NonZero;
            return std::vector<CLVReportInfo>{CLVReportInfo::reportWithArea(pathEnclosedArea(*drawn, rule))};
        }
        break;
    default:
        break;
    }
    return CLVRectangle::dimensionReport(kind, index, spec);
}

Index CLVOval::maxConnectionsForConnectorSpec(const CLVConnectorSpec &spec)
{
    const std::int32_t resolution = spec.connectorResolution();
    if (resolution == -1 || resolution == -2)
        return 0;
    if (resolution == 0)
        return 1;
    // Four quarters of the outline, each cut into the divisor's number of steps. Divisor 2 gives 8
    // points, the centre makes 9, and an open path adds one more for its far end.
    Index count = 4 * Index{spec.segmentDivisor()};
    if (spec.connectCenter())
        ++count;
    if (!isGraphicClosedBezier())
        ++count;
    return count;
}

Point CLVOval::pointForConnectionIndex(Index index, const CLVConnectorSpec &spec)
{
    const std::int32_t resolution = spec.connectorResolution();
    if (resolution == -2 || resolution == -1 || resolution == 0)
        return nativeCenterGraphic();
    if (spec.connectCenter()) {
        const Index maximum = maxConnectionsForConnectorSpec(spec);
        // The centre takes the last index, so this must agree with how the maximum is counted. For
        // a closed oval with divisor 2, index 8 is the centre and 0 to 7 lie on the outline.
        if (maximum > 0 && index + 1 == maximum)
            return nativeCenterGraphic();
    }
    const std::int32_t divisor = spec.segmentDivisor();
    // Keeps the division below from having a zero or negative divisor.
    if (divisor < 1)
        return {};
    double fraction = static_cast<double>(index) / (4.0 * divisor);
    const Rect r = hiddenBounds();
    // A tall oval's outline starts at the bottom of its major axis: start a quarter round so
    // that the points sit where a wide oval's do.
    if (r.height() > r.width()) {
        // A reversed path needs three quarters instead of one to reach the same spot. With divisor
        // 1 and a forward path, index 3 gives 0.75 + 0.25 = 1, which wraps to 0.
        fraction += reversedPath() ? 0.75 : 0.25;
        if (fraction >= 1)
            fraction -= 1;
    }
    const std::optional<CLVBezSegmentList> segments = bezSegmentsOfPath(path());
    if (!segments || segments->empty())
        return nativeCenterGraphic();
    double angle = 0;
    // The fraction is of the arc length, so points are evenly spaced along the curve and not by
    // angle. The angle output is required by the call but not used here.
    return pointAtLengthAlongSegments(*segments, &angle, fraction * totalSegmentLength(*segments));
}

Point CLVOval::snappingPointAtIndex(Index index) const
{
    const Rect r = const_cast<CLVOval *>(this)->hiddenBounds();
    // Indices 1 to 4 run from the middle of the minY edge through maxX and maxY to minX; any other
    // index, 0 included, gives the centre.
    switch (index) {
    case 1:
        return {r.midX(), r.minY()};
    case 2:
        return {r.maxX(), r.midY()};
    case 3:
        return {r.midX(), r.maxY()};
    case 4:
        return {r.minX(), r.midY()};
    default:
        return r.center();
    }
}

CLVXMLElement CLVOval::svgRepresentationOval()
{
    const Rect r = hiddenBounds();
    const int digits = kExportNumberDigits;
    CLVXMLElement element = svgRepresentationRoot();
    element.setName(QStringLiteral("ellipse"));
    element.appendAttribute(QStringLiteral("cx"), compactNumberString(digits, r.midX()));
    element.appendAttribute(QStringLiteral("cy"), compactNumberString(digits, r.midY()));
    // SVG radii are half the axes, so bounds 30 wide give rx 15.
    element.appendAttribute(QStringLiteral("rx"), compactNumberString(digits, r.width() / 2));
    element.appendAttribute(QStringLiteral("ry"), compactNumberString(digits, r.height() / 2));
    return element;
}

std::optional<CLVXMLElement> CLVOval::svgElement()
{
    // An SVG ellipse has no ends to carry arrowheads, so an oval with arrows is written as a path
    // instead.
    if (arrowIsOn())
        return svgRepresentationBezier();
    return svgRepresentationOval();
}

} // namespace velloran
