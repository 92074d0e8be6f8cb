// The oval and shout bubbles: the ellipse and its perimeter fractions, the two outlines, the
// handles that follow the ellipse and the drags that glide the tip round it.
#include "model/hosts/DocumentServices.h"
#include "text/kinds/CLVOvalTextBubble.h"

#include "foundation/Angles.h"
#include "geometry/SegmentLengths.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velloran {

namespace {

// Half the gap cut for the tip, at least, as a fraction of the perimeter.
constexpr double kOvalMinimumHalfGap = 0.01;
// Upper limit that baseWidthDrag puts on the base width. Half the gap is a quarter of this value,
// so at 0.3 the gap takes 0.075 of the perimeter on each side of the tip's place, 0.15 in all.
constexpr double kOvalMaxBaseWidthFract = 0.3;
// In points. At or below this half perimeter, ovalTipLength returns the stored fraction unscaled
// and tipDrag stores 0 in place of a quotient with a tiny or zero divisor.
constexpr double kOvalMinimumHalfPerimeter = 0.005;
// The shout's spikes: their height unit as a fraction of the perimeter, and (position, height)
// pairs around half the ellipse, entry 0 where the tip stands.
constexpr double kShoutSpikeUnit = 0.151;
// Positions are halved when used, so 0 to 1 covers half the perimeter: 0.18 stands 0.09 of the
// perimeter from its start. A height of 0 lies on the ellipse itself. The positions must stay in
// rising order, since the outline joins them in turn.
constexpr std::array<std::array<double, 2>, 16> kShoutSpikes{{
    {0, 0.2}, {0.05, 0.09}, {0.09, 0.4}, {0.15, 0}, {0.18, 0.5}, {0.25, 0}, {0.32, 0.36}, {0.41, 0},
    {0.49, 0.4}, {0.52, 0.06}, {0.59, 0.2}, {0.63, 0}, {0.74, 0.6}, {0.81, 0.05}, {0.89, 0.4}, {0.94, 0},
}};

// Brings a place on the perimeter into [0, 1): 1.25 becomes 0.25 and -0.02 becomes 0.98, so
// callers may add to or subtract from a place without minding the start point.
double wrapFraction(double fraction)
{
    if (!std::isfinite(fraction))
        return 0;
    // A tiny negative fraction can round to exactly 1 here; the next line turns that into 0 to
    // keep the upper end open.
    double wrapped = fraction - std::floor(fraction);
    return wrapped >= 1 ? 0 : wrapped;
}

Point midpoint(Point a, Point b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

} // namespace

// --- classes ------------------------------------------------------------------------------------

const CLVGraphicClass &CLVOvalTextBubble::staticGraphicClass()
{
    // Built once, on the first call. The makeDefault lambda calls this function again, which is
    // sound because it runs only when a default graphic is asked for, after the record is
    // complete.
    static const CLVGraphicClass graphicClass{
        .name = kCLVOvalTextBubbleClassName,
        .superclass = &CLVTextBubble::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVOvalTextBubble>,
        .menuNameKey = "Oval Text Bubble",
        .makeDefault = [](const Rect &bounds) { return defaultGraphicOfClass(staticGraphicClass(), bounds); },
        .createsByDragging = true,
    };
    return graphicClass;
}

const CLVGraphicClass &CLVOvalTextBubble::graphicClass() const
{
    return staticGraphicClass();
}

const CLVGraphicClass &CLVShoutTextBubble::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVShoutTextBubbleClassName,
        .superclass = &CLVOvalTextBubble::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVShoutTextBubble>,
        .menuNameKey = "Shout Bubble",
        .makeDefault = [](const Rect &bounds) { return defaultGraphicOfClass(staticGraphicClass(), bounds); },
        .createsByDragging = true,
    };
    return graphicClass;
}

// Needed although the oval class has one: without this override a shout bubble would report itself
// as an oval one.
const CLVGraphicClass &CLVShoutTextBubble::graphicClass() const
{
    return staticGraphicClass();
}

// --- the ellipse ---------------------------------------------------------------------------------

const CLVBezSegmentList &CLVOvalTextBubble::masterOvalPathSegs()
{
    const Rect box = hiddenBounds();
    // The box is the only key of this cache. Path, segments and perimeter are made together, so
    // they agree with each other after any call; code that reads the members directly must call
    // this first.
    if (ovalSegsBounds_ && *ovalSegsBounds_ == box)
        return ovalBubbleSegs_;
    ovalSegsBounds_ = box;
    ovalBubblePath_ = BezierPath::withOval(box);
    // A path that gives no segments leaves an empty list, which the callers test for before
    // walking it.
    ovalBubbleSegs_ = CLVBezSegment::segmentsForPath(ovalBubblePath_, 0).value_or(CLVBezSegmentList{});
    ovalPerimeter_ = totalSegmentLength(ovalBubbleSegs_);
    // An unusable length becomes 0, so the callers need only the one test for a perimeter above 0.
    if (!std::isfinite(ovalPerimeter_) || ovalPerimeter_ < 0)
        ovalPerimeter_ = 0;
    return ovalBubbleSegs_;
}

const BezierPath &CLVOvalTextBubble::ovalBubblePath()
{
    (void)masterOvalPathSegs();
    return ovalBubblePath_;
}

// Goes through the segments' cache, so the length belongs to the box as it is now.
double CLVOvalTextBubble::ovalPerimeter()
{
    (void)masterOvalPathSegs();
    return ovalPerimeter_;
}

Point CLVOvalTextBubble::ovalPointAtFraction(double fraction, double *tangent)
{
    const CLVBezSegmentList &segments = masterOvalPathSegs();
    // Set before the early return, so a caller that passes a pointer gets a defined direction even
    // for an empty ellipse.
    if (tangent)
        *tangent = 0;
    // Without a perimeter there is nothing to walk along; the answer is the middle of the box's
    // right side, where fraction 0 lies on a real ellipse.
    if (segments.empty() || !(ovalPerimeter_ > 0)) {
        const Rect box = hiddenBounds();
        return {box.maxX(), box.midY()};
    }
    // The fraction becomes a distance walked from the rightmost point: with a perimeter of 400,
    // 1.25 wraps to 0.25 and gives the point 100 along.
    return pointAtLengthAlongSegments(segments, tangent, wrapFraction(fraction) * ovalPerimeter_);
}

double CLVOvalTextBubble::ovalTipLength()
{
    const double half = ovalPerimeter() / 2;
    // A fraction of 0.5 on a perimeter of 400 gives 100 points. tipDrag does the reverse division,
    // so the two must change together.
    return half > kOvalMinimumHalfPerimeter ? lengthFractTip() * half : lengthFractTip();
}

// Reads the cached base ends as they are, without building the outline; callers outside the
// building of it must call textBoxPath first. The ends are stored against the outline's travel,
// which is why a quarter turn added to their direction points outward.
double CLVOvalTextBubble::ovalBaseNormal()
{
    return normalizeAngle(angleBetweenPoints(cachedTipBaseStartPoint_, cachedTipBaseEndPoint_) + kPi / 2);
}

// --- handle points -------------------------------------------------------------------------------

Point CLVOvalTextBubble::baseHandlePoint()
{
    // This point lies on the ellipse, not on the chord between the base ends from which the tip is
    // measured.
    return ovalPointAtFraction(baseFractionAround(), nullptr);
}

// Stands a quarter of the base width past the tip's place: a width of 0.2 puts it 0.05 of the
// perimeter on. That is the end of the oval's gap unless the minimum gap applies.
Point CLVOvalTextBubble::baseWidthHandlePoint()
{
    return ovalPointAtFraction(baseFractionAround() + 0.25 * baseWidthFractTip(), nullptr);
}

// The point is stored while the outline is built, so the outline is asked for first and the cached
// value is read afterwards.
Point CLVOvalTextBubble::tipHandlePoint()
{
    (void)textBoxPath();
    return cachedTipHandlePoint_;
}

Point CLVOvalTextBubble::bendHandlePoint()
{
    (void)textBoxPath();
    const Point centre = midpoint(cachedTipBaseStartPoint_, cachedTipBaseEndPoint_);
    // The tip's angle and then the bend are added to the outward normal: a normal of 90°, an angle
    // of 10° and a bend of 20° give 120°. The handle stands half the tip's length that way from
    // the chord's middle.
    double direction = normalizeAngle(ovalBaseNormal() + radiansFromDegrees(angleFromNormalDegreesTip()));
    direction = normalizeAngle(direction + radiansFromDegrees(angleBendDegreesTip()));
    const double half = ovalTipLength() / 2;
    return {centre.x + half * std::cos(direction), centre.y + half * std::sin(direction)};
}

// --- outlines --------------------------------------------------------------------------------------

void CLVOvalTextBubble::appendOvalTip(BezierPath &path, Point baseStart, Point baseEnd)
{
    // Stored crosswise on purpose: ovalBaseNormal expects the chord to run against the outline.
    // Unswapped, the normal would point into the bubble. Both must be set before the next line,
    // which reads them through that method.
    cachedTipBaseStartPoint_ = baseEnd;
    cachedTipBaseEndPoint_ = baseStart;
    const double theta = normalizeAngle(ovalBaseNormal() + radiansFromDegrees(angleFromNormalDegreesTip()));
    cachedTipHandlePoint_ = appendBubbleTip(path, {baseEnd, midpoint(baseStart, baseEnd), pointDistance(baseStart, baseEnd),
                                                   ovalTipLength(), theta, angleBendDegreesTip()});
}

void CLVOvalTextBubble::buildBubblePath(BezierPath &path)
{
    // Called before ovalPerimeter_ is read, since it brings that member up to date with the box.
    const CLVBezSegmentList &segments = masterOvalPathSegs();
    CLVBezSegmentList outside;
    if (ovalPerimeter_ > 0) {
        const double place = baseFractionAround();
        // The minimum keeps the two base ends apart even at a base width of 0; it takes over below
        // a width of 0.04.
        const double halfGap = std::max(kOvalMinimumHalfGap, 0.25 * baseWidthFractTip());
        // The gap may span the ellipse's start: a place of 0.02 with a half gap of 0.05 gives 0.97
        // to 0.07 once wrapped, so the first value can be the larger one.
        segmentsOutsideGap(segments, outside, wrapFraction(place - halfGap), wrapFraction(place + halfGap));
    }
    if (outside.empty()) {
        // A box of no size: every point of the outline is its corner.
        const Point corner = hiddenBounds().origin;
        path.moveTo(corner);
        // The handles read these points, so they must not keep the positions of an earlier
        // outline.
        cachedTipHandlePoint_ = cachedTipBaseStartPoint_ = cachedTipBaseEndPoint_ = corner;
        return;
    }
    // The outline starts at the gap's far end and runs round to its near end, so the tip comes
    // last and leads back to this start.
    path.moveTo(outside.front()->start());
    for (const CLVBezSegmentPtr &segment : outside)
        segment->appendToPath(path);
    appendOvalTip(path, path.currentPoint(), outside.front()->start());
    path.closePath();
}

void CLVShoutTextBubble::buildBubblePath(BezierPath &path)
{
    (void)masterOvalPathSegs();
    const double perimeter = ovalPerimeter();
    // An ellipse without length gives the spikes no scale; the oval's outline deals with that case
    // and sets the cached points.
    if (!(perimeter > 0)) {
        CLVOvalTextBubble::buildBubblePath(path);
        return;
    }
    const double place = baseFractionAround();
    const double unit = kShoutSpikeUnit * perimeter;
    const auto spike = [&](double fraction, double height) {
        double tangent = 0;
        const Point point = ovalPointAtFraction(fraction, &tangent);
        // Travel is clockwise, so a quarter turn back from the tangent points outward. With a
        // perimeter of 400 the unit is 60.4 points, and a height of 0.5 stands 30.2 points off the
        // ellipse.
        const double outward = tangent - kPi / 2;
        return Point{point.x + height * unit * std::cos(outward), point.y + height * unit * std::sin(outward)};
    };
    // Entry 0 is left out in this half because the tip stands there. The outline begins at entry
    // 1, 0.025 of the perimeter past the tip's place.
    path.moveTo(spike(place + kShoutSpikes[1][0] / 2, kShoutSpikes[1][1]));
    for (std::size_t i = 2; i < kShoutSpikes.size(); ++i)
        path.lineTo(spike(place + kShoutSpikes[i][0] / 2, kShoutSpikes[i][1]));
    // The second half uses entry 0 as well, directly opposite the tip, and ends 0.03 short of the
    // tip's place. The tip's base is thus fixed by the table and takes no account of the base
    // width.
    for (const auto &entry : kShoutSpikes)
        path.lineTo(spike(place + 0.5 + entry[0] / 2, entry[1]));
    appendOvalTip(path, path.currentPoint(), path.elementPoints(0).front());
    path.closePath();
}

void CLVOvalTextBubble::translateBubbleCaches(Point vector)
{
    // These points are stored only while an outline is built, so moving a finished outline has to
    // move them too.
    cachedTipHandlePoint_ = cachedTipHandlePoint_ + vector;
    cachedTipBaseStartPoint_ = cachedTipBaseStartPoint_ + vector;
    cachedTipBaseEndPoint_ = cachedTipBaseEndPoint_ + vector;
    // The ellipse follows the box when it is next asked for.
}

// --- drags -------------------------------------------------------------------------------------------

void CLVOvalTextBubble::tipDrag(Point vector, std::uint64_t modifierFlags)
{
    const double perimeter = ovalPerimeter();
    loadBubbleTransform();
    // Comes before the base point below is read: tipHandlePoint builds the outline and so
    // refreshes the cached base ends.
    const Point tip = combinedBubbleTrans().transformPoint(tipHandlePoint());
    // The tip grows from the middle of the chord across the gap, not from the base handle on the
    // ellipse: measured from the handle, the tip would land short by the arc's sagitta.
    const Point base =
        combinedBubbleTrans().transformPoint(midpoint(cachedTipBaseStartPoint_, cachedTipBaseEndPoint_));
    const Point candidate = snapBubblePoint(tip + vector);
    const bool command = modifierFlags & kBubbleCommandFlag;
    const bool control = modifierFlags & kBubbleControlFlag;
    // Command keeps the length and sets only the angle; control alone keeps the angle and sets
    // only the length; with both held, command wins. A distance of 100 on a perimeter of 400
    // stores 0.5.
    if (!command)
        setLengthFractTip(perimeter / 2 > kOvalMinimumHalfPerimeter ? pointDistance(base, candidate) / (perimeter / 2) : 0);
    // The points compared are already mapped to the drawing, so the text's rotation is added to
    // the normal as well; the stored angle then stays relative to the base.
    const double normal = normalizeAngle(ovalBaseNormal() + rotateRadiansText());
    double angle = angleDifference(angleBetweenPoints(base, candidate), normal);
    if (modifierFlags & kBubbleShiftFlag)
        angle = roundToFifteenDegrees(angle);
    if (!control || command)
        setAngleFromNormalDegreesTip(degreesFromRadians(angle));
    // The cached tip point must be current before the handle's movement is measured.
    invalidateBubblePath();
    (void)textBoxPath();
    showTxtBubbleField(kTxtBubbleFieldTip, true);
}

void CLVOvalTextBubble::baseDrag(Point vector, std::uint64_t)
{
    const double perimeter = ovalPerimeter();
    if (!(perimeter > 0))
        return;
    const double place = baseFractionAround();
    double tangent = 0;
    (void)ovalPointAtFraction(place, &tangent);
    const double length = std::hypot(vector.x, vector.y);
    const double direction = length > kAngleDirectionTolerance ? angleOfVector(vector.x, vector.y) : 0;
    // Only the part of the movement along the ellipse counts; a pull straight away from it leaves
    // the tip in place.
    const double along = length * std::cos(angleDifference(normalizeAngle(tangent + rotateRadiansText()), direction));
    // At place 0.25 on a perimeter of 400, 20 points along the travel give 0.3.
    setBaseFractionAround((place * perimeter + along) / perimeter);
    if (edgeForTip() == kTextBubbleEdgeLeft || edgeForTip() == kTextBubbleEdgeRight)
        showTxtBubbleField(kTxtBubbleFieldDown);
    else
        showTxtBubbleField(kTxtBubbleFieldAcross);
}

void CLVOvalTextBubble::baseWidthDrag(Point vector, std::uint64_t)
{
    const double perimeter = ovalPerimeter();
    if (perimeter > 0) {
        double tangent = 0;
        (void)ovalPointAtFraction(baseFractionAround() + 0.25 * baseWidthFractTip(), &tangent);
        const double length = std::hypot(vector.x, vector.y);
        const double direction = length > kAngleDirectionTolerance ? angleOfVector(vector.x, vector.y) : 0;
        const double along = length * std::cos(angleDifference(normalizeAngle(tangent + rotateRadiansText()), direction));
        // The 4 undoes the quarter in baseWidthHandlePoint, so the handle keeps up with the
        // pointer: 5 points on a perimeter of 400 add 0.05 to the width, which moves the handle
        // 0.0125 of the perimeter, again 5 points.
        setBaseWidthFractTip(std::clamp(baseWidthFractTip() + 4 * along / perimeter, 0.0, kOvalMaxBaseWidthFract));
    }
    showTxtBubbleField(kTxtBubbleFieldBase);
}

void CLVOvalTextBubble::bendDrag(Point vector, std::uint64_t modifierFlags)
{
    (void)textBoxPath();
    const double normal = normalizeAngle(ovalBaseNormal() + rotateRadiansText());
    loadBubbleTransform();
    const Point candidate = combinedBubbleTrans().transformPoint(bendHandlePoint()) + vector;
    const Point centre = combinedBubbleTrans().transformPoint(midpoint(cachedTipBaseStartPoint_, cachedTipBaseEndPoint_));
    // What remains after taking off the normal and the tip's own angle is the bend: a pointer at
    // 120° with a normal of 90° and a tip angle of 10° gives 20°.
    double bend = angleDifference(angleDifference(angleBetweenPoints(centre, candidate), normal),
                                  radiansFromDegrees(angleFromNormalDegreesTip()));
    if (modifierFlags & kBubbleShiftFlag)
        bend = roundToFifteenDegrees(bend);
    // The degrees must be signed before the limit is applied: -20° read as 340° would end at 60.
    // With shift the rounding comes first, so 70° goes to 75 and then to 60.
    setAngleBendDegreesTip(std::clamp(signedDegreesFromRadians(bend), -60.0, 60.0));
    showTxtBubbleField(kTxtBubbleFieldBend);
}

// --- handles -----------------------------------------------------------------------------------------

void CLVOvalTextBubble::drawBubbleFrame(GraphicsContext &context)
{
    fillCoreBoxFrame(context);
    drawStrokedFrame(context, ovalBubblePath());
}

void CLVShoutTextBubble::drawBubbleFrame(GraphicsContext &context)
{
    fillCoreBoxFrame(context);
    // The oval strokes its ellipse here; the shout strokes the box's rectangle.
    drawStrokedFrame(context, BezierPath::withRect(hiddenBounds()));
}

// No base width handle is drawn, in keeping with an outline that does not use the base width.
void CLVShoutTextBubble::drawTipHandles(GraphicViewHost *view)
{
    const DocumentControllerHost *controller = graphicController();
    const bool mainWindow = !controller || controller->windowIsMain();
    drawHandleAtPoint(tipHandlePoint(), view);
    drawHandleAtPoint(bendHandlePoint(), view);
    drawHandleAtPoint(baseHandlePoint(), view, documentServices().theme.color(kBubbleBaseWidthThemeColor, mainWindow));
    // Without a current context only the bend's arc is left out; the handles above have already
    // been drawn.
    if (GraphicsContext *context = GraphicsContext::current()) {
        context->setStrokeColor(documentServices().theme.color(kBubbleArcThemeColor, mainWindow));
        context->strokePath(bendHandleArcPath());
    }
}

} // namespace velloran
