/*
 * Turns a function of one variable into a Bezier path inside a rotated frame and supplies what
 * such curves share. Derived kinds pass their value and slope to sampledCurvePath, which works
 * along the frame's height and falls back to a straight line when a point is not finite. Flips
 * either build a twin of the mirror class or turn this frame in place, and both rebuild the path
 * before measuring or moving it. Snapping and the tape read that built path, so it has to be
 * current when they run.
 */
#include "model/math/CLVMathRotRect.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVPattern.h"
#include "foundation/Angles.h"
#include "foundation/NumericEntry.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/StoredNumber.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/CurveFitting.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/GraphicKind.h"
#include "model/graphic/TapeFoundCodes.h"
#include "model/path/filled/FilledShapes.h"
#include "model/path/filled/WallBandGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace velloran {

namespace {

constexpr char kCubicSegmentsKey[] = "CubicSegments";
// The step of the central differences, as a fraction of the height.
constexpr double kMathSlopeStepFraction = 1.0 / 500;

bool finitePoint(Point p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Control points are checked along with end points, since a steep slope can spoil a control point
// between two finite ends.
bool allFinite(const BezierPath &path)
{
    for (Index i = 0; i < path.elementCount(); ++i) {
        for (const Point &p : path.elementPoints(i)) {
            if (!finitePoint(p))
                return false;
        }
    }
    return true;
}

} // namespace

CLVMathRotRect::CLVMathRotRect() = default;

const CLVGraphicClass &CLVMathRotRect::staticGraphicClass()
{
    // Never a tool's: it has no name or outline of its own.
    static const CLVGraphicClass graphicClass{
        .name = "CLVMathRotRect",
        .superclass = &CLVRotatedOval::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVMathRotRect>,
        .storedPathElements = storedCurveElements,
    };
    return graphicClass;
}

const CLVGraphicClass &CLVMathRotRect::graphicClass() const
{
    return staticGraphicClass();
}

GraphicRole *CLVMathRotRect::roleFor(RoleId id)
{
    if (id == MathShapeDetailsRole::kRoleId)
        return roleAs<MathShapeDetailsRole>(this);
    if (id == MathRotRectEditRole::kRoleId)
        return roleAs<MathRotRectEditRole>(this);
    if (id == TapePlaceRole::kRoleId)
        return roleAs<TapePlaceRole>(this);
    return CLVRotatedOval::roleFor(id);
}

std::shared_ptr<CLVGraphic> CLVMathRotRect::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVRotatedOval::copyWithZone();
    // The segment count belongs to this class, so it is carried over here after the base has made
    // the copy.
    if (auto *math = graphicOfKind<CLVMathRotRect>(copy.get()))
        math->cubicSegments_ = cubicSegments_;
    return copy;
}

NumberFormatter CLVMathRotRect::variable1Formatter() const
{
    static const NumberFormatter formatter{QStringLiteral("###0.000"), true, localeDecimalSeparator()};
    return formatter;
}

void CLVMathRotRect::initWithMathGraphic(const CLVMathRotRect &source)
{
    clvinitWithCLVBez(source);
    setCenterRotatedRect(source.centerRotatedRect());
    setWidthRotatedRect(source.widthRotatedRect());
    setHeightRotatedRect(source.heightRotatedRect());
    // The source's angle is dropped on purpose: a caller such as twinFlip sets the new one
    // afterwards. Nothing is rebuilt here, so bezCreate has to follow once the size, angle and the
    // kind's own values are in place.
    setAngleRotatedRect(0);
    cubicSegments_ = source.cubicSegments_;
}

Point CLVMathRotRect::drawnCurveCenter()
{
    // With nothing drawn the answer is the origin, so two such centres subtract to no shift at
    // all.
    const std::optional<BezierPath> drawn = bezPathForDrawing();
    if (!drawn || drawn->isEmpty())
        return {};
    return drawn->bounds().center();
}

// --- the outline ---------------------------------------------------------------------------------

std::pair<Point, Point> CLVMathRotRect::fallbackLineEnds() const
{
    // The curves start on the left edge at the top and end on the right edge at the bottom
    // unless their own ends say otherwise.
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    return {{-h / 2, w / 2}, {h / 2, -w / 2}};
}

BezierPath &CLVMathRotRect::sampledCurvePath(const std::function<double(double)> &value,
                                             const std::function<double(double)> &slope, Index segments)
{
    // Works in the graphic's own path, so the earlier outline is gone from here on and the
    // returned reference is to that same path.
    BezierPath &p = bezPath();
    p.removeAllPoints();
    const double h = heightRotatedRect();
    double ua = -h / 2;
    double va = value(ua);
    // One move and one curve per segment, the curve holding three points: 5 segments need 6
    // elements and 16 points.
    p.reserveElements(segments + 1, 3 * segments + 1);
    p.moveTo(ownOfFunction(ua, va));
    if (segments > 0) {
        CLVBezSegment segment;
        const double step = h / double(segments);
        double sa = slope(ua);
        for (Index i = 0; i < segments; ++i) {
            // The last joint is set to h/2 itself, because repeated additions of step would leave
            // it slightly off the edge.
            const double ub = i + 1 == segments ? h / 2 : ua + step;
            const double vb = value(ub);
            const double sb = slope(ub);
            loadWithFunction(segment, value, {ua, va}, {ub, vb}, sa, sb);
            const Point c1 = segment.control1();
            const Point c2 = segment.control2();
            p.curveTo(ownOfFunction(ub, vb), ownOfFunction(c1.x, c1.y), ownOfFunction(c2.x, c2.y));
            // End, value and slope carry over as the next start, so neighbouring segments meet
            // with the same slope and the function is evaluated once per joint here.
            ua = ub;
            va = vb;
            sa = sb;
        }
    }
    if (!allFinite(p)) {
        // A frame the function cannot fill (no height, say): the straight line between where the
        // curve starts and ends, so that nothing unbounded is drawn, stored or written.
        auto [start, end] = fallbackLineEnds();
        // The fallback ends come from the same frame and can be non-finite too; both then collapse
        // to the frame's own origin.
        if (!finitePoint(start) || !finitePoint(end))
            start = end = {0, 0};
        p.removeAllPoints();
        p.moveTo(ownOfFunction(start.x, start.y));
        p.lineTo(ownOfFunction(end.x, end.y));
    }
    return p;
}

std::function<double(double)> CLVMathRotRect::centralDifferenceSlope(const std::function<double(double)> &value) const
{
    // A height of 100 gives d = 0.2, and the slope is the change over 0.4. The step is captured
    // now, so the returned function is out of date once the height changes. At the frame's ends it
    // samples d beyond them, where the value function must still be defined.
    const double d = heightRotatedRect() * kMathSlopeStepFraction;
    return [value, d](double u) { return d == 0 ? 0.0 : (value(u + d) - value(u - d)) / (2 * d); };
}

// --- flips -----------------------------------------------------------------------------------------

std::shared_ptr<CLVGraphic> CLVMathRotRect::twinFlip(int flipSpec, double newAngle, bool exchangeArrowEnds, bool recentre)
{
    std::shared_ptr<CLVGraphic> made = mirrorClassMathRotRect().make();
    auto *twin = graphicOfKind<CLVMathRotRect>(made.get());
    // Without a usable twin the graphic itself is returned, unflipped.
    if (!twin)
        return weak_from_this().lock();
    const Point before = drawnCurveCenter();
    twin->initWithMathGraphic(*this);
    // The derived kind gets its say before bezCreate, so that whatever it changes on the twin is
    // in the path built below.
    prepareMirroredTwin(*twin);
    twin->setAngleRotatedRect(normalizeAngle(newAngle));
    twin->bezCreate();
    twin->setGraphicDocument(graphicDocument());
    twin->invalidateBounds();
    // The shadow and gradient flip about the twin's own centre.
    twin->flipApplyTransform(flipTransformWithFlipSpec(flipSpec == 2 ? 2 : 1, twin->centerRotatedRect()));
    if (patternIsOn())
        twin->setGraphicPattern(graphicPattern()->flipWithFlipSpec(static_cast<PatternFlip>(flipSpec)));
    if (exchangeArrowEnds)
        twin->setArrow(arrowWithEndsExchanged(arrow()));
    if (recentre) {
        // Mirroring the frame need not keep the drawn curve's middle in place, so the twin is
        // moved by the difference. A centre going from (100, 50) to (104, 50) gives a shift of
        // (-4, 0).
        const Point after = twin->drawnCurveCenter();
        const Point shift = before - after;
        twin->moveBy(shift.x, shift.y);
        twin->didMoveWithVector(shift.x, shift.y);
        twin->invalidateBounds();
    }
    return made;
}

std::shared_ptr<CLVGraphic> CLVMathRotRect::flipWithFlipSpec(int flipSpec)
{
    const double a = angleRotatedRect();
    switch (flipSpec) {
    case 3:
    case 4:
        // Specs 3 and 4 need no mirror class; the rectangle's own flip deals with them.
        return CLVRotatedRect::flipWithFlipSpec(flipSpec);
    case 5: {
        // Flip 1 followed by flip 2 on the resulting twin. With the angles used here, 30 degrees
        // goes to -30 and then to 210, which is a half turn of the original.
        std::shared_ptr<CLVGraphic> first = flipWithFlipSpec(1);
        return first ? first->flipWithFlipSpec(2) : first;
    }
    case 2:
        return twinFlip(2, std::numbers::pi - a, false, false);
    default:
        return twinFlip(1, -a, false, false);
    }
}

std::shared_ptr<CLVGraphic> CLVMathRotRect::mathFlipWithFlipSpec(int flipSpec)
{
    // Changes this graphic in place, unlike flipWithFlipSpec. Spec 5 runs both flips on it: 30
    // degrees goes to -120 and then to 210, and the sides, exchanged twice, end as they began.
    if (flipSpec == 5) {
        (void)mathFlipWithFlipSpec(1);
        return mathFlipWithFlipSpec(2);
    }
    // Taken before the frame changes, as it is the place the curve is moved back to.
    const Point before = drawnCurveCenter();
    const double a = angleRotatedRect();
    const double w = widthRotatedRect();
    const double h = heightRotatedRect();
    const double pi = std::numbers::pi;
    switch (flipSpec) {
    case 3: setAngleRotatedRect(normalizeAngle(a + pi / 2)); break;
    case 4: setAngleRotatedRect(normalizeAngle(a - pi / 2)); break;
    case 2:
        // The sides change places along with the quarter turn in the angle; one without the other
        // would give the frame the wrong proportions on the canvas.
        setWidthRotatedRect(h);
        setHeightRotatedRect(w);
        setAngleRotatedRect(normalizeAngle(pi / 2 - a));
        break;
    default:
        setWidthRotatedRect(h);
        setHeightRotatedRect(w);
        setAngleRotatedRect(normalizeAngle(-pi / 2 - a));
        break;
    }
    // The centre measured below comes from the drawn path, so the path must be rebuilt and the
    // cached bounds dropped first.
    bezCreate();
    invalidateBounds();
    generateAllBounds();
    const Point shift = before - drawnCurveCenter();
    moveBy(shift.x, shift.y);
    didMoveWithVector(shift.x, shift.y);
    invalidateBounds();
    // Comes after the move because it turns about the frame's centre, which the move has just
    // shifted.
    flipApplyTransform(flipTransformWithFlipSpec(flipSpec, centerRotatedRect()));
    if (patternIsOn())
        setGraphicPattern(graphicPattern()->flipWithFlipSpec(static_cast<PatternFlip>(flipSpec)));
    return weak_from_this().lock();
}

// --- capabilities and snapping -----------------------------------------------------------------------

bool CLVMathRotRect::acceptsDropVertex(Index index) const
{
    const Index n = path().elementCount();
    // A path of two elements, such as the fallback line or a single segment, accepts no drop. An
    // index equal to the element count is still accepted.
    return n >= index && n > 2;
}

Point CLVMathRotRect::snappingPointAtIndex(Index index) const
{
    const BezierPath &drawn = path();
    const Index n = drawn.elementCount();
    // Index 1 asks for the curve's end, and other indexes get its start. A path of one element has
    // no separate end and gives its start for both.
    if (index == 1 && n > 1) {
        const std::span<const Point> points = drawn.elementPoints(n - 1);
        return points.empty() ? Point{} : points.back();
    }
    if (n == 0)
        return {};
    const std::span<const Point> points = drawn.elementPoints(0);
    return points.empty() ? Point{} : points.back();
}

Point CLVMathRotRect::guideLinePointWithIndex(Index index, CLVSnap *)
{
    // Indexes 0 to 3 go round the corners of the bounds and 4 and 5 are the curve's two ends. An
    // empty path gives the origin corner for those two.
    const Rect r = hiddenBounds();
    switch (index) {
    case 1: return {r.maxX(), r.minY()};
    case 2: return {r.maxX(), r.maxY()};
    case 3: return {r.minX(), r.maxY()};
    case 4:
    case 5: {
        const BezierPath &drawn = path();
        if (drawn.isEmpty())
            return r.origin;
        const std::span<const Point> points = drawn.elementPoints(index == 4 ? 0 : drawn.elementCount() - 1);
        return points.empty() ? r.origin : points.back();
    }
    default: return r.origin;
    }
}

Index CLVMathRotRect::snapFoundWithIndex(Index index)
{
    // The cases pair with those of guideLinePointWithIndex, so a change to the order there has to
    // be made here as well. Both curve ends share one code.
    switch (index) {
    case 1: return 5;
    case 2: return 6;
    case 3: return 7;
    case 4:
    case 5: return 8;
    default: return 4;
    }
}

// --- the measuring tape -----------------------------------------------------------------------------

namespace {

// The foot of the perpendicular from the point on the line through a and b.
Point mathTapeFoot(Point p, Point a, Point b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    if (length2 == 0)
        return a;
    // t is not limited to the stretch between a and b, so the foot may lie beyond them: for the
    // line (0, 0) to (10, 0), the point (15, 4) gives t = 1.5 and the foot (15, 0). Two equal ends
    // have no direction, hence the early return of a.
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2;
    return {a.x + t * dx, a.y + t * dy};
}

} // namespace

std::optional<Point> CLVMathRotRect::checkTapeSnapPoint(Point point, TapeMarkInfo *markInfo, double radius,
                                                        std::int64_t *found)
{
    // The first knob within the radius is taken, not the nearest, so this order decides between
    // knobs that crowd together in a small frame. The mark is left untouched for them.
    for (Index knob : {Index(2), Index(4), Index(5), Index(7), Index(1), Index(3), Index(6), Index(8)}) {
        const Point at = pointForKnob(knob);
        if (pointDistance(point, at) < radius) {
            if (found)
                *found = kTapeFoundPoint;
            return at;
        }
    }
    const Point angleKnob = angleHandlePoint();
    if (pointDistance(point, angleKnob) < radius) {
        if (markInfo) {
            *markInfo = {};
            // The angle knob reports the whole frame, its size and its angle in degrees, where the
            // other hits report just a point.
            markInfo->width = widthRotatedRect();
            markInfo->height = heightRotatedRect();
            markInfo->angleDegrees = degreesFromRadians(angleRotatedRect());
        }
        if (found)
            *found = kTapeFoundSizeAndAngle;
        return angleKnob;
    }
    if (pointDistance(point, centerRotatedRect()) < radius) {
        if (found)
            *found = kTapeFoundPoint;
        return centerRotatedRect();
    }
    return std::nullopt;
}

void CLVMathRotRect::internalTapePoint(Point foundPoint, TapeMarkInfo *markInfo, Point originalPoint,
                                       std::int64_t *found, std::uint64_t flags) const
{
    const Point b0 = tapeMarkBaseLineStart();
    const Point b1 = tapeMarkBaseLineEnd();
    const Point k0 = tapeMarkCenterLineStart();
    const Point k1 = tapeMarkCenterLineEnd();
    const double fromBase = distanceFromPointToLine(foundPoint, b0, b1);
    // Goes on only if the pointer was nearer the base line than the curve point found. With the
    // curve 40 from the base line, a pointer at 37 switches to the curve's own axes, while one at
    // 43 leaves the plain outline mark and its code as they were.
    if (!(distanceFromPointToLine(originalPoint, b0, b1) < fromBase) || !markInfo)
        return;
    // Shift asks for plain lengths: both percentage bases are then set to 0.
    const bool lengths = flags & CLVGraphic::kShiftModifierFlag;
    const Point baseFoot = mathTapeFoot(foundPoint, b0, b1);
    const Point centreFoot = mathTapeFoot(foundPoint, k0, k1);
    *markInfo = {};
    markInfo->height = fromBase;
    markInfo->width = distanceFromPointToLine(foundPoint, k0, k1);
    markInfo->angleDegrees = 0;
    // The mark's two points are the feet on the base line and the centre line, not the point on
    // the curve, which is why tapePoint must not overwrite them.
    markInfo->xPoint = baseFoot.x;
    markInfo->yPoint = baseFoot.y;
    markInfo->xPercentBase = lengths ? 0 : referenceBaseWidth();
    markInfo->yPercentBase = lengths ? 0 : widthRotatedRect();
    markInfo->xPoint2 = centreFoot.x;
    markInfo->yPoint2 = centreFoot.y;
    if (found)
        *found = kTapeFoundOwnAxes;
}

std::optional<Point> CLVMathRotRect::curveTapeQuery(
    Point point, TapeMarkInfo *markInfo, double radius, std::int64_t *found, std::uint64_t flags,
    const std::function<bool(Point *, TapeMarkInfo *, std::int64_t *)> &handle)
{
    // Points outside the bounds, widened by the radius, are turned away before any search.
    if (!found || !rectContainsPoint(rectInset(hiddenBounds(), -radius, -radius), point))
        return std::nullopt;
    const Point original = point;
    Point at = point;
    // The command key tries the outline ahead of the knobs, so a knob lying over the curve does
    // not hide it.
    if (flags & kTapeCommandFlag)
        bezPathTapePoint(&at, markInfo, radius, found, flags);
    // Knobs come first, then the kind's own handle, then the outline. The search depends on the
    // caller passing in kTapeFoundNothing; with another code already set, this step is skipped.
    if (*found == kTapeFoundNothing) {
        if (const std::optional<Point> knob = checkTapeSnapPoint(point, markInfo, radius, found))
            at = *knob;
        else if (!(handle && handle(&at, markInfo, found)))
            bezPathTapePoint(&at, markInfo, radius, found, flags);
    }
    // An outline hit alone is measured again along the curve's axes, using the pointer's original
    // place to tell which side it was on.
    if (*found == kTapeFoundCurve)
        internalTapePoint(at, markInfo, original, found, flags);
    if (*found == kTapeFoundNothing)
        return std::nullopt;
    return at;
}

std::optional<Point> CLVMathRotRect::curveTapePlace(Point point, TapeMarkInfo *markInfo, double radius,
                                                    std::int64_t *found, std::uint64_t flags)
{
    if (!found)
        return std::nullopt;
    const std::int64_t before = *found;
    // The place is read back out of the mark, so one is needed even when the caller wants none.
    TapeMarkInfo scratch;
    TapeMarkInfo *mark = markInfo ? markInfo : &scratch;
    CLVRotatedOval::tapePoint(point, mark, radius, found, flags);
    // A hit is recognised by the code having changed, as the base's search returns nothing.
    if (*found == before)
        return std::nullopt;
    return Point{mark->xPoint, mark->yPoint};
}

void CLVMathRotRect::tapePoint(Point point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                               std::uint64_t flags)
{
    const std::optional<Point> place = curveTapePlace(point, markInfo, radius, found, flags);
    // Codes that carry references already hold two feet in the mark; for the others the place
    // found is written in.
    if (place && markInfo && !tapeMarkCarriesReferences(*found)) {
        markInfo->xPoint = place->x;
        markInfo->yPoint = place->y;
    }
}

// --- stored form -------------------------------------------------------------------------------------

PlistDictionary CLVMathRotRect::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVRotatedOval::propertyListWith(writing);
    propertyList.insert(QString::fromLatin1(kCubicSegmentsKey),
                        PlistValue::string(QString::number(static_cast<qlonglong>(cubicSegments_))));
    return propertyList;
}

void CLVMathRotRect::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    // A fraction in the count is cut off below, so 7.9 loads as 7.
    CLVRotatedOval::loadPropertyListRepresentation(propertyList);
    // A count that is no number, or below zero, keeps the one there is; the read's budget has
    // already refused one too large to build.
    if (const std::optional<double> count = finiteStoredNumber(propertyList, kCubicSegmentsKey); count && *count >= 0
        && *count <= double(std::numeric_limits<std::uint32_t>::max()))
        cubicSegments_ = static_cast<Index>(*count);
}

std::uint64_t CLVMathRotRect::storedCurveElements(const PlistDictionary &propertyList)
{
    const std::optional<double> count = finiteStoredNumber(propertyList, kCubicSegmentsKey);
    if (!count || *count < 0)
        return 0;
    // Beyond what an unsigned 64-bit count holds, the largest: the budget refuses it.
    if (*count >= 1.8e19)
        return std::numeric_limits<std::uint64_t>::max();
    // The extra element is the opening move: 40 segments are counted as 41. The bound above also
    // keeps the conversion defined, since a double of 2^64, about 1.845e19, or more does not fit.
    return static_cast<std::uint64_t>(*count) + 1;
}

void CLVMathRotRect::convertToFilledShapes(GraphicList &shapes)
{
    const CLVGraphicClass *wallClass = graphicClassNamed(filledShapeWallClassName());
    const std::shared_ptr<CLVGraphic> wall = wallClass ? wallClass->initWithGraphic(*this) : nullptr;
    // The band is a plain pointer into the wall, so wall has to stay alive until the conversion is
    // done.
    WallBandGenerator *band = wall ? wall->role<WallBandGenerator>() : nullptr;
    // No wall class under that name, no wall made from this curve, or a wall without the role:
    // each leads to the ordinary path conversion.
    if (!band) {
        CLVBezier::convertToFilledShapes(shapes);
        return;
    }
    convertToFilledWallShapes(*this, shapes, *band);
}

} // namespace velloran
