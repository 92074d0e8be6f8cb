/*
 * Draws a circle with a gap in it: an arc of the main radius whose ends are joined either through
 * a single tip point at the second radius or, for the key, by a straight-sided slot as wide as the
 * gap. Two stored angles bound the gap, and the tip's direction is worked out from them whenever
 * it is needed, so turning both angles turns the whole shape. Drags and transforms change these
 * numbers first and then call bezCreate(), which makes the outline afresh; the creation step and
 * the loading of a property list leave that call to others. The key inherits the angles, drags and
 * storage and replaces the outline and the snapping geometry.
 */
#include "model/shapes/modcircles/CLVCogCircle.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/Angles.h"
#include "foundation/CLVAffineTrans.h"
#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"
#include "model/graphic/GraphicKind.h"
#include "model/graphic/MeasurementReport.h"
#include "model/shapes/arcs/ArcShapeKeys.h"
#include "model/shapes/modcircles/ModifiedCircleClass.h"
#include "platform/ModifierFlags.h"

#include <cmath>

namespace velloran {

namespace {

constexpr char kCogStartAngleKey[] = "StartAngleModifiedCircle";
constexpr char kCogEndAngleKey[] = "EndAngleModifiedCircle";

// The widest gap a start or end drag leaves: just under half a turn.
constexpr double kCogWidestGap = 3.1405926535897932;
// Below these the tip drag does not divide or compare.
constexpr double kCogTipLeast = 1e-4;
constexpr double kCogTipLeastRatio = 0.001;
// From this ratio of the tip's distance to the radius, Command turns the gap as the tip moves.
constexpr double kCogTipTurnRatio = 0.1;
// The rectangle of a default graphic given one of no width.
constexpr double kCogDefaultExtent = 100;

// The default of a kind for a rectangle: 15 degrees either side of angle 0, the tip at half the
// inset width, the circle 1.2 times as far out.
std::shared_ptr<CLVGraphic> defaultCogInRect(const CLVGraphicClass &graphicClass, Rect bounds)
{
    std::shared_ptr<CLVGraphic> graphic = graphicClass.make ? graphicClass.make() : nullptr;
    auto *cog = graphicOfKind<CLVCogCircle>(graphic.get());
    if (!cog)
        return nullptr;
    // A rectangle of no width becomes a 100 by 100 square at the same corner. Only the width sets
    // the radii; the height just helps to place the centre.
    if (bounds.width() == 0)
        bounds = {bounds.minX(), bounds.minY(), kCogDefaultExtent, kCogDefaultExtent};
    const std::shared_ptr<const CLVGraphicStyle> style = cog->graphicStyle();
    // Half the line's width is taken off on each side: a width of 100 with a line of 2 leaves 98,
    // so the tip lies 49 from the centre and the circle gets 1.2 times that, 58.8.
    const double inset = style && style->drawsLine() ? style->lineWidth() / 2 : 0;
    bounds = rectInset(bounds, inset, inset);
    cog->setCenterModifiedCircle({bounds.midX(), bounds.midY()});
    cog->setStartAngleModifiedCircle(normalizeAngle(radiansFromDegrees(kCogCreateAngleDeltaDegrees)));
    cog->setEndAngleModifiedCircle(normalizeAngle(radiansFromDegrees(-kCogCreateAngleDeltaDegrees)));
    cog->setSecondRadiusModifiedCircle(bounds.width() / 2);
    cog->setMainRadiusModifiedCircle(kModifiedCircleCreateSecondRadiusFraction * bounds.width() / 2);
    cog->bezCreate();
    return graphic;
}

} // namespace

const CLVGraphicClass &CLVCogCircle::staticGraphicClass()
{
    // The lambda calls staticGraphicClass() when a default is made, not while the static is being
    // built. Running it during that initialisation would enter the function again, which C++
    // leaves undefined.
    static const CLVGraphicClass graphicClass =
        withDetailsPage(modifiedCircleGraphicClass<CLVCogCircle>(
        "CLVCogCircle", CLVModifiedCircle::staticGraphicClass(), "Cog",
        [](const Rect &bounds) { return defaultCogInRect(staticGraphicClass(), bounds); }), "Cog");
    return graphicClass;
}

const CLVGraphicClass &CLVCogCircle::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVCogCircle::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVModifiedCircle::copyWithZone();
    // The gap angles belong to this class, so they are copied here, and the outline is built again
    // because it depends on them. The call is virtual, so a copied key gets a key's outline.
    if (auto *cog = graphicOfKind<CLVCogCircle>(copy.get())) {
        cog->startAngle_ = startAngle_;
        cog->endAngle_ = endAngle_;
        cog->bezCreate();
    }
    return copy;
}

double CLVCogCircle::startAngleModifiedCircleBezCreate() const
{
    // The ends are swapped together with the direction, so the arc stays on the same side of the
    // gap: 15 to 345 degrees counter-clockwise and 345 to 15 clockwise both cover the same 330
    // degrees.
    return clockwiseModifiedCircle() ? endAngle_ : startAngle_;
}

double CLVCogCircle::endAngleModifiedCircleBezCreate() const
{
    return clockwiseModifiedCircle() ? startAngle_ : endAngle_;
}

double CLVCogCircle::tipAngle() const
{
    // As the bisector of the gap, the tip moves half as far as one end: dragging the start by 10
    // degrees turns it by 5.
    return bisectAngles(normalizeAngle(startAngle_), normalizeAngle(endAngle_));
}

Point CLVCogCircle::tipPoint() const
{
    return circlePoint(secondRadiusModifiedCircle(), tipAngle());
}

void CLVCogCircle::appendCogArc(BezierPath &path) const
{
    path.appendArc(centerModifiedCircle(), mainRadiusModifiedCircle(),
                   degreesFromRadians(startAngleModifiedCircleBezCreate()),
                   degreesFromRadians(endAngleModifiedCircleBezCreate()), clockwiseModifiedCircle());
}

void CLVCogCircle::bezCreate()
{
    BezierPath outline;
    // With a number that is not finite the outline stays empty, and it is still set, so the
    // previous one does not linger.
    if (modifiedCircleNumbersFinite() && std::isfinite(startAngle_) && std::isfinite(endAngle_)) {
        appendCogArc(outline);
        outline.lineTo(tipPoint());
        outline.lineTo(arcStartPoint());
    }
    setModifiedCircleOutline(std::move(outline));
}

Point CLVCogCircle::pointForKnob(Index knob)
{
    // The top, bottom and back knobs are placed from the tip's direction, not from the page: with
    // the tip at 0 degrees they lie at 90, -90 and 180. An unknown knob number gives the start
    // knob's place.
    const double beta = tipAngle();
    switch (knob) {
    case kModifiedCircleTopKnob:
        return circlePoint(beta + kPi / 2);
    case kModifiedCircleBottomKnob:
        return circlePoint(beta - kPi / 2);
    case kModifiedCircleBackKnob:
        return circlePoint(beta + kPi);
    case kModifiedCircleTipKnob:
        return tipPoint();
    case kModifiedCircleEndKnob:
        return circlePoint(endAngle_);
    default:
        return circlePoint(startAngle_);
    }
}

Index CLVCogCircle::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (knob != kModifiedCircleStartKnob && knob != kModifiedCircleEndKnob)
        return CLVModifiedCircle::resizeByMovingKnob(knob, vector, modifierFlags);
    // The numbers for undo must be read before the drag alters an angle. Only the two ends of the
    // gap are handled here; other knobs go to the base class.
    const ModifiedCircleNumbers before = modifiedCircleNumbers();
    willChange();
    resizeAngleModifiedCircle(knob == kModifiedCircleStartKnob ? startAngle_ : endAngle_, knob, vector, modifierFlags);
    registerNumbersUndo(before);
    didChange();
    return knob;
}

void CLVCogCircle::resizeAngleModifiedCircle(double &angle, Index knob, Point &vector, std::uint64_t modifierFlags)
{
    const Point before = pointForKnob(knob);
    const Point c = centerModifiedCircle();
    Point q = before + vector;
    if (modifierFlags & kShiftKeyModifierFlag)
        q = snapPointTo15Degrees(q, c);
    // The angle is a reference to startAngle_ or endAngle_, so the gap measured next already
    // includes the new value. Past about 179.94 degrees the drag is refused and the angle is taken
    // again from the knob's old place.
    angle = angleBetweenPoints(c, q);
    if (angleDifference(startAngle_, endAngle_) > kCogWidestGap)
        angle = angleBetweenPoints(c, before);
    bezCreate();
    // The mouse gives only a direction, so the knob stays on the circle and the vector is
    // corrected to the step it made.
    vector = pointForKnob(knob) - before;
}

void CLVCogCircle::turnGap(Point from, Point vector, std::uint64_t modifierFlags)
{
    const Point c = centerModifiedCircle();
    const double alpha0 = angleBetweenPoints(c, from);
    const Point q = turnTarget(from, vector, modifierFlags);
    // Both angles get the same turn, so the gap keeps its width: a turn of 20 degrees takes 15 and
    // 345 to 35 and 5. The outline is not rebuilt here; the callers do that once their radii are
    // set too.
    const double delta = angleDifference(angleBetweenPoints(c, q), alpha0);
    startAngle_ = normalizeAngle(startAngle_ + delta);
    endAngle_ = normalizeAngle(endAngle_ + delta);
}

void CLVCogCircle::resizeRadiusAndAngleModifiedCircle(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    const Point before = pointForKnob(knob);
    if (modifierFlags & kCommandKeyModifierFlag) {
        const double d = pointDistance(before + vector, centerModifiedCircle());
        const double r = mainRadiusModifiedCircle();
        // The tip keeps its share of the radius: with radius 60 and tip 50, a drag to 90 puts the
        // tip at 75. A radius near zero has no usable ratio, so the tip's distance stays.
        if (std::abs(r) > 1e-5)
            setSecondRadiusModifiedCircle(secondRadiusModifiedCircle() / r * d);
        setMainRadiusModifiedCircle(d);
    }
    // The knob's old place is passed on purpose, even after the radius has changed, since the turn
    // is measured from its old direction.
    turnGap(before, vector, modifierFlags);
    bezCreate();
    vector = pointForKnob(knob) - before;
}

void CLVCogCircle::resizeTipModifiedCircle(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    const Point before = pointForKnob(knob);
    const Point c = centerModifiedCircle();
    const double r = mainRadiusModifiedCircle();
    const double beta = tipAngle();
    // These two opposite points of the circle decide on which side of the centre the mouse is.
    const Point front = circlePoint(beta);
    const Point back = circlePoint(beta + kPi);
    const Point q = before + vector;
    const double dQ = pointDistance(q, c);
    const bool command = modifierFlags & kCommandKeyModifierFlag;
    // Beyond the centre the tip stops at radius 0 instead of coming out on the far side, and
    // Command does not turn the gap.
    if (pointDistance(q, front) > pointDistance(q, back)) {
        setSecondRadiusModifiedCircle(0);
    } else if (dQ > kCogTipLeast) {
        if (r > kCogTipLeast) {
            const double ratio = dQ / r;
            if (ratio > kCogTipLeastRatio) {
                setSecondRadiusModifiedCircle(dQ);
                // Close to the centre a small movement is a large change of angle, so turning
                // waits for a tenth of the radius. With a radius of 100, a target 5 away only
                // moves the tip, while one 20 away moves it and turns the gap.
                if (command && ratio >= kCogTipTurnRatio)
                    turnGap(before, vector, modifierFlags);
            } else if (command) {
                turnGap(before, vector, modifierFlags);
            }
        } else {
            setSecondRadiusModifiedCircle(dQ);
            if (command)
                turnGap(before, vector, modifierFlags);
        }
    }
    bezCreate();
    vector = pointForKnob(knob) - before;
}

void CLVCogCircle::modifiedCircleCreationStep(double distance, double angle, std::uint64_t)
{
    // The gap opens evenly about the direction of the mouse, and the tip lies under it: at
    // distance 50 and angle 90 degrees the ends are 105 and 75 and the circle's radius is 60. Only
    // numbers are set, so the caller has to build the outline.
    const double delta = radiansFromDegrees(kCogCreateAngleDeltaDegrees);
    startAngle_ = normalizeAngle(delta + angle);
    endAngle_ = normalizeAngle(angle - delta);
    setSecondRadiusModifiedCircle(distance);
    setMainRadiusModifiedCircle(kModifiedCircleCreateSecondRadiusFraction * distance);
}

void CLVCogCircle::transformGraphic(const CLVAffineTrans &transform)
{
    // An uneven scaling would make the circle an ellipse, which a centre, radii and angles cannot
    // describe, so the plain path transform takes over.
    if (transformScalesUnevenly(transform)) {
        CLVBezier::transformGraphic(transform);
        return;
    }
    const Point c = centerModifiedCircle();
    const double beta = tipAngle();
    // Mapping the centre together with one point of the circle yields the new radius and the turn
    // at once: doubling with a turn of 30 degrees makes 50 into 100 and takes 15 and 345 to 45 and
    // 15.
    const auto [c1, u1] = mapPair(transform, c, circlePoint(beta));
    // Checked before the first number is set, so a transform that overflows leaves the shape as it
    // was.
    if (!isFinitePoint(c1) || !isFinitePoint(u1))
        return;
    const double delta = normalizeAngle(angleBetweenPoints(c1, u1) - beta);
    setMainRadiusModifiedCircle(pointDistance(c1, u1));
    startAngle_ = normalizeAngle(startAngle_ + delta);
    endAngle_ = normalizeAngle(endAngle_ + delta);
    const double turned = tipAngle();
    // The point is built from the old centre and old second radius, so the centre may be replaced
    // only afterwards. Even scaling stretches every direction alike, so the turned angle gives the
    // same distance as the old one would.
    const Point tip{c.x + secondRadiusModifiedCircle() * std::cos(turned), c.y + secondRadiusModifiedCircle() * std::sin(turned)};
    setSecondRadiusModifiedCircle(pointDistance(c1, transform.transformPoint(tip)));
    setCenterModifiedCircle(c1);
    bezCreate();
    invalidateBounds();
}

bool CLVCogCircle::supportsDimensionReport(std::int32_t kind)
{
    return kind == kReportDegrees || kind == kReportRadians || CLVModifiedCircle::supportsDimensionReport(kind);
}

std::optional<std::vector<CLVReportInfo>> CLVCogCircle::dimensionReport(std::int32_t kind, Index index,
                                                                       const CLVConnectorSpec *spec)
{
    // The angle reported is the tip's direction, not the width of the gap; index and spec play no
    // part in it.
    if (kind == kReportDegrees)
        return std::vector{CLVReportInfo::reportWithDimensionReport(kReportDegrees, degreesFromRadians(tipAngle()))};
    if (kind == kReportRadians)
        return std::vector{CLVReportInfo::reportWithDimensionReport(kReportRadians, tipAngle())};
    return CLVModifiedCircle::dimensionReport(kind, index, spec);
}

Point CLVCogCircle::snappingPointAtIndex(Index index) const
{
    const double beta = bisectAngles(normalizeAngle(startAngleModifiedCircleBezCreate()),
                                     normalizeAngle(endAngleModifiedCircleBezCreate()));
    // Any index outside 1 to 6 gives the centre, 0 included. The key answers 7 and 8 itself before
    // passing the rest here.
    switch (index) {
    case 1:
        return circlePoint(startAngle_);
    case 2:
        return circlePoint(endAngle_);
    case 3:
        return tipPoint();
    case 4:
        return circlePoint(beta + kPi / 2);
    case 5:
        return circlePoint(beta - kPi / 2);
    case 6:
        return circlePoint(beta + kPi);
    default:
        return centerModifiedCircle();
    }
}

void CLVCogCircle::snappingLineAtIndex(Index index, Point *a, Point *b)
{
    // The two lines are the sides from the arc's ends to the tip. A wrong index or a null pointer
    // leaves the caller's points untouched.
    if (index < 0 || index > 1 || !a || !b)
        return;
    *a = index == 0 ? arcStartPoint() : arcEndPoint();
    *b = tipPoint();
}

void CLVCogCircle::loadOrientWithIndex(Index index, Point *a, Point *b)
{
    // The three directions run to the tip from the centre, the arc's start and the arc's end, in
    // that order.
    if (index < 0 || index > 2 || !a || !b)
        return;
    *a = index == 0 ? centerModifiedCircle() : index == 1 ? arcStartPoint() : arcEndPoint();
    *b = tipPoint();
}

PlistDictionary CLVCogCircle::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVModifiedCircle::propertyListWith(writing);
    // The stored angles are written as they are, not in the swapped order a clockwise arc is drawn
    // in, so loading must not swap them either.
    propertyList.insert(QString::fromLatin1(kCogStartAngleKey), PlistValue::string(compactNumberString(writing.digits, startAngle_)));
    propertyList.insert(QString::fromLatin1(kCogEndAngleKey), PlistValue::string(compactNumberString(writing.digits, endAngle_)));
    return propertyList;
}

void CLVCogCircle::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVModifiedCircle::loadPropertyListRepresentation(propertyList);
    // The two angles are read independently, and a missing one keeps its present value. The
    // outline is not rebuilt after they are read.
    if (const std::optional<double> start = arcShapeNumber(propertyList, kCogStartAngleKey))
        startAngle_ = *start;
    if (const std::optional<double> end = arcShapeNumber(propertyList, kCogEndAngleKey))
        endAngle_ = *end;
}

// --- the key ---

const CLVGraphicClass &CLVKeyCircle::staticGraphicClass()
{
    // The key has its own maker because defaultCogInRect() builds whichever class it is given. It
    // sets a key up through its cog base, and the virtual bezCreate() then draws the slot.
    static const CLVGraphicClass graphicClass =
        withDetailsPage(modifiedCircleGraphicClass<CLVKeyCircle>(
        "CLVKeyCircle", CLVCogCircle::staticGraphicClass(), "Key",
        [](const Rect &bounds) { return defaultCogInRect(staticGraphicClass(), bounds); }), "Cog");
    return graphicClass;
}

const CLVGraphicClass &CLVKeyCircle::graphicClass() const
{
    return staticGraphicClass();
}

double CLVKeyCircle::keyWidth() const
{
    // The straight distance across the gap, so it grows with the radius as well as the angle:
    // radius 50 and a gap of 30 degrees give 2 * 50 * sin 15, about 25.9.
    return pointDistance(arcStartPoint(), arcEndPoint());
}

Point CLVKeyCircle::keyCorner(bool first) const
{
    const double beta = tipAngle();
    // The first corner must be on the side where the arc ends, and that side changes with the
    // direction; otherwise the slot's sides would cross. With the tip at 0 degrees and a
    // counter-clockwise arc ending at 345, it lies towards -90.
    const double side = clockwiseModifiedCircle() ? beta + kPi / 2 : beta - kPi / 2;
    const double half = (first ? 1 : -1) * keyWidth() / 2;
    const Point tip = tipPoint();
    return {tip.x + half * std::cos(side), tip.y + half * std::sin(side)};
}

void CLVKeyCircle::bezCreate()
{
    BezierPath outline;
    if (modifiedCircleNumbersFinite() && std::isfinite(startAngleModifiedCircle()) && std::isfinite(endAngleModifiedCircle())) {
        appendCogArc(outline);
        // The order follows the pen: from the arc's end along one side, across the bottom of the
        // slot and back along the other side to the start.
        outline.lineTo(keyCorner(true));
        outline.lineTo(keyCorner(false));
        outline.lineTo(arcStartPoint());
        outline.closePath();
    }
    setModifiedCircleOutline(std::move(outline));
}

Point CLVKeyCircle::snappingPointAtIndex(Index index) const
{
    if (index != 7 && index != 8)
        return CLVCogCircle::snappingPointAtIndex(index);
    const double beta = tipAngle();
    const double half = keyWidth() / 2;
    // Unlike keyCorner(), 7 and 8 stay on fixed sides of the tip when the direction is reversed,
    // so they can name the same two corners in the opposite order.
    const double side = index == 7 ? beta + kPi / 2 : beta - kPi / 2;
    const Point tip = tipPoint();
    return {tip.x + half * std::cos(side), tip.y + half * std::sin(side)};
}

void CLVKeyCircle::snappingLineAtIndex(Index index, Point *a, Point *b)
{
    if (!a || !b)
        return;
    switch (index) {
    case 0:
        *a = centerModifiedCircle();
        *b = tipPoint();
        break;
    case 1:
        *a = snappingPointAtIndex(7);
        *b = snappingPointAtIndex(8);
        break;
    case 2:
        *a = arcEndPoint();
        *b = keyCorner(true);
        break;
    case 3:
        *a = arcStartPoint();
        *b = keyCorner(false);
        break;
    default:
        break;
    }
}

void CLVKeyCircle::loadOrientWithIndex(Index index, Point *a, Point *b)
{
    // A key offers a single direction, its axis, where the cog offers three.
    if (index != 0 || !a || !b)
        return;
    *a = centerModifiedCircle();
    *b = tipPoint();
}

} // namespace velloran
