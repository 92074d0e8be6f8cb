// The snapping of a placed or dragged point: the snap grid first (it excludes every other
// snap), then the vertices, ends and centres of the graphics on screen within the snap radius,
// the nearest winning; what was found shows in the canvas's vertex marker, and the snap sound
// follows every decision.

#include "model/grids/CLVGridPair.h"

#include "model/grids/CLVSnapDrawing.h"
#include "model/grids/CLVSnapList.h"
#include "model/page/CLVPagesSpec.h"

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
// How near a moving point must come to a scene point to count as on it.
constexpr double kMovePointMatchRadius = 0.003;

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

// --- moving graphics ----------------------------------------------------------------------------

CLVSnapList *CLVGridPair::snapList() const
{
    SnapCanvasRole *canvas = snapCanvas();
    // The list kind is only ever made as a CLVSnapList (canvas/snapping/GridSnapFactory).
    return canvas ? dynamic_cast<CLVSnapList *>(canvas->snapMarker(SnapObjectKind::List)) : nullptr;
}

CLVSnapDrawing *CLVGridPair::snapDrawingMarker() const
{
    SnapCanvasRole *canvas = snapCanvas();
    return canvas ? dynamic_cast<CLVSnapDrawing *>(canvas->snapMarker(SnapObjectKind::Drawing)) : nullptr;
}

void CLVGridPair::buildSnapListWithMovingGraphics(const std::vector<std::shared_ptr<CLVGraphic>> &graphics, bool snapEnds,
                                                  bool snapGuidelines)
{
    SnapCanvasRole *canvas = snapCanvas();
    CLVSnapList *list = snapList();
    if (!canvas || !list)
        return;
    list->buildSnapListWithMovingGraphics(canvas->onScreenVisibleGraphics(), graphics, canvas->visibleSnapRect(), snapEnds,
                                          snapGuidelines);
}

void CLVGridPair::recordStartingBounds(const Rect &, CLVGraphic &keyGraphic)
{
    if (CLVSnapList *list = snapList())
        list->recordStartingBounds(&keyGraphic);
}

bool CLVGridPair::moveSnapWithList(Point *vector, CLVGraphic &keyGraphic, CLVSnapList &list)
{
    const double radius = snapRadius();
    const double match = matchRadius();
    if (snapEnds_) {
        list.snapSnap(false);
        if (list.pointSnapWithVector(vector, radius, kMovePointMatchRadius) > 0) {
            list.snapSnap(true);
            return true;
        }
    }
    if (snapGuidelines_) {
        list.snapSnap(false);
        if (list.guideSnapWithVector(vector, radius, match) > 0
            || list.snapMovingPointsAgainstSceneGuidesWithVector(vector, radius, match) > 0
            || list.snapMovingLinesAgainstScenePointsWithVector(vector, radius, match) > 0
            || list.snapPointsHorizontalVerticalWithVector(vector, radius, match) > 0) {
            list.snapSnap(true);
            return true;
        }
    }
    if (!snapDrawing_ || !document_)
        return false;
    CLVSnapDrawing *drawing = snapDrawingMarker();
    if (drawing)
        drawing->setSnapFound(0);
    list.snapSnap(false);
    const Rect whole = document_->boundsOfDrawing();
    if (list.drawingSnapWithVector(vector, radius, whole, whole, drawing))
        return true;
    const CLVPagesSpec &pages = document_->pagesSpec();
    const std::int64_t count = pages.pagesAcross() * pages.pagesDown();
    if (count <= 1)
        return false;
    const Rect key = keyGraphic.hiddenBounds();
    for (Index page = 0; page < Index(count); ++page) {
        const Rect bounds = document_->boundsOfPage(page);
        if (rectsIntersect(bounds, key) && list.drawingSnapWithVector(vector, radius, bounds, whole, drawing))
            return true;
    }
    return false;
}

void CLVGridPair::moveSnapVectorPointer(Point *vector, Point fromPoint, CLVGraphic &keyGraphic, bool useSnapList,
                                        std::uint64_t modifierFlags)
{
    if (!vector)
        return;
    SnapCanvasRole *canvas = snapCanvas();
    CLVSnapList *list = useSnapList ? snapList() : nullptr;
    // Without the list the move snaps as a placed point would.
    if (!list || snapGrid().snapsToGrid()) {
        snapVectorPointer(vector, fromPoint, keyGraphic, modifierFlags);
        return;
    }
    if (canvas)
        canvas->clearSnaps();
    bool snapped = false;
    if ((snapEnds_ || snapGuidelines_ || snapDrawing_) && acceptsSnap(keyGraphic)) {
        snapped = moveSnapWithList(vector, keyGraphic, *list);
        doSnapSound(snapped);
    }
    keyGraphic.setSnapRequest(0);
    if (canvas)
        canvas->snapMarksChanged();
}

} // namespace velloran
