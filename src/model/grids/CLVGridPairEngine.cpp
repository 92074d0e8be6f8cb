// The snapping of a placed or dragged point: the snap grid first (it excludes every other
// snap), then the vertices, ends and centres of the graphics on screen within the snap radius,
// the nearest winning; what was found shows in the canvas's vertex marker, and the snap sound
// follows every decision.

#include "model/grids/CLVGridPair.h"

#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVSnap.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/SnapCanvasRole.h"
#include "model/roles/SnapPointsRole.h"

#include <cmath>

namespace velloran {

namespace {

// The snap request that asks for the orientation test alone: no grid rounding, no ends.
constexpr Index kOrientationOnlySnapRequest = 4;
constexpr std::int32_t kSnapFoundVertex = 3;

// Whether the graphic's bounds come within half the radius of the point on both axes.
bool withinWatchBox(CLVGraphic &graphic, Point point, double radius)
{
    const Rect bounds = graphic.hiddenBounds();
    const double reach = radius / 2;
    return point.x >= bounds.minX() - reach && point.x <= bounds.maxX() + reach && point.y >= bounds.minY() - reach
           && point.y <= bounds.maxY() + reach;
}

} // namespace

SnapCanvasRole *CLVGridPair::snapCanvas() const
{
    const DocumentControllerHost *controller = document_ ? document_->graphicController() : nullptr;
    GraphicViewHost *view = controller ? controller->graphicView() : nullptr;
    return view ? view->asSnapCanvasRole() : nullptr;
}

std::optional<Point> CLVGridPair::nearestVertex(Point point, const CLVGraphic &calling, SnapCanvasRole &canvas) const
{
    const double radius = snapRadius();
    if (!(radius > 0) || !isFinitePoint(point))
        return std::nullopt;
    std::optional<Point> best;
    double bestDistance = radius;
    for (const std::shared_ptr<CLVGraphic> &graphic : canvas.onScreenVertexGraphics()) {
        if (!graphic || graphic.get() == &calling || !acceptsSnap(*graphic) || !withinWatchBox(*graphic, point, radius))
            continue;
        const SnapPointsRole *points = graphic->role<SnapPointsRole>();
        if (!points)
            continue;
        const Index count = points->nSnappingPoints();
        for (Index i = 0; i < count; ++i) {
            const Point vertex = points->snappingPointAtIndex(i);
            const double distance = std::hypot(vertex.x - point.x, vertex.y - point.y);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = vertex;
            }
        }
    }
    return best;
}

void CLVGridPair::snapVectorPointer(Point *vector, Point fromPoint, CLVGraphic &graphic, std::uint64_t)
{
    // The request holds for one snap only.
    const bool orientationOnly = graphic.snapRequest() == kOrientationOnlySnapRequest;
    graphic.setSnapRequest(0);
    if (!vector || orientationOnly)
        return;
    const Point target{fromPoint.x + vector->x, fromPoint.y + vector->y};
    SnapCanvasRole *canvas = snapCanvas();
    CLVSnap *marker = canvas ? canvas->snapMarker(SnapObjectKind::Vertex) : nullptr;
    const bool wasShowing = marker && marker->showSnap();
    if (marker)
        marker->snapSnap(false);

    std::optional<Point> snapped = snapGrid().gridPointNear(target, origin_, softSnap_, snapRadius());
    if (!snapped && snappingEnds() && canvas) {
        snapped = nearestVertex(target, graphic, *canvas);
        if (snapped && marker) {
            marker->prepareForSnapCheckWithTestPoint(target, snapRadius(), &graphic, fromPoint, Rect{});
            marker->setSnapPoint(*snapped);
            marker->setSnapFound(kSnapFoundVertex);
            marker->snapSnap(true);
        }
    }
    if (snapped)
        *vector = Point{snapped->x - fromPoint.x, snapped->y - fromPoint.y};
    doSnapSound(snapped.has_value());
    if (canvas && (wasShowing || (marker && marker->showSnap())))
        canvas->snapMarksChanged();
}

Point CLVGridPair::pointSnap(Point point, CLVGraphic &graphic)
{
    Point vector{0, 0};
    snapVectorPointer(&vector, point, graphic, 0);
    return Point{point.x + vector.x, point.y + vector.y};
}

} // namespace velloran
