// The bubble's four tip handles: where they are, which one a point finds, how they are drawn and
// picked by a rubber band, and what dragging each does to the tip parameters. Every drag reads its
// handle's old point on the canvas, changes the parameters, and writes the handle's real movement
// back into the vector, so the canvas's replay and cursor follow the handle, not the mouse.
#include "model/hosts/DocumentServices.h"
#include "text/kinds/CLVTextBubble.h"

#include "foundation/Angles.h"
#include "model/graphic/CLVNode.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GridPairHost.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/GraphicsContext.h"
#include "text/area/TextAreaNamedColor.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

constexpr Index kBubbleAngleKnob = 12;
// The bubble stays as it is when its box has next to no size: every drag divides by it.
constexpr double kBubbleMinimumMeasure = 0.005;
// Half on each side of the bend handle's direction, so the drawn arc spans 45 degrees in all.
constexpr double kBubbleArcHalfSpanDegrees = 22.5;
constexpr double kBubbleArcLineWidth = 0.6;
constexpr double kBubbleNodeLineWidth = 0.18;
constexpr double kBubbleNodeHalfSide = 1.45;
constexpr double kBubbleFrameFillAlpha = 0.2;
// Settles which side a base on a corner belongs to. At 0.25, adding it picks side 1 for a forward
// drag and subtracting it picks side 0 for a backward one, even when rounding left the fraction a
// hair off the corner.
constexpr double kBubbleFractionNudge = 1e-6;
// Steps around the whole perimeter, so eight to a side, with every corner on a step.
constexpr int kBubbleShiftSteps = 32;
constexpr GraphicsColor kBubbleFrameFallback{0.5, 0.5, 0.5, 1};

// The direction of the side the base travels along, clockwise from the top, and its length.
double bubbleSideDirection(int side, double rotation)
{
    // The double remainder brings negative sides into range, since C++ keeps the sign: side -1
    // becomes 3, the left side. baseDrag passes -1 when it goes backward from the top left corner.
    return normalizeAngle(((side % 4 + 4) % 4) * kPi / 2 + rotation);
}

double bubbleSideLength(int side, const Rect &box)
{
    return ((side % 4 + 4) % 4) % 2 == 0 ? box.width() : box.height();
}

double vectorLength(Point vector)
{
    return std::hypot(vector.x, vector.y);
}

double vectorDirection(Point vector)
{
    // A vector this short has no usable direction. The drags multiply the cosine of this angle by
    // the same tiny length, so the 0 chosen here hardly matters.
    return vectorLength(vector) > kAngleDirectionTolerance ? angleOfVector(vector.x, vector.y) : 0;
}

} // namespace

// --- knob points and search --------------------------------------------------------------------

std::optional<Point> CLVTextBubble::handlePointForKnob(Index knob)
{
    // The drag bit is masked off, as in dragBubbleKnob, so a knob carrying it still finds its
    // handle. The points are in the bubble's own space and need combinedBubbleTrans_ to reach the
    // canvas. An empty answer also tells the other methods that the knob belongs to the text area.
    switch (knob & ~kBubbleBaseDragBit) {
    case kBubbleTipKnob: return tipHandlePoint();
    case kBubbleBaseKnob: return baseHandlePoint();
    case kBubbleBaseWidthKnob: return baseWidthHandlePoint();
    case kBubbleBendKnob: return bendHandlePoint();
    default: return std::nullopt;
    }
}

Point CLVTextBubble::pointForKnob(Index knob)
{
    if (const std::optional<Point> point = handlePointForKnob(knob))
        return mappedBubblePoint(*point);
    return CLVTextArea::pointForKnob(knob);
}

Index CLVTextBubble::textBoxKnobUnderPoint(Point point)
{
    loadBubbleTransform();
    // Where hit rectangles overlap, the first in this order wins: the tip before the base width,
    // then the base, then the bend, and all four before the text area's own knobs.
    for (const Index knob : {kBubbleTipKnob, kBubbleBaseWidthKnob, kBubbleBaseKnob, kBubbleBendKnob}) {
        const Point mapped = combinedBubbleTrans_.transformPoint(*handlePointForKnob(knob));
        if (rectContainsPoint(handleHitRectAtPoint(mapped), point))
            return knob;
    }
    return CLVTextArea::textBoxKnobUnderPoint(point);
}

void CLVTextBubble::selectNodes(std::vector<CLVNode> &nodes, const Rect &rect)
{
    const std::uint32_t tag = graphicTag();
    // A graphic adds at most one node: if the list already holds one with this tag, a further band
    // adds nothing, and below the first knob found ends the search.
    if (std::any_of(nodes.begin(), nodes.end(), [tag](const CLVNode &node) { return node.graphicTagNode() == tag; }))
        return;
    if (rectContainsPoint(rect, pointForKnob(kBubbleAngleKnob))) {
        nodes.emplace_back(tag, kBubbleAngleKnob);
        return;
    }
    // The order is the priority when the band holds several knobs: tip handles come before the
    // box's knobs.
    for (const Index knob : {kBubbleTipKnob, kBubbleBaseWidthKnob, kBubbleBaseKnob, kBubbleBendKnob, Index(1), Index(3),
                             Index(6), Index(8), Index(2), Index(7), Index(4)}) {
        if (rectContainsPoint(rect, cursorPointForKnob(knob))) {
            nodes.emplace_back(tag, knob);
            return;
        }
    }
}

// --- drags ---------------------------------------------------------------------------------------

Index CLVTextBubble::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (!handlePointForKnob(knob))
        return CLVTextArea::resizeByMovingKnob(knob, vector, modifierFlags);
    return dragBubbleKnob(knob, vector, modifierFlags);
}

// Runs one handle's drag in a fixed order: note the old point, change the parameters, clamp them,
// drop the cached path and bounds, then measure how far the handle went. The base answers with
// kBubbleBaseDraggingKnob, the other handles with the knob they were given.
Index CLVTextBubble::dragBubbleKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    const Index handle = knob & ~kBubbleBaseDragBit;
    const Index answer = handle == kBubbleBaseKnob ? kBubbleBaseDraggingKnob : knob;
    // A box of next to no size has no perimeter or side to measure the drag by: the tip stays.
    if (!(sizeMeasure() > kBubbleMinimumMeasure)) {
        vector = {};
        return answer;
    }
    // Must be read before the switch, because the drags change the values this point is computed
    // from.
    const Point before = mappedBubblePoint(*handlePointForKnob(handle));
    switch (handle) {
    case kBubbleTipKnob: tipDrag(vector, modifierFlags); break;
    case kBubbleBaseKnob: baseDrag(vector, modifierFlags); break;
    case kBubbleBaseWidthKnob: baseWidthDrag(vector, modifierFlags); break;
    case kBubbleBendKnob: bendDrag(vector, modifierFlags); break;
    default: break;
    }
    // Clamping comes before the handle is read again. Otherwise the vector would report movement
    // that the clamp then takes away.
    clampTipValues();
    invalidateBubblePath();
    setVisibleBoundsValid(false);
    setSelectedBoundsValid(false);
    // For example, a bend drag that runs into its 60 degree limit hands back only the travel up to
    // that limit.
    vector = mappedBubblePoint(*handlePointForKnob(handle)) - before;
    return answer;
}

Point CLVTextBubble::snapBubblePoint(Point point)
{
    DocumentControllerHost *controller = graphicController();
    GridPairHost *grid = controller ? controller->gridPair() : nullptr;
    // Without a controller or a grid the point comes back as it was.
    return grid ? grid->pointSnap(point, *this) : point;
}

double CLVTextBubble::roundToFifteenDegrees(double radians)
{
    return normalizeAngle(roundAngleToStep(radians, 15));
}

void CLVTextBubble::showTxtBubbleField(std::int32_t field, bool keepTipOrAngle)
{
    DocumentControllerHost *controller = graphicController();
    if (!controller || !controller->graphicDetailsDrawerOpen())
        return;
    const std::int32_t shown = controller->inspectingTxtBubbleIndex();
    // A tip drag can change both length and angle, so tipDrag asks to keep whichever of those two
    // fields is already shown.
    if (keepTipOrAngle && (shown == kTxtBubbleFieldTip || shown == kTxtBubbleFieldAngle))
        return;
    inspectingTxtBubbleIndex_ = field;
    controller->setInspectingTxtBubbleIndex(field);
}

// Rebuilds the tip from the line between the base and the dragged point: its length becomes a
// fraction of sizeMeasure(), its direction an angle from the edge's normal. With a measure of 100
// and the point 30 across and 40 down from the base, the distance is 50 and the fraction 0.5.
void CLVTextBubble::tipDrag(Point vector, std::uint64_t modifierFlags)
{
    loadBubbleTransform();
    const Point tip = combinedBubbleTrans_.transformPoint(tipHandlePoint());
    const Point base = combinedBubbleTrans_.transformPoint(baseHandlePoint());
    // The new point is snapped rather than the vector, so a tip that started off the grid can land
    // on it. Shift rounds the angle later and may move the tip away from the snapped point.
    const Point candidate = snapBubblePoint(tip + vector);
    const bool command = modifierFlags & kBubbleCommandFlag;
    const bool control = modifierFlags & kBubbleControlFlag;
    // Command holds the length, so the tip only turns about the base.
    if (!command) {
        const double measure = sizeMeasure();
        lengthFractTip_ = measure > kBubbleMinimumMeasure ? std::hypot(candidate.x - base.x, candidate.y - base.y) / measure : 0;
    }
    // An edge value past kTextBubbleEdgeBottom has no normal; the angle is then measured from
    // direction 0, without the text's rotation.
    const double normal =
        edgeForTip_ <= kTextBubbleEdgeBottom ? normalizeAngle(edgeNormalRadians(edgeForTip_) + rotateRadiansText()) : 0;
    double angle = angleDifference(angleBetweenPoints(base, candidate), normal);
    if (modifierFlags & kBubbleShiftFlag)
        angle = roundToFifteenDegrees(angle);
    // Control holds the angle, so only the length changes. With both keys down command wins: the
    // length is held and the angle follows.
    if (!control || command)
        angleFromNormalDegreesTip_ = degreesFromRadians(angle);
    showTxtBubbleField(kTxtBubbleFieldTip, true);
}

// The bend is what remains of the dragged direction after the edge's normal and the tip's own
// angle are taken out. With the tip 30 degrees from the normal and the handle dragged to 50, the
// bend is 20. Unlike the tip, the point is not snapped to the grid.
void CLVTextBubble::bendDrag(Point vector, std::uint64_t modifierFlags)
{
    loadBubbleTransform();
    const Point base = combinedBubbleTrans_.transformPoint(baseHandlePoint());
    const Point candidate = combinedBubbleTrans_.transformPoint(bendHandlePoint()) + vector;
    const double normal =
        edgeForTip_ <= kTextBubbleEdgeBottom ? normalizeAngle(edgeNormalRadians(edgeForTip_) + rotateRadiansText()) : 0;
    const double fromNormal = angleDifference(angleBetweenPoints(base, candidate), normal);
    double bend = angleDifference(fromNormal, radiansFromDegrees(angleFromNormalDegreesTip_));
    if (modifierFlags & kBubbleShiftFlag)
        bend = roundToFifteenDegrees(bend);
    // The signed form must come before the clamp: a bend of -20 degrees written as 340 would be
    // held to 60 instead.
    angleBendDegreesTip_ = std::clamp(signedDegreesFromRadians(bend), -60.0, 60.0);
    showTxtBubbleField(kTxtBubbleFieldBend);
}

// Gives the base's place as a fraction of the way round, clockwise from the top left corner. Each
// side counts a quarter whatever its length, so on the bottom edge an across value of 0.25 gives
// 0.5 + 0.75 * 0.25 = 0.6875. A base on none of the four edges counts as 0.
double CLVTextBubble::baseFractionAround() const
{
    switch (edgeForTip_) {
    case kTextBubbleEdgeTop: return positionAcrossFractTip_ * 0.25;
    case kTextBubbleEdgeRight: return 0.25 + positionDownFractTip_ * 0.25;
    case kTextBubbleEdgeBottom: return 0.5 + (1 - positionAcrossFractTip_) * 0.25;
    case kTextBubbleEdgeLeft: return 0.75 + (1 - positionDownFractTip_) * 0.25;
    default: return 0;
    }
}

void CLVTextBubble::setBaseFractionAround(double fraction)
{
    // A NaN or infinite fraction leaves the base where it is.
    if (!std::isfinite(fraction))
        return;
    // Wraps the fraction into one turn: 1.1 becomes 0.1 and -0.1 becomes 0.9.
    double f = fraction - std::trunc(fraction);
    if (f < 0)
        f += 1;
    // A tiny negative fraction plus 1 can round to exactly 1, which is the top left corner again.
    if (f >= 1)
        f = 0;
    // The inverse of baseFractionAround: 0.6875 falls in the third quarter and gives down 1 and
    // across 4 * (0.75 - 0.6875) = 0.25.
    if (f < 0.25) {
        positionDownFractTip_ = 0;
        positionAcrossFractTip_ = 4 * f;
    } else if (f < 0.5) {
        positionAcrossFractTip_ = 1;
        positionDownFractTip_ = 4 * (f - 0.25);
    } else if (f < 0.75) {
        positionDownFractTip_ = 1;
        positionAcrossFractTip_ = 4 * (0.75 - f);
    } else {
        positionAcrossFractTip_ = 0;
        positionDownFractTip_ = 4 * (1 - f);
    }
    // Must follow the new fractions, since baseFractionAround reads them according to edgeForTip_,
    // and baseDrag picks the field to show by it right after this call.
    updateEdgeForTip();
}

// Only the part of the movement that lies along a side moves the base, and one drag step never
// passes a corner. On an unrotated box 200 wide, a base at 0.1 dragged 40 along the top goes to
// 0.1 + 0.25 * 40 / 200 = 0.15.
void CLVTextBubble::baseDrag(Point vector, std::uint64_t modifierFlags)
{
    const Rect box = hiddenBounds();
    const double rotation = rotateRadiansText();
    const double f = baseFractionAround();
    const double m = vectorLength(vector);
    const double d = vectorDirection(vector);
    // The top end of the left edge gives f = 1, which without the cap would name a side 4.
    const int side = std::min(3, int(std::floor(4 * (f + kBubbleFractionNudge))));
    const double along = m * std::cos(angleDifference(bubbleSideDirection(side, rotation), d));
    double result = f;
    if (along > 0) {
        // Forward along the side the base is on, stopping at the next corner.
        const double length = bubbleSideLength(side, box);
        // A side too short to divide by leaves the base in place.
        const double moved = length > kBubbleMinimumMeasure ? f + 0.25 * along / length : f;
        result = std::min(moved, (side + 1) * 0.25);
    } else {
        // Backward along the side it last travelled, stopping at the previous corner.
        const int last = int(std::ceil(4 * (f - kBubbleFractionNudge))) - 1;
        // At f = 0 the last side is -1, the left one. Going back 10 on a height of 100 gives
        // -0.025, which setBaseFractionAround wraps to 0.975.
        const double back = m * std::cos(angleDifference(bubbleSideDirection(last, rotation), d));
        // At a corner a movement can be neither forward on the next side nor backward on the last
        // one; the base then stays at f.
        if (back < 0) {
            const double length = bubbleSideLength(last, box);
            const double moved = length > kBubbleMinimumMeasure ? f + 0.25 * back / length : f;
            result = std::max(moved, last * 0.25);
        }
    }
    // Floor takes the step before the point, not the nearest: 0.15 * 32 is 4.8, so the base goes
    // to 4/32 = 0.125.
    if (modifierFlags & kBubbleShiftFlag)
        result = std::floor(result * kBubbleShiftSteps) / kBubbleShiftSteps;
    setBaseFractionAround(result);
    if (edgeForTip_ == kTextBubbleEdgeLeft || edgeForTip_ == kTextBubbleEdgeRight)
        showTxtBubbleField(kTxtBubbleFieldDown);
    else if (edgeForTip_ == kTextBubbleEdgeTop || edgeForTip_ == kTextBubbleEdgeBottom)
        showTxtBubbleField(kTxtBubbleFieldAcross);
}

// Takes the movement along the base's edge, clockwise as in bubbleSideDirection, as a fraction of
// sizeMeasure().
void CLVTextBubble::baseWidthDrag(Point vector, std::uint64_t)
{
    const Rect box = hiddenBounds();
    const double rotation = rotateRadiansText();
    double direction = rotation;
    // Stays 0 when the base is on none of the four edges, which makes the limit below 0 and so the
    // width too.
    double sideLength = 0;
    switch (edgeForTip_) {
    case kTextBubbleEdgeLeft: direction = normalizeAngle(3 * kPi / 2 + rotation); sideLength = box.height(); break;
    case kTextBubbleEdgeTop: direction = rotation; sideLength = box.width(); break;
    case kTextBubbleEdgeRight: direction = normalizeAngle(kPi / 2 + rotation); sideLength = box.height(); break;
    case kTextBubbleEdgeBottom: direction = normalizeAngle(kPi + rotation); sideLength = box.width(); break;
    default: break;
    }
    const double measure = sizeMeasure();
    if (measure > kBubbleMinimumMeasure) {
        const double along = vectorLength(vector) * std::cos(angleDifference(direction, vectorDirection(vector))) / measure;
        // The base may cover at most half of its side.
        const double limit = (sideLength / measure) / 2;
        // The movement counts twice because the base is centred: moving one end by 10 widens it by
        // 20. The inner max keeps the upper bound from falling below the lower one, which
        // std::clamp requires.
        baseWidthFractTip_ = std::clamp(baseWidthFractTip_ + 2 * along, 0.0, std::max(0.0, limit));
    }
    showTxtBubbleField(kTxtBubbleFieldBase);
}

// --- drawing the handles -------------------------------------------------------------------------

const BezierPath &CLVTextBubble::bendHandleArcPath()
{
    // The path is a member that is emptied and rebuilt here, so the returned reference changes
    // with the next call. drawTipHandles strokes the member without rebuilding it, so this must
    // run before it.
    bendHandleArcPath_.removeAllPoints();
    const Point base = baseHandlePoint();
    const Point bend = bendHandlePoint();
    const double radius = std::hypot(bend.x - base.x, bend.y - base.y);
    const double direction = degreesFromRadians(angleBetweenPoints(base, bend));
    // Centred on the base with the bend handle's distance as radius, so the middle of the arc
    // passes through the handle.
    bendHandleArcPath_.appendArc(base, radius, direction + kBubbleArcHalfSpanDegrees, direction - kBubbleArcHalfSpanDegrees,
                                 true);
    bendHandleArcPath_.setLineWidth(kBubbleArcLineWidth * bubbleHalfHandleWidth());
    bendHandleArcPath_.setLineCapStyle(LineCap::Round);
    return bendHandleArcPath_;
}

void CLVTextBubble::drawStrokedFrame(GraphicsContext &context, const BezierPath &path)
{
    // A copy, so that the line width set here does not reach the caller's path.
    BezierPath frame = path;
    frame.setLineWidth(editingBoxLineWidth() / 2);
    context.setStrokeColor(textAreaNamedColor(documentServices().theme, "CLV_Text_Selected_NotEdit_Border", kBubbleFrameFallback));
    context.strokePath(frame);
}

void CLVTextBubble::fillCoreBoxFrame(GraphicsContext &context)
{
    context.setFillColor(
        textAreaNamedColor(documentServices().theme, "CLV_Text_Selected_NotEdit_Border", kBubbleFrameFallback).withAlpha(kBubbleFrameFillAlpha));
    context.fillPath(coreTextBoxPath());
}

void CLVTextBubble::drawBubbleFrame(GraphicsContext &context)
{
    drawStrokedFrame(context, textBoxPath());
}

// Leaves out the midpoint knob of the edge that carries the base, where the base's own handles
// are: 4 for the left edge, 2 for the top, 5 for the right, 7 for the bottom.
std::vector<Index> CLVTextBubble::edgeMidpointKnobs() const
{
    switch (edgeForTip_) {
    case kTextBubbleEdgeLeft: return {2, 5, 7};
    case kTextBubbleEdgeTop: return {5, 4, 7};
    case kTextBubbleEdgeRight: return {2, 4, 7};
    case kTextBubbleEdgeBottom: return {2, 5, 4};
    default: return {2, 5, 7, 4};
    }
}

void CLVTextBubble::drawTipHandles(GraphicViewHost *view)
{
    GraphicsContext *context = GraphicsContext::current();
    const DocumentControllerHost *controller = graphicController();
    // Without a controller the colours are those of the main window.
    const bool mainWindow = !controller || controller->windowIsMain();
    drawHandleAtPoint(tipHandlePoint(), view);
    drawHandleAtPoint(baseHandlePoint(), view);
    drawHandleAtPoint(bendHandlePoint(), view);
    drawHandleAtPoint(baseWidthHandlePoint(), view, documentServices().theme.color(kBubbleBaseWidthThemeColor, mainWindow));
    // A missing context skips only the arc; the handles have been asked for by then.
    if (context) {
        context->setStrokeColor(documentServices().theme.color(kBubbleArcThemeColor, mainWindow));
        context->strokePath(bendHandleArcPath_);
    }
}

void CLVTextBubble::drawHandlesInView(GraphicViewHost *view)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    (void)bendHandleArcPath();
    // Refreshes combinedBubbleTrans_ before it is concatenated. From there on points are given in
    // the bubble's own space, unmapped.
    loadBubbleTransform();
    context->saveGraphicsState();
    context->concatTransform(combinedBubbleTrans_);
    drawBubbleFrame(*context);
    for (const Index knob : {Index(1), Index(3), Index(6), Index(8)})
        drawHandleAtPoint(graphicPointForKnob(knob), view);
    // Inside a matched group only the frame and the corners are drawn. This early way out must
    // restore the state too, or the bubble's transform would stay on the context.
    if (matchedGroupNested()) {
        context->restoreGraphicsState();
        return;
    }
    for (const Index knob : edgeMidpointKnobs())
        drawHandleAtPoint(graphicPointForKnob(knob), view);
    drawTipHandles(view);
    drawAngleHandleInView(view);
    context->restoreGraphicsState();
    // Comes after the restore, so it draws without the bubble's transform.
    drawStretchHandlesInView();
}

void CLVTextBubble::highlightSelectedNodes(std::span<const CLVNode> nodes)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context || nodes.empty())
        return;
    const double a = bubbleHalfHandleWidth();
    const double half = kBubbleNodeHalfSide * a;
    const bool round = interfaceStaticsOf(documentServices()).handleShape == kSquareHandleShape;
    context->setStrokeColor(kBlackGraphicsColor);
    for (const CLVNode &node : nodes) {
        const Index knob = node.knobNode();
        Point point;
        // pointForKnob already maps the tip handles to the canvas, so no transform is set on the
        // context here. Other knobs take the text area's rotated point.
        if (handlePointForKnob(knob))
            point = pointForKnob(knob);
        else
            point = rotatedPointForKnob(knob & ~kBubbleBaseDragBit);
        const Rect square{{point.x - half, point.y - half}, {2 * half, 2 * half}};
        BezierPath mark = round ? BezierPath::withOval(square) : BezierPath::withRect(square);
        mark.setLineWidth(kBubbleNodeLineWidth * a);
        mark.setLineCapStyle(LineCap::Butt);
        mark.setLineJoinStyle(LineJoin::Miter);
        context->strokePath(mark);
    }
}

} // namespace velloran
