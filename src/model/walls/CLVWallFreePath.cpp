/*
 * Wraps the straight wall's editing steps with work on the joins at the wall's two ends, and
 * registers this kind of wall with its factories. The order differs by edit: a knob drag releases
 * a joined end before the inherited drag runs, while a transform or a new thickness runs the
 * inherited step first and joins afterwards, from the resulting geometry. The joined flags and
 * corner shapes live in the wall's spec, and the vertex move and the release drop the outlines
 * after changing what they depend on.
 */
#include "model/walls/CLVWallFreePath.h"

#include "attributes/CLVDashPattern.h"
#include "foundation/PlaneGeometry.h"
#include "model/graphic/GraphicKind.h"
#include "platform/GraphicsContext.h"
#include "platform/GraphicsContextColor.h"

namespace velloran {

namespace {

constexpr Size kFreeWallDefaultSize{140, 75};
// The dashed centre line a selected free wall shows: its pen in half handle widths, and the half
// handle width taken away from a window.
constexpr double kFreeWallCentreLineWidth = 0.4;
constexpr double kFreeWallLoneHalfHandleWidth = 0.5;
constexpr GraphicsColor kFreeWallCentreLineColor{1.0 / 3.0, 1.0 / 3.0, 1.0 / 3.0, 1};

} // namespace

const CLVGraphicClass &CLVWallFreePath::staticGraphicClass()
{
    // Built once, on the first call, and kept for the life of the program, so callers may hold on
    // to the reference.
    static const CLVGraphicClass graphicClass{
        .name = "CLVWallFreePath",
        .superclass = &CLVWallLine::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVWallFreePath>,
        .menuNameKey = "Free Wall",
        .makeDefault = [](const Rect &bounds) { return defaultGraphicWithZone(bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVWallFreePath>(source);
        },
        .createsByDragging = true,
        .detailsPage = "Line",
        .lineControls = CLVGraphicClass::LineControls::Always,
    };
    return graphicClass;
}

const CLVGraphicClass &CLVWallFreePath::graphicClass() const
{
    return staticGraphicClass();
}

void CLVWallFreePath::layCentreLineAcross(CLVWallPath &wall, const Rect &bounds)
{
    Rect box = bounds;
    // Only the width is tested: at 0 the given height is dropped too, but the origin stays. Bounds
    // at (10, 20) with width 0 give a line from (10, 57.5) to (150, 57.5).
    if (box.size.width == 0)
        box.size = kFreeWallDefaultSize;
    BezierPath line;
    line.moveTo({box.minX(), box.minY() + box.height() * 0.5});
    line.lineTo({box.maxX(), box.minY() + box.height() * 0.5});
    wall.setBezPath(std::move(line));
    wall.invalidateBounds();
}

std::shared_ptr<CLVGraphic> CLVWallFreePath::defaultGraphicWithZone(const Rect &bounds)
{
    auto wall = std::make_shared<CLVWallFreePath>();
    layCentreLineAcross(*wall, bounds);
    return wall;
}

void CLVWallFreePath::transformGraphic(const CLVAffineTrans &transform)
{
    CLVWallLine::transformGraphic(transform);
    checkMateWallEndsWithKeyPoint(std::nullopt);
}

void CLVWallFreePath::movePointAtIndex(Index index, Point *vector, std::uint64_t modifierFlags)
{
    bezMovePointAtIndex(index, vector, modifierFlags);
    invalidateWallOutlines();
}

Index CLVWallFreePath::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    // Knobs above knobBase() release nothing and go straight to the inherited drag.
    if (knob <= knobBase()) {
        // A copy, so the undo still receives the joined state after the spec is changed below.
        const CLVWallSpec before = wallSpec();
        const bool atStart = knob == 9;
        if (atStart ? before.startMated() : before.endMated()) {
            registerWallSpecUndo(before);
            // Must come before the inherited drag, while the end point still lies where the other
            // walls meet it.
            unmateOtherWallsAtPoint(atStart ? startWallPoint() : endWallPoint());
            CLVWallSpec &spec = mutableWallSpec();
            if (atStart) {
                spec.setStartLeftWallCornerShape(kWallCornerOpen);
                spec.setStartRightWallCornerShape(kWallCornerOpen);
                spec.setStartMated(false);
            } else {
                spec.setEndLeftWallCornerShape(kWallCornerOpen);
                spec.setEndRightWallCornerShape(kWallCornerOpen);
                spec.setEndMated(false);
            }
            invalidateWallOutlines();
        }
    }
    return CLVWallLine::resizeByMovingKnob(knob, vector, modifierFlags);
}

void CLVWallFreePath::setAndCheckWallThickness(double thickness, GraphicList &calling, const GraphicList &check)
{
    const double before = wallSpec().wallThickness();
    CLVWallLine::setAndCheckWallThickness(thickness, calling, check);
    // An unchanged thickness leaves the closing join as it is, and so does a wall with automatic
    // joining off.
    if (wallSpec().wallThickness() == before || !wallSpec().autoMate())
        return;
    // A wall closed on itself: its start joins its end again, now at the new thickness.
    const Point s = startWallPoint();
    const Point e = endWallPoint();
    // A plain two-point line has two elements and is excluded, otherwise a very short wall would
    // be joined to itself.
    if (path().elementCount() > 2 && distanceBetweenPoints(s, e) < wallMatchDistance())
        freeMateStartToEnd(*this, s, startWallAngleReferencePoint(), endWallAngleReferencePoint(), e, true);
}

BezierPath CLVWallFreePath::centreLineForHandles() const
{
    double w = halfHandleWidth();
    if (!graphicController())
        w = kFreeWallLoneHalfHandleWidth;
    // Styled on a copy, so the wall's own path keeps its pen. A half handle width of 4 gives a pen
    // of 1.6 with dashes and gaps of 4.
    BezierPath centre = path();
    centre.setLineWidth(kFreeWallCentreLineWidth * w);
    centre.setLineDash({w, w}, 0);
    centre.setLineJoinStyle(LineJoin::Round);
    // Butt caps keep each dash to its length; projecting caps would eat into the gaps.
    centre.setLineCapStyle(LineCap::Butt);
    return centre;
}

void CLVWallFreePath::drawHandlesInView(GraphicViewHost *view)
{
    CLVWallLine::drawHandlesInView(view);
    if (dashPattern() && dashPattern()->dash())
        return;
    GraphicsContext *context = GraphicsContext::current();
    // A path of one element has no segment to stroke.
    if (!context || path().elementCount() < 2)
        return;
    context->setStrokeColor(kFreeWallCentreLineColor);
    context->strokePath(centreLineForHandles());
}

} // namespace velloran
