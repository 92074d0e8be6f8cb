// The turned rectangle's frame at work: its nine knobs and their drags, its handles, its creation
// by a corner-to-corner drag, its flips and transforms, its conversions and its SVG elements; and the oval's
// knife, snapping points and "ellipse".
#include "model/shapes/CLVRotatedRect.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVLock.h"
#include "attributes/CLVPattern.h"
#include "foundation/Angles.h"
#include "foundation/CLVXMLElement.h"
#include "foundation/NumberText.h"
#include "model/hosts/DocumentServices.h"
#include "model/fillet/PathFillet.h"
#include "model/graphic/GraphicKind.h"
#include "model/graphic/MeasurementReport.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GridPairHost.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/hosts/KnifeRoles.h"
#include "model/graphic/TapeFoundCodes.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/path/snapping/PathTapeSearch.h"
#include "model/shapes/arcs/CLVArc.h"
#include "model/svg/SvgMatrix.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// The theme colour of the angle knob and its arc.
constexpr Index kRotatedRectControlThemeColor = 42;
// The theme size that scales the angle arc's line.
constexpr int kRotatedRectControlThemeSize = 4;
// The angle knob lies this fraction of the width from the centre.
constexpr double kRotatedAngleKnobReach = 0.375;
// Knob hit order: the upper left corner first, then the angle knob, then the rest.
constexpr Index kRotatedKnobHitOrder[] = {1, 9, 2, 3, 4, 5, 6, 7, 8};
// A side this short counts as flat when an oval is cut into arcs.
constexpr double kRotatedOvalFlatSide = 0.001;

// The own-frame point of a frame knob, as fractions (-1, 0, 1) of the half sides.
Point rotatedKnobSigns(Index knob)
{
    // Knob positions, opposite knobs and the knob a drag continues with are all derived from this
    // table. Other numbers, the angle knob's 9 among them, give (0, 0), which is the centre.
    switch (knob) {
    case 1: return {-1, -1};
    case 2: return {0, -1};
    case 3: return {1, -1};
    case 4: return {-1, 0};
    case 5: return {1, 0};
    case 6: return {-1, 1};
    case 7: return {0, 1};
    case 8: return {1, 1};
    default: return {0, 0};
    }
}

Index rotatedKnobOfSigns(int sx, int sy)
{
    // The inverse of rotatedKnobSigns, found by search. The signs (0, 0) belong to no frame knob,
    // so they give 0.
    for (Index knob = 1; knob <= 8; ++knob) {
        const Point s = rotatedKnobSigns(knob);
        if (int(s.x) == sx && int(s.y) == sy)
            return knob;
    }
    return 0;
}

Index oppositeRotatedKnob(Index knob)
{
    // Negating both signs mirrors the knob through the centre: knob 3 at (1, -1) becomes (-1, 1),
    // which is knob 6, and knob 4 becomes 5.
    const Point s = rotatedKnobSigns(knob);
    return rotatedKnobOfSigns(-int(s.x), -int(s.y));
}

// The turn as the SVG "transform" writes it, without negative zeros.
AffineTransform svgTurn(double angle)
{
    AffineTransform t = AffineTransform::rotationRadians(angle);
    // Adding 0.0 turns -0.0 into 0.0 and leaves other values alone. At angle 0 the negated sine is
    // such a negative zero, which could otherwise be written with a minus sign.
    t.m11 += 0.0, t.m12 += 0.0, t.m21 += 0.0, t.m22 += 0.0;
    return t;
}

bool isRotatedCornerKnob(Index knob)
{
    return knob == 1 || knob == 3 || knob == 6 || knob == 8;
}

} // namespace

std::shared_ptr<const CLVArrow> arrowWithEndsExchanged(const std::shared_ptr<const CLVArrow> &arrow)
{
    // A null arrow, or one whose ends are equal, comes back as the same pointer, so no new object
    // is made for it.
    if (!arrow || arrow->arrowAtFrontEnd() == arrow->arrowAtBackEnd())
        return arrow;
    // The exchange goes through the property list so that the arrow's other settings travel along
    // without being named here.
    PlistDictionary swapped = arrow->propertyListRepresentation();
    const PlistValue front = swapped.value(QString::fromLatin1(kArrowFrontEndKey));
    const PlistValue back = swapped.value(QString::fromLatin1(kArrowBackEndKey));
    swapped.remove(QString::fromLatin1(kArrowFrontEndKey));
    swapped.remove(QString::fromLatin1(kArrowBackEndKey));
    // Both keys are gone by now, and a missing value stays missing on the other side: an arrow
    // stored with a front end alone comes out with a back end alone.
    if (!back.isNone())
        swapped.insert(QString::fromLatin1(kArrowFrontEndKey), back);
    if (!front.isNone())
        swapped.insert(QString::fromLatin1(kArrowBackEndKey), front);
    return std::make_shared<const CLVArrow>(swapped);
}

// --- the frame -----------------------------------------------------------------------------------

Point CLVRotatedRect::canvasPointOfOwn(Point own) const
{
    // A turn by the angle followed by the shift to the centre. At 90 degrees about (100, 50) the
    // own point (70, 0) lands on (100, 120).
    const double c = std::cos(angle_);
    const double s = std::sin(angle_);
    return {center_.x + own.x * c - own.y * s, center_.y + own.x * s + own.y * c};
}

Point CLVRotatedRect::ownPointOfCanvas(Point canvas) const
{
    // The exact reverse of canvasPointOfOwn: the centre is subtracted first, then the turn is
    // undone with the signs of the sine exchanged. At 90 degrees about (100, 50), (100, 120) gives
    // (70, 0) again.
    const double c = std::cos(angle_);
    const double s = std::sin(angle_);
    const double dx = canvas.x - center_.x;
    const double dy = canvas.y - center_.y;
    return {dx * c + dy * s, -dx * s + dy * c};
}

std::array<Point, 4> CLVRotatedRect::framePoints() const
{
    const double w = width_ / 2;
    const double h = height_ / 2;
    // The order goes round the frame, so neighbouring entries share a side. snappingLineAtIndex
    // and transformGraphic pick corners by position in this array and depend on that order.
    return {canvasPointOfOwn({-w, -h}), canvasPointOfOwn({w, -h}), canvasPointOfOwn({w, h}), canvasPointOfOwn({-w, h})};
}

Point CLVRotatedRect::angleHandlePoint() const
{
    // This is the own point (0.375 * width, 0) on the canvas. A width of 80 puts the knob 30 from
    // the centre, inside the right edge's middle at 40; a width of 0 puts it on the centre.
    const double d = kRotatedAngleKnobReach * width_;
    return {center_.x + d * std::cos(angle_), center_.y + d * std::sin(angle_)};
}

// --- knobs ---------------------------------------------------------------------------------------

Point CLVRotatedRect::pointForKnob(Index knob)
{
    if (knob == kAngleKnob)
        return angleHandlePoint();
    // A number outside the nine knobs gives a default point instead of an error, so callers have
    // to pass a valid knob for the result to mean anything.
    if (knob < 1 || knob > 8)
        return {};
    const Point s = rotatedKnobSigns(knob);
    return canvasPointOfOwn({s.x * width_ / 2, s.y * height_ / 2});
}

Index CLVRotatedRect::checkKnobUnderPoint(Index knob, Point point)
{
    return rectContainsPoint(handleHitRectAtPoint(pointForKnob(knob)), point) ? knob : 0;
}

Index CLVRotatedRect::knobUnderPoint(Point point)
{
    // On a small shape the hit squares overlap and several may contain the point; the first one in
    // the list wins, so the order settles which drag begins.
    for (Index knob : kRotatedKnobHitOrder) {
        if (checkKnobUnderPoint(knob, point))
            return knob;
    }
    return 0;
}

Index CLVRotatedRect::continuingCornerKnob(Index dragged, Point own)
{
    const Point s = rotatedKnobSigns(dragged);
    // The side of the anchor on which the pointer lies picks the new corner. Knob 8 dragged to own
    // (-20, 15) from its anchor gets the signs (-1, 1) and goes on as knob 6.
    const int sx = own.x < 0 ? -1 : own.x > 0 ? 1 : int(s.x);
    const int sy = own.y < 0 ? -1 : own.y > 0 ? 1 : int(s.y);
    return rotatedKnobOfSigns(sx, sy);
}

Index CLVRotatedRect::resizeCornerKnob(Index knob, Point snapped, std::uint64_t modifierFlags)
{
    const bool shift = modifierFlags & kShiftModifierFlag;
    const bool centred = clvLock() && clvLock()->centerLockWithModifier(modifierFlags);
    if (centred) {
        // The centre stays, so the pointer's own coordinates are the half sides: (30, -20) makes
        // the shape 60 by 40. With Shift the sum, 50, is used for both, which is the mean of those
        // two sides.
        const Point own = ownPointOfCanvas(snapped);
        width_ = 2 * std::abs(own.x);
        height_ = 2 * std::abs(own.y);
        if (shift)
            width_ = height_ = std::abs(own.x) + std::abs(own.y);
        return continuingCornerKnob(knob, own);
    }
    // The anchor has to be read before the sides or the centre change, because pointForKnob
    // computes it from them.
    const Index anchorKnob = oppositeRotatedKnob(knob);
    const Point anchor = pointForKnob(anchorKnob);
    // Subtracting two own points cancels the centre and leaves the diagonal from the anchor
    // measured along the shape's own axes, with signs that tell whether the pointer has crossed
    // the anchor.
    const Point fromAnchor = ownPointOfCanvas(snapped) - ownPointOfCanvas(anchor);
    const Index continuing = continuingCornerKnob(knob, fromAnchor);
    if (shift) {
        // The square's side is the mean of the two dragged sides: a diagonal of (60, -40) gives
        // 50.
        width_ = height_ = (std::abs(fromAnchor.x) + std::abs(fromAnchor.y)) / 2;
        // Built about the old centre, then moved so that the anchor corner stays put.
        const Point s = rotatedKnobSigns(oppositeRotatedKnob(continuing));
        // The corner is named from the continuing knob because a crossing changes it: when knob 8
        // turns into knob 6, the corner that must stay put is knob 3 and no longer knob 1.
        const Point anchorNow = canvasPointOfOwn({s.x * width_ / 2, s.y * height_ / 2});
        center_ = center_ + (anchor - anchorNow);
    } else {
        // Anchor and pointer are opposite corners here, so the centre is their midpoint. That
        // holds at any angle and can be taken straight from canvas points.
        width_ = std::abs(fromAnchor.x);
        height_ = std::abs(fromAnchor.y);
        center_ = {(anchor.x + snapped.x) / 2, (anchor.y + snapped.y) / 2};
    }
    return continuing;
}

Index CLVRotatedRect::resizeEdgeKnob(Index knob, Point snapped, std::uint64_t modifierFlags)
{
    const bool centred = clvLock() && clvLock()->centerLockWithModifier(modifierFlags);
    const Point sign = rotatedKnobSigns(knob);
    // Knobs 4 and 5 lie on the left and right edges and change the width; the remaining edge
    // knobs, 2 and 7, change the height.
    const bool across = knob == 4 || knob == 5;
    // The outward axis of the dragged edge, on the canvas.
    const double axisAngle = angle_ + (across ? (sign.x > 0 ? 0 : std::numbers::pi)
                                              : (sign.y > 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2));
    const Point axis{std::cos(axisAngle), std::sin(axisAngle)};
    const Index opposite = oppositeRotatedKnob(knob);
    // The fixed point is the centre or the middle of the opposite edge. Like the corner's anchor,
    // it has to be taken before the side is written below.
    const Point from = centred ? center_ : pointForKnob(opposite);
    // The projection on the outward axis drops any movement along the edge. It is negative once
    // the pointer has passed the fixed point.
    const double s = (snapped.x - from.x) * axis.x + (snapped.y - from.y) * axis.y;
    double &side = across ? width_ : height_;
    if (centred) {
        side = 2 * std::abs(s);
    } else {
        side = std::abs(s);
        // The signed s carries the centre to the proper side after a crossing. From (0, 0) along
        // (1, 0), s = -10 gives a side of 10 and the centre (-5, 0), and the drag goes on with the
        // opposite knob.
        center_ = {from.x + axis.x * s / 2, from.y + axis.y * s / 2};
    }
    return s < 0 ? opposite : knob;
}

Index CLVRotatedRect::resizeAngleKnob(Point vector, std::uint64_t modifierFlags)
{
    const Point from = angleHandlePoint();
    Point q = from + vector;
    GridPairHost *grid = graphicController() ? graphicController()->gridPair() : nullptr;
    // The centre is given as the reference for the snap, and snapVectorPointer adjusts the
    // movement in place. Without guidelines the pointer is used as it is.
    if (grid && grid->snappingGuidelines()) {
        setSnapRequest(4);
        setReferenceOrientSnap(center_);
        Point snapped = vector;
        grid->snapVectorPointer(&snapped, from, *this, modifierFlags);
        q = from + snapped;
    }
    // Only the direction from the centre counts. The pointer's distance is dropped, since
    // angleHandlePoint derives the knob's distance from the width.
    double angle = angleOfVector(q.x - center_.x, q.y - center_.y);
    if (modifierFlags & kShiftModifierFlag)
        angle = normalizeAngle(roundAngleToStep(angle, 15));
    // The gradient turns with the shape, step by step, so the drag's replay backwards turns it back.
    if (gradientFillIsOn() && gradientFill() && angle != angle_) {
        // A changed copy replaces the fill, and this has to happen before angle_ is assigned,
        // because the step is the new angle less the former one. A shape turned from 30 to 45
        // degrees takes a gradient at 20 to 35.
        auto turned = std::make_shared<CLVMutableGradientFill>(*gradientFill());
        turned->setGradientAngle(normalizeAngle(gradientFill()->gradientAngle() + angle - angle_));
        setGradientFill(std::move(turned));
    }
    angle_ = angle;
    return kAngleKnob;
}

// Carries out one step of a knob drag: the helpers change the parameters alone, and this method
// surrounds them with the change notices, the snapping, the rebuild and the bounds. The caller
// passes the returned knob to the next step.
Index CLVRotatedRect::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    // An unknown knob leaves the graphic and the vector untouched and sends no change notice.
    if (knob < 1 || knob > kAngleKnob)
        return knob;
    // The position is kept now because the resize moves the knob, and the reported movement is
    // measured from here.
    const Point before = pointForKnob(knob);
    Index continuing = knob;
    willChange();
    if (knob == kAngleKnob) {
        continuing = resizeAngleKnob(vector, modifierFlags);
    } else {
        Point snapped = before + vector;
        // The position is snapped, not the movement, so the knob lands on the grid even if it
        // started off it. Without a controller or a grid the raw position is used.
        if (GridPairHost *grid = graphicController() ? graphicController()->gridPair() : nullptr)
            snapped = grid->pointSnap(snapped, *this);
        continuing = isRotatedCornerKnob(knob) ? resizeCornerKnob(knob, snapped, modifierFlags)
                                               : resizeEdgeKnob(knob, snapped, modifierFlags);
    }
    bezCreate();
    didChange();
    // The movement achieved, which snapping, Shift or a crossing can make different from the one
    // asked for. It runs from the old place of the dragged knob to the new place of the continuing
    // one, so it has to follow the resize.
    vector = pointForKnob(continuing) - before;
    generateAllBounds();
    return continuing;
}

void CLVRotatedRect::selectNodes(std::vector<CLVNode> &nodes, const Rect &rect)
{
    // A graphic that already has a node in the list adds no second one.
    for (const CLVNode &node : nodes) {
        if (node.graphicTagNode() == graphicTag())
            return;
    }
    // The angle knob is tried first, then the edge middles; corners are left out, in line with
    // editKnobAllowedWithNodes. The first knob inside the rectangle ends the search, so one call
    // selects at most one.
    for (Index knob : {Index(9), Index(2), Index(5), Index(7), Index(4)}) {
        if (rectContainsPoint(rect, pointForKnob(knob))) {
            check(nodes, knob);
            return;
        }
    }
}

bool CLVRotatedRect::editKnobAllowedWithNodes(Index knob, std::span<const CLVNode> nodes,
                                              std::optional<CLVNode> *conflict) const
{
    // Corners are refused before rectBoundsEditKnob is asked, so conflict is not written for them.
    if (isRotatedCornerKnob(knob))
        return false;
    return rectBoundsEditKnob(knob, nodes, conflict);
}

void CLVRotatedRect::drawHandlesInView(GraphicViewHost *view)
{
    for (Index knob = 1; knob <= 8; ++knob)
        drawHandleAtPoint(pointForKnob(knob), view);
    if (!matchedGroupNested()) {
        const GraphicsColor color = documentServices().theme.color(kRotatedRectControlThemeColor, windowIsMain());
        const double hw = halfHandleWidth();
        // The direction of the diagonal measures how tall the frame is for its width. The arc
        // reaches this angle over 1.8 to each side, at most 30 degrees: a frame of 140 by 75 has a
        // diagonal at about 28.2 degrees and gets about 15.7.
        const double corner = normalizeAngle(angleOfVector(width_, height_));
        double span = std::min(30.0, std::abs(degreesFromRadians(corner)) / 1.8);
        // The tangent is height over width, so the product is 0.375 of the height. If that is less
        // than a whole handle width, the arc would vanish behind the knob and is left out.
        if (std::tan(corner) * kRotatedAngleKnobReach * width_ < 2 * hw)
            span = 0;
        GraphicsContext *context = GraphicsContext::current();
        if (span > 0 && context) {
            BezierPath arc;
            const double degrees = degreesFromRadians(normalizeAngle(angle_));
            // The arc has the angle knob's distance as its radius and extends equally to both
            // sides of the angle, so the knob drawn afterwards sits in its middle.
            arc.appendArc(center_, kRotatedAngleKnobReach * width_, degrees + span, degrees - span, true);
            arc.setLineWidth(0.4 * hw * documentServices().theme.uiSize(kRotatedRectControlThemeSize));
            arc.setLineCapStyle(LineCap::Round);
            context->setStrokeColor(color);
            context->strokePath(arc);
        }
        drawHandleAtPoint(angleHandlePoint(), view, color);
    }
    if (clvLock() && clvLock()->centerLock())
        drawCenterLock();
}

Rect CLVRotatedRect::generateSelectedBounds()
{
    // The corners and the angle knob may stand off the drawn outline: all are repainted.
    Rect bounds = CLVBezier::generateSelectedBounds();
    for (Index knob = 1; knob <= kAngleKnob; ++knob)
        bounds = rectUnion(bounds, handleRectAtPoint(pointForKnob(knob)));
    bounds = adjustBoundsRect(bounds);
    // The widened rectangle is stored and marked valid last, so a later reader of the selected
    // bounds gets the one that includes the handles.
    setSelectedBounds(bounds);
    setSelectedBoundsValid(true);
    return bounds;
}

// --- creation --------------------------------------------------------------------------------------

void CLVRotatedRect::beginRotatedCreation(CLVDocument *document, Point start)
{
    // Without a document the graphic keeps the one it has.
    if (document)
        setGraphicDocument(document);
    creationStart_ = start;
    creationEnd_ = start;
    center_ = start;
    angle_ = 0;
    width_ = 0;
    height_ = 0;
    setFirstCreateStep(true);
    // No outline has been built at this point, so the bounds are stated directly as an empty
    // rectangle at the press and marked valid.
    setHiddenBounds({start.x, start.y, 0, 0});
    setHiddenBoundsValid(true);
}

void CLVRotatedRect::rotatedBoxCreationTo(Point point, bool square)
{
    willChange();
    double dx = point.x - creationStart_.x;
    double dy = point.y - creationStart_.y;
    if (square) {
        // The longer side wins and each direction keeps its sign: a drag of (30, -50) becomes (50,
        // -50). A zero distance counts with its own sign, so a vertical drag still opens a square.
        const double side = std::max(std::abs(dx), std::abs(dy));
        dx = std::copysign(side, dx);
        dy = std::copysign(side, dy);
    }
    // The box's corners are the press and the point: the centre lies halfway, and the sides are
    // the box's own, so that the shape fills what was dragged.
    center_ = {creationStart_.x + dx / 2, creationStart_.y + dy / 2};
    angle_ = radiansFromDegrees(creationAngleDegrees());
    // When the own x axis runs closer to the canvas's y axis, the sides change places so that the
    // shape still fills the box. A drag of (30, 50) gives width 30 and height 50 at 0 degrees, but
    // width 50 and height 30 at 90.
    const bool quarterTurn = std::abs(std::sin(angle_)) > std::abs(std::cos(angle_));
    width_ = quarterTurn ? std::abs(dy) : std::abs(dx);
    height_ = quarterTurn ? std::abs(dx) : std::abs(dy);
    // This is the corner after squaring, which can differ from the pointer's position.
    creationEnd_ = {creationStart_.x + dx, creationStart_.y + dy};
    bezCreate();
    didChange();
}

bool CLVRotatedRect::endRotatedBoxCreation(double zoomPercent)
{
    setFirstCreateStep(false);
    // The longer side decides, so a thin shape is kept. At 200 percent a longest side of 6
    // measures 12 on the screen and passes; exactly 10 does not.
    return std::max(width_, height_) * zoomPercent / 100 > kLeastCreationScreenWidth;
}

// --- flips and transforms -------------------------------------------------------------------------

std::shared_ptr<CLVGraphic> CLVRotatedRect::flipWithFlipSpec(int flipSpec)
{
    const double pi = std::numbers::pi;
    // The flips leave the centre where it is and change the angle alone; the symmetric outline
    // needs nothing more. At 30 degrees case 1 gives 150 and case 3 gives 120. An unknown value
    // returns the graphic without a rebuild.
    switch (flipSpec) {
    case 1: angle_ = normalizeAngle(pi - angle_); break;
    case 2: angle_ = reverseAngle(angle_); break;
    case 3: angle_ = normalizeAngle(angle_ + pi / 2); break;
    case 4: angle_ = normalizeAngle(angle_ - pi / 2); break;
    case 5: angle_ = normalizeAngle(pi - reverseAngle(angle_)); break;
    default: return weak_from_this().lock();
    }
    bezCreate();
    invalidateBounds();
    // The outline already follows the new angle. The same flip about the unmoved centre is then
    // handed on as a transform.
    flipApplyTransform(flipTransformWithFlipSpec(flipSpec, center_));
    // The cast requires PatternFlip to number its flips as flipSpec does.
    if (patternIsOn())
        setGraphicPattern(graphicPattern()->flipWithFlipSpec(static_cast<PatternFlip>(flipSpec)));
    return weak_from_this().lock();
}

void CLVRotatedRect::transformGraphic(const CLVAffineTrans &transform)
{
    // The frame's corners under the transform give the new centre, turn and sides.
    const std::array<Point, 4> frame = framePoints();
    // Three corners suffice: the first and third are a diagonal and give the centre, and the
    // second and third enclose the right edge.
    const Point p0 = transform.transformPoint(frame[0]);
    const Point p1 = transform.transformPoint(frame[1]);
    const Point p2 = transform.transformPoint(frame[2]);
    center_ = {(p0.x + p2.x) / 2, (p0.y + p2.y) / 2};
    const Point rightMiddle{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
    angle_ = angleBetweenPoints(center_, rightMiddle);
    // ownPointOfCanvas reads center_ and angle_, so both must be set by now. The corner's own
    // coordinates are the new half sides: a frame of 40 by 20 scaled by 2 has it at (-40, -20) and
    // becomes 80 by 40. The absolute value covers mirrored frames.
    const Point own = ownPointOfCanvas(p0);
    width_ = 2 * std::abs(own.x);
    height_ = 2 * std::abs(own.y);
    bezCreate();
    invalidateBounds();
}

// --- conversions ----------------------------------------------------------------------------------

bool CLVRotatedRect::acceptsConvertToClass(const CLVGraphicClass &graphicClass) const
{
    if (&graphicClass == &this->graphicClass())
        return false;
    // Both plain kinds are offered to derived kinds too, as the receiver's own class has been
    // ruled out above.
    return &graphicClass == &CLVRotatedOval::staticGraphicClass() || &graphicClass == &CLVRotatedRect::staticGraphicClass()
        || CLVBezier::acceptsConvertToClass(graphicClass);
}

CLVGraphic::GraphicList CLVRotatedRect::convertToClass(const CLVGraphicClass &graphicClass)
{
    // Nothing to do for the receiver's own class; a function curve still becomes a plain oval.
    if (&graphicClass == &this->graphicClass())
        return {};
    if (&graphicClass == &CLVRotatedOval::staticGraphicClass() || &graphicClass == &CLVRotatedRect::staticGraphicClass()) {
        std::shared_ptr<CLVGraphic> made = graphicClass.make();
        auto *turned = graphicOfKind<CLVRotatedRect>(made.get());
        if (!turned)
            return {};
        turned->clvinitWithCLVBez(*this);
        // The frame is copied after the general set-up, and bezCreate then draws it with the new
        // class's masterRotatedRectPath, so a rectangle's frame yields the inscribed oval and the
        // reverse.
        turned->center_ = center_;
        turned->angle_ = angle_;
        turned->width_ = width_;
        turned->height_ = height_;
        // With the flag set, the bezCreate that follows would return without drawing anything.
        turned->keepLoadedPath_ = false;
        turned->bezCreate();
        turned->invalidateBounds();
        return {made};
    }
    return CLVBezier::convertToClass(graphicClass);
}

// --- reversing and fillets --------------------------------------------------------------------------

std::shared_ptr<CLVGraphic> CLVRotatedRect::reversePath()
{
    setArrow(arrowWithEndsExchanged(arrow()));
    setReversedPath(!reversedPath());
    // A path still held from loading would make bezCreate return early, and the outline would go
    // on running against the new direction flag.
    keepLoadedPath_ = false;
    bezCreate();
    invalidateBounds();
    return weak_from_this().lock();
}

CLVGraphic::GraphicList CLVRotatedRect::filletWithRadius(double radius, int type, bool addCircles)
{
    return closedPathFilletWithRadius(*this, radius, type, addCircles);
}

// --- filled shapes ------------------------------------------------------------------------------------

namespace {

// Makes a style that paints the area of the former stroke: the line's colour becomes the fill and
// no line is left. Even-odd is asked for by the ring, whose inner outline then cuts a hole
// whichever way it runs.
std::shared_ptr<const CLVGraphicStyle> rotatedFillInLineColor(const CLVGraphicStyle &style, bool evenOdd)
{
    CLVMutableGraphicStyle filled(style);
    filled.setDrawsFill(true);
    filled.setFillColor(style.lineColor());
    filled.setDrawsLine(false);
    if (evenOdd)
        filled.setCLVWindingRule(WindingRule::EvenOdd);
    return std::make_shared<const CLVGraphicStyle>(filled);
}

std::shared_ptr<const CLVGraphicStyle> rotatedWithoutLine(const CLVGraphicStyle &style)
{
    CLVMutableGraphicStyle unlined(style);
    unlined.setDrawsLine(false);
    return std::make_shared<const CLVGraphicStyle>(unlined);
}

} // namespace

void CLVRotatedRect::convertToFilledShapes(GraphicList &shapes)
{
    const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    // Changing the sides by the line width reproduces the stroke's edges only where the corners
    // stay sharp, so round and bevel joins go to the path's own method. The oval has no corners
    // and skips the join test.
    if (!style || !style->drawsLine() || (strokeJoinsShowOnOutline() && style->lineJoinStyle() != LineJoin::Miter)) {
        CLVBezier::convertToFilledShapes(shapes);
        return;
    }
    const double w = style->lineWidth();
    const bool filled = style->drawsFill() || patternIsOn() || gradientFillIsOn();
    // Half the line lies on each side of the outline, so a side changes by the full width: 100 by
    // 60 with a line of 4 gives 104 by 64 outside and 96 by 56 inside. The limit at 0 keeps a line
    // thicker than the shape from making a side negative.
    const auto sized = [this](double grow) {
        std::shared_ptr<CLVGraphic> copy = copyWithZone();
        auto *turned = graphicOfKind<CLVRotatedRect>(copy.get());
        turned->width_ = std::max(0.0, width_ + grow);
        turned->height_ = std::max(0.0, height_ + grow);
        turned->keepLoadedPath_ = false;
        turned->bezCreate();
        turned->invalidateBounds();
        return copy;
    };
    if (filled) {
        // The outer shape takes the line's colour over its whole area and goes into the list
        // first; the inner one has to lie over it for the fill to show.
        std::shared_ptr<CLVGraphic> outer = sized(w);
        outer->loadNullProperties();
        outer->setGraphicStyle(rotatedFillInLineColor(*style, false));
        outer->invalidateBounds();
        std::shared_ptr<CLVGraphic> inner = sized(-w);
        inner->setGraphicStyle(rotatedWithoutLine(*style));
        inner->invalidateBounds();
        shapes.push_back(std::move(outer));
        shapes.push_back(std::move(inner));
        return;
    }
    // One ring: the outer outline with the inner one inside it, filled even-odd.
    BezierPath ring = graphicOfKind<CLVRotatedRect>(sized(w).get())->path();
    // The resized copy is a temporary that ends with this statement, so its path has to be
    // appended within it.
    ring.appendPath(graphicOfKind<CLVRotatedRect>(sized(-w).get())->path());
    // The cast selects the constructor that takes a CLVGraphic; without it overload resolution
    // would prefer the copy constructor of CLVBezier.
    auto made = std::make_shared<CLVBezier>(static_cast<const CLVGraphic &>(*this));
    made->clvinitWithCLVBez(*this);
    made->loadNullProperties();
    made->setGraphicStyle(rotatedFillInLineColor(*style, true));
    made->setBezPath(ring);
    made->invalidateBounds();
    shapes.push_back(std::move(made));
}

// --- snapping, the tape and reports --------------------------------------------------------------------

void CLVRotatedRect::snappingLineAtIndex(Index index, Point *a, Point *b)
{
    const std::array<Point, 4> p = framePoints();
    const auto mid = [](Point u, Point v) { return Point{(u.x + v.x) / 2, (u.y + v.y) / 2}; };
    // The line between the top and bottom middles is the starting value, so index 0 and any index
    // without a case give the height axis.
    Point from = mid(p[0], p[1]);
    Point to = mid(p[2], p[3]);
    switch (index) {
    case 1: from = mid(p[0], p[3]), to = mid(p[1], p[2]); break;
    case 2: from = p[0], to = p[1]; break;
    case 3: from = p[1], to = p[2]; break;
    case 4: from = p[2], to = p[3]; break;
    case 5: from = p[3], to = p[0]; break;
    default: break;
    }
    if (a)
        *a = from;
    if (b)
        *b = to;
}

void CLVRotatedRect::loadOrientWithIndex(Index index, Point *a, Point *b)
{
    snappingLineAtIndex(index == 1 ? 1 : 0, a, b);
}

std::int64_t CLVRotatedRect::prepareEditingCursorTapePoint(Point point, TapeMarkInfo *markInfo)
{
    TapeMarkInfo mark;
    std::int64_t found = kTapeFoundBoundsSize;
    switch (knobUnderPoint(point)) {
    case 2:
    case 7:
        mark.width = width_;
        found = kTapeFoundHorizontalEdge;
        break;
    case 4:
    case 5:
        mark.height = height_;
        found = kTapeFoundVerticalEdge;
        break;
    case kAngleKnob:
        mark.angleDegrees = degreesFromRadians(angle_);
        found = kTapeFoundAngle;
        break;
    // Corners arrive here, and so does a point on no knob, for which knobUnderPoint answers 0.
    default:
        mark.width = width_;
        mark.height = height_;
        break;
    }
    if (markInfo)
        *markInfo = mark;
    return found;
}

void CLVRotatedRect::tapePoint(Point point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                               std::uint64_t flags)
{
    // A point farther than radius outside the bounds is turned away before any distance is
    // measured.
    if (!found || !rectContainsPoint(rectInset(hiddenBounds(), -radius, -radius), point))
        return;
    // The code the caller came with is kept: only a differing value shows that this call has found
    // something.
    const std::int64_t before = *found;
    Point foundPoint = point;
    std::optional<TapeMarkInfo> mark;
    if (flags & kTapeCommandFlag) {
        bezPathTapePoint(&foundPoint, markInfo, radius, found, flags);
        // Only these two results end the search. After any other one the edge middles and the
        // centre still get their turn.
        if (*found == kTapeFoundCurve || *found == kTapeFoundRadiusAndAngle) {
            if (markInfo)
                markInfo->xPoint = foundPoint.x, markInfo->yPoint = foundPoint.y;
            return;
        }
    }
    std::optional<Point> knob;
    for (Index k : {Index(2), Index(4), Index(5), Index(7)}) {
        if (pointDistance(point, pointForKnob(k)) < radius) {
            knob = pointForKnob(k);
            break;
        }
    }
    // The centre is tried only if no edge middle is near, so on a small shape an edge middle takes
    // precedence.
    if (!knob && pointDistance(point, center_) < radius)
        knob = center_;
    if (knob) {
        *found = kTapeFoundPoint;
        // A knob farther from the centre than the pointer measures from the centre.
        if (pointDistance(*knob, center_) > pointDistance(point, center_)) {
            // Here width and height hold the offset from the centre, not the sides: with the
            // centre at (100, 50), an edge middle at (140, 50) gives 40 and 0. The centre itself
            // lies at distance 0 and cannot enter this branch.
            mark = TapeMarkInfo{};
            mark->width = knob->x - center_.x;
            mark->height = knob->y - center_.y;
            *found = kTapeFoundRadiusAndAngle;
        }
        foundPoint = *knob;
    } else if (*found == before) {
        // The outline is searched only if no knob was near and nothing had been found before, and
        // the angle knob only if the outline yields nothing either.
        bezPathTapePoint(&foundPoint, markInfo, radius, found, flags);
        if (*found == before && pointDistance(point, angleHandlePoint()) < radius) {
            mark = TapeMarkInfo{};
            mark->width = width_;
            mark->height = height_;
            mark->angleDegrees = degreesFromRadians(angle_);
            foundPoint = angleHandlePoint();
            *found = kTapeFoundSizeAndAngle;
        }
    }
    if (*found != before && markInfo) {
        // Without a mark of its own this method keeps what the outline search wrote into markInfo
        // and adds just the point.
        if (mark)
            *markInfo = *mark;
        markInfo->xPoint = foundPoint.x;
        markInfo->yPoint = foundPoint.y;
    }
}

bool CLVRotatedRect::supportsDimensionReport(std::int32_t kind)
{
    // The test relies on the kinds from kReportCenter to kReportRadians being consecutive numbers;
    // one placed between them without a case in dimensionReport would be passed to the base class
    // there.
    return (kind >= kReportCenter && kind <= kReportRadians) || CLVBezier::supportsDimensionReport(kind);
}

std::optional<std::vector<CLVReportInfo>> CLVRotatedRect::dimensionReport(std::int32_t kind, Index index,
                                                                          const CLVConnectorSpec *connectorSpec)
{
    switch (kind) {
    case kReportCenter:
    case kReportPair:
        return std::vector<CLVReportInfo>{CLVReportInfo::reportWithCenterX(center_.x),
                                          CLVReportInfo::reportWithCenterY(center_.y)};
    case kReportArea:
        return std::vector<CLVReportInfo>{CLVReportInfo::reportWithArea(width_ * height_)};
    case kReportPerimeter:
        return std::vector<CLVReportInfo>{CLVReportInfo::reportWithPerimeter(2 * (width_ + height_))};
    case kReportDegrees:
        return std::vector<CLVReportInfo>{CLVReportInfo::reportWithAngleDegrees(degreesFromRadians(angle_))};
    case kReportRadians:
        return std::vector<CLVReportInfo>{CLVReportInfo::reportWithAngleRadians(angle_)};
    default:
        return CLVBezier::dimensionReport(kind, index, connectorSpec);
    }
}

// --- SVG --------------------------------------------------------------------------------------------

CLVXMLElement CLVRotatedRect::svgTurnedRoot(const char *name)
{
    CLVXMLElement element;
    element.setName(QString::fromLatin1(name));
    element.appendAttribute(QStringLiteral("id"), graphicTagString_Required());
    element.setRequiredID(true);
    return element;
}

std::optional<CLVXMLElement> CLVRotatedRect::svgElement()
{
    if (arrowIsOn() || patternIsOn())
        return CLVBezier::svgElement();
    return svgTurnedElement();
}

std::optional<CLVXMLElement> CLVRotatedRect::svgTurnedElement()
{
    const int digits = kExportNumberDigits;
    // Knob 1 turned back into the unturned frame whose "transform" turns it into place.
    const Point corner = AffineTransform::rotationRadians(-angle_).transformPoint(pointForKnob(1));
    // The "transform" turns about the canvas origin, not about the shape, so x and y have to be
    // given before that turn. For 40 by 20 about (100, 50) at 90 degrees, knob 1 lies at (110, 30)
    // and turns back to (30, -110); the turn brings that rectangle's centre, (50, -100), to (100,
    // 50).
    CLVXMLElement element = svgTurnedRoot("rect");
    element.appendAttribute(QStringLiteral("x"), compactNumberString(digits, corner.x));
    element.appendAttribute(QStringLiteral("y"), compactNumberString(digits, corner.y));
    element.appendAttribute(QStringLiteral("width"), compactNumberString(digits, width_));
    element.appendAttribute(QStringLiteral("height"), compactNumberString(digits, height_));
    element.appendAttribute(QStringLiteral("transform"),
                            svgMatrixString(svgTurn(angle_), digits));
    return element;
}

// --- the oval ---------------------------------------------------------------------------------------

std::optional<CLVXMLElement> CLVRotatedOval::svgTurnedElement()
{
    const int digits = kExportNumberDigits;
    const double angle = angleRotatedRect();
    // As with the rectangle's corner, the centre is turned back about the canvas origin so that
    // the "transform" brings it to its place. An ellipse is described by its centre and half
    // sides, so no corner is needed.
    const Point centre = AffineTransform::rotationRadians(-angle).transformPoint(centerRotatedRect());
    CLVXMLElement element = svgTurnedRoot("ellipse");
    element.appendAttribute(QStringLiteral("cx"), compactNumberString(digits, centre.x));
    element.appendAttribute(QStringLiteral("cy"), compactNumberString(digits, centre.y));
    element.appendAttribute(QStringLiteral("rx"), compactNumberString(digits, widthRotatedRect() / 2));
    element.appendAttribute(QStringLiteral("ry"), compactNumberString(digits, heightRotatedRect() / 2));
    element.appendAttribute(QStringLiteral("transform"), svgMatrixString(svgTurn(angle), digits));
    return element;
}

bool CLVRotatedOval::acceptsConvertToClass(const CLVGraphicClass &graphicClass) const
{
    if (&graphicClass == &this->graphicClass())
        return false;
    return CLVRotatedRect::acceptsConvertToClass(graphicClass);
}

Point CLVRotatedOval::snappingPointAtIndex(Index index) const
{
    const double w = widthRotatedRect() / 2;
    const double h = heightRotatedRect() / 2;
    switch (index) {
    case 1: return canvasPointOfOwn({w, 0});
    case 2: return canvasPointOfOwn({-w, 0});
    case 3: return canvasPointOfOwn({0, -h});
    case 4: return canvasPointOfOwn({0, h});
    default: return centerRotatedRect();
    }
}

void CLVRotatedOval::bezPathTapePoint(Point *point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                                      std::uint64_t)
{
    if (!point || !rectContainsPoint(rectInset(hiddenBounds(), -radius, -radius), *point))
        return;
    // The point serves as input and output: it brings the pointer in and can carry the place found
    // on the outline back. The flags play no part here.
    outlineTapePoint(path(), point, markInfo, radius, found);
}

CLVGraphic::GraphicList CLVRotatedOval::cutWithKnife(CLVGraphic &knife)
{
    const auto *multiKnife = std::as_const(knife).role<MultiKnifeRole>();
    const std::vector<Point> pair = multiKnife ? multiKnife->cutMarkPairPoints() : std::vector<Point>{};
    // Two arcs can meet only at exactly two crossings; with fewer, more or no such knife role the
    // path's own cut is used.
    if (pair.size() != 2)
        return CLVBezier::cutWithKnife(knife);
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    const Point centre = centerRotatedRect();
    const double angle = angleRotatedRect();
    double radius = 0;
    Point axes{1, 1};
    // The arc is a circle with half the shorter side as its radius, stretched along the longer
    // side: 100 by 40 gives radius 20 and axes (2.5, 1). A nearly flat side leaves the stretch at
    // 1, which avoids dividing by almost nothing.
    if (h < w) {
        radius = h / 2;
        if (h > kRotatedOvalFlatSide)
            axes = {w / h, 1};
    } else {
        radius = w / 2;
        if (w > kRotatedOvalFlatSide)
            axes = {1, h / w};
    }
    // An arc's angles are taken on its circle before the stretch: the crossing is taken back
    // through the turn and the stretch, so that each arc ends on the crossing.
    const auto arcAngle = [&](Point p) {
        // With 100 by 40, the crossing at own (25, 17.32) becomes (10, 17.32) on the circle, an
        // angle of 60 degrees. The plain direction would be about 34.7 degrees and would end the
        // arc at the wrong place.
        const Point own = ownPointOfCanvas(p);
        return normalizeAngle(std::atan2(own.y / axes.y, own.x / axes.x));
    };
    const double t0 = arcAngle(pair[0]);
    const double t1 = arcAngle(pair[1]);
    GraphicList arcs;
    // The second arc runs from the end of the first back to its start, so the two together cover
    // the whole oval without overlapping.
    for (const bool second : {false, true}) {
        auto arc = std::make_shared<CLVArc>();
        // The general set-up from the oval comes before the arc's own values, and bezCreate after
        // them, since it builds the arc from those values.
        arc->clvinitWithCLVBez(*this);
        arc->setCenterArc(centre);
        arc->setOrientationArc(angle);
        arc->setRadiusArc(radius);
        arc->setAxesArc(axes);
        arc->setStartAngleArc(second ? t1 : t0);
        arc->setEndAngleArc(second ? t0 : t1);
        arc->bezCreate();
        arc->setGraphicDocument(graphicDocument());
        arc->invalidateBounds();
        arcs.push_back(std::move(arc));
    }
    return arcs;
}

} // namespace velloran
