// What a path graphic can take, the in-place conversions of its path to all lines or all curves,
// flips through a conversion, point access by element index in document and scale coordinates,
// and text dropped onto it.
#include "model/path/CLVBezier.h"

#include "geometry/CLVBezSegment.h"
#include "geometry/PathQueries.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/PathTextDrop.h"

#include <cmath>

namespace velloran {

namespace {

// A closing curve is added when the subpath ends farther than this from its start.
constexpr double kAllCurvesCloseGap = 0.001;
constexpr double kCurveFormCloseGap = 0.0001;

// The cubic from p to q with its controls at the thirds: the straight line as a curve.
void capabilitiesStraightCurveTo(BezierPath &path, Point p, Point q)
{
    path.curveTo(q, p + (q - p) * (1.0 / 3.0), q - (q - p) * (1.0 / 3.0));
}

// Lines raised to cubics, curves kept; a subpath that ends away from its start gets a closing
// cubic before its close. The outline form stops there, leaving the close out.
BezierPath capabilitiesCurveForm(const BezierPath &path, double closeGap, bool firstOutlineOnly)
{
    BezierPath curves = path;
    curves.removeAllPoints();
    Point current;
    Point subpathStart;
    for (Index i = 0; i < path.elementCount(); ++i) {
        Point points[3];
        switch (path.elementAt(i, points)) {
        case PathElement::MoveTo:
            curves.moveTo(points[0]);
            current = subpathStart = points[0];
            break;
        case PathElement::LineTo:
            capabilitiesStraightCurveTo(curves, current, points[0]);
            current = points[0];
            break;
        case PathElement::CurveTo:
            curves.curveTo(points[2], points[0], points[1]);
            current = points[2];
            break;
        case PathElement::QuadraticCurveTo:
            curves.quadraticCurveTo(points[1], points[0]);
            current = points[1];
            break;
        case PathElement::ClosePath:
            if (pointDistance(current, subpathStart) > closeGap)
                capabilitiesStraightCurveTo(curves, current, subpathStart);
            if (firstOutlineOnly)
                return curves;
            curves.closePath();
            current = subpathStart;
            break;
        }
    }
    return curves;
}

} // namespace

bool CLVBezier::acceptsConvertToClosed() const
{
    // Subclasses draw other outlines than their stored path; asking for it changes no state.
    const std::optional<BezierPath> drawn = const_cast<CLVBezier *>(this)->bezPathForDrawing();
    if (!drawn || pathIsExplicitlyClosed(*drawn))
        return false;
    if (drawn->elementCount() > 2)
        return true;
    const std::optional<CLVBezSegmentList> segments = bezSegmentsOfPath(*drawn);
    if (!segments || segments->empty())
        return false;
    return segments->size() >= 2 || !segments->front()->isLinear();
}

bool CLVBezier::bezierIsGraphicClosedBezier() const
{
    for (Index i = bezPath_.elementCount() - 1; i >= 0; --i) {
        if (bezPath_.elementAt(i) == PathElement::ClosePath)
            return true;
    }
    return false;
}

bool CLVBezier::requiresImageIcon() const
{
    return CLVGraphic::requiresImageIcon() || hasTextTarget();
}

std::shared_ptr<CLVGraphic> CLVBezier::bezFlipWithFlipSpec(int flipSpec)
{
    const GraphicList converted = convertToClass(CLVBezier::staticGraphicClass());
    if (converted.empty() || !converted.front())
        return weak_from_this().lock();
    const std::shared_ptr<CLVGraphic> &graphic = converted.front();
    graphic->transformGraphicAndGradientFill(flipTransformWithFlipSpec(flipSpec, graphic->nativeCenterGraphic()));
    return graphic;
}

void CLVBezier::newPathFromOldLines()
{
    const BezierPath &old = bezPath_;
    if (old.elementCount() < 2)
        return;
    BezierPath lines = old;
    lines.removeAllPoints();
    lines.moveTo(pointAtBezierIndex(old, 0));
    for (Index i = 1; i < old.elementCount(); ++i) {
        switch (old.elementAt(i)) {
        case PathElement::MoveTo:
            lines.moveTo(pointAtBezierIndex(old, i));
            break;
        case PathElement::LineTo:
        case PathElement::CurveTo:
        case PathElement::QuadraticCurveTo:
            lines.lineTo(pointAtBezierIndex(old, i));
            break;
        case PathElement::ClosePath:
            lines.closePath();
            break;
        }
    }
    setBezPath(std::move(lines));
}

void CLVBezier::newBezFromOldLines()
{
    if (bezPath_.elementCount() < 2)
        return;
    setBezPath(capabilitiesCurveForm(bezPath_, kAllCurvesCloseGap, false));
}

BezierPath CLVBezier::addControlsToBezier(const BezierPath &path)
{
    return capabilitiesCurveForm(path, kCurveFormCloseGap, true);
}

Point CLVBezier::screenPointAtIndex(Index index) const
{
    return pointAtBezierIndex(bezPath_, index);
}

Point CLVBezier::backPointAtIndex(Index index) const
{
    return index < 1 ? kZeroPoint : screenPointAtIndex(index - 1);
}

Point CLVBezier::upPointAtIndex(Index index) const
{
    return screenPointAtIndex(index + 1);
}

Point CLVBezier::docPointAtIndex(Index index) const
{
    if (index < 0 || index >= bezPath_.elementCount())
        return kZeroPoint;
    const Point point = pointAtBezierIndex(bezPath_, index);
    const CLVLayer *layer = graphicLayer();
    if (!layer)
        return point;
    return {layer->docLengthFromNativeLength(layer->xNativePositionFromXScreenPosition(point.x)),
            layer->docLengthFromNativeLength(layer->yNativePositionFromYScreenPosition(point.y))};
}

void CLVBezier::movePointAtIndexToDocPoint(Index index, Point docPoint)
{
    const CLVLayer *layer = graphicLayer();
    const Point point = layer ? Point{layer->xScreenPositionFromXNativePosition(layer->nativeLengthFromDocLength(docPoint.x)),
                                      layer->yScreenPositionFromYNativePosition(layer->nativeLengthFromDocLength(docPoint.y))}
                              : docPoint;
    movePointAtIndexToPoint(index, point);
}

bool CLVBezier::clvDropFromDraggingInfo(const DroppedText &drop, PathTextDropHost &host)
{
    // The annotation is offered the drop first: text dropped on the path's text stays out of the
    // path.
    if (CLVAnnotation *held = annotation(); held && held->dropForPathFromDraggingInfo(drop, host, *this))
        return true;
    return insertTextFromDraggingInfo(drop, host);
}

bool CLVBezier::insertTextFromDraggingInfo(const DroppedText &drop, PathTextDropHost &host)
{
    if (!acceptsTextInsert())
        return false;
    const Point location = host.convertPointFromWindow(drop.locationInWindow);
    const Rect bounds = hiddenBounds();
    const double toCenter = pointDistance(location, bounds.center());
    const double toCorner = pointDistance(location, bounds.origin);

    AttributedText text;
    if (drop.attributedText) {
        text = *drop.attributedText;
    } else if (drop.plainText) {
        text.text = *drop.plainText;
        std::shared_ptr<const TextRunAttributes> attributes = drop.attributes ? drop.attributes : host.textStyleForNew();
        text.runs.push_back({0, text.text.size(), std::move(attributes)});
    } else {
        return false;
    }
    if (toCorner > toCenter)
        host.insertCenteredText(text, *this);
    else
        host.insertText(text, *this);
    return true;
}

} // namespace velloran
