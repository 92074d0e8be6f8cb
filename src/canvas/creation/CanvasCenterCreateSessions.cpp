/*
 * Runs the drags that draw a rectangle, an oval or a regular polygon outwards from the press.
 * beginWithEvent must come first: it stores the centre that later steps turn about and opens the
 * shape's own creation. Each drag then replaces current_ with the tracked and snapped pointer,
 * hands it to the shape and lets afterStep bring the cursor tape and marks up to date. Release and
 * abandonment both close the shape's creation before finishSession, and isFinished turns away
 * events that arrive later.
 */
#include "canvas/creation/CanvasCenterCreateSessions.h"

#include "canvas/context/CanvasEvent.h"
#include "canvas/context/CanvasContext.h"
#include "foundation/Angles.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/path/BezierCreationHost.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/ShapeCreationHost.h"
#include "model/shapes/stellate/CLVStellate.h"
#include "platform/ModifierFlags.h"

namespace velloran {

namespace {

// Cursor marks of the centre-out rectangle: the press, the two corners and the mouse.
constexpr int kRectangleMarkPress = 0;
constexpr int kRectangleMarkTopLeft = 1;
constexpr int kRectangleMarkBottomRight = 2;
constexpr int kRectangleMarkMouse = 3;

// Null when the view host offers no creation host; the callers test for it and go on drawing
// without marks.
BezierCreationHost *creationHostOf(CanvasContext &context)
{
    return context.graphicViewHost().asBezierCreationHost();
}

// Either of the two lookups may give null, and the rectangle is then drawn without its marks.
ShapeCreationHost *shapeHostOf(CanvasContext &context)
{
    BezierCreationHost *host = creationHostOf(context);
    return host ? host->asShapeCreationHost() : nullptr;
}

// The event's point in the document, snapped, then with Shift turned about the centre.
Point centerCreatePoint(CanvasContext &context, const CanvasEvent &event, Point center, CLVGraphic &graphic)
{
    // Snapping comes first and Shift's turn last, so the angle is exact while the point may leave
    // the grid it was snapped to. A snapped point at 50 degrees about the centre ends at 45.
    const Point point = context.snappedPoint(context.trackedPointFromEvent(event), graphic);
    if (event.modifierFlags & kShiftKeyModifierFlag)
        return snapPointTo15Degrees(point, center);
    return point;
}

void followWithCursorTape(CanvasContext &context, Point point)
{
    GraphicViewHost &host = context.graphicViewHost();
    if (host.showCursorTape())
        host.loadCursorTapePoint(point);
}

} // namespace

// --- centre-out rectangles ---------------------------------------------------------------------------

CanvasRadiusCreateSession::CanvasRadiusCreateSession(CanvasContext &context, std::shared_ptr<CLVRectangle> rectangle,
                                                     const CLVGraphicClass &graphicClass, Finish finish,
                                                     bool uniformConstraint)
    : CanvasGraphicCreateSession(context, rectangle, graphicClass, std::move(finish)), rectangle_(*rectangle),
      uniform_(uniformConstraint)
{
}

// The press is converted with documentPointFromWindow and not with the tracked conversion of the
// drags, which may scroll the view.
void CanvasRadiusCreateSession::beginWithEvent(const CanvasEvent &event)
{
    CanvasContext &canvas = context();
    center_ = canvas.snappedPoint(canvas.documentPointFromWindow(event.locationInWindow), rectangle_);
    // A release without any drag still runs afterStep, which needs a valid current_; the centre
    // serves until the first step.
    current_ = center_;
    rectangle_.beginRadiusCreation(canvas.document(), center_);
    if (ShapeCreationHost *marks = shapeHostOf(canvas))
        marks->checkAndUpdateCursorMark(kRectangleMarkPress, center_);
}

// Serves drags and modifier changes alike. The point is read again from the event instead of
// reusing current_, because Shift may already have turned current_ and the unturned point could
// not be regained from it.
void CanvasRadiusCreateSession::step(const CanvasEvent &event)
{
    if (isFinished())
        return;
    current_ = centerCreatePoint(context(), event, center_, rectangle_);
    rectangle_.radiusCreationTo(center_, current_, uniform_);
    if (ShapeCreationHost *marks = shapeHostOf(context()))
        marks->checkAndUpdateCursorMark(kRectangleMarkMouse, current_);
    afterStep();
}

// Runs after radiusCreationTo, so the bounds are those of the step just drawn. The two corner
// marks come from the bounds because the pointer need not lie on either corner.
void CanvasRadiusCreateSession::afterStep()
{
    followWithCursorTape(context(), current_);
    if (ShapeCreationHost *marks = shapeHostOf(context())) {
        const Rect bounds = rectangle_.hiddenBounds();
        marks->checkAndUpdateCursorMark(kRectangleMarkTopLeft, {bounds.minX(), bounds.minY()});
        marks->checkAndUpdateCursorMark(kRectangleMarkBottomRight, {bounds.maxX(), bounds.maxY()});
    }
}

void CanvasRadiusCreateSession::mouseUp(const CanvasEvent &event)
{
    (void)event;
    if (isFinished())
        return;
    // The release draws nothing new: the rectangle is where the last drag left it.
    afterStep();
    // False marks a regular release, where abandonSession passes true; the answer decides whether
    // the rectangle is kept.
    const bool kept = rectangle_.endRadiusCreation(false);
    if (ShapeCreationHost *marks = shapeHostOf(context())) {
        marks->clearCursorMark(kRectangleMarkTopLeft);
        marks->clearCursorMark(kRectangleMarkBottomRight);
        marks->clearCursorMark(kRectangleMarkMouse);
        // The press mark is the one left after the drag, and it moves from the centre to the
        // host's mouse location.
        marks->checkAndUpdateCursorMark(kRectangleMarkPress, marks->currentMouseLocation());
    }
    finishSession(kept);
}

// The rectangle is dropped whatever its size, so the answer is ignored; the call still gives
// beginRadiusCreation its matching end.
void CanvasRadiusCreateSession::abandonSession()
{
    if (isFinished())
        return;
    (void)rectangle_.endRadiusCreation(true);
    finishSession(false);
}

// --- regular polygons --------------------------------------------------------------------------------

CanvasEquilateralPolygonCreateSession::CanvasEquilateralPolygonCreateSession(
    CanvasContext &context, std::shared_ptr<CLVStellate> polygon, const CLVGraphicClass &graphicClass,
    Finish finish)
    : CanvasGraphicCreateSession(context, polygon, graphicClass, std::move(finish)), polygon_(*polygon)
{
}

void CanvasEquilateralPolygonCreateSession::beginWithEvent(const CanvasEvent &event)
{
    CanvasContext &canvas = context();
    center_ = canvas.snappedPoint(canvas.documentPointFromWindow(event.locationInWindow), polygon_);
    current_ = center_;
    polygon_.beginCenterCreation(canvas.document(), center_);
    if (BezierCreationHost *host = creationHostOf(canvas))
        host->checkAndUpdateCursor(center_);
}

void CanvasEquilateralPolygonCreateSession::mouseDragged(const CanvasEvent &event)
{
    if (isFinished())
        return;
    current_ = centerCreatePoint(context(), event, center_, polygon_);
    // The polygon was given its centre in beginCenterCreation, so a step passes the vertex alone.
    polygon_.centerCreationTo(current_);
    afterStep();
}

// Answers true in every case, so a key typed during the drag, or just after its end, counts as
// taken.
bool CanvasEquilateralPolygonCreateSession::keyDown(const CanvasEvent &event)
{
    if (isFinished())
        return true;
    if (event.charactersIgnoringModifiers == QString(QChar(kCreationResetPressureKey))) {
        BezierCreationHost *host = creationHostOf(context());
        if (CreationTablet *tablet = host ? host->documentTablet() : nullptr)
            tablet->resetMaxPressure();
    } else {
        // pendingDigit_ starts at -1 and belongs to the session, so it outlives the single
        // keystroke.
        polygon_.centerCreationKey(event.charactersIgnoringModifiers, event.modifierFlags, pendingDigit_);
    }
    afterStep();
    return true;
}

void CanvasEquilateralPolygonCreateSession::afterStep()
{
    followWithCursorTape(context(), current_);
    if (BezierCreationHost *host = creationHostOf(context()))
        host->checkAndUpdateCursor(current_);
}

void CanvasEquilateralPolygonCreateSession::mouseUp(const CanvasEvent &event)
{
    (void)event;
    if (isFinished())
        return;
    afterStep();
    finishSession(polygon_.endCenterCreation());
}

// Ends the polygon as a release does, but without afterStep: the tape and the cursor stay where
// the last step put them.
void CanvasEquilateralPolygonCreateSession::abandonSession()
{
    if (!isFinished())
        finishSession(polygon_.endCenterCreation());
}

} // namespace velloran
