// The editor view's clicks and drags: vertices, control points, the reference handles, and the
// start of a drag of the whole outline.
#include "ui/palettes/arrows/CLVArrowShapeView.h"

#include "foundation/PanelSync.h"
#include "platform/EventTracking.h"
#include "platform/UndoManager.h"
#include "ui/palettes/arrows/CLVArrowPanel.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>

namespace velloran {

namespace {

// Below this the scale factor is too small to divide by; the step is then taken as it is.
constexpr double kArrowShapeViewSmallScale = 0.0001;

// The real mouse, in the view's own coordinates (y upwards).
std::unique_ptr<WindowMouseTrackingSource> arrowShapeViewTracking(CLVArrowShapeView &view)
{
    // The mapper holds the view by reference, so the source must not outlive it; each tracking
    // method keeps its source in a local. With the mapper set, locationInWindow is already in view
    // coordinates and can be compared with shapeRect_ and the path on view.
    auto source = std::make_unique<WindowMouseTrackingSource>(&view);
    source->setLocationMapper([&view](Point p) { return view.viewPointFromWidget({p.x, p.y}); });
    return source;
}

// One drag is one undo step, however many edits it hands the palette.
class ArrowShapeDragUndoGroup {
public:
    // Without a panel or an undo manager the group does nothing. The manager is looked up once, so
    // the end reaches the same one as the beginning.
    explicit ArrowShapeDragUndoGroup(CLVArrowPanel *panel) : undo_(panel ? panel->undoManager() : nullptr)
    {
        if (undo_)
            undo_->beginUndoGrouping();
    }
    ~ArrowShapeDragUndoGroup()
    {
        if (undo_)
            undo_->endUndoGrouping();
    }
    // A copy would end the same grouping a second time.
    ArrowShapeDragUndoGroup(const ArrowShapeDragUndoGroup &) = delete;
    ArrowShapeDragUndoGroup &operator=(const ArrowShapeDragUndoGroup &) = delete;

private:
    UndoManager *undo_;
};

// The point of an element that a vertex drag moves.
int arrowShapeVertexPointIndex(PathElement kind)
{
    // The end point comes last among an element's points: after two control points in a curve
    // (index 2), after one in a quadratic curve (index 1), and alone otherwise (index 0). An
    // element without points is refused later by the count check in movePathPointOnView.
    switch (kind) {
    case PathElement::CurveTo:
        return 2;
    case PathElement::QuadraticCurveTo:
        return 1;
    default:
        return 0;
    }
}

} // namespace

void CLVArrowShapeView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    mouseDownAt(viewPointFromWidget(event->position()));
}

void CLVArrowShapeView::mouseDownAt(Point point)
{
    // The handle rectangles are those of the last drawing, so they are not consulted when the page
    // has no outline now.
    if (!panel_ || !ourShapePath())
        return;
    // The reference handles are tested before the outline's, so they win where a vertex lies under
    // one of them.
    if (showsReference()) {
        // Where the two handles overlap, one drag moves the reference both ways.
        const bool x = rectContainsPoint(xRefHandleRect_, point);
        const bool y = rectContainsPoint(yRefHandleRect_, point);
        if (x && y)
            return trackReference(point, true, true);
        if (x)
            return xtrackRefControl(point);
        if (y)
            return ytrackRefControl(point);
    }
    HandleHits hits;
    if (checkHandlesWithHit(point, hits)) {
        // Set for the whole modal drag, which has ended when the track call returns. The update
        // below then paints with the flag off, so the edited outline is fitted into the frame
        // again.
        editingPath_ = true;
        // A vertex wins over a control point hit at the same place. The second argument of
        // trackControl is the point's index within its element.
        if (hits.vertex != kNotFound)
            trackVertex(hits.vertex);
        else if (hits.control1 != kNotFound)
            trackControl(hits.control1, 0);
        else if (hits.control2 != kNotFound)
            trackControl(hits.control2, 1);
        editingPath_ = false;
        update();
        return;
    }
    if (rectContainsPoint(shapeRect_, point) && trackMoveGraphic(point))
        startOutlineDrag();
}

std::optional<BezierPath> CLVArrowShapeView::pathOnViewInShapeCoordinates() const
{
    // A shape point is scaled first and translated second. With scale 2 and translation 10, shape
    // x 5 is seen at 20, and the inverse gives (20 - 10) / 2 = 5 again.
    AffineTransform fit = translateTransform_;
    fit.prepend(scaleTransform_);
    // A fit that cannot be inverted, such as one with scale 0, yields no outline; the drag step
    // then reports false and the palette is not called.
    const std::optional<AffineTransform> inverse = fit.inverted();
    if (!inverse)
        return std::nullopt;
    return inverse->transformPath(pathOnView_);
}

void CLVArrowShapeView::trackVertex(Index element)
{
    if (element < 0 || element >= pathOnView_.elementCount())
        return;
    trackPathPoint(element, arrowShapeVertexPointIndex(pathOnView_.elementAt(element)));
}

void CLVArrowShapeView::trackControl(Index element, int pointIndex)
{
    if (element < 0 || element >= pathOnView_.elementCount())
        return;
    // Moves and lines have no control points; without this test, index 0 would drag their vertex
    // instead.
    const PathElement kind = pathOnView_.elementAt(element);
    if (kind != PathElement::CurveTo && kind != PathElement::QuadraticCurveTo)
        return;
    trackPathPoint(element, pointIndex);
}

void CLVArrowShapeView::trackPathPoint(Index element, int pointIndex)
{
    // Opened before the first event, so even a press without an accepted move opens and closes a
    // group. The destructor closes it however the loop ends.
    const ArrowShapeDragUndoGroup group(panel_);
    const std::unique_ptr<WindowMouseTrackingSource> source = arrowShapeViewTracking(*this);
    while (const std::optional<TrackedMouseEvent> event = source->nextEvent()) {
        // The position of the mouse-up is not applied; the last accepted move stands.
        if (event->isMouseUp())
            break;
        (void)movePathPointOnView(element, pointIndex, event->locationInWindow);
    }
}

bool CLVArrowShapeView::movePathPointOnView(Index element, int pointIndex, Point mouse)
{
    // Past the limit the point stays where it was last taken, and the drag goes on.
    if (!rectContainsPoint(dragLimitRect(), mouse) || !panel_ || element < 0 || element >= pathOnView_.elementCount())
        return false;
    // Three is the most points an element has, those of a cubic curve.
    Point points[3];
    const int count = pathElementPointCount(pathOnView_.elementAt(element, points));
    if (pointIndex < 0 || pointIndex >= count)
        return false;
    // Only this point changes and the others are written back as they were, so a vertex moves
    // without taking its control points along.
    points[pointIndex] = mouse;
    pathOnView_.setElementPoints(element, std::span<const Point>(points, std::size_t(count)));
    const std::optional<BezierPath> outline = pathOnViewInShapeCoordinates();
    if (!outline)
        return false;
    // The whole outline is handed over, not just the moved point. The flush runs the pending syncs
    // inside the tracking loop, so the palette follows while the button is still down.
    panel_->updateCustomPath(*outline);
    syncManager().flush();
    return true;
}

void CLVArrowShapeView::xtrackRefControl(Point down)
{
    trackReference(down, true, false);
}

void CLVArrowShapeView::ytrackRefControl(Point down)
{
    trackReference(down, false, true);
}

void CLVArrowShapeView::trackReference(Point down, bool horizontal, bool vertical)
{
    if (!panel_ || pathOnView_.isEmpty())
        return;
    // This one factor serves both axes, so the fit must scale x and y alike. Its inverse k turns
    // mouse distances into shape units: at s = 0.5, k is 2 and a move of 10 changes the vector by
    // 20.
    const double s = scaleTransform_.m11;
    const double k = s > kArrowShapeViewSmallScale ? 1 / s : s;
    // The start vector, the first point and the extent are taken once, at the press. Each step is
    // computed afresh from them and the total mouse movement, so rounding does not add up.
    const Point start = ourReferenceVector();
    const Point first = pathOnView_.elementPoints(0).empty() ? Point{} : pathOnView_.elementPoints(0).front();
    // The reference stays strictly inside the drawn outline's extent on each axis.
    const Rect extent = pathOnView_.bounds();
    const ArrowShapeDragUndoGroup group(panel_);
    const std::unique_ptr<WindowMouseTrackingSource> source = arrowShapeViewTracking(*this);
    while (const std::optional<TrackedMouseEvent> event = source->nextEvent()) {
        if (event->isMouseUp())
            break;
        const Point moved = event->locationInWindow - down;
        Point vector = start;
        bool changed = false;
        if (horizontal) {
            // The vector is measured from the outline's first point. With first.x 20, s 2 and
            // start.x 5 the handle is at 30; a move of 10 gives 40, and the vector becomes 5 + 10
            // * 0.5 = 10, which is drawn at 20 + 2 * 10 = 40.
            const double x = first.x + s * start.x + moved.x;
            if (x > extent.minX() && x < extent.maxX()) {
                vector.x = start.x + moved.x * k;
                changed = true;
            }
        }
        if (vertical) {
            const double y = first.y + s * start.y + moved.y;
            // Both comparisons are strict, so an outline without height takes no vertical move.
            if (y > extent.minY() && y < extent.maxY()) {
                vector.y = start.y + moved.y * k;
                changed = true;
            }
        }
        if (!changed || !panel_)
            continue;
        panel_->updateReferencePoint(vector);
        syncManager().flush();
    }
}

bool CLVArrowShapeView::trackMoveGraphic(Point hit)
{
    // No undo group is needed here, since this loop edits nothing.
    const std::unique_ptr<WindowMouseTrackingSource> source = arrowShapeViewTracking(*this);
    while (const std::optional<TrackedMouseEvent> event = source->nextEvent()) {
        if (event->isMouseUp())
            return false;
        const Point mouse = event->locationInWindow;
        // From a press at (50, 50), a mouse at (53, 54) is exactly 5 away and still counts as a
        // click, while (54, 54) starts the drag. A press in the rim between the shape rectangle
        // and the drag limit starts it at the first event that is still in the rim.
        if (!rectContainsPoint(dragLimitRect(), mouse) || pointDistance(mouse, hit) > kDragOutDistance)
            return true;
    }
    return false;
}

void CLVArrowShapeView::startOutlineDrag()
{
    // The tracking has ended; the drag takes the mouse from here, its button still held.
    QMimeData *data = outlineDragMimeData();
    if (!data)
        return;
    // The drag takes over the data with setMimeData, so nothing is deleted here.
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    const QImage image = arrowShapeDragImage();
    if (!image.isNull()) {
        drag->setPixmap(QPixmap::fromImage(image));
        // The hot spot is the middle of the image, (25, 30), in points and not in device pixels.
        drag->setHotSpot(QPoint(int(kDragImageWidth / 2), int(kDragImageHeight / 2)));
    }
    // Copy is the only action offered, so a target cannot ask for the outline to be moved away.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

} // namespace velloran
