/*
 * Builds circles cut by one straight chord, or by two parallel ones, out of a few numbers: centre,
 * main radius, the direction of the first chord and each chord's distance from the centre. The
 * drags change these numbers, call bezCreate to replace the outline, then rewrite the passed
 * vector to the distance the knob really moved. Setters, turnFlat and the creation step change
 * numbers only, so the outline is stale until bezCreate runs. The two-chord class reuses the
 * one-chord code through virtual calls and afterwards adds its own second distance, which is why
 * several of its methods build the outline twice. Angles are kept in radians and turned into
 * degrees for appendArc.
 */
#include "model/shapes/modcircles/CLVFlatCircle.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/Color.h"
#include "foundation/Angles.h"
#include "foundation/CLVAffineTrans.h"
#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"
#include "model/graphic/GraphicKind.h"
#include "model/graphic/MeasurementReport.h"
#include "model/shapes/arcs/ArcShapeKeys.h"
#include "model/shapes/modcircles/CLVCogCircle.h"
#include "model/shapes/modcircles/ModifiedCircleClass.h"
#include "platform/GraphicsContext.h"
#include "platform/ModifierFlags.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Both keys are used for writing and for reading. Renaming one makes the loader pass over the
// value in existing data and keep what the object already holds.
constexpr char kFlatAngleKey[] = "FlatAngleModifiedCircle";
constexpr char kDoubleFlatSecondRadiusKey[] = "SecondRadiusDoubleFlatCircle";

// How far beyond a flat the circle's radius stays.
constexpr double kFlatRadiusMargin = 0.001;
// Below these the flat drags do not divide or compare.
constexpr double kFlatLeast = 1e-4;
constexpr double kFlatLeastRatio = 0.001;
// A flat dragged this close to the circle stays where it was.
constexpr double kFlatMostRatio = 0.99;
// As a share of the radius: nearer the centre, a small pointer movement would swing the direction
// widely.
constexpr double kFlatTurnRatio = 0.1;
// With Option the second flat follows the first once it moved by more than this.
constexpr double kFlatFollowChange = 0.2;
constexpr double kFaintMasterCircleAlpha = 0.08;
// Side of the square used when the given rectangle has no width.
constexpr double kFlatDefaultExtent = 100;

// The knob on the circle at the flat angle, pointForKnob's default case, is not in this list.
constexpr Index kFlatHitOrder[] = {kModifiedCircleTopKnob, kModifiedCircleBottomKnob, kModifiedCircleBackKnob,
                                   kModifiedCircleTipKnob};

// Makes a graphic of the given class whose first flat touches the right edge of the rectangle,
// after an inset of half the line width. Width 100 with a line of 2 gives a half width of 49, a
// main radius of 58.8 and a flat at 49, so the uncut circle is larger than the rectangle. Only the
// width sets the size; the height just places the centre. Returns null when the class has no maker
// or makes something other than a flat circle.
std::shared_ptr<CLVGraphic> defaultFlatInRect(const CLVGraphicClass &graphicClass, Rect bounds)
{
    std::shared_ptr<CLVGraphic> graphic = graphicClass.make ? graphicClass.make() : nullptr;
    // Borrowed from graphic, which keeps the ownership.
    auto *flat = graphicOfKind<CLVFlatCircle>(graphic.get());
    if (!flat)
        return nullptr;
    if (bounds.width() == 0)
        bounds = {bounds.minX(), bounds.minY(), kFlatDefaultExtent, kFlatDefaultExtent};
    const std::shared_ptr<const CLVGraphicStyle> style = flat->graphicStyle();
    const double inset = style && style->drawsLine() ? style->lineWidth() / 2 : 0;
    bounds = rectInset(bounds, inset, inset);
    const double half = bounds.width() / 2;
    flat->setCenterModifiedCircle({bounds.midX(), bounds.midY()});
    flat->setFlatAngleModifiedCircle(0);
    flat->setMainRadiusModifiedCircle(kModifiedCircleCreateSecondRadiusFraction * half);
    // Needs the main radius set just before. The call is virtual, and it is what gives a double
    // flat circle its second flat here.
    flat->configureDuringCreate();
    flat->setSecondRadiusModifiedCircle(half);
    flat->bezCreate();
    return graphic;
}

} // namespace

const CLVGraphicClass &CLVFlatCircle::staticGraphicClass()
{
    // Built once, on the first call. The lambda calls staticGraphicClass again, so it must not run
    // while this static is still being initialised.
    static const CLVGraphicClass graphicClass =
        withDetailsPage(modifiedCircleGraphicClass<CLVFlatCircle>(
        "CLVFlatCircle", CLVModifiedCircle::staticGraphicClass(), "Flat Circle",
        [](const Rect &bounds) { return defaultFlatInRect(staticGraphicClass(), bounds); }), "FlatCircle");
    return graphicClass;
}

const CLVGraphicClass &CLVFlatCircle::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVFlatCircle::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVModifiedCircle::copyWithZone();
    // The outline depends on the angle, so it is rebuilt after the angle is copied. For a double
    // flat circle this virtual call still sees the copy's own second flat; that class copies its
    // distance and rebuilds once more.
    if (auto *flat = graphicOfKind<CLVFlatCircle>(copy.get())) {
        flat->flatAngle_ = flatAngle_;
        flat->bezCreate();
    }
    return copy;
}

// Angle at the centre between the flat's direction and either end of its chord. Radius 60 and
// distance 30 give acos(0.5), 60 degrees; distance 0 gives 90. The guard keeps the ratio inside
// acos's range and avoids dividing by a radius near zero. The 0 returned otherwise is what
// bezCreate takes as a flat that misses the circle.
double CLVFlatCircle::flatHalfAngle(double distance) const
{
    const double r = mainRadiusModifiedCircle();
    return r > 1e-9 && r > std::abs(distance) ? acosOfRatio(r, distance) : 0;
}

// The margin keeps the radius strictly greater than the distance, so that flatHalfAngle does not
// drop to 0 and the flat vanish during a radius drag.
double CLVFlatCircle::minMainRadius() const
{
    return secondRadiusModifiedCircle() + kFlatRadiusMargin;
}

// Reads the main radius, so that must be set first: 120 puts the flat at 100.
void CLVFlatCircle::configureDuringCreate()
{
    setSecondRadiusModifiedCircle(mainRadiusModifiedCircle() / kModifiedCircleCreateSecondRadiusFraction);
}

void CLVFlatCircle::bezCreate()
{
    BezierPath outline;
    // An infinite or NaN number yields an empty outline, which still replaces the previous one.
    if (!modifiedCircleNumbersFinite() || !std::isfinite(flatAngle_)) {
        setModifiedCircleOutline(std::move(outline));
        return;
    }
    const Point c = centerModifiedCircle();
    const double r = mainRadiusModifiedCircle();
    const double h = flatHalfAngle(secondRadiusModifiedCircle());
    const bool clockwise = clockwiseModifiedCircle();
    const double a1 = normalizeAngle(flatAngle_ - h);
    const double a2 = normalizeAngle(flatAngle_ + h);
    if (h == 0) {
        // The flat misses the circle: the whole circle, or nothing of the segment beyond it.
        if (majorArcModifiedCircle()) {
            // The end angle is deliberately left a full turn from the start. Normalized, both
            // angles would be equal and no longer describe a whole turn.
            const double from = degreesFromRadians(normalizeAngle(flatAngle_));
            outline.appendArc(c, r, from, clockwise ? from - 360 : from + 360, clockwise);
            outline.closePath();
        }
        setModifiedCircleOutline(std::move(outline));
        return;
    }
    // The long way round for the major arc, across the segment for the minor one.
    const bool fromSecond = majorArcModifiedCircle() != clockwise;
    const double from = fromSecond ? a2 : a1;
    const double to = fromSecond ? a1 : a2;
    outline.appendArc(c, r, degreesFromRadians(from), degreesFromRadians(to), clockwise);
    // The flat itself, from the arc's end back to its start.
    outline.lineTo(circlePoint(from));
    outline.closePath();
    setModifiedCircleOutline(std::move(outline));
}

// Three knobs sit on the full circle at a quarter and half turn from the flat angle, and the tip
// sits on the middle of the flat. The default is the circle's point beyond the flat, which lies on
// the part a major arc cuts away.
Point CLVFlatCircle::pointForKnob(Index knob)
{
    switch (knob) {
    case kModifiedCircleTopKnob:
        return circlePoint(flatAngle_ + kPi / 2);
    case kModifiedCircleBottomKnob:
        return circlePoint(flatAngle_ - kPi / 2);
    case kModifiedCircleBackKnob:
        return circlePoint(flatAngle_ + kPi);
    case kModifiedCircleTipKnob:
        return circlePoint(secondRadiusModifiedCircle(), flatAngle_);
    default:
        return circlePoint(flatAngle_);
    }
}

std::span<const Index> CLVFlatCircle::knobHitOrder() const
{
    return kFlatHitOrder;
}

void CLVFlatCircle::drawHandlesInView(GraphicViewHost *view)
{
    CLVModifiedCircle::drawHandlesInView(view);
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    // The disc takes the line colour if a line is drawn, otherwise the fill colour, otherwise
    // black.
    const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    GraphicsColor color = kBlackGraphicsColor;
    if (style && style->drawsLine() && style->lineColor())
        color = graphicsColorFromColor(*style->lineColor());
    else if (style && style->drawsFill() && style->fillColor())
        color = graphicsColorFromColor(*style->fillColor());
    BezierPath faint;
    const double r = mainRadiusModifiedCircle();
    const Point c = centerModifiedCircle();
    faint.appendOval({c.x - r, c.y - r, 2 * r, 2 * r});
    context->setFillColor(color.withAlpha(kFaintMasterCircleAlpha));
    context->fillPath(faint);
}

// The uncut circle is added because the faint disc and some knobs can lie outside the cut outline.
// Half a handle more on each side covers knobs centred on the circle.
Rect CLVFlatCircle::generateSelectedBounds()
{
    const double r = mainRadiusModifiedCircle();
    const Point c = centerModifiedCircle();
    const double grow = halfHandleWidth();
    return rectUnion(CLVModifiedCircle::generateSelectedBounds(),
                     {c.x - r - grow, c.y - r - grow, 2 * (r + grow), 2 * (r + grow)});
}

// Adds the change in the dragged point's direction instead of pointing the flat at the pointer, so
// any knob can turn it without a jump. With the flat at 0, a knob taken at 90 degrees and brought
// to 120 turns the flat to 30. The caller must rebuild the outline.
void CLVFlatCircle::turnFlat(Point from, Point vector, std::uint64_t modifierFlags)
{
    const Point c = centerModifiedCircle();
    const double alpha0 = angleBetweenPoints(c, from);
    const Point q = turnTarget(from, vector, modifierFlags);
    flatAngle_ = normalizeAngle(flatAngle_ + angleDifference(angleBetweenPoints(c, q), alpha0));
}

// The flat keeps its distance while the circle grows or shrinks around it. With a flat at 50, a
// pointer 20 from the centre leaves a radius of 50.001.
void CLVFlatCircle::resizeRadiusModifiedCircle(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    const Point before = pointForKnob(knob);
    const double d = pointDistance(before + vector, centerModifiedCircle());
    if (modifierFlags & kCommandKeyModifierFlag)
        turnFlat(before, vector, modifierFlags);
    setMainRadiusModifiedCircle(std::max(minMainRadius(), d));
    bezCreate();
    // The clamp can hold the knob back from the pointer, so the movement is measured afresh from
    // the new position.
    vector = pointForKnob(knob) - before;
}

// Turns the flat with or without Command; Command also scales the radius and the flat's distance
// together. Radius 60 with a flat at 50, dragged to 90, gives a flat at 75. The kept ratio stands
// in for the lower limit used by resizeRadiusModifiedCircle.
void CLVFlatCircle::resizeRadiusAndAngleModifiedCircle(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    const Point before = pointForKnob(knob);
    if (modifierFlags & kCommandKeyModifierFlag) {
        const double d = pointDistance(before + vector, centerModifiedCircle());
        const double r = mainRadiusModifiedCircle();
        // With a radius this small the ratio is meaningless, so the flat keeps its distance.
        if (std::abs(r) > 1e-5)
            setSecondRadiusModifiedCircle(secondRadiusModifiedCircle() / r * d);
        setMainRadiusModifiedCircle(d);
    }
    turnFlat(before, vector, modifierFlags);
    bezCreate();
    vector = pointForKnob(knob) - before;
}

// Moves the flat to the pointer's distance from the centre, measured straight and not projected on
// the flat's direction, so a sideways drag counts too. With radius 100, a pointer at 50 puts the
// flat at 50, while one at 99.5 leaves it where it was. At 5 the flat moves, but Command does not
// turn it.
void CLVFlatCircle::resizeFlatTip(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    const Point before = pointForKnob(knob);
    const Point c = centerModifiedCircle();
    const double r = mainRadiusModifiedCircle();
    const Point q = before + vector;
    const double dQ = pointDistance(q, c);
    const bool command = modifierFlags & kCommandKeyModifierFlag;
    // The pointer is nearer to the circle's far side, so it has passed the centre. The flat stops
    // at 0 instead of crossing over.
    if (pointDistance(q, circlePoint(flatAngle_)) > pointDistance(q, circlePoint(flatAngle_ + kPi))) {
        setSecondRadiusModifiedCircle(0);
    } else if (dQ > kFlatLeast) {
        if (r > kFlatLeast) {
            const double ratio = dQ / r;
            if (ratio > kFlatLeastRatio) {
                if (ratio < kFlatMostRatio)
                    setSecondRadiusModifiedCircle(dQ);
                if (command && ratio >= kFlatTurnRatio)
                    turnFlat(before, vector, modifierFlags);
            } else if (command) {
                turnFlat(before, vector, modifierFlags);
            }
        } else {
            // No usable radius to compare with, so the distance is taken as it is.
            setSecondRadiusModifiedCircle(dQ);
            if (command)
                turnFlat(before, vector, modifierFlags);
        }
    }
    bezCreate();
    vector = pointForKnob(knob) - before;
}

void CLVFlatCircle::resizeTipModifiedCircle(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    resizeFlatTip(knob, vector, modifierFlags);
}

void CLVFlatCircle::modifiedCircleCreationStep(double distance, double angle, std::uint64_t modifierFlags)
{
    // Command keeps the segment beyond the flat; the pointer is the flat's middle.
    setMajorArcModifiedCircle(!(modifierFlags & kCommandKeyModifierFlag));
    flatAngle_ = angle;
    // The main radius comes first because configureDuringCreate divides it again: a pointer at 50
    // gives radius 60 and a flat at 50, under the pointer.
    setMainRadiusModifiedCircle(kModifiedCircleCreateSecondRadiusFraction * distance);
    configureDuringCreate();
}

// Transforms three points and measures the numbers anew from them, which covers scales, turns,
// mirrors and moves alike. Doubling radius 60 with a flat at 50 gives 120 and 100; a left-right
// mirror takes flat angle 0 to 180 degrees. An uneven scale would make an ellipse, which these
// numbers cannot describe, so there only the outline is changed.
void CLVFlatCircle::transformGraphic(const CLVAffineTrans &transform)
{
    if (transformScalesUnevenly(transform)) {
        CLVBezier::transformGraphic(transform);
        return;
    }
    const Point c = centerModifiedCircle();
    // The three points are worked out before any setter runs, since circlePoint depends on the old
    // centre and radius.
    const Point c1 = transform.transformPoint(c);
    const Point u1 = transform.transformPoint(circlePoint(flatAngle_));
    const Point v1 = transform.transformPoint(circlePoint(secondRadiusModifiedCircle(), flatAngle_));
    if (!isFinitePoint(c1) || !isFinitePoint(u1) || !isFinitePoint(v1))
        return;
    setMainRadiusModifiedCircle(pointDistance(c1, u1));
    setSecondRadiusModifiedCircle(pointDistance(c1, v1));
    // Taken from the point on the circle, because the flat's middle coincides with the centre when
    // its distance is 0 and then has no direction.
    flatAngle_ = angleBetweenPoints(c1, u1);
    setCenterModifiedCircle(c1);
    bezCreate();
    invalidateBounds();
}

bool CLVFlatCircle::supportsDimensionReport(std::int32_t kind)
{
    return kind == kReportDegrees || kind == kReportRadians || CLVModifiedCircle::supportsDimensionReport(kind);
}

std::optional<std::vector<CLVReportInfo>> CLVFlatCircle::dimensionReport(std::int32_t kind, Index index,
                                                                        const CLVConnectorSpec *spec)
{
    // The flat's own direction, across the flat angle.
    const double along = normalizeAngle(flatAngle_ + kPi / 2);
    // A flat angle of 0 reports 90 degrees.
    if (kind == kReportDegrees)
        return std::vector{CLVReportInfo::reportWithDimensionReport(kReportDegrees, degreesFromRadians(along))};
    if (kind == kReportRadians)
        return std::vector{CLVReportInfo::reportWithDimensionReport(kReportRadians, along)};
    return CLVModifiedCircle::dimensionReport(kind, index, spec);
}

// Points 1 and 2 are the chord's ends; both fall on the circle at the flat angle when the flat
// misses it. Index 0 and unlisted ones give the centre.
Point CLVFlatCircle::snappingPointAtIndex(Index index) const
{
    const double h = flatHalfAngle(secondRadiusModifiedCircle());
    switch (index) {
    case 1:
        return circlePoint(flatAngle_ - h);
    case 2:
        return circlePoint(flatAngle_ + h);
    case 3:
        return circlePoint(flatAngle_ + kPi / 2);
    case 4:
        return circlePoint(flatAngle_ - kPi / 2);
    case 5:
        return circlePoint(flatAngle_ + kPi);
    case 6:
        return circlePoint(secondRadiusModifiedCircle(), flatAngle_);
    default:
        return centerModifiedCircle();
    }
}

void CLVFlatCircle::snappingLineAtIndex(Index index, Point *a, Point *b)
{
    // For another index or a null pointer the outputs stay untouched, so the caller must not rely
    // on them being set.
    if (index != 0 || !a || !b)
        return;
    *a = snappingPointAtIndex(1);
    *b = snappingPointAtIndex(2);
}

// Gives the diameter parallel to the flat rather than the chord, which would shrink to a point
// when the flat misses the circle.
void CLVFlatCircle::loadOrientWithIndex(Index index, Point *a, Point *b)
{
    if (index != 0 || !a || !b)
        return;
    *a = circlePoint(flatAngle_ + kPi / 2);
    *b = circlePoint(flatAngle_ + 3 * kPi / 2);
}

PlistDictionary CLVFlatCircle::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVModifiedCircle::propertyListWith(writing);
    propertyList.insert(QString::fromLatin1(kFlatAngleKey), PlistValue::string(compactNumberString(writing.digits, flatAngle_)));
    return propertyList;
}

void CLVFlatCircle::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVModifiedCircle::loadPropertyListRepresentation(propertyList);
    // Without the key the present angle stays. The outline is not rebuilt here.
    if (const std::optional<double> angle = arcShapeNumber(propertyList, kFlatAngleKey))
        flatAngle_ = *angle;
}

// --- the double flat circle ---

const CLVGraphicClass &CLVDoubleFlatCircle::staticGraphicClass()
{
    // Uses the same default maker as the single flat; configureDuringCreate is what tells the two
    // apart there.
    static const CLVGraphicClass graphicClass =
        withDetailsPage(modifiedCircleGraphicClass<CLVDoubleFlatCircle>(
        "CLVDoubleFlatCircle", CLVFlatCircle::staticGraphicClass(), "Double Flat Circle",
        [](const Rect &bounds) { return defaultFlatInRect(staticGraphicClass(), bounds); }), "FlatCircle");
    return graphicClass;
}

const CLVGraphicClass &CLVDoubleFlatCircle::graphicClass() const
{
    return staticGraphicClass();
}

std::shared_ptr<CLVGraphic> CLVDoubleFlatCircle::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVFlatCircle::copyWithZone();
    if (auto *flat = graphicOfKind<CLVDoubleFlatCircle>(copy.get())) {
        flat->secondFlat_ = secondFlat_;
        // The base copy drew the outline before the second flat was known.
        flat->bezCreate();
    }
    return copy;
}

// The farther flat decides: flats at 50 and 70 allow no radius below 70.001.
double CLVDoubleFlatCircle::minMainRadius() const
{
    return std::max(CLVFlatCircle::minMainRadius(), secondFlat_ + kFlatRadiusMargin);
}

void CLVDoubleFlatCircle::configureDuringCreate()
{
    // Must run first, as it sets the distance copied to the second flat. Radius 120 puts both at
    // 100.
    CLVFlatCircle::configureDuringCreate();
    secondFlat_ = secondRadiusModifiedCircle();
}

// Draws arc, second flat, arc, first flat. With flat angle 0, radius 60 and both flats at 30, the
// arcs run from 60 to 120 and from 240 to 300 degrees. A flat that misses has half angle 0, so its
// line has no length and the arcs meet there. The major-arc flag plays no part.
void CLVDoubleFlatCircle::bezCreate()
{
    if (clockwiseModifiedCircle()) {
        bezCreateReversed();
        return;
    }
    BezierPath outline;
    if (modifiedCircleNumbersFinite() && std::isfinite(flatAngleModifiedCircle()) && std::isfinite(secondFlat_)) {
        const Point c = centerModifiedCircle();
        const double r = mainRadiusModifiedCircle();
        const double phi = flatAngleModifiedCircle();
        const double h1 = flatHalfAngle(secondRadiusModifiedCircle());
        const double h2 = flatHalfAngle(secondFlat_);
        const auto degrees = [](double radians) { return degreesFromRadians(normalizeAngle(radians)); };
        outline.appendArc(c, r, degrees(phi + h1), degrees(phi + kPi - h2), false);
        outline.lineTo(circlePoint(phi + kPi + h2));
        outline.appendArc(c, r, degrees(phi + kPi + h2), degrees(phi - h1), false);
        outline.lineTo(circlePoint(phi + h1));
        outline.closePath();
    }
    setModifiedCircleOutline(std::move(outline));
}

// Visits the same four corners by decreasing angles: in the example above, -60 to -120, across to
// 120, then down to 60. The first flat is drawn by closePath. The clockwise flag is not tested
// here; bezCreate does that.
void CLVDoubleFlatCircle::bezCreateReversed()
{
    BezierPath outline;
    if (modifiedCircleNumbersFinite() && std::isfinite(flatAngleModifiedCircle()) && std::isfinite(secondFlat_)) {
        const Point c = centerModifiedCircle();
        const double r = mainRadiusModifiedCircle();
        const double phi = flatAngleModifiedCircle();
        const double h1 = flatHalfAngle(secondRadiusModifiedCircle());
        const double h2 = flatHalfAngle(secondFlat_);
        const auto degrees = [](double radians) { return degreesFromRadians(normalizeAngle(radians)); };
        outline.appendArc(c, r, degrees(phi - h1), degrees(phi + kPi + h2), true);
        outline.lineTo(circlePoint(phi + kPi - h2));
        outline.appendArc(c, r, degrees(phi + kPi - h2), degrees(phi + h1), true);
        outline.closePath();
    }
    setModifiedCircleOutline(std::move(outline));
}

Point CLVDoubleFlatCircle::pointForKnob(Index knob)
{
    // This knob sits on the second flat's middle, not on the circle as in the single flat.
    if (knob == kModifiedCircleBackKnob)
        return circlePoint(secondFlat_, flatAngleModifiedCircle() + kPi);
    return CLVFlatCircle::pointForKnob(knob);
}

void CLVDoubleFlatCircle::drawHandlesInView(GraphicViewHost *view)
{
    // No faint circle: both flats show where the circle was cut.
    CLVModifiedCircle::drawHandlesInView(view);
}

// Unlike resizeRadiusAndAngleModifiedCircle, Command changes the radius alone: both flats keep
// their distances, and the radius stops just beyond the farther one. The distance is measured to
// turnTarget's point, the same one that turns the flats.
void CLVDoubleFlatCircle::resizeBottomRadiusModifiedCircle(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    const Point before = pointForKnob(knob);
    const Point q = turnTarget(before, vector, modifierFlags);
    turnFlat(before, vector, modifierFlags);
    if (modifierFlags & kCommandKeyModifierFlag)
        setMainRadiusModifiedCircle(std::max(minMainRadius(), pointDistance(q, centerModifiedCircle())));
    bezCreate();
    vector = pointForKnob(knob) - before;
}

// The counterpart of resizeFlatTip for the second flat, with the two sides swapped. At radius 100,
// a pointer 40 from the centre on the second flat's side sets it to 40, and Option sets the first
// to 40 as well.
void CLVDoubleFlatCircle::resizeBackRadiusModifiedCircle(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    const Point before = pointForKnob(knob);
    const Point c = centerModifiedCircle();
    const double r = mainRadiusModifiedCircle();
    const double phi = flatAngleModifiedCircle();
    const Point q = before + vector;
    const double dQ = pointDistance(q, c);
    const bool command = modifierFlags & kCommandKeyModifierFlag;
    const bool option = modifierFlags & kOptionKeyModifierFlag;
    // Past the centre towards the first flat: the second stops at 0, so the flats cannot change
    // sides.
    if (pointDistance(q, circlePoint(phi + kPi)) > pointDistance(q, circlePoint(phi))) {
        secondFlat_ = 0;
        if (option)
            setSecondRadiusModifiedCircle(0);
    } else if (dQ > kFlatLeast && r > kFlatLeast) {
        const double ratio = dQ / r;
        if (ratio > kFlatLeastRatio) {
            if (ratio < kFlatMostRatio) {
                secondFlat_ = dQ;
                if (option)
                    setSecondRadiusModifiedCircle(dQ);
            }
            if (command && ratio >= kFlatTurnRatio)
                turnFlat(before, vector, modifierFlags);
        } else if (command) {
            turnFlat(before, vector, modifierFlags);
        }
    } else if (dQ > kFlatLeast) {
        secondFlat_ = dQ;
        if (command)
            turnFlat(before, vector, modifierFlags);
    }
    bezCreate();
    vector = pointForKnob(knob) - before;
}

void CLVDoubleFlatCircle::resizeTipModifiedCircle(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    const double before = secondRadiusModifiedCircle();
    resizeFlatTip(knob, vector, modifierFlags);
    // Compares lengths, not ratios, within this one call: from 50 to 50.1 the second flat stays,
    // from 50 to 50.5 it also becomes 50.5.
    if ((modifierFlags & kOptionKeyModifierFlag) && std::abs(secondRadiusModifiedCircle() - before) > kFlatFollowChange) {
        secondFlat_ = secondRadiusModifiedCircle();
        // Needed because resizeFlatTip drew the outline with the old second flat. The vector stays
        // right, as the tip knob depends on the first flat only.
        bezCreate();
    }
}

void CLVDoubleFlatCircle::transformGraphic(const CLVAffineTrans &transform)
{
    // Saved before the base call overwrites it; the ratio of new to old radius is the scale. From
    // 60 to 120, a second flat at 30 moves to 60.
    const double radius = mainRadiusModifiedCircle();
    CLVFlatCircle::transformGraphic(transform);
    // After an uneven scale the numbers are unchanged, and a rebuild would throw away the
    // transformed outline. The negated test also stops a NaN radius, not just zero.
    if (transformScalesUnevenly(transform) || !(std::abs(radius) > 0))
        return;
    secondFlat_ *= mainRadiusModifiedCircle() / radius;
    bezCreate();
}

// Index 5 moves from the circle's back to the second flat's middle, and 7 and 8 are added as that
// flat's ends. The remaining points come from the single flat.
Point CLVDoubleFlatCircle::snappingPointAtIndex(Index index) const
{
    const double phi = flatAngleModifiedCircle();
    const double h2 = flatHalfAngle(secondFlat_);
    switch (index) {
    case 5:
        return circlePoint(secondFlat_, phi + kPi);
    case 6:
        return circlePoint(secondRadiusModifiedCircle(), phi);
    case 7:
        return circlePoint(phi + kPi - h2);
    case 8:
        return circlePoint(phi + kPi + h2);
    default:
        return CLVFlatCircle::snappingPointAtIndex(index);
    }
}

void CLVDoubleFlatCircle::snappingLineAtIndex(Index index, Point *a, Point *b)
{
    if (index == 0) {
        CLVFlatCircle::snappingLineAtIndex(index, a, b);
    } else if (index == 1 && a && b) {
        *a = snappingPointAtIndex(7);
        *b = snappingPointAtIndex(8);
    }
}

PlistDictionary CLVDoubleFlatCircle::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVFlatCircle::propertyListWith(writing);
    propertyList.insert(QString::fromLatin1(kDoubleFlatSecondRadiusKey),
                        PlistValue::string(compactNumberString(writing.digits, secondFlat_)));
    return propertyList;
}

void CLVDoubleFlatCircle::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    // The base must load first, because the limit below compares with the main radius.
    CLVFlatCircle::loadPropertyListRepresentation(propertyList);
    if (const std::optional<double> distance = arcShapeNumber(propertyList, kDoubleFlatSecondRadiusKey))
        secondFlat_ = *distance;
    // Applied even when the key is absent. With radius 60, a stored 80 becomes 60, where the half
    // angle is 0 and the flat cuts nothing off.
    secondFlat_ = std::min(secondFlat_, mainRadiusModifiedCircle());
}

} // namespace velloran
