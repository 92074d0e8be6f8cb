// The free-transform group's handles and their drags: the eight scale knobs on the upright box,
// the rotate triangles at the corners of the transformed outline and the skew kites at its edge
// midpoints; the rotation accessors and the measuring-tape answers.
#include "model/group/CLVFreeTransformInteractive.h"
#include "model/group/FreeTransformGeometry_p.h"

#include "attributes/CLVLock.h"
#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Handle sizes, in h = 1.414 half-handle widths.
constexpr double kHandleSizeFactor = 1.414;
// The first is the triangle's tip and the next three shape the kite, all as multiples of h. With a
// half-handle width of 3, h is 4.242 and the triangle's tip lies about 6.6 out from its corner.
constexpr double kTriangleTip = 1.55;
constexpr double kKiteHalfWidth = 1.2;
constexpr double kKiteShoulder = 0.36;
constexpr double kKiteTip = 1.08;
constexpr double kHandleLineShare = 0.2;
// Shift turns to whole multiples of this many degrees.
constexpr double kRotationSnapDegrees = 15;
// The tape looks this many half-handle widths round a rotate handle.
constexpr double kTapeRadiusFactor = 4;
// Skew types of knobs 13 to 16, and the outline points they move.
constexpr Index kFirstSkewType = 4;
// Indexed by skew type minus 4: the top, bottom, right and left edge midpoints of the outline. The
// kites are drawn into slots 4 to 7 in this same order, so both must change together.
constexpr Index kSkewOutlinePoint[] = {1, 5, 3, 7};

// Points are given round a local origin. The turn comes before the move, so the shape turns about
// that origin and the origin then lands on the given point; the other order would swing the shape
// away from its handle position.
BezierPath placedShape(std::initializer_list<Point> points, double angle, Point at)
{
    BezierPath shape;
    bool first = true;
    for (const Point p : points) {
        if (first)
            shape.moveTo(p);
        else
            shape.lineTo(p);
        first = false;
    }
    shape.closePath();
    AffineTransform place = AffineTransform::rotationRadians(angle);
    place.append(AffineTransform::translation(at.x, at.y));
    shape.transform(place);
    return shape;
}

// The base is centred on the corner and the tip lies along the local x axis, so the angle is the
// direction the triangle points.
BezierPath rotateTriangle(double h, double angle, Point corner)
{
    return placedShape({{0, -h}, {kTriangleTip * h, 0}, {0, h}}, angle, corner);
}

// The wide diagonal runs along the edge. The kite reaches 1.08 h to the negative y side and only
// 0.36 h to the other, so with y pointing down and angle 0 most of it lies above the midpoint.
BezierPath skewKite(double h, double angle, Point midpoint)
{
    return placedShape({{-kKiteHalfWidth * h, -kKiteShoulder * h},
                        {0, -kKiteTip * h},
                        {kKiteHalfWidth * h, -kKiteShoulder * h},
                        {0, kKiteShoulder * h}},
                       angle, midpoint);
}

// One axis of the scale drag: the new size, whether it crossed the opposite side, and the factor.
struct FreeAxisScale {
    // The defaults leave the axis as it is, which is the answer for a size that cannot be scaled.
    double factor = 1;
    bool crossed = false;
};

// The factor is a magnitude and carries no sign; a crossing is reported apart, so the caller
// decides whether to mirror. The minimum limits the resulting size, not the factor.
FreeAxisScale freeAxisScale(double size, double newSize, double minimum)
{
    // An axis of no size has nothing to scale; scaling it would divide by zero.
    if (!(size > kDegenerateGroupAxis) || !std::isfinite(newSize))
        return {};
    // With size 100, new size -30 and minimum 5 this gives 0.3 and crossed; a new size of -2 is
    // held at the minimum and gives 0.05.
    if (newSize < 0)
        return {std::max(-newSize, minimum) / size, true};
    return {std::max(newSize, minimum) / size, false};
}

} // namespace

// --- drawing the handles -----------------------------------------------------------------------------

void CLVFreeTransformInteractive::setSkewHandleRect(Index slot, const Rect &rect)
{
    // Slots 0 to 3 hold the rotate triangles and 4 to 7 the skew kites. A slot outside the array
    // is ignored.
    if (slot >= 0 && slot < Index(skewHandleRects_.size()))
        skewHandleRects_[std::size_t(slot)] = rect;
}

Rect CLVFreeTransformInteractive::skewHandleRect(Index slot) const
{
    return slot >= 0 && slot < Index(skewHandleRects_.size()) ? skewHandleRects_[std::size_t(slot)] : kZeroRect;
}

void CLVFreeTransformInteractive::drawHandlesInView(GraphicViewHost *view)
{
    CLVInteractive::drawHandlesInView(view);
    drawRotateHandlesInView(view);
}

// The scale knobs appear only up to Fixed; the border and the tint are drawn in deeper edit modes
// too.
void CLVFreeTransformInteractive::groupDrawHandlesInView(GraphicViewHost *view, std::int32_t groupEdit)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    const GraphicsColor handleColor = graphicHandleColor();
    const double border = groupBorder();
    if (groupEdit <= kGroupEditFixed) {
        // Bit n of the mask stands for knob n, so a knob whose bit is clear is skipped.
        const std::uint32_t mask = knobMask();
        for (Index knob = kTopLeftKnob; knob <= kBottomRightKnob; ++knob) {
            if (mask & (std::uint32_t(1) << knob))
                drawHandleAtPoint(pointForKnob(knob), view);
        }
    }
    // The negative inset grows the box outwards by the group border. This frame stays upright,
    // while the tint below follows the transformed outline.
    BezierPath frame = BezierPath::withRect(rectInset(visibleBounds(), -border, -border));
    frame.setLineWidth(groupBorderLineWidth());
    context->setStrokeColor(handleColor);
    context->strokePath(frame);
    context->setFillColor(handleColor.withAlpha(handleColor.alpha * groupHighlightOpacityWithGroupEdit(groupEdit)));
    context->fillPath(transHiddenBoundsPath_);
    if (allowTextLink() && !activeTextLinkTargets().empty())
        groupDrawTextLinkHandlesInView(view);
}

// Besides drawing, this records the bounds of the handles. Hit testing and the measuring tape read
// those rectangles, so they answer for the handles as last drawn.
void CLVFreeTransformInteractive::drawRotateHandlesInView(GraphicViewHost *)
{
    ensureOutlines();
    GraphicsContext *context = GraphicsContext::current();
    if (transHiddenBoundsPath_.elementCount() < 4 || !context)
        return;
    // Even indices are the corners and odd ones the edge midpoints, clockwise from the top left of
    // the untransformed box.
    std::array<Point, kOutlinePointCount> p;
    for (Index i = 0; i < kOutlinePointCount; ++i)
        p[std::size_t(i)] = outlinePoint(transHiddenBoundsPath_, i);
    const double h = kHandleSizeFactor * halfHandleWidth();
    const GraphicsColor handleColor = graphicHandleColor();
    const UserInterfaceStatics &statics = interfaceStaticsOf(documentServices());
    const GraphicsColor outlineColor = statics.handleOutlineColor.value_or(GraphicsColor{1, 1, 1, 1});
    context->setColor(handleColor);

    // Takes the shape by value because it sets the line width on it. The slot gets the shape's
    // upright bounds, so a turned triangle can be hit a little outside its sides.
    const auto drawShape = [&](BezierPath shape, bool hollow, Index slot) {
        shape.setLineWidth(kHandleLineShare * h);
        if (hollow) {
            context->setStrokeColor(handleColor);
            context->strokePath(shape);
        } else {
            context->setFillColor(handleColor);
            context->fillPath(shape);
            if (statics.outlineHandles) {
                context->setStrokeColor(outlineColor);
                context->strokePath(shape);
                // The outline changed the stroke colour, so the handle colour is put back for what
                // is drawn next.
                context->setColor(handleColor);
            }
        }
        setSkewHandleRect(slot, shape.bounds());
    };
    // Each triangle points away from the shape along the bisector of the edges at its corner.
    const auto bisector = [&p](Index corner, Index a, Index b) {
        // Both angles run from a neighbour towards the corner, that is, outwards. At corner 0 of
        // an upright box they point left and up, so the triangle points up and to the left.
        return bisectAngles(angleBetweenPoints(p[std::size_t(a)], p[std::size_t(corner)]),
                            angleBetweenPoints(p[std::size_t(b)], p[std::size_t(corner)]));
    };
    // Corner 0 alone is hollow, which keeps it recognisable however far the shape is turned.
    drawShape(rotateTriangle(h, bisector(0, 2, 6), p[0]), true, 0);
    drawShape(rotateTriangle(h, bisector(2, 0, 4), p[2]), false, 1);
    drawShape(rotateTriangle(h, bisector(4, 2, 6), p[4]), false, 2);
    drawShape(rotateTriangle(h, bisector(6, 4, 0), p[6]), false, 3);

    // The kites on the bottom and left edges get an extra half turn, because the edge directions
    // are taken from the top and right edges; without it their tips would point into the shape.
    const double across = angleBetweenPoints(p[0], p[2]);
    const double down = angleBetweenPoints(p[2], p[4]);
    drawShape(skewKite(h, across, p[1]), false, 4);
    drawShape(skewKite(h, across + kPi, p[5]), false, 5);
    drawShape(skewKite(h, down, p[3]), false, 6);
    drawShape(skewKite(h, down + kPi, p[7]), false, 7);
}

// --- knobs -------------------------------------------------------------------------------------------------

Index CLVFreeTransformInteractive::nKnobs() const
{
    return CLVInteractive::nKnobs() + kExtendedKnobCount;
}

// The inherited knobs win where handles overlap. After them the slots are searched from the last
// down, so a kite wins over a triangle.
Index CLVFreeTransformInteractive::knobUnderPoint(Point point)
{
    if (const Index knob = CLVInteractive::knobUnderPoint(point); knob != kNoKnob)
        return knob;
    for (Index slot = kExtendedKnobCount - 1; slot >= 0; --slot) {
        if (rectContainsPoint(skewHandleRects_[std::size_t(slot)], point))
            return kFirstRotateKnob + slot;
    }
    return kNoKnob;
}

// The vector comes in as the wanted drag and goes out as the movement really made, or zero when
// the drag is refused. The result is the knob to go on dragging, which differs from the one passed
// in when a scale drag mirrors the group.
Index CLVFreeTransformInteractive::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    // The rotate and skew branches work on the linear part of the transform, so one is put in
    // place first.
    if (!graphicTransform())
        setGraphicTransform(CLVAffineTrans());
    Index answer = knob;
    if (!isFinitePoint(vector)) {
        vector = {0, 0};
    } else if (knob <= kBottomRightKnob) {
        answer = CLVInteractive::resizeByMovingKnob(knob, vector, modifierFlags);
    } else if (knob <= kLastRotateKnob) {
        // Rotate knobs are numbered in steps of one but corners in steps of two: knobs 9, 10, 11
        // and 12 turn corners 0, 2, 4 and 6.
        rotateByMovingKnob(2 * (knob - kFirstRotateKnob), vector, modifierFlags);
    } else if (knob <= kLastSkewKnob) {
        // Knobs 13 to 16 become skew types 4 to 7.
        skewByMovingKnob(knob - kFirstRotateKnob, vector);
    } else {
        vector = {0, 0};
    }
    syncFreeTransformPanel();
    return answer;
}

Index CLVFreeTransformInteractive::groupResizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    // Taken before scaling, because the movement reported at the end is measured from here.
    const Point knobPoint = pointForKnob(knob);
    const Rect hidden = hiddenBounds();
    const double w = hidden.width();
    const double h = hidden.height();
    const bool option = modifierFlags & kOptionModifierFlag;
    // Without Option the size takes half the vector, and the measured movement is doubled on the
    // way out; the two must stay in step. Dragging the right edge by 20 at width 100 asks for 110,
    // with Option for 120.
    const Point drag = option ? vector : Point{vector.x / 2, vector.y / 2};

    double newWidth = w;
    double newHeight = h;
    // Dragging a left or top knob outwards is a negative movement, hence the minus. A knob in the
    // middle of an edge leaves the other axis at its old size.
    if (onLeftEdge(knob))
        newWidth = w - drag.x;
    else if (onRightEdge(knob))
        newWidth = w + drag.x;
    if (onTopEdge(knob))
        newHeight = h - drag.y;
    else if (onBottomEdge(knob))
        newHeight = h + drag.y;

    const double minimum =
        std::max(kGroupMinimumSizeFactor * halfHandleWidth(), kGroupMinimumSizeFloor);
    const FreeAxisScale across = freeAxisScale(w, newWidth, minimum);
    const FreeAxisScale down = freeAxisScale(h, newHeight, minimum);
    // The knob on the far side of each crossed axis, where the dragged one ends up once the group
    // is mirrored.
    Index mirrored = knob;
    if (across.crossed)
        mirrored = flipKnob(mirrored, true);
    if (down.crossed)
        mirrored = flipKnob(mirrored, false);

    // The point that stays put: the centre with Option, else the side opposite the knob. On an
    // axis the knob does not drag the minimum side is used, which has no effect while that factor
    // is 1.
    const Point hold = option ? hidden.center()
                              : Point{onLeftEdge(knob) ? hidden.maxX() : hidden.minX(),
                                      onTopEdge(knob) ? hidden.maxY() : hidden.minY()};
    double sx = across.factor;
    double sy = down.factor;
    Index answer = knob;
    // Crossing both axes is a half turn, not a mirror image, so it needs no permission. Crossing
    // just one mirrors the group; if that is not accepted, the factors stay positive and the knob
    // stays the same.
    if (across.crossed == down.crossed || acceptsScalingTransform()) {
        sx = across.crossed ? -sx : sx;
        sy = down.crossed ? -sy : sy;
        answer = mirrored;
    }
    scaleGroupGraphics(AffineTransform::scaling(sx, sy), hold);
    // Measured after scaling, so the minimum size and any mirroring are already in the answer.
    const Point moved = pointForKnob(answer) - knobPoint;
    vector = option ? moved : Point{2 * moved.x, 2 * moved.y};
    return answer;
}

// --- rotation and skew ---------------------------------------------------------------------------------

void CLVFreeTransformInteractive::rotateByMovingKnob(Index cornerIndex, Point &vector, std::uint64_t modifierFlags)
{
    rotateByMovingCorner(cornerIndex, vector, modifierFlags, pivotPoint());
}

// Only the direction of the drag as seen from the pivot counts; moving the corner nearer or
// farther turns nothing. The pivot serves here just to measure the angle.
void CLVFreeTransformInteractive::rotateByMovingCorner(Index cornerIndex, Point &vector, std::uint64_t modifierFlags,
                                                       Point pivot)
{
    ensureOutlines();
    const Point before = outlinePoint(transHiddenBoundsPath_, cornerIndex);
    const Point target = before + vector;
    double turn = angleDifference(angleBetweenPoints(pivot, target), angleBetweenPoints(pivot, before));
    // Shift snaps the resulting rotation, not the turn. From 20 degrees, a turn of 12 would give
    // 32; that snaps to 30, so the turn becomes 10.
    if (modifierFlags & kShiftModifierFlag) {
        const double current = radiansFromDegrees(rotationDegrees());
        const double snapped = roundAngleToStep(normalizeAngle(current + turn), kRotationSnapDegrees);
        turn = angleDifference(snapped, current);
    }
    // Appending applies the turn after the scale and skew already present, so the shape turns as
    // it looks instead of being skewed anew.
    AffineTransform turned = freeLinearPart();
    turned.append(AffineTransform::rotationRadians(turn));
    if (!setFreeLinearPart(turned)) {
        vector = {0, 0};
        return;
    }
    // The bounds are made afresh before the corner is read again, so the vector reports where the
    // corner really went.
    invalidateBounds();
    generateHiddenBounds();
    generateVisibleBounds();
    vector = outlinePoint(transHiddenBoundsPath_, cornerIndex) - before;
}

void CLVFreeTransformInteractive::skewByMovingKnob(Index skewType, Point &vector)
{
    const Index typeIndex = skewType - kFirstSkewType;
    if (typeIndex < 0 || typeIndex > 3) {
        vector = {0, 0};
        return;
    }
    ensureOutlines();
    // The untransformed box gives the lever arms: a skew term is an offset from its centre divided
    // by half the side.
    const Rect master = masterHiddenRect();
    const Point centre = master.center();
    const double halfWidth = master.width() / 2;
    const double halfHeight = master.height() / 2;
    const Index pointIndex = kSkewOutlinePoint[typeIndex];
    const Point before = outlinePoint(transHiddenBoundsPath_, pointIndex);
    // A horizontal edge shears across by the height, a vertical edge down by the width: along an
    // axis of no size there is nothing to shear.
    const bool horizontalEdge = typeIndex < 2;
    // Written as a negated comparison so that a half side that is not a number is refused as well
    // as zero.
    if (!((horizontalEdge ? halfHeight : halfWidth) > 0)) {
        vector = {0, 0};
        return;
    }
    // Each case solves for the one term that puts the midpoint under the pointer and leaves the
    // other three alone. The top midpoint lies at -halfHeight, so its x offset is -halfHeight
    // times m21: with 50 and a wanted offset of 10, m21 is -0.2. The bottom and right midpoints
    // lie on the positive side and need no minus.
    AffineTransform skewed = freeLinearPart();
    switch (skewType) {
    case 4:
        skewed.m21 = -(before.x + vector.x - centre.x) / halfHeight;
        break;
    case 5:
        skewed.m21 = (before.x + vector.x - centre.x) / halfHeight;
        break;
    case 6:
        skewed.m12 = (before.y + vector.y - centre.y) / halfWidth;
        break;
    default:
        skewed.m12 = -(before.y + vector.y - centre.y) / halfWidth;
        break;
    }
    if (!setFreeLinearPart(skewed)) {
        vector = {0, 0};
        return;
    }
    invalidateBounds();
    generateHiddenBounds();
    generateVisibleBounds();
    vector = outlinePoint(transHiddenBoundsPath_, pointIndex) - before;
}

// The direction the x axis takes under the transform. A skew that changes m12 therefore counts as
// rotation too: m11 and m12 both 1 read as 45 degrees.
double CLVFreeTransformInteractive::rotationDegrees() const
{
    if (!graphicTransform())
        return 0;
    const AffineTransform linear = freeLinearPart();
    return degreesFromRadians(normalizeAngle(std::atan2(linear.m12, linear.m11)));
}

double CLVFreeTransformInteractive::rotationRadians() const
{
    return radiansFromDegrees(rotationDegrees());
}

// The angle is added to the rotation already there: passing 15 degrees' worth of radians to a
// group at 30 leaves it at 45.
void CLVFreeTransformInteractive::setRotationRadians(double radians)
{
    if (!std::isfinite(radians))
        return;
    AffineTransform turned = freeLinearPart();
    turned.append(AffineTransform::rotationRadians(radians));
    setFreeLinearPart(turned);
    invalidateBounds();
    generateHiddenBounds();
    generateVisibleBounds();
}

// --- measuring tape --------------------------------------------------------------------------------------

void CLVFreeTransformInteractive::checkTapeCornerPoints(Point point, TapeMarkInfo *, double radius, std::int64_t *found)
{
    // Just the four triangles count as corners. The state is written only on a hit, so the caller
    // must give it a starting value.
    for (Index slot = 0; slot < 4; ++slot) {
        if (distanceBetweenPoints(point, skewHandleRects_[std::size_t(slot)].center()) < radius) {
            if (found)
                *found = kTapeCursorStateCorner;
            return;
        }
    }
}

void CLVFreeTransformInteractive::tapePoint(Point point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                                            std::uint64_t)
{
    if (!selected() || !rectContainsPoint(rectInset(selectedBounds(), -radius, -radius), point))
        return;
    // Starts from the caller's state, so a miss hands that state back unchanged.
    std::int64_t code = found ? *found : kTapeCursorStateNone;
    checkTapeCornerPoints(point, markInfo, radius, &code);
    if (found)
        *found = code;
    if (code == kTapeCursorStateCorner && markInfo)
        markInfo->angleDegrees = rotationDegrees();
}

// Unlike the tape point above, this asks neither for selection nor for the selected bounds, and it
// uses a fixed radius of four half-handle widths. The angle is filled in only on a hit.
std::int64_t CLVFreeTransformInteractive::prepareEditingCursorTapePoint(Point point, TapeMarkInfo *markInfo)
{
    TapeMarkInfo scratch;
    std::int64_t code = kTapeCursorStateNone;
    checkTapeCornerPoints(point, &scratch, kTapeRadiusFactor * halfHandleWidth(), &code);
    if (code == kTapeCursorStateCorner && markInfo)
        markInfo->angleDegrees = rotationDegrees();
    return code;
}

} // namespace velloran
