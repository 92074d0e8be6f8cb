// The pivot group's handles: the corner arrows that turn it, the pentagon that moves its pivot,
// the handles of pivot groups nested inside it, and their drags; node selection and the tape.
#include "model/group/CLVPivotInteractive.h"
#include "model/group/FreeTransformGeometry_p.h"

#include "foundation/Angles.h"
#include "foundation/ErrorCatalogue.h"
#include "model/graphic/CLVGridRef.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GridPairHost.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/GraphicsContext.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Sizes in half-handle widths.
constexpr double kArrowSizeFactor = 1.414;
// How far the tip stands out from the corner, as a multiple of the arrow's size. tipOfArrow and
// arrowAt share it, so the border drawn through the tips meets the drawn arrows.
constexpr double kArrowTip = 1.55;
constexpr double kArrowLineShare = 0.2;
constexpr double kPivotHandleRadiusFactor = 1.5;
constexpr double kNodeHalfSizeFactor = 1.45;
constexpr double kPivotNodeEnlargement = 1.4;
constexpr double kNodeLineWidthFactor = 0.18;
constexpr int kPentagonCorners = 5;
// A pivot cannot be placed on a group this narrow or low: its fractions would divide by nearly 0.
constexpr double kPivotDragMinimumSize = 0.4;
// A nested pivot that moved less than this stays where it is.
constexpr double kNestedPivotSlack = 5e-5;
// The catch radius of the pivot for the tape cursor, in half-handle widths: 16 when the half width
// is 4.
constexpr double kTapePivotRadiusFactor = 4;
// Shift places the pivot on quarters of the size.
constexpr double kPivotQuarter = 0.25;

Point tipOfArrow(Point corner, double direction, double size)
{
    return {corner.x + kArrowTip * size * std::cos(direction), corner.y + kArrowTip * size * std::sin(direction)};
}

// Builds the arrow pointing along the x axis with the middle of its base at the origin, then turns
// it and moves it to the corner. The turn has to come first, or the arrow would swing around the
// origin. For a half-handle width of 4 the size is 5.656, and the tip stands about 8.77 from the
// corner.
BezierPath arrowAt(Point corner, double direction, double size)
{
    BezierPath arrow;
    arrow.moveTo({0, -size});
    arrow.lineTo({kArrowTip * size, 0});
    arrow.lineTo({0, size});
    arrow.closePath();
    AffineTransform place = AffineTransform::rotationRadians(direction);
    place.append(AffineTransform::translation(corner.x, corner.y));
    arrow.transform(place);
    return arrow;
}

} // namespace

// --- knobs ----------------------------------------------------------------------------------------------

Point CLVPivotInteractive::pointForKnob(Index knob)
{
    if (knob == kPivotKnob)
        return pivotPoint();
    if (knob >= kFirstRotateKnob && knob <= kLastRotateKnob) {
        (void)hiddenBounds();
        // The corners sit at the even elements of the outline, so the rotate knobs in order read
        // elements 0, 2, 4 and 6. With too short an outline, or for a knob of neither kind, the
        // answer is the zero point.
        if (transHiddenBoundsPath_.elementCount() > 5)
            return outlinePoint(transHiddenBoundsPath_, 2 * (knob - kFirstRotateKnob));
    }
    return kZeroPoint;
}

Index CLVPivotInteractive::knobUnderPoint(Point point)
{
    // Slot 4 is the pivot's rectangle and is tried first, so the pivot wins where it overlaps an
    // arrow. The rectangles are those stored by the last drawing of the handles, so a hit follows
    // what is on screen.
    for (Index slot = 4; slot >= 0; --slot) {
        if (rectContainsPoint(skewHandleRect(slot), point))
            return kFirstRotateKnob + slot;
    }
    // Nested handles are drawn under the same condition in drawHandlesInView; the two tests have
    // to agree, or handles that are not shown could be hit.
    if (determineGroupEdit() > kGroupEditFixed)
        return kNoKnob;
    if (graphicTransform() && transformIsDrawable(freeLinearPart())) {
        // The members know nothing of this group's transform, so the point is taken back into
        // their frame. If the transform cannot be inverted, the point is used unchanged.
        if (const std::optional<AffineTransform> inverse = pivotTransform().inverted())
            point = inverse->transformPoint(point);
    }
    // Nested knobs are numbered on from this group's own, member by member. If the first member
    // with nested pivots counts 5 knobs, a hit on knob 2 of the next one answers kPivotKnobCount +
    // 7.
    Index base = kPivotKnobCount;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray()) {
        auto *pivots = member->role<NestedPivotRole>();
        if (!pivots || !pivots->anyNestedPivots())
            continue;
        if (const Index knob = pivots->pivotNestedKnobUnderPoint(point); knob != kNoKnob)
            return base + knob;
        base += pivots->numberNestedPivotKnobs();
    }
    return kNoKnob;
}

Index CLVPivotInteractive::numberNestedPivotKnobs() const
{
    // Includes the group's own knobs, so that an enclosing pivot group can step past this one as a
    // whole. Order and member test must match knobUnderPoint, or the numbers would point to other
    // handles.
    Index count = kPivotKnobCount;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray()) {
        if (const auto *pivots = member->role<NestedPivotRole>(); pivots && pivots->anyNestedPivots())
            count += pivots->numberNestedPivotKnobs();
    }
    return count;
}

Point CLVPivotInteractive::getNestedPivotForKnob(Index knob)
{
    const Point nested = CLVGroup::nestedPivotForKnob(knob);
    // The base class answers in the members' frame; the group's own transform then carries the
    // point to where the handle appears.
    if (graphicTransform() && transformIsNotIdentity(*graphicTransform()))
        return pivotTransform().transformPoint(nested);
    return nested;
}

// --- drawing the handles ------------------------------------------------------------------------------

double CLVPivotInteractive::pivotHandleSideRadius() const
{
    return kPivotHandleRadiusFactor * halfHandleWidth();
}

void CLVPivotInteractive::drawPivotHandleAtPoint(Point point, double angle)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    const double radius = pivotHandleSideRadius();
    BezierPath pentagon;
    for (int i = 0; i < kPentagonCorners; ++i) {
        // The corners are 72 degrees apart, and the first lies in the direction of the angle, so
        // the pentagon turns with the group. For a radius of 6 and angle 0 the first two corners
        // are offset from the centre by (6, 0) and about (1.85, 5.71).
        const double theta = normalizeAngle(angle + kTwoPi * i / kPentagonCorners);
        const Point corner{point.x + radius * std::cos(theta), point.y + radius * std::sin(theta)};
        if (i == 0)
            pentagon.moveTo(corner);
        else
            pentagon.lineTo(corner);
    }
    pentagon.closePath();
    const GraphicsColor handleColor = graphicHandleColor();
    context->setFillColor(handleColor);
    context->fillPath(pentagon);
    const UserInterfaceStatics &statics = interfaceStaticsOf(documentServices());
    if (statics.outlineHandles) {
        pentagon.setLineWidth(kArrowLineShare * kArrowSizeFactor * halfHandleWidth());
        context->setStrokeColor(statics.handleOutlineColor.value_or(GraphicsColor{1, 1, 1, 1}));
        context->strokePath(pentagon);
    }
    // Stored for knobUnderPoint, which turns slot 4 into kFirstRotateKnob + 4; the pivot's knob
    // number has to equal that sum.
    setSkewHandleRect(4, pentagon.bounds());
}

void CLVPivotInteractive::drawHandlesInView(GraphicViewHost *view)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    // Nested handles go first, so this group's own arrows and pentagon lie on top. They are drawn
    // under the group's transform, which must be undone before the own handles, whose points
    // already include it.
    if (determineGroupEdit() <= kGroupEditFixed) {
        context->saveGraphicsState();
        if (graphicTransform())
            context->concatTransform(pivotTransform());
        // Drawing walks a list of its own, which holds the members for the length of the loop.
        const GraphicList members = groupArray();
        for (const std::shared_ptr<CLVGraphic> &member : members)
            if (auto *pivots = member->role<NestedPivotRole>())
                pivots->drawNestedPivotHandlesInView(view);
        context->restoreGraphicsState();
    }
    ensureOutlines();
    // Without a four-cornered outline there are no corners to put arrows on; the nested handles
    // are already drawn by then.
    if (transHiddenBoundsPath_.elementCount() <= 3)
        return;

    const Point pivot = pivotPoint();
    const double rotation = rotationRadians();
    const double size = kArrowSizeFactor * halfHandleWidth();
    const GraphicsColor handleColor = graphicHandleColor();
    const UserInterfaceStatics &statics = interfaceStaticsOf(documentServices());
    const GraphicsColor outlineColor = statics.handleOutlineColor.value_or(GraphicsColor{1, 1, 1, 1});
    const Point f = pivotFractions();
    const Point c[4] = {outlinePoint(transHiddenBoundsPath_, 0), outlinePoint(transHiddenBoundsPath_, 2),
                        outlinePoint(transHiddenBoundsPath_, 4), outlinePoint(transHiddenBoundsPath_, 6)};
    // Each corner's neighbours along the outline.
    const int neighbours[4][2] = {{1, 3}, {0, 2}, {1, 3}, {2, 0}};
    Point tips[4];
    context->setColor(handleColor);
    for (int k = 0; k < 4; ++k) {
        // The arrow points along the bisector of the angles of the two edges that meet at the
        // corner, so it keeps its place between them when the outline is turned or skewed.
        const double direction = bisectAngles(angleBetweenPoints(c[neighbours[k][0]], c[k]),
                                              angleBetweenPoints(c[neighbours[k][1]], c[k]));
        BezierPath arrow = arrowAt(c[k], direction, size);
        arrow.setLineWidth(kArrowLineShare * size);
        if (k == 0) {
            // The arrow at the members' own top-left corner shows hollow, so the turn can be read.
            context->setStrokeColor(handleColor);
            context->strokePath(arrow);
        } else {
            context->setFillColor(handleColor);
            context->fillPath(arrow);
            if (statics.outlineHandles) {
                context->setStrokeColor(outlineColor);
                context->strokePath(arrow);
                context->setColor(handleColor);
            }
        }
        // Overwrites the rectangle of the previous drawing for the hit test. It is the upright box
        // around the turned arrow, so it reaches a little beyond the arrow's shape.
        setSkewHandleRect(k, arrow.bounds());
        tips[k] = tipOfArrow(c[k], direction, size);
    }

    BezierPath quad;
    quad.moveTo(c[0]);
    quad.lineTo(c[1]);
    quad.lineTo(c[2]);
    quad.lineTo(c[3]);
    quad.closePath();
    context->setFillColor(handleColor.withAlpha(handleColor.alpha * groupHighlightOpacityWithGroupEdit(kGroupEditFixed)));
    context->fillPath(quad);

    // Through the tips, detouring through the pivot on the side beyond which it lies.
    transSelectedBoundsPath_.removeAllPoints();
    // With the pivot at fractions (1.5, 0.5) the line runs tip 0, tip 1, pivot, tip 2, tip 3. At
    // (1.5, -0.5) it visits the pivot twice, before and after tip 1. With both fractions between 0
    // and 1 it joins the four tips alone.
    transSelectedBoundsPath_.moveTo(tips[0]);
    if (f.y < 0)
        transSelectedBoundsPath_.lineTo(pivot);
    transSelectedBoundsPath_.lineTo(tips[1]);
    if (f.x > 1)
        transSelectedBoundsPath_.lineTo(pivot);
    transSelectedBoundsPath_.lineTo(tips[2]);
    if (f.y > 1)
        transSelectedBoundsPath_.lineTo(pivot);
    transSelectedBoundsPath_.lineTo(tips[3]);
    if (f.x < 0)
        transSelectedBoundsPath_.lineTo(pivot);
    transSelectedBoundsPath_.closePath();
    transSelectedBoundsPath_.setLineWidth(groupBorderLineWidth());
    context->setStrokeColor(handleColor);
    context->strokePath(transSelectedBoundsPath_);

    drawPivotHandleAtPoint(pivot, rotation);
}

// --- drags ------------------------------------------------------------------------------------------------

Index CLVPivotInteractive::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    (void)resizePivotKnob(knob, vector, modifierFlags);
    // The knob stays the same however far the drag goes; the vector is what comes back adjusted.
    return knob;
}

bool CLVPivotInteractive::resizePivotKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    // Vector is both input and output: it leaves with the movement that really took place, and a
    // refused drag sets it to zero. The answer is true for a turn, false for a move of the pivot,
    // and the nested drag's own answer for a nested knob.
    if (!isFinitePoint(vector)) {
        vector = {0, 0};
        return false;
    }
    if (knob == kPivotKnob) {
        resizePivotByMovingKnob(knob, vector, modifierFlags);
        return false;
    }
    if (knob <= kPivotKnobCount) {
        CLVFreeTransformInteractive::resizeByMovingKnob(knob, vector, modifierFlags);
        return true;
    }

    // Undoes the numbering of knobUnderPoint, so the base class sees the nested knob counted from
    // the members alone. Both positions are noted before the drag, as they are the fixed points
    // restored after it.
    const Index nested = knob - kPivotKnobCount;
    const Point pivotBefore = pivotPoint();
    const Point nestedBefore = getNestedPivotForKnob(nested);
    // No snapping inside the nested drag; the switches come back on every way out.
    DocumentControllerHost *controller = graphicDocument() ? graphicController() : nullptr;
    GridPairHost *grid = controller ? controller->gridPair() : nullptr;
    const std::uint32_t savedSnapState = grid ? grid->returnAndClearSnapState() : 0;
    const auto restoreSnap = qScopeGuard([grid, savedSnapState] {
        if (grid)
            grid->restoreSnapState(savedSnapState);
    });

    // A drag vector is a difference of two points, so it is converted with the linear part alone;
    // the translation of the full transform would falsify it. A singular linear part has no
    // inverse, and the drag is refused.
    const AffineTransform linear = freeLinearPart();
    Point memberVector = vector;
    if (graphicTransform()) {
        const std::optional<AffineTransform> inverse = linear.inverted();
        if (!inverse) {
            vector = {0, 0};
            return false;
        }
        memberVector = inverse->transformPoint(vector);
    }
    const bool changed = CLVGroup::resizePivotKnob(nested, memberVector, modifierFlags);
    vector = graphicTransform() ? linear.transformPoint(memberVector) : memberVector;
    // The cached bounds predate the nested drag; they are dropped before the positions are read
    // again below.
    invalidateBounds();
    groupNestedInvalidateBounds();
    if (changed) {
        const Point nestedAfter = getNestedPivotForKnob(nested);
        // The nested pivot should stay put while its group turns. If it went from (100, 50) to
        // (103, 50), the whole group moves by (-3, 0).
        if (distanceBetweenPoints(nestedAfter, nestedBefore) > kNestedPivotSlack) {
            const Point back = nestedBefore - nestedAfter;
            moveBy(back.x, back.y);
            didMoveWithVector(back.x, back.y);
        }
        invalidateBounds();
        // Read only after the move above, which carries this group's pivot along. The pivot is
        // then returned to its old place by the ordinary pivot drag, without modifiers so that
        // Shift does not pull it onto quarters.
        const Point pivotNow = pivotPoint();
        if (distanceBetweenPoints(pivotNow, pivotBefore) > kNestedPivotSlack) {
            Point restore = pivotBefore - pivotNow;
            resizePivotByMovingKnob(kPivotKnob, restore, 0);
        }
    }
    return changed;
}

Index CLVPivotInteractive::resizePivotByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    const Rect master = masterHiddenRect();
    const double rotation = rotationRadians();
    const Point pivotBefore = pivotPoint();
    const bool shift = modifierFlags & kShiftModifierFlag;
    DocumentControllerHost *controller = graphicController();
    // Shift has its own raster of quarters, so the grid is left out then. The snap works on the
    // vector in place, taking the pivot's position before the drag as its start.
    if (!shift && controller && controller->gridPair())
        controller->gridPair()->snapVectorPointer(&vector, pivotBefore, *this, modifierFlags);

    // Written as a negated comparison so that a width or height that is not a number is refused as
    // well.
    if (!(master.width() > kPivotDragMinimumSize) || !(master.height() > kPivotDragMinimumSize)) {
        // Every move of the refused drag asks again; one alert is enough.
        if (!refusalShown_ && controller)
            controller->presentError(divideByZeroError());
        refusalShown_ = true;
        vector = {0, 0};
        return knob;
    }
    refusalShown_ = false;

    // Taken before the pivot changes: the turn goes about the pivot, so a new pivot alone would
    // make the turned group jump. keepTurnedOriginAt gets this point to hold it in place.
    const Point origin = turnedMasterBounds().origin;
    // The fractions refer to the unturned master rectangle, so the drag is turned back first. With
    // a left edge at 100, a width of 200, the pivot at x = 200 and an unturned move of 50, the
    // fraction across is (200 + 50 - 100) / 200 = 0.75.
    const Point unturned = AffineTransform::rotationRadians(-rotation).transformPoint(vector);
    Point fractions{(pivotBefore.x + unturned.x - master.minX()) / master.width(),
                    (pivotBefore.y + unturned.y - master.minY()) / master.height()};
    if (shift) {
        // Adding half a quarter before the floor rounds to the nearest quarter: 0.6 gives
        // floor(2.9) / 4 = 0.5, and 0.63 gives floor(3.02) / 4 = 0.75. Fractions outside 0 to 1
        // are kept, so -0.2 becomes -0.25.
        fractions = {std::floor((fractions.x + kPivotQuarter / 2) * 4) * kPivotQuarter,
                     std::floor((fractions.y + kPivotQuarter / 2) * 4) * kPivotQuarter};
    }
    if (!isFinitePoint(fractions)) {
        vector = {0, 0};
        return knob;
    }
    pivotRef_ = std::make_shared<const CLVGridRef>(GridRefPosition::UserDefined, fractions);
    keepTurnedOriginAt(origin);
    // Reports the way the pivot really went, which differs from the request after a snap to the
    // grid or to quarters.
    vector = pivotPoint() - pivotBefore;
    generateHiddenBounds();
    generateVisibleBounds();
    generateSelectedBounds();
    return knob;
}

Index CLVPivotInteractive::cacheResizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    // Knobs past the base class's own are handled by the full resize of this class, as the base's
    // cached drag only gets knobs within its count.
    if (knob >= CLVFreeTransformInteractive::nKnobs())
        return resizeByMovingKnob(knob, vector, modifierFlags);
    return CLVFreeTransformInteractive::cacheResizeByMovingKnob(knob, vector, modifierFlags);
}

// --- nodes -------------------------------------------------------------------------------------------------

void CLVPivotInteractive::selectNodes(std::vector<CLVNode> &nodes, const Rect &rect)
{
    // A group contributes at most one node: if the list already names it, nothing is added, and
    // the returns below stop at the first hit, the pivot before the corners.
    if (std::any_of(nodes.begin(), nodes.end(), [this](const CLVNode &node) { return node.graphicTagNode() == graphicTag(); }))
        return;
    if (rectContainsPoint(rect, pivotPoint())) {
        nodes.emplace_back(graphicTag(), kPivotKnob);
        return;
    }
    (void)hiddenBounds();
    if (transHiddenBoundsPath_.elementCount() < 6)
        return;
    // Elements 6, 4, 2 and 0 stand for rotate knobs 3, 2, 1 and 0 counted from the first, the
    // reverse of pointForKnob's mapping. With several corners in the rectangle, the last one along
    // the outline wins.
    for (const Index element : {6, 4, 2, 0}) {
        if (rectContainsPoint(rect, outlinePoint(transHiddenBoundsPath_, element))) {
            nodes.emplace_back(graphicTag(), kFirstRotateKnob + element / 2);
            return;
        }
    }
}

void CLVPivotInteractive::highlightSelectedNodes(std::span<const CLVNode> nodes)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    const double halfHandle = halfHandleWidth();
    const bool round = interfaceStaticsOf(documentServices()).handleShape == kSquareHandleShape;
    context->setStrokeColor(GraphicsColor{0, 0, 0, 1});
    for (const CLVNode &node : nodes) {
        if (node.graphicTagNode() != graphicTag())
            continue;
        // Each node is sized on its own: only the pivot's mark is larger.
        const double half = kNodeHalfSizeFactor * halfHandle * (node.knobNode() == kPivotKnob ? kPivotNodeEnlargement : 1);
        const Point centre = pointForKnob(node.knobNode());
        const Rect square{centre.x - half, centre.y - half, 2 * half, 2 * half};
        BezierPath mark = round ? BezierPath::withOval(square) : BezierPath::withRect(square);
        mark.setLineWidth(kNodeLineWidthFactor * halfHandle);
        mark.setLineCapStyle(LineCap::Round);
        mark.setLineJoinStyle(LineJoin::Round);
        context->strokePath(mark);
    }
}

bool CLVPivotInteractive::editKnobAllowedWithNodes(Index knob, std::span<const CLVNode> nodes,
                                                   std::optional<CLVNode> *conflict) const
{
    // The range test relies on the rotate knobs and the pivot being numbered without a gap, the
    // pivot last.
    if (knob < kFirstRotateKnob || knob > kPivotKnob)
        return false;
    // A conflict does not change the answer, which stays true; it only names the first other own
    // knob of this group among the nodes. Knobs numbered from ownKnobs on are passed over. Without
    // a conflict the caller's value is left untouched.
    if (conflict) {
        const Index ownKnobs = CLVFreeTransformInteractive::nKnobs();
        for (const CLVNode &node : nodes) {
            if (node.graphicTagNode() == graphicTag() && node.knobNode() != knob && node.knobNode() < ownKnobs) {
                *conflict = node;
                break;
            }
        }
    }
    return true;
}

// --- measuring tape ----------------------------------------------------------------------------------------

void CLVPivotInteractive::checkTapePivotPoint(Point point, TapeMarkInfo *, double radius, std::int64_t *found)
{
    // Writes only on a hit, so a code set earlier survives a miss.
    if (found && distanceBetweenPoints(point, pivotPoint()) < radius)
        *found = kTapeCursorStatePivot;
}

void CLVPivotInteractive::tapePoint(Point point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                                    std::uint64_t)
{
    // The bounds are widened by the radius, since a point just outside the group can still be near
    // a corner. On this way out the caller's code is not touched.
    if (!selected() || !rectContainsPoint(rectInset(selectedBounds(), -radius, -radius), point))
        return;
    // A local code lets the tests run even when the caller passes no place for the result.
    std::int64_t code = found ? *found : kTapeCursorStateNone;
    checkTapePivotPoint(point, markInfo, radius, &code);
    // The pivot takes precedence: corners are tried only when it was not met, so the mark carries
    // either the pivot's percentages or the angle.
    if (code == kTapeCursorStatePivot) {
        if (markInfo) {
            markInfo->xPercentBase = pivotRefAcrossFract();
            markInfo->yPercentBase = pivotRefDownFract();
        }
    } else {
        checkTapeCornerPoints(point, markInfo, radius, &code);
        if (code == kTapeCursorStateCorner && markInfo)
            markInfo->angleDegrees = rotationDegrees();
    }
    if (found)
        *found = code;
}

std::int64_t CLVPivotInteractive::prepareEditingCursorTapePoint(Point point, TapeMarkInfo *markInfo)
{
    // There is no miss here: whatever is not near the pivot counts as a corner, with the group's
    // rotation as the angle to edit.
    if (distanceBetweenPoints(point, pivotPoint()) < kTapePivotRadiusFactor * halfHandleWidth()) {
        if (markInfo) {
            markInfo->xPercentBase = pivotRefAcrossFract();
            markInfo->yPercentBase = pivotRefDownFract();
        }
        return kTapeCursorStatePivot;
    }
    if (markInfo)
        markInfo->angleDegrees = rotationDegrees();
    return kTapeCursorStateCorner;
}

} // namespace velloran
