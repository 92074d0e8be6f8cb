// The wall base's handles (kept, joined into the selected bounds, hit, drawn and their drags handed
// on), the offset copy of the centre line that dimensions measure, and what walls offer snapping.
#include "model/hosts/DocumentServices.h"
#include "model/walls/CLVWallPath.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/PathWeld.h"
#include "model/graphic/CLVSnap.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/GraphicsContext.h"

#include <cmath>

namespace velloran {

namespace {

// The handles' outline, as a share of the half handle width.
constexpr double kWallHandleOutlineFraction = double(0.3333f);

// The enum values must run without gaps from StartLeft, since the difference is used directly as
// an index into endHandleRects_ and endHandlePaths_. A value below StartLeft would wrap to a huge
// unsigned index.
std::size_t cornerSlot(MateFocusCorner corner)
{
    return std::size_t(corner) - std::size_t(MateFocusCorner::StartLeft);
}

// Where hit areas overlap, knobUnderPoint returns the first corner in this order, while drawing
// paints the last one on top.
constexpr MateFocusCorner kCornersInOrder[] = {MateFocusCorner::StartLeft, MateFocusCorner::EndLeft,
                                              MateFocusCorner::EndRight, MateFocusCorner::StartRight};

} // namespace

// Numbers a corner's knob from its slot. resizeByMovingKnob undoes the same sum, so the two must
// change together: with a base of 10, slot 2 gives knob 14, and 14 - 10 - 2 is slot 2 again.
Index CLVWallPath::cornerKnob(MateFocusCorner corner) const
{
    return knobBase() + 2 + Index(cornerSlot(corner));
}

// Either flag being down forces a full rebuild, because generateSelectedBounds refreshes this
// rectangle together with the end handles.
Rect CLVWallPath::wallThicknessHandleRect()
{
    if (!selectedBoundsValid() || !wallHandlesValid_)
        generateSelectedBounds();
    return thicknessHandleRect_;
}

// Does not rebuild, unlike wallThicknessHandleRect, so the rectangle is current only if
// generateSelectedBounds has run since the last invalidateBounds.
const Rect &CLVWallPath::wallEndHandleHitRect(MateFocusCorner corner) const
{
    return endHandleRects_[cornerSlot(corner)];
}

const BezierPath &CLVWallPath::wallEndHandlePath(MateFocusCorner corner) const
{
    return endHandlePaths_[cornerSlot(corner)];
}

// Leaves both outputs as they were. A corner whose path stays empty is neither hit nor drawn,
// whatever its rectangle holds.
void CLVWallPath::generateWallEndHandle(MateFocusCorner, Rect &, BezierPath &, double) {}

void CLVWallPath::generateNodeWallHandleRect(Rect &, BezierPath &) {}

void CLVWallPath::generateWallEndHandleRects()
{
    // One angle, taken at the start of the wall, serves all four corners, those at the end
    // included.
    const double angle = angleBetweenPoints(startWallPoint(), startWallAngleReferencePoint());
    for (MateFocusCorner corner : kCornersInOrder)
        generateWallEndHandle(corner, endHandleRects_[cornerSlot(corner)], endHandlePaths_[cornerSlot(corner)], angle);
    generateNodeWallHandleRect(nodeHandleRect_, nodeHandlePath_);
    wallHandlesValid_ = true;
}

void CLVWallPath::resizeWallThicknessByVector(Point &) {}

void CLVWallPath::resizeWallEndKnobByVector(MateFocusCorner, Point &, const Rect &) {}

void CLVWallPath::resizeNodeKnobByVector(Point &, const Rect &) {}

void CLVWallPath::setAndCheckWallThickness(double, GraphicList &, const GraphicList &) {}

void CLVWallPath::setWallThickness(double thickness)
{
    // Must come before the change, so that the undo receives the spec with the old thickness.
    registerWallSpecUndo(wallSpec_);
    wallSpec_.setWallThickness(thickness);
    didChange();
}

// The negative inset grows the target by a quarter of its size on each side: an 8 by 8 handle at
// (10, 10) is hit from 8 to 20 on both axes. An empty rectangle gains nothing.
bool CLVWallPath::checkHitWithPoint(Point point, const Rect &rect)
{
    return rectContainsPoint(rectInset(rect, -rect.width() * 0.25, -rect.height() * 0.25), point);
}

// Builds the path's own bounds first, then widens them by the thickness and corner handles. The
// joined rectangle is stored before the valid flag is raised, and generateWallEndHandleRects
// raises the flag for the handles.
Rect CLVWallPath::generateSelectedBounds()
{
    Rect bounds = CLVPath::generateSelectedBounds();
    thicknessHandleRect_ = generateWallThicknessHandleRect();
    bounds = unionRectWithLines(bounds, thicknessHandleRect_);
    generateWallEndHandleRects();
    for (const Rect &rect : endHandleRects_)
        bounds = unionRectWithLines(bounds, rect);
    bounds = adjustBoundsRect(bounds);
    setSelectedBounds(bounds);
    setSelectedBoundsValid(true);
    return bounds;
}

// Only drops the flags; the old rectangles and paths stay in place until the next rebuild, so
// readers have to check the flags first.
void CLVWallPath::invalidateBounds()
{
    wallHandlesValid_ = false;
    CLVPath::invalidateBounds();
}

Index CLVWallPath::knobUnderPoint(Point point)
{
    // The path's own knobs win over wall handles lying on top of them. Zero means that no knob was
    // hit.
    if (const Index knob = CLVPath::knobUnderPoint(point); knob != 0)
        return knob;
    if (!selectedBoundsValid() || !wallHandlesValid_)
        generateSelectedBounds();
    // The thickness handle is tested at its exact size, while corner and node handles get the
    // wider target of checkHitWithPoint.
    if (rectContainsPoint(thicknessHandleRect_, point))
        return thicknessKnob();
    for (MateFocusCorner corner : kCornersInOrder) {
        const Rect &rect = endHandleRects_[cornerSlot(corner)];
        if (!endHandlePaths_[cornerSlot(corner)].isEmpty() && checkHitWithPoint(point, rect))
            return cornerKnob(corner);
    }
    if (!nodeHandlePath_.isEmpty() && checkHitWithPoint(point, nodeHandleRect_))
        return nodeKnob();
    return 0;
}

// Knobs above the base belong to the wall handles and go to their resize methods; the rest move
// the centre path. The vector is passed on by reference, so a handler's change to it reaches the
// caller.
Index CLVWallPath::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    const Index base = knobBase();
    if (knob > base) {
        if (knob == thicknessKnob()) {
            resizeWallThicknessByVector(vector);
        } else if (knob < nodeKnob()) {
            const auto corner = MateFocusCorner(std::uint32_t(MateFocusCorner::StartLeft) + std::uint32_t(knob - base - 2));
            // A copy, because the handler may cause the handles to be rebuilt, which would change
            // a referenced member in the middle of the drag.
            const Rect handle = endHandleRects_[cornerSlot(corner)];
            resizeWallEndKnobByVector(corner, vector, handle);
        } else if (knob == nodeKnob()) {
            const Rect handle = nodeHandleRect_;
            resizeNodeKnobByVector(vector, handle);
        }
        invalidateWallOutlines();
        invalidateBounds();
        return knob;
    }
    const Index result = CLVPath::resizeByMovingKnob(knob, vector, modifierFlags);
    invalidateWallOutlines();
    invalidateBounds();
    // Both ends are checked after a centre path drag, once the outlines and bounds that it made
    // stale have been dropped. Drags of the wall handles return earlier and skip this.
    checkMateWallEndsWithKeyPoint(std::optional<Point>(startWallPoint()));
    checkMateWallEndsWithKeyPoint(std::optional<Point>(endWallPoint()));
    return result;
}

void CLVWallPath::drawHandlesInView(GraphicViewHost *view)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    const GraphicsColor color = documentServices().theme.color(kThemeWallEndHandlesColor, windowIsMain());
    if (!wallHandlesValid_ || !selectedBoundsValid())
        generateSelectedBounds();
    const UserInterfaceStatics &statics = interfaceStaticsOf(documentServices());
    const GraphicsColor outline = statics.handleOutlineColor.value_or(kWhiteGraphicsColor);
    const double w = halfHandleWidth();
    drawWallThicknessHandleInView(view);
    // Takes the path by value, so the line settings made for the outline never reach the cached
    // handle path.
    const auto drawHandle = [&](BezierPath handle) {
        if (handle.isEmpty())
            return;
        context->setFillColor(color);
        context->fillPath(handle);
        if (statics.outlineHandles) {
            handle.setLineWidth(kWallHandleOutlineFraction * w);
            handle.setLineCapStyle(LineCap::Round);
            handle.setLineJoinStyle(LineJoin::Round);
            context->setStrokeColor(outline);
            context->strokePath(handle);
        }
    };
    drawHandle(nodeHandlePath_);
    for (MateFocusCorner corner : kCornersInOrder)
        drawHandle(endHandlePaths_[cornerSlot(corner)]);
    // Drawn after the wall handles, so that the path's own handles stay visible on top, in line
    // with their priority in knobUnderPoint.
    drawCentrePathHandlesInView(view);
    overlayStartHandle();
}

void CLVWallPath::drawWallThicknessHandleInView(GraphicViewHost *)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context || thicknessHandleRect_.width() <= 0 || thicknessHandleRect_.height() <= 0)
        return;
    const double w = halfHandleWidth();
    const double inset = w / 3;
    const UserInterfaceStatics &statics = interfaceStaticsOf(documentServices());
    const GraphicsColor outline = statics.handleOutlineColor.value_or(kWhiteGraphicsColor);
    BezierPath handle;
    handle.appendRect(rectInset(thicknessHandleRect_, inset, inset));
    // This width only serves the locked handle without outlines; the other strokes call outlined
    // first, which replaces it.
    handle.setLineWidth(inset);
    const GraphicsColor color = wallThicknessHandleColor();
    const auto outlined = [&] {
        handle.setLineWidth(kWallHandleOutlineFraction * w);
        handle.setLineCapStyle(LineCap::Round);
        handle.setLineJoinStyle(LineJoin::Round);
    };
    // A movable wall gets a handle filled in its own colour. A locked one without outlines gets
    // just a stroked frame.
    if (!moveLock()) {
        context->setFillColor(color);
        context->fillPath(handle);
        if (statics.outlineHandles) {
            outlined();
            context->setStrokeColor(outline);
            context->strokePath(handle);
        }
        return;
    }
    if (statics.outlineHandles) {
        outlined();
        context->setFillColor(outline);
        context->fillPath(handle);
        context->setStrokeColor(outline);
    } else {
        context->setStrokeColor(color);
    }
    context->strokePath(handle);
}

// --- dimensions -------------------------------------------------------------------------------------

BezierPath CLVWallPath::generateWallDimensionPath() const
{
    BezierPath moved;
    const BezierPath &centre = path();
    // Empty for a centred dimension, which is why bezPathForDimensions returns the path itself in
    // that case.
    if (wallSpec_.wallDimension() == kWallDimensionCenter || centre.isEmpty())
        return moved;
    const Point p0 = startWallPoint();
    const Point p1 = startWallAngleReferencePoint();
    const double h = wallSpec_.wallThickness() * 0.5;
    Point by;
    // The shift is purely vertical or horizontal, chosen by the longer span, with a tie counted as
    // vertical. From (0, 0) to (100, 20) with thickness 10 the path moves by (0, -5), and the
    // inside dimension flips that to (0, 5).
    if (std::fabs(p1.x - p0.x) > std::fabs(p1.y - p0.y))
        by = p1.x > p0.x ? Point{0, -h} : Point{0, h};
    else
        by = p1.y > p0.y ? Point{h, 0} : Point{-h, 0};
    if (wallSpec_.wallDimension() == kWallDimensionInside)
        by = Point{-by.x, -by.y};
    copeeFromPathAndMove(moved, centre, by);
    return moved;
}

BezierPath CLVWallPath::bezPathForDimensions() const
{
    return wallSpec_.wallDimension() == kWallDimensionCenter ? path() : generateWallDimensionPath();
}

// --- snapping ----------------------------------------------------------------------------------------

void CLVWallPath::snappingLineAtIndex(Index index, Point *a, Point *b)
{
    const BezierPath &centre = path();
    // A bad index or a path that is too short leaves both outputs untouched, so the caller must
    // set them beforehand.
    if (!a || !b || centre.elementCount() < 2 || index < 0 || index > 2)
        return;
    const Point v0 = startWallPoint();
    const Point v1 = startWallAngleReferencePoint();
    if (index == 0) {
        *a = v0;
        *b = v1;
        return;
    }
    const Point through = index == 1 ? v0 : v1;
    // The full thickness goes to each side, so the line is twice as long as the wall is thick:
    // through (0, 0) with thickness 10 it runs from (0, -10) to (0, 10).
    const double t = wallSpec_.wallThickness();
    // Across the first segment's main axis.
    if (std::fabs(v1.y - v0.y) <= std::fabs(v1.x - v0.x)) {
        *a = Point{through.x, through.y - t};
        *b = Point{through.x, through.y + t};
    } else {
        *a = Point{through.x - t, through.y};
        *b = Point{through.x + t, through.y};
    }
}

// Indices 0 and 1 are centre line points and the rest are outline elements shifted by two. An
// outline of 5 elements gives 7, with index 6 meaning element 4.
Index CLVWallPath::guidelinePoints() const
{
    return strokeOutlineForGuidelines().elementCount() + 2;
}

Point CLVWallPath::guideLinePointWithIndex(Index index, CLVSnap *snap)
{
    const BezierPath &centre = path();
    if (centre.elementCount() < 2 || index < 0)
        return {};
    const auto firstPoint = [](const BezierPath &p, Index element) -> Point {
        // A closing element carries no point of its own to offer, yet guidelinePoints still counts
        // it, so it yields a default point.
        if (element < 0 || element >= p.elementCount() || p.elementAt(element) == PathElement::ClosePath)
            return {};
        const std::span<const Point> points = p.elementPoints(element);
        return points.empty() ? Point{} : points.front();
    };
    if (index < 2)
        return firstPoint(centre, index);
    // A wall snapping to a wall lines up with its start rather than its faces.
    if (snap && wallGraphicOf(snap->callingGraphic()))
        return firstPoint(centre, 0);
    const BezierPath outline = strokeOutlineForGuidelines();
    if (index - 2 >= outline.elementCount())
        return {};
    return firstPoint(outline, index - 2);
}

} // namespace velloran
