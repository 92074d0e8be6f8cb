/*
 * Turns a frame's width, height, angle and smoothness into one cubic segment, and changes those
 * values through a creation drag, a knob drag or a loaded property list. The path is laid out in
 * the frame's own coordinates about its centre, while the knob and end points go through
 * canvasPointOfOwn to reach the canvas. A creation needs beginCornerCreation first, because
 * cornerCreationTo measures from the press point stored there. Both drags set their values between
 * willChange and didChange and rebuild the path with bezCreate before didChange.
 */
#include "model/math/CLVCorner.h"

#include "attributes/CLVLock.h"
#include "foundation/Angles.h"
#include "foundation/NumberText.h"
#include "geometry/CLVBezSegment.h"
#include "model/graphic/GraphicKind.h"
#include "model/math/MathCurveClasses.h"
#include "model/path/variants/CLVContinuousBezier.h"
#include "model/shapes/arcs/CLVArc.h"
#include "model/shapes/ShapeClassNames.h"
#include "model/shapes/arcs/CLVPie.h"
#include "platform/ModifierFlags.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

namespace velloran {

namespace {

// Part of the stored form: under another key, documents already saved would load without their
// closing flag.
constexpr char kFrameCornerKey[] = "FrameCorner";
// A frame side at or below this converts to nothing.
constexpr double kLeastConvertedSide = 0.005;

} // namespace

// A drag from (0, 0) to (40, -30) goes right and up: the angle is 90, so width is 30 and height
// 40, and the turned frame covers the 40 by 30 box around (20, -15). A drag of no length counts as
// right and below, with both sides 0.
CornerCreationFrame cornerCreationFrame(Point point, Point first, std::uint64_t modifierFlags)
{
    const double dx = std::abs(point.x - first.x);
    const double dy = std::abs(point.y - first.y);
    const bool right = point.x >= first.x;
    const bool below = point.y >= first.y;
    CornerCreationFrame frame;
    double across = dx;
    double down = dy;
    if (modifierFlags & kShiftKeyModifierFlag)
        across = down = (dx + dy) / 2;
    // The quadrant table: below the press the angle is 0 (right) or 270 (left), above it 90
    // (right) or 180 (left); the quarter turns take the sides the other way round.
    if (right && below) {
        frame.angleDegrees = 0;
        frame.width = across;
        frame.height = down;
    } else if (!right && below) {
        frame.angleDegrees = 270;
        frame.width = down;
        frame.height = across;
    } else if (right) {
        frame.angleDegrees = 90;
        frame.width = down;
        frame.height = across;
    } else {
        frame.angleDegrees = 180;
        frame.width = across;
        frame.height = down;
    }
    // Measured from the press with the sides as adjusted, so under Shift the box still has a
    // corner at the press but need not reach the pointer: 40 by 30 becomes 35 by 35.
    frame.center = {first.x + (right ? across : -across) / 2, first.y + (below ? down : -down) / 2};
    // Half a turn about the centre covers the same box and moves the corner point to the opposite
    // corner. The sum is not reduced, so 270 gives 450.
    if (modifierFlags & kControlKeyModifierFlag)
        frame.angleDegrees += 180;
    if (modifierFlags & kCommandKeyModifierFlag)
        frame.smoothness = 0.75;
    else if (modifierFlags & kOptionKeyModifierFlag)
        frame.smoothness = 0.5;
    return frame;
}

CLVCorner::CLVCorner()
{
    setUpCorner();
}

CLVCorner::CLVCorner(const CLVGraphic &source) : CLVExponentMath(source)
{
    setUpCorner();
}

void CLVCorner::setUpCorner()
{
    // Runs after the base constructor, so a corner made from another graphic also starts with one
    // segment and smoothness 1.
    setCubicSegments(1);
    setYShiftExpMath(1.0);
    // A corner is drawn from its corner point, so its centre is no fixed point of a resize.
    if (const std::shared_ptr<const CLVLock> &lock = clvLock(); lock && lock->centerLock()) {
        // The lock is held as const, so an altered copy replaces it; its other settings are
        // carried over.
        CLVMutableLock unlocked(*lock);
        unlocked.setCenterLock(false);
        setCLVLock(std::make_shared<const CLVLock>(unlocked));
    }
}

const CLVGraphicClass &CLVCorner::staticGraphicClass()
{
    // One object for the whole program; acceptsConvertToClass and convertToClass recognise classes
    // by address.
    static const CLVGraphicClass graphicClass =
        mathCurveGraphicClass<CLVCorner>("CLVCorner", CLVExponentMath::staticGraphicClass(), "Corner");
    return graphicClass;
}

const CLVGraphicClass &CLVCorner::graphicClass() const
{
    return staticGraphicClass();
}

GraphicRole *CLVCorner::roleFor(RoleId id)
{
    if (id == CornerShapeRole::kRoleId)
        return roleAs<CornerShapeRole>(this);
    if (id == DxfCornerExportRole::kRoleId)
        return roleAs<DxfCornerExportRole>(this);
    return CLVExponentMath::roleFor(id);
}

std::shared_ptr<CLVGraphic> CLVCorner::copyWithZone() const
{
    // The press point is not carried over, as it matters only during a creation drag.
    std::shared_ptr<CLVGraphic> copy = CLVExponentMath::copyWithZone();
    if (auto *corner = graphicOfKind<CLVCorner>(copy.get()))
        corner->frameCorner_ = frameCorner_;
    return copy;
}

void CLVCorner::initWithMathGraphic(const CLVMathRotRect &source)
{
    CLVExponentMath::initWithMathGraphic(source);
    setCubicSegments(1);
    // A source of another kind has no closing flag, so the present one stays.
    if (const auto *corner = graphicOfKind<CLVCorner>(&source))
        frameCorner_ = corner->frameCorner_;
}

QString CLVCorner::mathVariable1Text() const
{
    return compactNumberString(3, mathVariable1());
}

std::optional<QString> CLVCorner::titleVariable1() const
{
    return QCoreApplication::translate("MathShapes", "Smooth") + QLatin1Char(':');
}

// --- the frame's points ---------------------------------------------------------------------------

Point CLVCorner::startCornerArc() const
{
    return canvasPointOfOwn({-widthRotatedRect() / 2, -heightRotatedRect() / 2});
}

Point CLVCorner::endCornerArc() const
{
    return canvasPointOfOwn({widthRotatedRect() / 2, heightRotatedRect() / 2});
}

void CLVCorner::setStartCornerArc(Point start)
{
    // Size and angle stay, so moving the centre by the gap between the wanted and present end
    // lands that end exactly on the target.
    setCenterRotatedRect(centerRotatedRect() + (start - startCornerArc()));
}

void CLVCorner::setEndCornerArc(Point end)
{
    setCenterRotatedRect(centerRotatedRect() + (end - endCornerArc()));
}

Point CLVCorner::cornerKnobPoint() const
{
    return canvasPointOfOwn({widthRotatedRect() / 2, -heightRotatedRect() / 2});
}

// --- the outline and knob 10 ----------------------------------------------------------------------

BezierPath &CLVCorner::masterRotatedRectPath()
{
    BezierPath &path = bezPath();
    path.removeAllPoints();
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    // The arm as a share of each side: 0.55228 at smoothness 1, and 1.05228 at 0.5, where the
    // control points pass slightly beyond the frame.
    const double k = (1 - yShiftExpMath()) + kCornerArm;
    path.moveTo({-w / 2, -h / 2});
    // The end point comes first, then the two controls. With w = 100, h = 60 and smoothness 1 they
    // are (-50, 3.14) and (-5.23, 30), so the curve leaves along the left edge and arrives along
    // the lower one.
    path.curveTo({w / 2, h / 2}, {-w / 2, -h / 2 + k * h}, {w / 2 - k * w, h / 2});
    if (frameCorner_) {
        path.lineTo({w / 2, -h / 2});
        path.closePath();
    }
    return path;
}

Point CLVCorner::yShiftHandlePoint() const
{
    const double span = maxYShift() - minYShift();
    // Smoothness 0.75 gives q = 0.5, a quarter of the height above the centre.
    const double q = span > 0 ? (yShiftExpMath() - minYShift()) / span : 0;
    return canvasPointOfOwn({0, -(heightRotatedRect() / 2) * q});
}

Point CLVCorner::yShiftCurveIntersectPoint() const
{
    // The path is kept in canvas coordinates once built.
    const std::optional<BezierPath> drawn = bezPath();
    // Without a curve after the opening move there is no segment to evaluate, so the centre stands
    // in.
    if (!drawn || drawn->elementCount() < 2)
        return centerRotatedRect();
    return CLVBezSegment(*drawn, 0).evalAtPercentAlong(0.5);
}

Index CLVCorner::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (knob != kKneeKnob)
        return CLVExponentMath::resizeByMovingKnob(knob, vector, modifierFlags);
    const Point before = yShiftHandlePoint();
    const Point q = before + vector;
    const Point centre = centerRotatedRect();
    const double half = heightRotatedRect() / 2;
    const double g = pointDistance(centre, q);
    const double phi = angleBetweenPoints(centre, q);
    // Projects the pointer onto the knob's track, as a share of half the height; sideways movement
    // has no effect. At angle 0 and height 100, a pointer 25 above the centre gives 0.5, hence
    // smoothness 0.75. A frame without height gives 0.
    double m = half > 0 ? std::cos(normalizeAngle(phi - angleRotatedRect() + std::numbers::pi / 2)) * g / half : 0;
    m = std::clamp(m, 0.0, 1.0);
    // Snaps to 0, 0.5 or 1, that is smoothness 0.5, 0.75 or 1: 0.7 goes to 0.5 and 0.8 to 1. The
    // clamp before it keeps the result from passing 1.
    if (modifierFlags & kShiftKeyModifierFlag)
        m = std::floor((m + 0.25) * 2) / 2;
    willChange();
    setYShiftExpMath(minYShift() + (maxYShift() - minYShift()) * m);
    bezCreate();
    didChange();
    // Hands back the distance the knob really moved, which differs from the request after
    // projection, clamping or snapping.
    vector = yShiftHandlePoint() - before;
    generateAllBounds();
    return kKneeKnob;
}

// --- conversions ------------------------------------------------------------------------------------

bool CLVCorner::acceptsConvertToClass(const CLVGraphicClass &graphicClass) const
{
    if (&graphicClass == &staticGraphicClass() || &graphicClass == &CLVContinuousBezier::staticGraphicClass())
        return false;
    // Looks at the class only; convertToClass can still return an empty list for a frame that is
    // too small.
    if (&graphicClass == &CLVArc::staticGraphicClass() || &graphicClass == &CLVPie::staticGraphicClass())
        return true;
    return CLVExponentMath::acceptsConvertToClass(graphicClass);
}

CLVGraphic::GraphicList CLVCorner::convertToClass(const CLVGraphicClass &graphicClass)
{
    if (&graphicClass != &CLVArc::staticGraphicClass() && &graphicClass != &CLVPie::staticGraphicClass())
        return CLVExponentMath::convertToClass(graphicClass);
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    // Written as a negated comparison so that a NaN side is turned away too. It also keeps w + h
    // above zero for the division below.
    if (!(w > kLeastConvertedSide) || !(h > kLeastConvertedSide))
        return {};
    std::shared_ptr<CLVGraphic> made = graphicClass.make ? graphicClass.make() : nullptr;
    auto *arc = graphicOfKind<CLVArc>(made.get());
    if (!arc)
        return {};
    arc->clvinitWithCLVBez(*this);
    arc->setCenterArc(cornerKnobPoint());
    const double theta = angleRotatedRect();
    const double pi = std::numbers::pi;
    // Sides 100 and 100.5 give 0.0025 and become circular with radius 100; 100 and 102 give 0.0099
    // and become elliptical.
    if (std::abs(w - h) / (w + h) < kCircularConversionLimit) {
        // Seen from the corner point, knob 8 lies at theta + 90 degrees and knob 1 at theta + 180,
        // so the arc starts where the corner's curve ends.
        arc->setStartAngleArc(normalizeAngle(theta + pi / 2));
        arc->setEndAngleArc(normalizeAngle(theta + pi));
        arc->setRadiusArc(w);
    } else {
        arc->setStartAngleArc(normalizeAngle(theta - pi / 2));
        arc->setEndAngleArc(0);
        arc->setRadiusArc(h);
        arc->setAxesArc({w / h, 1});
        arc->setOrientationArc(normalizeAngle(theta + pi / 2));
    }
    arc->setClockwiseArc(true);
    arc->setGraphicDocument(graphicDocument());
    arc->bezCreate();
    arc->invalidateBounds();
    return {made};
}

// --- creation ---------------------------------------------------------------------------------------

void CLVCorner::beginCornerCreation(CLVDocument *document, Point first)
{
    if (document)
        setGraphicDocument(document);
    creationFirst_ = first;
    setHiddenBounds({first.x, first.y, 0, 0});
    setHiddenBoundsValid(true);
}

void CLVCorner::cornerCreationTo(Point point, std::uint64_t modifierFlags)
{
    // Worked out afresh from the fixed press for each drag point, so nothing accumulates, and the
    // quadrant or modifiers may change during the drag.
    const CornerCreationFrame frame = cornerCreationFrame(point, creationFirst_, modifierFlags);
    willChange();
    setCenterRotatedRect(frame.center);
    setAngleRotatedRect(radiansFromDegrees(frame.angleDegrees));
    setWidthRotatedRect(frame.width);
    setHeightRotatedRect(frame.height);
    setYShiftExpMath(frame.smoothness);
    bezCreate();
    didChange();
}

// --- stored form -------------------------------------------------------------------------------------

PlistDictionary CLVCorner::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVExponentMath::propertyListWith(writing);
    propertyList.insert(QString::fromLatin1(kFrameCornerKey), PlistValue::string(QString::fromLatin1(frameCorner_ ? "YES" : "NO")));
    return propertyList;
}

void CLVCorner::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVExponentMath::loadPropertyListRepresentation(propertyList);
    // Puts the count back to one, whatever the base read from the list.
    setCubicSegments(1);
    const QString key = QString::fromLatin1(kFrameCornerKey);
    // A list without the key leaves the flag as it is; a value other than exactly "YES" clears it.
    if (propertyList.contains(key))
        frameCorner_ = propertyList.value(key).toString() == QLatin1String("YES");
}

} // namespace velloran
