// Hit testing from the bounds: whether a point is on the graphic or under the mouse, whether the
// graphic hides what lies beneath, which characteristic point of its bounds lies nearest to a
// point. Path, text and group kinds override these with their exact geometry.
#include "model/graphic/CLVGraphic.h"

#include "attributes/CLVPattern.h"
#include "foundation/PlaneGeometry.h"
#include "model/roles/SnapPointsRole.h"

#include <array>
#include <span>

namespace velloran {

namespace {

// Whether any pixel of the image is not fully opaque.
bool hitTestImageHasTransparency(const QImage &image)
{
    // An image without an alpha channel cannot have a transparent pixel, so the scan is spared.
    if (image.isNull() || !image.hasAlphaChannel())
        return false;
    const QImage::Format format = image.format();
    // Both formats store a pixel as 32 bits with the alpha in the same place, so they can be read
    // as QRgb directly. Premultiplying changes the colours but not the alpha. Other formats are
    // converted first, which costs a copy of the image.
    const bool readable = format == QImage::Format_ARGB32 || format == QImage::Format_ARGB32_Premultiplied;
    const QImage argb = readable ? image : image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            // One such pixel settles the answer. A fully opaque image is the slowest case, since
            // it is read to the end.
            if (qAlpha(line[x]) != 255)
                return true;
        }
    }
    return false;
}

// The first candidate is the best unconditionally; a later one replaces it only when strictly
// nearer, so the earlier of equally near candidates wins.
double hitTestNearestCandidate(Point p, std::span<const Point> candidates, Point *pointFound)
{
    // The span must hold at least one point, since front() of an empty span is undefined. Both
    // callers pass fixed arrays.
    double best = distanceBetweenPoints(p, candidates.front());
    Point bestPoint = candidates.front();
    for (const Point &candidate : candidates.subspan(1)) {
        const double distance = distanceBetweenPoints(p, candidate);
        if (distance < best) {
            best = distance;
            bestPoint = candidate;
        }
    }
    if (pointFound)
        *pointFound = bestPoint;
    return best;
}

} // namespace

bool CLVGraphic::containsPoint(Point point)
{
    // Uses the drawing bounds, whereas underMouse() uses the selection bounds, so the two can
    // differ for the same point.
    return rectContainsPoint(drawingBounds(), point);
}

bool CLVGraphic::underMouse(Point point)
{
    return rectContainsPoint(selectionBounds(), point);
}

bool CLVGraphic::graphicIsOpaque() const
{
    // Any one kind of fill is enough. A pattern counts as soon as it is on; whether its tile lets
    // something show through is answered separately by patternIsOpaque().
    return drawsFill() || gradientFillIsOn() || patternIsOn() || hatchIsOn();
}

bool CLVGraphic::graphicIsOpaqueAndContainsPoint(Point point)
{
    return graphicIsOpaque() && containsPoint(point);
}

bool CLVGraphic::shouldDrawOnScreenGradientAdjuster() const
{
    return acceptsGradientFill() && gradientFillIsOn();
}

bool CLVGraphic::patternIsOpaque() const
{
    const std::shared_ptr<const CLVPattern> &pattern = graphicPattern();
    if (!pattern)
        return false;
    // A pattern with a fill of its own covers the area whatever its tile looks like, so the tile
    // is examined only for a mere overlay.
    if (pattern->patternFill())
        return true;
    if (!pattern->patternOverlay())
        return false;
    const QImage &tile = pattern->imagePattern().image;
    if (tile.isNull() || !tile.hasAlphaChannel())
        return true;
    // Reads the pixels of the tile on each call, as the result is not kept.
    return !hitTestImageHasTransparency(tile);
}

double CLVGraphic::bestDistanceFromPoint(Point p, Point *pointFound, const Rect &watchBox,
                                         const CLVGraphic *callingGraphic)
{
    return boundsBestDistanceFromPoint(p, pointFound, watchBox, callingGraphic);
}

double CLVGraphic::boundsBestDistanceFromPoint(Point p, Point *pointFound, const Rect &,
                                               const CLVGraphic *callingGraphic)
{
    // The graphic that asks is no target for itself, otherwise a dragged graphic would find its
    // own points. The point found is left untouched in this case.
    if (callingGraphic == this)
        return kNoCandidateDistance;
    const Rect r = hiddenBounds();
    const double x = r.minX();
    const double y = r.minY();
    const double w = r.width();
    const double h = r.height();
    // Corners, edge middles and the centre, in an order that decides ties. In a 10 by 10 box at
    // the origin, the point (5, 2.5) is 2.5 away from both (5, 0) and the centre (5, 5). The edge
    // middle wins because the centre comes last.
    const std::array<Point, 9> candidates{{{x, y},
                                           {x + w, y},
                                           {x + w / 2, y},
                                           {x + w, y + h},
                                           {x + w, y + h / 2},
                                           {x, y + h},
                                           {x + w / 2, y + h},
                                           {x, y + h / 2},
                                           {x + w / 2, y + h / 2}}};
    return hitTestNearestCandidate(p, candidates, pointFound);
}

double CLVGraphic::midPointBoundsBestDistanceFromPoint(Point p, Point *pointFound, const Rect &,
                                                       const CLVGraphic *callingGraphic)
{
    if (callingGraphic == this)
        return kNoCandidateDistance;
    const Rect r = hiddenBounds();
    const double x = r.minX();
    const double y = r.minY();
    const double w = r.width();
    const double h = r.height();
    // Corners are left out. From the corner (0, 0) of a 10 by 10 box, the result is (5, 0) at
    // distance 5, ahead of the equally near (0, 5).
    const std::array<Point, 5> candidates{
        {{x + w / 2, y}, {x + w, y + h / 2}, {x + w / 2, y + h}, {x, y + h / 2}, {x + w / 2, y + h / 2}}};
    return hitTestNearestCandidate(p, candidates, pointFound);
}

double CLVGraphic::bestSnappingPointDistanceFromPoint(Point p, Point *pointFound, const Rect &,
                                                      const CLVGraphic *callingGraphic, bool includeCenter)
{
    if (callingGraphic == this)
        return kNoCandidateDistance;
    double best = kNoCandidateDistance;
    // Writes the point only when it improves on the best so far. If the graphic offers no snapping
    // points and the centre is not wanted, the caller's point keeps its old value and
    // kNoCandidateDistance comes back, so callers must check the distance before they use the
    // point.
    const auto consider = [&](Point candidate) {
        const double distance = distanceBetweenPoints(p, candidate);
        if (best > distance) {
            best = distance;
            if (pointFound)
                *pointFound = candidate;
        }
    };
    if (const SnapPointsRole *points = role<SnapPointsRole>()) {
        const Index count = points->nSnappingPoints();
        for (Index index = 0; index < count; ++index)
            consider(points->snappingPointAtIndex(index));
    }
    // Considered last, so a snapping point at the same distance takes precedence over the centre.
    if (includeCenter)
        consider(hiddenBounds().center());
    return best;
}

} // namespace velloran
