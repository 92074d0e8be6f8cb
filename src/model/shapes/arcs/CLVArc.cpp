/*
 * Keeps an arc as numbers (centre, radius, two angles, axis factors, turn and direction) and
 * derives its outline from them. Copies, conversions, cuts and reversals set the numbers first and
 * then call bezCreate, because storing a number alone leaves the old outline in place. Points from
 * the canvas, such as a knife crossing or a trim point, are first taken back to the unstretched
 * circle, where the angles are measured. Trim and extend go through the document's undo, while
 * cut, reverse and convert leave this arc as it is and hand back new graphics. The same numbers
 * are written to the property list and read back one by one.
 */
#include "model/shapes/arcs/CLVArc.h"

#include "foundation/Angles.h"
#include "foundation/NumberText.h"
#include "model/document/undo/DocumentSwaps.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/KnifeRoles.h"
#include "model/shapes/arcs/ArcShapeKeys.h"
#include "model/path/conversions/PathConversionClassNames.h"

#include "attributes/CLVGraphicStyle.h"
#include "model/shapes/arcs/CLVPie.h"
#include "model/path/variants/CLVContinuousBezier.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// The classes an arc converts to by its numbers: the arc and the pie.
bool isArcFamilyClass(const CLVGraphicClass &graphicClass)
{
    // Classes are compared by address, which works because staticGraphicClass hands out the same
    // static table on every call. A class derived from the arc does not match.
    return &graphicClass == &CLVArc::staticGraphicClass() || &graphicClass == &CLVPie::staticGraphicClass();
}

// Axis factors this close to 1 leave the arc circular.
constexpr double kArcAxisUnitTolerance = 1e-4;
// A new arc runs from 30 degrees back through 0 to -30 degrees.
constexpr double kDefaultArcStartDegrees = 30;
constexpr double kDefaultArcEndDegrees = -30;
// The rectangle a new arc takes when it is given one of no width.
constexpr double kDefaultArcWidth = 100;
constexpr double kDefaultArcHeight = 25;

// The default arc of a new graphic: centred on the rectangle's left edge halfway down, of a
// radius of its width, so that it bulges through the rectangle's right side.
std::shared_ptr<CLVGraphic> defaultArcInRect(const CLVGraphicClass &graphicClass, Rect bounds)
{
    std::shared_ptr<CLVGraphic> graphic = graphicClass.make ? graphicClass.make() : nullptr;
    auto *arc = graphicOfKind<CLVArc>(graphic.get());
    if (!arc)
        return nullptr;
    // Only the width is tested, but the height is replaced with it: a rectangle at (5, 5) of width
    // 0 and height 60 becomes 100 by 25 at (5, 5).
    if (bounds.width() == 0)
        bounds = {bounds.minX(), bounds.minY(), kDefaultArcWidth, kDefaultArcHeight};
    // For a 100 by 25 rectangle at (0, 0) the centre is (0, 12.5) and the radius 100. The arc
    // touches the right side at (100, 12.5), while its ends, at x 86.6, lie 50 above and below the
    // centre and so outside the rectangle.
    arc->setCenterArc({bounds.minX(), bounds.minY() + bounds.height() / 2});
    arc->setRadiusArc(bounds.width());
    arc->setStartAngleArc(normalizeAngle(radiansFromDegrees(kDefaultArcStartDegrees)));
    arc->setEndAngleArc(normalizeAngle(radiansFromDegrees(kDefaultArcEndDegrees)));
    graphic->bezCreate();
    return graphic;
}

} // namespace

const CLVGraphicClass &CLVArc::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVArcClassName,
        .superclass = &CLVBezier::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVArc>,
        .menuNameKey = "Arc",
        .makeDefault = [](const Rect &bounds) { return defaultArcInRect(staticGraphicClass(), bounds); },
        .makeWithGraphic = [](const CLVGraphic &source) -> std::shared_ptr<CLVGraphic> {
            return std::make_shared<CLVArc>(source);
        },
        .creationCursor = [](const DocumentServices &, std::uint64_t) { return CursorKind::Creation; },
        .createsByDragging = true,
        .detailsPage = "Arc",
        .kindFacts = kindFacts(KindFact::CurvedOutline),
    };
    return graphicClass;
}

std::shared_ptr<CLVArc> CLVArc::defaultGraphicWithZone(const Rect &bounds)
{
    // The kind's own table makes only graphics of the kind.
    return std::static_pointer_cast<CLVArc>(staticGraphicClass().defaultGraphicWithZone(bounds));
}

const CLVGraphicClass &CLVArc::graphicClass() const
{
    return staticGraphicClass();
}

// Knife pieces and the reversed arc start from this copy, so a new field of the arc has to be
// carried over here as well or they lose it.
std::shared_ptr<CLVGraphic> CLVArc::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVBezier::copyWithZone();
    if (auto *arc = graphicOfKind<CLVArc>(copy.get())) {
        arc->startAngle_ = startAngle_;
        arc->endAngle_ = endAngle_;
        arc->orientation_ = orientation_;
        arc->center_ = center_;
        arc->radius_ = radius_;
        arc->axes_ = axes_;
        arc->clockwise_ = clockwise_;
        arc->bezCreate();
    }
    return copy;
}

AffineTransform CLVArc::orientationTransform() const
{
    // The turn is dropped together with the stretch: while both factors are near 1, the ends sit
    // at their plain angles whatever the orientation is.
    if (std::abs(axes_.x - 1) <= kArcAxisUnitTolerance && std::abs(axes_.y - 1) <= kArcAxisUnitTolerance)
        return AffineTransform::identity();
    // p -> c + R(orientation) S(axes) (p - c).
    AffineTransform map = AffineTransform::translation(-center_.x, -center_.y);
    // The order matters: the stretch must come before the turn, and both between the two
    // translations. With centre (10, 0), axes (2, 1) and a quarter turn, the circle point (20, 0)
    // goes to (10, 0), (20, 0), (0, 20) and ends at (10, 20).
    map.append(AffineTransform::scaling(axes_.x, axes_.y));
    map.append(AffineTransform::rotationRadians(orientation_));
    map.append(AffineTransform::translation(center_.x, center_.y));
    return map;
}

// The setters store whatever they are given, so building the outline and moving an end ask this
// first.
bool CLVArc::arcNumbersFinite() const
{
    return std::isfinite(radius_) && std::isfinite(startAngle_) && std::isfinite(endAngle_) && isFinitePoint(center_)
           && isFinitePoint(axes_) && std::isfinite(orientation_);
}

void CLVArc::bezCreate()
{
    arcBezCreate();
}

void CLVArc::arcBezCreate()
{
    BezierPath arc;
    // An arc with a number that is not finite gets an empty outline instead of keeping its
    // previous one.
    if (!arcNumbersFinite()) {
        setBezPath(std::move(arc));
        return;
    }
    if (firstCreateStep()) {
        // While the radius is dragged out: both radii and a short stub of arc between them, as
        // drawn, before any stretch.
        const auto at = [this](double angle) {
            return Point{center_.x + radius_ * std::cos(angle), center_.y + radius_ * std::sin(angle)};
        };
        arc.moveTo(center_);
        arc.lineTo(at(startAngle_));
        // The numbers are radians but appendArc takes degrees. The second radius is a subpath of
        // its own, started by the move to the arc's end.
        arc.appendArc(center_, radius_, degreesFromRadians(startAngle_), degreesFromRadians(endAngle_), !clockwise_);
        arc.moveTo(at(endAngle_));
        arc.lineTo(center_);
        setBezPath(std::move(arc));
        return;
    }
    setBezPath(plainArcPath());
}

// Leaves the creation step out of account, so callers get the bare arc without radii even while it
// is being drawn.
BezierPath CLVArc::plainArcPath() const
{
    BezierPath arc;
    if (!arcNumbersFinite())
        return arc;
    // The last argument is the opposite of clockwise_, as it asks for decreasing angles. From 30
    // to -30 degrees with clockwise_ off, the arc passes through 0 and spans 60 degrees; with
    // clockwise_ on, the same angles go the long way round, 300 degrees.
    arc.appendArc(center_, radius_, degreesFromRadians(startAngle_), degreesFromRadians(endAngle_), !clockwise_);
    const AffineTransform map = orientationTransform();
    return map.isIdentity() ? arc : map.transformPath(arc);
}

bool CLVArc::acceptsConvertToClass(const CLVGraphicClass &graphicClass) const
{
    // The own class comes from the virtual graphicClass(), so a subclass that answers its own
    // table refuses itself and can still become a plain arc.
    if (&graphicClass == &this->graphicClass() || &graphicClass == &CLVContinuousBezier::staticGraphicClass())
        return false;
    if (isArcFamilyClass(graphicClass))
        return true;
    return CLVBezier::acceptsConvertToClass(graphicClass);
}

CLVGraphic::GraphicList CLVArc::convertToClass(const CLVGraphicClass &graphicClass)
{
    if (&graphicClass == &this->graphicClass())
        return {};
    // Targets outside the family, and family classes that cannot be made from another graphic,
    // take the base's path conversion, which does not carry the arc's numbers over here.
    if (!isArcFamilyClass(graphicClass) || !graphicClass.makeWithGraphic)
        return CLVBezier::convertToClass(graphicClass);
    std::shared_ptr<CLVGraphic> made = graphicClass.makeWithGraphic(*this);
    auto *arc = graphicOfKind<CLVArc>(made.get());
    if (!arc)
        return CLVBezier::convertToClass(graphicClass);
    // The arc's constructor from another graphic passes the source to its base only, so the
    // numbers start at their defaults, radius 0 among them, until they are handed over here.
    // bezCreate has to follow the last setter.
    arc->setStartAngleArc(startAngle_);
    arc->setEndAngleArc(endAngle_);
    arc->setCenterArc(center_);
    arc->setRadiusArc(radius_);
    arc->setClockwiseArc(clockwise_);
    arc->setAxesArc(axes_);
    arc->setOrientationArc(orientation_);
    made->bezCreate();
    return {made};
}

CLVGraphic::GraphicList CLVArc::cutWithKnife(CLVGraphic &knife)
{
    // A tool without the knife role, or a knife that has no cut point, gives an empty list.
    const auto *cutting = std::as_const(knife).role<KnifeRole>();
    if (!cutting || !cutting->haveCutPoint())
        return {};
    // The crossing's angle on the circle before the stretch, so that a stretched arc is cut where
    // the knife crossed it.
    const Point on = unmapPoint(cutting->cutPoint());
    const double angle = angleOfVector(on.x - center_.x, on.y - center_.y);
    std::shared_ptr<CLVGraphic> head = copyWithZone();
    std::shared_ptr<CLVGraphic> tail = copyWithZone();
    auto *headArc = graphicOfKind<CLVArc>(head.get());
    auto *tailArc = graphicOfKind<CLVArc>(tail.get());
    if (!headArc || !tailArc)
        return {};
    // Both pieces keep the centre, radius, stretch and direction and differ in one angle each. An
    // arc from 30 to -30 degrees crossed at 0 gives a head from 30 to 0 and a tail from 0 to -30.
    // The copies were built with the full sweep, so each is rebuilt.
    headArc->endAngle_ = angle;
    tailArc->startAngle_ = angle;
    headArc->bezCreate();
    tailArc->bezCreate();
    return {tail, head};
}

std::shared_ptr<CLVGraphic> CLVArc::reversePath()
{
    std::shared_ptr<CLVGraphic> copy = copyWithZone();
    if (auto *arc = graphicOfKind<CLVArc>(copy.get())) {
        // Both changes belong together: 30 down to -30 degrees becomes -30 up to 30, the same
        // points in the opposite order. Exchanging the angles alone would draw the remaining 300
        // degrees instead.
        std::swap(arc->startAngle_, arc->endAngle_);
        arc->clockwise_ = !arc->clockwise_;
        arc->bezCreate();
    }
    return copy;
}

// Only the point's direction from the centre counts, not its distance: on an unstretched arc
// centred at (0, 0), the point (3, 3) sets the end to 45 degrees and the radius stays. Without a
// document there is no undo to record the step in, so nothing changes and the answer is false.
bool CLVArc::moveArcEndToPoint(bool atStart, Point to, const char *actionName)
{
    CLVDocument *document = graphicDocument();
    if (!document || !arcNumbersFinite())
        return false;
    // On the circle before the stretch, so that a stretched or turned arc ends at the crossing.
    const Point on = unmapPoint(to);
    const double angle = normalizeAngle(angleOfVector(on.x - center_.x, on.y - center_.y));
    // The angle of the other end is passed on unchanged. The arc hands itself over by
    // shared_from_this, so it must already be owned by a shared pointer.
    swapWithUndoCLVArc(*document, shared_from_this(), atStart ? angle : startAngle_, atStart ? endAngle_ : angle);
    documentContextOf(document)->undoManager().setActionName(QString::fromLatin1(actionName));
    return true;
}

bool CLVArc::trimPathEndToPoint(bool atStart, Point cut)
{
    return moveArcEndToPoint(atStart, cut, kTrimActionName);
}

BezierPath CLVArc::pathEndExtendPath(bool atStart) const
{
    BezierPath ahead;
    if (!arcNumbersFinite())
        return ahead;
    // The rest of the ellipse: from the end on round to the start in the arc's own direction, or
    // from the start back round to the end. A whole turn leaves no rest (equal angles, no arc).
    const double from = degreesFromRadians(atStart ? startAngle_ : endAngle_);
    const double to = degreesFromRadians(atStart ? endAngle_ : startAngle_);
    // For an arc from 30 down to -30 degrees, the end extends from -30 down to -330 and the start
    // from 30 up to 330: the same 300 degrees, run in opposite directions. Each path begins at the
    // end being extended, so what lies ahead comes first.
    ahead.appendArc(center_, radius_, from, to, atStart ? clockwise_ : !clockwise_);
    const AffineTransform map = orientationTransform();
    return map.isIdentity() ? ahead : map.transformPath(ahead);
}

// An end is just an angle, so this does the same as trimming and differs only in the name of the
// undo step.
bool CLVArc::extendPathEndToPoint(bool atStart, Point stop)
{
    return moveArcEndToPoint(atStart, stop, kExtendActionName);
}

void CLVArc::moveBy(double dx, double dy)
{
    // The angles, radius and axes do not depend on the position, so the centre is the only number
    // to shift.
    center_ = {center_.x + dx, center_.y + dy};
    CLVBezier::moveBy(dx, dy);
}

PlistDictionary CLVArc::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVBezier::propertyListWith(writing);
    const int digits = writing.digits;
    const auto put = [&propertyList](const char *key, const QString &text) {
        propertyList.insert(QString::fromLatin1(key), PlistValue::string(text));
    };
    // Angles are stored in radians, and the numbers are rounded to the digits the writing asks
    // for.
    put(kArcCenterKey, compactPointString(digits, center_));
    put(kArcRadiusKey, compactNumberString(digits, radius_));
    put(kArcStartAngleKey, compactNumberString(digits, startAngle_));
    put(kArcEndAngleKey, compactNumberString(digits, endAngle_));
    put(kArcOrientationKey, compactNumberString(digits, orientation_));
    put(kArcAxesKey, compactPointString(digits, axes_));
    put(kArcClockwiseKey, clockwise_ ? QStringLiteral("YES") : QStringLiteral("NO"));
    return propertyList;
}

namespace {

PlistDictionary withArcShape(std::optional<PlistDictionary> base, double orientation, Point axes)
{
    // A base that offers no properties still yields a dictionary, holding just these two entries.
    // The orientation is written with six decimals, so a quarter turn becomes 1.570796.
    PlistDictionary properties = base.value_or(PlistDictionary{});
    properties.insert(QString::fromLatin1(kArcOrientationKey), PlistValue::string(QString::asprintf("%f", orientation)));
    properties.insert(QString::fromLatin1(kArcAxesKey),
                      PlistValue::string(compactPointString(kDefaultArchivePrecision, axes)));
    return properties;
}

} // namespace

std::optional<PlistDictionary> CLVArc::naturalProperties() const
{
    // No turn and factors of 1 make orientationTransform the identity, so applying these gives
    // back the circular arc with its radius and angles kept.
    return withArcShape(CLVBezier::naturalProperties(), 0, {1, 1});
}

std::optional<PlistDictionary> CLVArc::currentNaturalProperties() const
{
    return withArcShape(CLVBezier::currentNaturalProperties(), orientation_, axes_);
}

void CLVArc::overlayProperties(const PlistDictionary &properties)
{
    CLVBezier::overlayProperties(properties);
    // Just the turn and the axes are taken here; an entry that is missing or unreadable leaves the
    // current value. The rebuild comes last so that it sees both.
    if (const std::optional<double> orientation = arcShapeNumber(properties, kArcOrientationKey))
        orientation_ = *orientation;
    if (const std::optional<Point> axes = arcShapePoint(properties, kArcAxesKey))
        axes_ = *axes;
    bezCreate();
}

void CLVArc::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVBezier::loadPropertyListRepresentation(propertyList);
    // Each number is read on its own, so one that is missing or not finite keeps its present value
    // without holding up the others. Unlike overlayProperties, this does not call bezCreate
    // afterwards.
    if (const std::optional<double> orientation = arcShapeNumber(propertyList, kArcOrientationKey))
        orientation_ = *orientation;
    if (const std::optional<double> radius = arcShapeNumber(propertyList, kArcRadiusKey))
        radius_ = *radius;
    if (const std::optional<double> start = arcShapeNumber(propertyList, kArcStartAngleKey))
        startAngle_ = *start;
    if (const std::optional<double> end = arcShapeNumber(propertyList, kArcEndAngleKey))
        endAngle_ = *end;
    if (const std::optional<Point> axes = arcShapePoint(propertyList, kArcAxesKey))
        axes_ = *axes;
    if (const std::optional<Point> center = arcShapePoint(propertyList, kArcCenterKey))
        center_ = *center;
    // A missing entry, or one that is not text, leaves the direction alone. Text other than
    // exactly YES, even a lower-case yes, turns clockwise_ off.
    const PlistValue &clockwise = propertyList.value(QString::fromLatin1(kArcClockwiseKey));
    if (clockwise.isString())
        clockwise_ = clockwise.toString() == QStringLiteral("YES");
}

} // namespace velloran
