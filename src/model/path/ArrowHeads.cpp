/*
 * Works out where an arrow's heads sit on a path, builds their outlines, cuts or extends the line
 * beneath them, and measures and paints the result. The heads of the two ends and the along shapes
 * go through one set of append templates, which write into a path or straight into the painter's
 * outline. The relief of a form is the length the line gives up at an end, and both the line's
 * adjustment and the bounds take it from the same function. A kept drawing holds the adjusted line
 * and the head outline for later redraws.
 */
#include "model/path/ArrowHeads.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVMutableArrow.h"
#include "attributes/Color.h"
#include "attributes/PathColorFill.h"
#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/StrokeBounds.h"
#include "model/graphic/CLVColorModification.h"
#include "model/path/ArrowDecorations.h"
#include "model/path/ArrowHeadForms.h"
#include "platform/GraphicsContext.h"
#include "platform/GraphicsContextOutline.h"

#include <cmath>
#include <numbers>
#include <type_traits>

namespace velloran {

namespace {

constexpr double kArrowPi = std::numbers::pi;
// Places the notch in a head's frame and also sets the relief of the swept forms, so the shortened
// line ends at the notch. A second value in either place would leave a gap or an overlap there.
constexpr double kArrowNotchRatio = 0.6180339894182952;

Point ptAdd(Point p, Point q) { return {p.x + q.x, p.y + q.y}; }
Point ptSub(Point p, Point q) { return {p.x - q.x, p.y - q.y}; }
Point ptMul(double k, Point p) { return {k * p.x, k * p.y}; }
Point ptUnit(double angle) { return {std::cos(angle), std::sin(angle)}; }

bool isCurveElement(PathElement kind)
{
    return kind == PathElement::CurveTo || kind == PathElement::QuadraticCurveTo;
}

// The limit itself does not count as far, nor does a distance that is not a number; the callers
// then go on to their next choice of point.
bool farFrom(Point p, Point tip, double limit = 5e-5)
{
    return std::hypot(p.x - tip.x, p.y - tip.y) > limit;
}

// A segment with no kind is the jump between two subpaths.
bool isJump(const CLVBezSegment &segment)
{
    return !segment.lineSeg() && !segment.curved();
}

// The dash pattern and the flatness are not carried over, so a rebuilt line can differ from its
// path in these two. The shortcut in adjustReliefWithPath tests both for that reason.
void copyStrokeSettings(const BezierPath &from, BezierPath &to)
{
    to.setLineWidth(from.lineWidth());
    to.setLineCapStyle(from.lineCapStyle());
    to.setLineJoinStyle(from.lineJoinStyle());
    to.setMiterLimit(from.miterLimit());
    to.setWindingRule(from.windingRule());
}

// The pen that strokes the heads decides. An own style that draws no line has no mitre reaching
// past the corner, so its tip stays where it is.
bool miterTipFor(const CLVArrow &arrow, const CLVGraphicStyle &hostStyle)
{
    if (arrow.useCurveFillAndStrokeColor())
        return hostStyle.lineJoinStyle() == LineJoin::Miter;
    const CLVGraphicStyle &own = *arrow.arrowGraphicStyle();
    return own.drawsLine() && own.lineJoinStyle() == LineJoin::Miter;
}

} // namespace

// --- one head -----------------------------------------------------------------------------------

Point arrowDiodeTip(const CLVArrow &arrow, Point tip, double angle, double arrowLineWidth, bool miterTip)
{
    if (!miterTip)
        return tip;
    // The sides of the head meet the shaft at 180 degrees less the pitch, and the sine of that
    // angle equals the sine of the pitch. One over it is the ratio a mitre limit is compared with.
    const double f = std::sin(radiansFromDegrees(arrow.arrowPitchInDegrees()));
    // Written as a negated comparison so that a pitch that is not a number also leaves the tip
    // alone, as does one so flat that the division would run away. Past the mitre limit the corner
    // is bevelled and no point reaches beyond the tip.
    if (!(f > 0.001) || 1 / f > arrow.arrowGraphicStyle()->miterLimit())
        return tip;
    // A mitre reaches half the line width over the sine past its corner. With a pitch of 150
    // degrees the sine is 0.5, so a width of 2 draws the tip back by 2, provided the mitre limit
    // is at least 2.
    return ptSub(tip, ptMul(arrowLineWidth / 2 / f, ptUnit(angle)));
}

namespace {

// The head's outline appended to `path`: the frame of the head, only the points the form's row
// asks for, handed to the row's builder.
template <typename Out>
void appendArrowHead(Out &path, const CLVArrow &arrow, Point T, double a, ArrowPosition position, double W,
                     bool miterTip)
{
    const double S = arrow.arrowSize();
    // A custom shape set for this position wins over the form code. It is placed by tip, angle and
    // size alone: the pitch, the line width and the mitre choice play no part.
    if (const CLVArrowShape *shape = arrow.activeShapeAt(position)) {
        path.appendPath(shape->placedAt(T, a, S));
        return;
    }
    const ArrowHeadForm *row = arrowHeadForm(arrow.arrowForm());
    // An unknown form code, or a size or angle that is not finite, appends nothing. The callers
    // still count such a head as made, so they have to test the outline for being empty.
    if (!row || !std::isfinite(S) || !std::isfinite(a))
        return;
    if constexpr (!std::is_same_v<Out, BezierPath>) {
        // The forms made of arcs and ovals are made as a path's own shapes, apart, and appended:
        // every form starts with a move-to, so the outline is the same.
        if (row->pathShapes) {
            // One path per thread, reused from head to head. It must be emptied first or the
            // previous head would be appended again.
            thread_local BezierPath apart;
            apart.removeAllPoints();
            // This call goes to the instance for a path, where the enclosing branch is compiled
            // out, so it goes one level deep and no further.
            appendArrowHead(apart, arrow, T, a, position, W, miterTip);
            path.appendPath(apart);
            return;
        }
    }
    const double P = arrow.arrowPitchInDegrees();
    const double degA = degreesFromRadians(a);
    const Point u = ptUnit(a);
    // The pitch is measured from the direction the head points in, so a pitch above 90 degrees
    // puts the corners behind the tip. With the tip at the origin, angle 0, pitch 150 and size 10,
    // the corners come to about (-8.66, 5) and (-8.66, -5).
    const double a1 = radiansFromDegrees(degA + P);
    const double a2 = radiansFromDegrees(degA - P);
    // Sines and cosines are most of a head's cost: each form works out only the points it uses.
    const Point Q1 = row->wedge ? ptAdd(T, ptMul(S, ptUnit(a1))) : T;
    const Point Q2 = row->wedge ? ptAdd(T, ptMul(S, ptUnit(a2))) : T;
    // For pitch 150 and size 10 the cosine is 0.866, which puts the notch about 5.35 behind the
    // tip. Zero leaves the notch on the tip.
    const double c = row->notch ? std::cos(radiansFromDegrees(180 - P)) : 0;
    // Without the wedge the mirrored corners also come out at the tip, since twice the tip less
    // the tip is the tip.
    const ArrowHeadFrame head{.arrow = arrow,
                              .T = T,
                              .a = a,
                              .S = S,
                              .P = P,
                              .degA = degA,
                              .W = W,
                              .miterTip = miterTip,
                              .u = u,
                              .n = {-u.y, u.x},
                              .a1 = a1,
                              .a2 = a2,
                              .Q1 = Q1,
                              .Q2 = Q2,
                              .Q1m = ptSub(ptMul(2, T), Q1),
                              .Q2m = ptSub(ptMul(2, T), Q2),
                              .M = ptSub(T, ptMul(kArrowNotchRatio * c * S, u)),
                              .b = row->bar ? S * std::sin(radiansFromDegrees(180 - P)) : 0,
                              .F = ptSub(T, ptMul(1.4 * S, u))};
    if constexpr (std::is_same_v<Out, BezierPath>)
        row->toPath(path, head);
    else
        row->toOutline(path, head);
}

} // namespace

BezierPath arrowHeadAt(const CLVArrow &arrow, Point tip, double angle, ArrowPosition position, double arrowLineWidth,
                       bool miterTip)
{
    BezierPath path;
    appendArrowHead(path, arrow, tip, angle, position, arrowLineWidth, miterTip);
    return path;
}

// --- heads of a path ----------------------------------------------------------------------------

namespace {

// The head of arrowOnPath appended to `into`; false where arrowOnPath answers none.
template <typename Out>
bool appendArrowOnPath(Out &into, const CLVArrow &arrow, const BezierPath &path, Index toIndex,
                       Index fromIndex, ArrowPosition position, std::optional<double> arrowLineWidth, bool miterTip)
{
    // The callers may step past the last element when they skip a close, and the range test here
    // turns that into no head rather than a read outside the path.
    const Index count = path.elementCount();
    if (toIndex < 0 || fromIndex < 0 || toIndex >= count || fromIndex >= count)
        return false;
    Point a[3];
    Point b[3];
    const PathElement kindA = path.elementAt(toIndex, a);
    const PathElement kindB = path.elementAt(fromIndex, b);
    if (kindA == PathElement::ClosePath)
        return false;
    // The tip is the end point of its element, which is the last point stored: the third of a
    // cubic, the second of a quadratic, the first of a move-to or line.
    const Point tip = kindA == PathElement::CurveTo ? a[2] : kindA == PathElement::QuadraticCurveTo ? a[1] : a[0];
    const bool curveA = isCurveElement(kindA);
    // The point the head points away from. Looking forward from the tip, the first point of the
    // next element serves for lines and curves alike. Looking back, it is the second point of the
    // tip's own curve, or the end of the previous element when the tip ends a line.
    Point r = b[0];
    if (fromIndex < toIndex && curveA)
        r = a[1];
    else if (fromIndex < toIndex && isCurveElement(kindB))
        r = kindB == PathElement::CurveTo ? b[2] : b[1];
    // A control point lying on the tip gives no direction. This is also the normal case for a
    // quadratic that ends at the tip, since its second point is its end; its control point is then
    // the first candidate.
    if (!farFrom(r, tip)) {
        if (curveA) {
            std::vector<Point> candidates{a[0]};
            if (kindB == PathElement::CurveTo)
                candidates.insert(candidates.end(), {b[2], b[1], b[0]});
            else if (kindB == PathElement::QuadraticCurveTo)
                candidates.insert(candidates.end(), {b[1], b[0]});
            else
                candidates.push_back(b[0]);
            // The candidates run from the nearest point to the farthest, so the first one clear of
            // the tip gives the direction the curve has there. If none is clear, the first choice
            // stands.
            for (const Point candidate : candidates) {
                if (farFrom(candidate, tip)) {
                    r = candidate;
                    break;
                }
            }
        } else if (kindB == PathElement::CurveTo) {
            // The control point next to the tip has already been found to lie on it, so the second
            // control point is tried, and after that the curve's far end.
            r = farFrom(b[1], tip) ? b[1] : b[2];
        } else if (kindB == PathElement::QuadraticCurveTo) {
            r = b[1];
        }
    }
    // The angle leads from the reference point to the tip, so the head points out of the path: a
    // line from (0, 0) to (10, 0) has its front head at angle pi. The limit is finer than the one
    // above, so a very short line still gives a direction; a shorter one falls back to 0.
    const double angle = farFrom(r, tip, 2.5e-6) ? angleOfVector(tip.x - r.x, tip.y - r.y) : 0;
    // With the offset reference the head itself moves outward by the offset and the line stays.
    // With the relief reference the offset is added to the relief in arrowReliefFor instead, so it
    // must not be applied here as well.
    Point at = tip;
    if (arrow.referenceArrow() == kReferenceArrowOffset)
        at = ptAdd(at, ptMul(arrow.arrowOffset(), ptUnit(angle)));
    // A caller that gives no width gets the path's own line width, which is what
    // arrowBoundsForPath relies on.
    appendArrowHead(into, arrow, at, angle, position, arrowLineWidth.value_or(path.lineWidth()), miterTip);
    return true;
}

// The heads of arrowsAtFrontEnd appended to `into`; false where it answers none.
template <typename Out>
bool appendArrowsAtFrontEnd(Out &into, const CLVArrow &arrow, const BezierPath &path,
                            std::optional<double> arrowLineWidth, bool miterTip)
{
    const Index n = path.elementCount();
    if (n < 2)
        return false;
    bool any = appendArrowOnPath(into, arrow, path, 0, 1, ArrowPosition::Start, arrowLineWidth, miterTip);
    if (arrow.arrowForEachSegment() && n > 2) {
        // The first point already has its Start head, so the vertices begin at element 1. A
        // move-to and three lines have elements 0 to 3, and the heads go on elements 1 and 2, each
        // pointing back out of the segment that follows.
        for (Index i = 1; i < n - 1;) {
            // A close has no point to aim from, so the element after it is taken. When the close
            // is the last element the index runs past the end, no head is made and the loop stops.
            const Index direction = path.elementAt(i + 1) == PathElement::ClosePath ? i + 2 : i + 1;
            // The call stands on the right of the assignment, so it is made whether or not an
            // earlier head succeeded.
            any |= appendArrowOnPath(into, arrow, path, i, direction, ArrowPosition::Vertex, arrowLineWidth, miterTip);
            i = direction;
        }
    }
    return any;
}

template <typename Out>
bool appendArrowsAtBackEnd(Out &into, const CLVArrow &arrow, const BezierPath &path,
                           std::optional<double> arrowLineWidth, bool miterTip)
{
    const Index n = path.elementCount();
    if (n < 2)
        return false;
    bool any = false;
    // When a path ends with a close and then a move-to, the tip is the move-to and its direction
    // comes from the element before the close. With two elements there is no such element, so no
    // end head is tried.
    const bool closesBefore = path.elementAt(n - 2) == PathElement::ClosePath;
    if (!(closesBefore && n == 2))
        any = appendArrowOnPath(into, arrow, path, n - 1, closesBefore ? n - 3 : n - 2, ArrowPosition::End,
                                arrowLineWidth, miterTip);
    if (arrow.arrowForEachSegment() && n > 2) {
        // The mirror of the front loop: each head sits at the end of a segment and looks back to
        // its start. For a move-to and three lines the tips are elements 1 and 2, and element 3 is
        // left to the End head above.
        for (Index e = 0; e < n - 2;) {
            const Index tip = path.elementAt(e + 1) == PathElement::ClosePath ? e + 2 : e + 1;
            any |= appendArrowOnPath(into, arrow, path, tip, e, ArrowPosition::Vertex, arrowLineWidth, miterTip);
            e = tip;
        }
    }
    return any;
}

template <typename Out>
void appendArrowOutline(Out &into, const CLVArrow &arrow, const BezierPath &path,
                        std::optional<double> arrowLineWidth, bool miterTip)
{
    // The two ends and the along shapes share one outline, so they are filled and stroked in a
    // single pass. The answers are ignored because the callers test the finished outline for being
    // empty.
    if (arrow.arrowAtFrontEnd())
        appendArrowsAtFrontEnd(into, arrow, path, arrowLineWidth, miterTip);
    if (arrow.arrowAtBackEnd())
        appendArrowsAtBackEnd(into, arrow, path, arrowLineWidth, miterTip);
    if (const CLVAlongArrowShape *along = arrow.activeAlongShape(); along && along->repeatAlongArrowShape() > 0)
        into.appendPath(along->drawShapesAlongPath(path, arrow.arrowSize()));
}

// Turns an appending function into one that returns a path. A result can be present and empty when
// a head was placed but its form gave no outline.
template <typename Append>
std::optional<BezierPath> headsOrNone(Append append)
{
    BezierPath heads;
    if (!append(heads))
        return std::nullopt;
    return heads;
}

} // namespace

std::optional<BezierPath> arrowOnPath(const CLVArrow &arrow, const BezierPath &path, Index toIndex, Index fromIndex,
                                      ArrowPosition position, std::optional<double> arrowLineWidth, bool miterTip)
{
    return headsOrNone([&](BezierPath &heads) {
        return appendArrowOnPath(heads, arrow, path, toIndex, fromIndex, position, arrowLineWidth, miterTip);
    });
}

std::optional<BezierPath> arrowsAtFrontEnd(const CLVArrow &arrow, const BezierPath &path,
                                           std::optional<double> arrowLineWidth, bool miterTip)
{
    return headsOrNone(
        [&](BezierPath &heads) { return appendArrowsAtFrontEnd(heads, arrow, path, arrowLineWidth, miterTip); });
}

std::optional<BezierPath> arrowsAtBackEnd(const CLVArrow &arrow, const BezierPath &path,
                                          std::optional<double> arrowLineWidth, bool miterTip)
{
    return headsOrNone(
        [&](BezierPath &heads) { return appendArrowsAtBackEnd(heads, arrow, path, arrowLineWidth, miterTip); });
}

BezierPath arrowOutlineForPath(const CLVArrow &arrow, const BezierPath &path, std::optional<double> arrowLineWidth,
                               bool miterTip)
{
    BezierPath outline;
    appendArrowOutline(outline, arrow, path, arrowLineWidth, miterTip);
    return outline;
}

// --- relief -------------------------------------------------------------------------------------

double arrowReliefFor(const CLVArrow &arrow, std::int32_t form, double w, double v, ArrowPosition position, LineCap cap)
{
    // A positive relief shortens the line and a negative one lengthens it. Here w is the width of
    // the line, v that of the heads' stroke.
    const double S = arrow.arrowSize();
    const double P = arrow.arrowPitchInDegrees();
    // Round and square caps reach half the line width past the line's end, so the forms that add
    // this cut the line shorter by as much.
    const double capHalf = cap != LineCap::Butt ? w / 2 : 0;
    double f = 0;
    // A custom shape replaces the form's own rule, but only at the two ends of the path; its
    // relief is a fixed share of the arrow's size.
    if ((position == ArrowPosition::Start || position == ArrowPosition::End) && arrow.activeShapeAt(position)) {
        f = 0.6 * S;
    } else {
        switch (form) {
        case kArrowFormSolid:
        case kArrowFormOpen:
        case kArrowFormDiode:
        case kArrowFormOpenDiode:
            f = -S * std::cos(radiansFromDegrees(P)) + capHalf;
            break;
        case kArrowFormCurved:
        case kArrowFormOpenCurved:
            f = 0.74995 * S * std::cos(radiansFromDegrees(180 - P));
            break;
        case kArrowFormPie:
        case kArrowFormOpenPie:
            f = -S * std::cos(radiansFromDegrees(P));
            if (w > 0.02) {
                // The value that allows for the line's width takes over only when it exceeds the
                // plain one by more than half the heads' width. At widths up to 0.02 the plain
                // value stands.
                const double e = std::abs(S * std::cos(asinOfRatio(S, w / 2)));
                if (e > v / 2 + f)
                    f = e;
            }
            break;
        case kArrowFormDot:
        case kArrowFormOpenDot:
            f = S / 2;
            // A line wider than the dot with its stroke could not end inside it, so it keeps its
            // full length. With size 6, heads' width 2 and line width 10, half the line is 5 and
            // the dot reaches 4, giving 0.
            if (w > 0.02)
                f = w / 2 > v / 2 + S / 2 ? 0 : (v / 2 + S / 2) * std::cos(asinOfRatio(S, w / 4));
            break;
        case kArrowFormOrigin:
        case kArrowFormBullseye:
            f = 0.6 * S - v / 2;
            break;
        case kArrowFormSwept:
        case kArrowFormOpenSwept:
        case kArrowFormSweptDiode:
        case kArrowFormOpenSweptDiode:
            // The same product as the notch of the frame, so a butt-ended line stops exactly at
            // the notch.
            f = S * std::cos(radiansFromDegrees(180 - P)) * kArrowNotchRatio + capHalf;
            break;
        case kArrowFormSolidFeather:
        case kArrowFormTailFeather:
            // The feathers' base in the frame lies 1.4 sizes behind the tip, and the line ends
            // there.
            f = 1.4 * S + capHalf;
            break;
        case kArrowFormBox:
        case kArrowFormOpenBox:
        case kArrowFormDiamond:
        case kArrowFormOpenDiamond:
            // Size 5 with a heads' stroke of 2 gives 6: the size and half the stroke around it.
            f = v / 2 + S;
            break;
        case kArrowFormDatum:
        case kArrowFormOpenDatum:
            // A filled datum takes nothing from the line, while an unfilled one takes the distance
            // back to its corners.
            f = arrow.arrowHasFill() ? 0 : -S * std::cos(radiansFromDegrees(P));
            break;
        // A form without a case of its own has no relief, and only the arrow's offset is left.
        default:
            break;
        }
    }
    // The offset is added last and may turn the sum negative. A result that is not finite becomes
    // 0, so the walks along the line are not handed a length they cannot finish.
    const double relief = arrow.arrowOffset() + f;
    return std::isfinite(relief) ? relief : 0;
}

// An own style that draws no line counts as width 0, so neither the relief nor the diode tips
// allow for a stroke.
double arrowLineWidthFor(const CLVArrow &arrow, const CLVGraphicStyle &hostStyle)
{
    if (arrow.useCurveFillAndStrokeColor())
        return hostStyle.lineWidth() * arrow.arrowLineWidthFraction();
    const CLVGraphicStyle &own = *arrow.arrowGraphicStyle();
    return own.drawsLine() ? own.lineWidth() : 0;
}

namespace {

// The segment's start moved back by `length` against its starting direction, or its end moved on
// along its ending direction.
Point extendedStart(const CLVBezSegment &segment, double length)
{
    // The tangent at the start points into the segment, so going against it leads out of the path.
    double angle = 0;
    segment.loadTangent(&angle, 0);
    return ptSub(segment.start(), ptMul(length, ptUnit(angle)));
}

Point extendedEnd(const CLVBezSegment &segment, double length)
{
    double angle = 0;
    segment.loadTangent(&angle, 1);
    return ptAdd(segment.end(), ptMul(length, ptUnit(angle)));
}

bool extendable(const CLVBezSegment &segment)
{
    return segment.segValid() && !segment.closeSeg() && !isJump(segment);
}

// The kind has to be set as well as the ends: a segment that is neither a line nor a curve is read
// as a jump and would stop the walks.
CLVBezSegmentPtr straightSegment(Point from, Point to)
{
    auto segment = std::make_shared<CLVBezSegment>();
    segment->setStart(from);
    segment->setEnd(to);
    segment->setLineSeg(true);
    segment->setSegValid(true);
    segment->setLinearControls();
    return segment;
}

// One open subpath of lines and curves: every segment valid, none closing, no jump. Nearly
// every path with heads is one.
bool isOneOpenRun(const BezierPath &path)
{
    const Index n = path.elementCount();
    if (n < 2 || path.elementAt(0) != PathElement::MoveTo)
        return false;
    for (Index i = 1; i < n; ++i) {
        const PathElement kind = path.elementAt(i);
        if (kind == PathElement::MoveTo || kind == PathElement::ClosePath)
            return false;
    }
    return true;
}

// The relief walk over one open run, segment by segment as the path gives them, with no list of
// segments made: only the segments a walk peels are kept, at most one at each end (the same one
// when the walks meet in it). The line comes out as the walk over the whole list leaves it; none
// where the back walk would run on into the front's extension (the list's walk takes that).
std::optional<BezierPath> adjustReliefOfOpenRun(const BezierPath &path, double front, double back)
{
    // The path must be one open run of at least two elements, so there is at least one segment.
    // The kept range is first to last, both included.
    const Index count = path.elementCount() - 1;
    Index first = 0;
    Index last = count - 1;
    std::optional<CLVBezSegment> frontPeeled;
    Index frontIndex = -1;
    std::optional<CLVBezSegment> backPeeled;
    Index backIndex = -1;
    std::optional<std::pair<Point, Point>> before;
    std::optional<std::pair<Point, Point>> after;

    if (front > 0) {
        double walked = 0;
        for (Index s = 0;; ++s) {
            // The relief is at least as long as the whole line, so the line is handed back uncut
            // rather than vanishing.
            if (s == count)
                return path;
            CLVBezSegment &segment = frontPeeled.emplace(path, s);
            // A curve is never shorter than its chord: most walks end in the first segment
            // without measuring its length.
            if (walked + distanceBetweenPoints(segment.start(), segment.end()) > front
                || walked + segment.segmentLength() > front) {
                // With segments of 4 and 10 and a relief of 6, the first is passed over and 2 are
                // peeled off the second. A relief that ends exactly on a joint goes on to the next
                // segment and peels nothing from it, as the comparison is strict.
                segment.peelForward(front - walked, segment.start());
                frontIndex = s;
                first = s;
                break;
            }
            walked += segment.segmentLength();
        }
    } else if (front < 0) {
        // A negative relief adds a straight piece in front. Its far end and its joint are kept
        // aside until the output is written, so the back walk does not count it.
        const CLVBezSegment segment(path, 0);
        if (!extendable(segment))
            return path;
        before.emplace(extendedStart(segment, -front), segment.start());
    }
    if (back > 0) {
        double walked = 0;
        for (Index s = last;; --s) {
            // The back relief uses up what the front left. The original path is returned whole,
            // without the front's cut, unless a front extension could still take part of it.
            if (s < first)
                return before ? std::nullopt : std::optional<BezierPath>(path);
            // The segment the front walk has cut must be used again as it is, since a fresh copy
            // would bring the removed part back. On a single line of 20 with 5 off each end, the
            // front leaves 15 and the back then leaves 10.
            CLVBezSegment &segment = s == frontIndex ? *frontPeeled : backPeeled.emplace(path, s);
            if (walked + distanceBetweenPoints(segment.start(), segment.end()) > back
                || walked + segment.segmentLength() > back) {
                segment.peelBack(back - walked, segment.end());
                // When both walks end in one segment it is already held as the front one, so the
                // back index stays unset and the output loop writes the segment once.
                if (s != frontIndex)
                    backIndex = s;
                last = s;
                break;
            }
            walked += segment.segmentLength();
        }
    } else if (back < 0) {
        std::optional<CLVBezSegment> fresh;
        // If the front walk ended in the last segment, the extension has to start from the cut
        // segment. Otherwise a copy is made, held in a local so that the reference stays valid.
        const CLVBezSegment &segment = last == frontIndex ? *frontPeeled : fresh.emplace(path, last);
        // Giving up here also drops any change made at the front.
        if (!extendable(segment))
            return path;
        after.emplace(segment.end(), extendedEnd(segment, -back));
    }

    // Every path with heads makes its line on every redraw: it is made in storage kept from the
    // last one, which the line handed out before shares until it is dropped (when it is still
    // held, emptying the storage starts a new block instead).
    thread_local BezierPath adjusted;
    adjusted.removeAllPoints();
    if (before) {
        adjusted.moveTo(before->first);
        adjusted.lineTo(before->second);
    }
    for (Index s = first; s <= last; ++s) {
        if (s == frontIndex)
            frontPeeled->appendToPath(adjusted);
        else if (s == backIndex)
            backPeeled->appendToPath(adjusted);
        else
            CLVBezSegment(path, s).appendToPath(adjusted);
    }
    // The line already stands at the joint, so only the far end of the extension is needed.
    if (after)
        adjusted.lineTo(after->second);
    copyStrokeSettings(path, adjusted);
    return adjusted;
}

} // namespace

// The line is returned unchanged when relief does not apply or cannot be carried out. An open run
// takes the quick walk; other paths, and the case the quick walk declines, go through the list of
// segments.
BezierPath adjustReliefWithPath(const CLVArrow &arrow, const BezierPath &path, const CLVGraphicStyle &hostStyle)
{
    if (arrow.referenceArrow() != kReferenceArrowRelief || !(arrow.arrowAtFrontEnd() || arrow.arrowAtBackEnd()))
        return path;
    if (isOneOpenRun(path)) {
        const double w = path.lineWidth();
        const LineCap cap = path.lineCapStyle();
        const double v = arrowLineWidthFor(arrow, hostStyle);
        const double front =
            arrow.arrowAtFrontEnd() ? arrowReliefFor(arrow, arrow.arrowForm(), w, v, ArrowPosition::Start, cap) : 0;
        const double back =
            arrow.arrowAtBackEnd() ? arrowReliefFor(arrow, arrow.arrowForm(), w, v, ArrowPosition::End, cap) : 0;
        // Nothing to walk: the line is the path itself, as a rebuilt copy would be.
        if (front == 0 && back == 0 && path.dashPattern().empty() && path.flatness() == BezierPath().flatness())
            return path;
        // No answer means the back walk reached the front's extension, so the work starts again
        // below from the untouched path.
        if (std::optional<BezierPath> adjusted = adjustReliefOfOpenRun(path, front, back))
            return std::move(*adjusted);
    }
    std::optional<CLVBezSegmentList> found = bezSegmentsOfPath(path);
    if (!found || found->empty())
        return path;
    CLVBezSegmentList segments = std::move(*found);
    const double w = path.lineWidth();
    const LineCap cap = path.lineCapStyle();
    const double v = arrowLineWidthFor(arrow, hostStyle);

    if (arrow.arrowAtFrontEnd()) {
        const double r = arrowReliefFor(arrow, arrow.arrowForm(), w, v, ArrowPosition::Start, cap);
        if (r > 0) {
            double before = 0;
            std::size_t k = 0;
            for (;; ++k) {
                // The walk has used up the line, so the path is returned as it came.
                if (k == segments.size())
                    return path;
                CLVBezSegment &segment = *segments[k];
                // Relief does not cross a close, a jump or an invalid segment. A walk that meets
                // one leaves the whole path alone.
                if (!segment.segValid() || segment.closeSeg() || isJump(segment))
                    return path;
                // A curve is never shorter than its chord: most walks end in the first segment
                // without measuring its length.
                if (before + distanceBetweenPoints(segment.start(), segment.end()) > r
                    || before + segment.segmentLength() > r) {
                    segment.peelForward(r - before, segment.start());
                    break;
                }
                before += segment.segmentLength();
            }
            // The segments passed over go, and the cut one, at index k, becomes the first.
            segments.erase(segments.begin(), segments.begin() + std::ptrdiff_t(k));
        } else if (r < 0) {
            const CLVBezSegment &first = *segments.front();
            if (!extendable(first))
                return path;
            // The new piece becomes part of the list, so the back walk below can run on into it,
            // unlike in the walk over an open run.
            segments.insert(segments.begin(), straightSegment(extendedStart(first, -r), first.start()));
        }
    }
    if (arrow.arrowAtBackEnd() && !segments.empty()) {
        const double r = arrowReliefFor(arrow, arrow.arrowForm(), w, v, ArrowPosition::End, cap);
        if (r > 0) {
            double before = 0;
            // The number of segments that would remain; the one under test is the last of them.
            // Three segments of 4 and a relief of 5 pass over the third, peel 1 off the second and
            // keep two.
            std::size_t kept = segments.size();
            for (;;) {
                if (kept == 0)
                    return path;
                CLVBezSegment &segment = *segments[kept - 1];
                if (!segment.segValid() || segment.closeSeg() || isJump(segment))
                    return path;
                if (before + distanceBetweenPoints(segment.start(), segment.end()) > r
                    || before + segment.segmentLength() > r) {
                    segment.peelBack(r - before, segment.end());
                    break;
                }
                before += segment.segmentLength();
                --kept;
            }
            segments.resize(kept);
        } else if (r < 0) {
            // The front may have cut or extended this same segment already, so the end and its
            // direction are read from the list as it now stands.
            const CLVBezSegment &last = *segments.back();
            if (!extendable(last))
                return path;
            segments.push_back(straightSegment(last.end(), extendedEnd(last, -r)));
        }
    }
    BezierPath adjusted;
    for (const CLVBezSegmentPtr &segment : segments)
        segment->appendToPath(adjusted);
    copyStrokeSettings(path, adjusted);
    return adjusted;
}

// --- bounds -------------------------------------------------------------------------------------

namespace {

// Starts from the host's style when the heads take the path's colours and from the arrow's own
// otherwise.
CLVMutableGraphicStyle arrowBoundsStyle(const CLVArrow &arrow, const CLVGraphicStyle &hostStyle)
{
    CLVMutableGraphicStyle style(arrow.useCurveFillAndStrokeColor() ? hostStyle : *arrow.arrowGraphicStyle());
    if (arrow.useCurveFillAndStrokeColor()) {
        style.setFillColor(hostStyle.lineColor());
        style.setDrawsFill(true);
        style.setLineWidth(hostStyle.lineWidth() * arrow.arrowLineWidthFraction());
    }
    if (arrow.arrowHasFill())
        style.setDrawsFill(true);
    // The mitre limit comes from the arrow's own style in both cases, as it does when the heads
    // are drawn.
    style.setMiterLimit(arrow.arrowGraphicStyle()->miterLimit());
    return style;
}

// Widens the bounds by the end of an extended line and its cap, where direction points out of the
// line. The flag tells whether the bounds hold anything yet: the first point starts a rectangle of
// zero size instead of being joined to an unset one.
void addExtensionBounds(Rect &bounds, bool &any, Point end, double direction, double w, LineCap cap)
{
    const auto include = [&](Point p) {
        bounds = any ? rectIncludingPoint(bounds, p) : Rect{p, {0, 0}};
        any = true;
    };
    include(end);
    if (!(w > 0.001))
        return;
    // Four points half a width out along the axes span the box of the round cap, whichever way the
    // line runs. At the origin with width 4 they are 2 away on each side.
    if (cap == LineCap::Round) {
        for (const Point d : {Point{w / 2, 0}, Point{-w / 2, 0}, Point{0, w / 2}, Point{0, -w / 2}})
            include(ptAdd(end, d));
        return;
    }
    // One corner of the line's end, half a width to the side; a square cap pushes it half a width
    // further out. With the end at the origin, direction 0 and width 4, a square cap gives (2, 2),
    // and the corner opposite is (2, -2).
    Point side = ptAdd(end, ptMul(w / 2, ptUnit(direction + kArrowPi / 2)));
    if (cap == LineCap::Square)
        side = ptAdd(side, ptMul(w / 2, ptUnit(direction)));
    include(side);
    include(ptSub(side, ptMul(w, ptUnit(direction + kArrowPi / 2))));
}

} // namespace

std::optional<Rect> arrowBoundsForPath(const CLVArrow &arrow, const BezierPath &path, const CLVGraphicStyle &hostStyle)
{
    Rect bounds;
    bool any = false;
    const CLVMutableGraphicStyle style = arrowBoundsStyle(arrow, hostStyle);
    const auto addOutline = [&](const std::optional<BezierPath> &outline) {
        if (!outline || outline->isEmpty())
            return;
        const Rect stroked = strokeBoundsWithDrawsLine(*outline, style.drawsLine(), style.lineWidth(),
                                                       unsigned(style.lineCapStyle()), unsigned(style.lineJoinStyle()),
                                                       style.miterLimit());
        // An outline whose stroked bounds have no width or no height adds nothing to the result.
        if (stroked.size.width > 0 && stroked.size.height > 0) {
            bounds = any ? rectUnion(bounds, stroked) : stroked;
            any = true;
        }
    };
    // The heads as the bounds see them: the host's own width stands for the heads' line width.
    if (arrow.arrowAtFrontEnd())
        addOutline(arrowsAtFrontEnd(arrow, path));
    if (arrow.arrowAtBackEnd())
        addOutline(arrowsAtBackEnd(arrow, path));
    if (const CLVAlongArrowShape *along = arrow.activeAlongShape(); along && along->repeatAlongArrowShape() > 0)
        addOutline(along->drawShapesAlongPath(path, arrow.arrowSize()));

    // The heads are already counted. What remains is a line that a negative relief makes longer
    // than its path, whose new end may lie outside the heads.
    if (arrow.referenceArrow() == kReferenceArrowRelief && (arrow.arrowAtFrontEnd() || arrow.arrowAtBackEnd())) {
        // A host that draws no line gives width 0, so an extension then adds its end point without
        // any cap.
        const double w = hostStyle.drawsLine() ? hostStyle.lineWidth() : 0;
        double v = 0;
        LineCap cap = hostStyle.lineCapStyle();
        if (arrow.useCurveFillAndStrokeColor()) {
            v = w * arrow.arrowLineWidthFraction();
        } else {
            const CLVGraphicStyle &own = *arrow.arrowGraphicStyle();
            v = own.drawsLine() ? own.lineWidth() : 0;
            cap = own.lineCapStyle();
        }
        if (const std::optional<CLVBezSegmentList> segments = bezSegmentsOfPath(path); segments && !segments->empty()) {
            if (arrow.arrowAtFrontEnd()) {
                const CLVBezSegment &first = *segments->front();
                const double r = arrowReliefFor(arrow, arrow.arrowForm(), w, v, ArrowPosition::Start, cap);
                if (r < 0 && extendable(first)) {
                    double angle = 0;
                    first.loadTangent(&angle, 0);
                    // The tangent at the start leads into the path, so half a turn is added to
                    // make the cap face outward. At the back the tangent already points out.
                    addExtensionBounds(bounds, any, extendedStart(first, -r), angle + kArrowPi, w, cap);
                }
            }
            if (arrow.arrowAtBackEnd()) {
                const CLVBezSegment &last = *segments->back();
                const double r = arrowReliefFor(arrow, arrow.arrowForm(), w, v, ArrowPosition::End, cap);
                if (r < 0 && extendable(last)) {
                    double angle = 0;
                    last.loadTangent(&angle, 1);
                    addExtensionBounds(bounds, any, extendedEnd(last, -r), angle, w, cap);
                }
            }
        }
    }
    // Nothing measurable was drawn or extended, which is told apart from bounds of zero size.
    if (!any)
        return std::nullopt;
    return bounds;
}

// --- drawing ------------------------------------------------------------------------------------

CLVMutableGraphicStyle arrowHeadStyle(const CLVArrow &arrow, const CLVGraphicStyle &hostStyle)
{
    // An own style is copied as it stands. In the path's colours the copy below always strokes,
    // even if the host draws no line, and fills in the host's line colour.
    if (!arrow.useCurveFillAndStrokeColor())
        return CLVMutableGraphicStyle(*arrow.arrowGraphicStyle());
    CLVMutableGraphicStyle style(hostStyle);
    style.setMiterLimit(arrow.arrowGraphicStyle()->miterLimit());
    style.setLineWidth(hostStyle.lineWidth() * arrow.arrowLineWidthFraction());
    style.setDrawsLine(true);
    style.setDrawsFill(arrow.arrowHasFill());
    style.setFillColor(hostStyle.lineColor());
    return style;
}

namespace {

// The settings heads in the path's colours are stroked with: the host's, at the arrow's fraction
// of its width. Each setting the drawing reads is set.
void setHeadSettingsInPathColours(BezierPath &settings, const CLVArrow &arrow, const CLVGraphicStyle &hostStyle,
                                  double width, double minLineWidth)
{
    // The least width is scaled by the same fraction as the heads, which keeps their proportion to
    // a thin line. A host width of 0.2, a fraction of 0.5 and a least width of 1 give max(0.1,
    // 0.5), or 0.5.
    settings.setLineWidth(std::max(width, arrow.arrowLineWidthFraction() * minLineWidth));
    settings.setMiterLimit(arrow.arrowGraphicStyle()->miterLimit());
    settings.setLineJoinStyle(hostStyle.lineJoinStyle());
    settings.setLineCapStyle(hostStyle.lineCapStyle());
    settings.setWindingRule(hostStyle.clvWindingRule());
}

void paintHeadsInPathColours(GraphicsContext &context, const QPainterPath &outline, const BezierPath &settings,
                             const CLVGraphicStyle &hostStyle, bool fills)
{
    // Filled in the line colour too: one colour for both.
    hostStyle.applyLineColor(context);
    if (fills)
        context.fillAndStrokeOutline(outline, settings);
    else
        context.strokeOutline(outline, settings);
}

// The arrow's own style, passed through the colour modification.
std::shared_ptr<const CLVGraphicStyle> ownHeadStyle(const CLVArrow &arrow,
                                                    const CLVColorModification *colorModification)
{
    // A modification that answers no style leaves the arrow's own one in use.
    std::shared_ptr<const CLVGraphicStyle> style = arrow.arrowGraphicStyle();
    if (colorModification)
        if (std::shared_ptr<const CLVGraphicStyle> modified = colorModification->modifyGraphicStyle(style))
            style = std::move(modified);
    return style;
}

// The outline already carries the style's stroke settings.
void paintHeadsInOwnStyle(GraphicsContext &context, const BezierPath &outline, const CLVGraphicStyle &style,
                          bool arrowFills)
{
    // Both the form and the style have a say: the form must fill and the style must hold a fill
    // colour. If neither fill nor stroke applies, nothing is painted.
    const bool fills = arrowFills && style.fillColor();
    const bool strokes = style.drawsLine() && style.lineColor();
    if (fills && strokes) {
        // The context is left in the line colour, as a fill and then a stroke leave it.
        const GraphicsColor line = graphicsColorFromColor(*style.lineColor());
        context.setStrokeColor(line);
        context.setFillColor(graphicsColorFromColor(*style.fillColor()));
        context.fillAndStrokePath(outline);
        context.setFillColor(line);
    } else if (fills) {
        fillPathWithColor(&context, outline, *style.fillColor());
    } else if (strokes) {
        style.applyLineColor(context);
        context.strokePath(outline);
    }
}

} // namespace

void drawArrowsForPath(GraphicsContext &context, const CLVArrow &source, const BezierPath &path,
                       const CLVGraphicStyle &hostStyle, const CLVColorModification *colorModification,
                       double minLineWidth, double sizeFraction)
{
    // Under an outline colour modification no heads are painted at all.
    if (colorModification && colorModification->outlineColorMod())
        return;
    std::optional<CLVMutableArrow> scaled;
    // The scaling is done on a local copy, so the caller's arrow keeps its size. The arrow's size
    // is the one value changed; the line width and offset stay as they were. A fraction that is
    // not finite is ignored.
    if (sizeFraction != 1.0 && std::isfinite(sizeFraction)) {
        scaled.emplace(source);
        scaled->setArrowSize(source.arrowSize() * sizeFraction);
    }
    const CLVArrow &arrow = scaled ? static_cast<const CLVArrow &>(*scaled) : source;
    const double width = arrowLineWidthFor(arrow, hostStyle);
    const bool miterTip = miterTipFor(arrow, hostStyle);
    // Heads drawn without a kept drawing (shadows, modified colours) are built in storage kept
    // from the last ones.
    if (arrow.useCurveFillAndStrokeColor()) {
        // Stroke and fill both use the line colour here, so without one there is nothing to paint
        // with.
        if (!hostStyle.lineColor())
            return;
        // The usual way: the outline built straight in the painter's form, which the context
        // keeps.
        GraphicsOutline &outline = context.keptOutline();
        // The outline is not emptied here, so the context has to hand it over empty; elements left
        // in it would be painted again.
        appendArrowOutline(outline, arrow, path, width, miterTip);
        if (outline.isEmpty())
            return;
        setHeadSettingsInPathColours(outline.settings(), arrow, hostStyle, width, minLineWidth);
        paintHeadsInPathColours(context, outline.painterPath(), outline.settings(), hostStyle, arrow.arrowHasFill());
        return;
    }
    thread_local BezierPath outline;
    outline.removeAllPoints();
    appendArrowOutline(outline, arrow, path, width, miterTip);
    if (outline.isEmpty())
        return;
    const std::shared_ptr<const CLVGraphicStyle> style = ownHeadStyle(arrow, colorModification);
    // The stroke settings must be on the outline before it is painted, because
    // paintHeadsInOwnStyle sets colours and reads the rest from the path.
    style->applyStyleToBezier(outline, minLineWidth);
    paintHeadsInOwnStyle(context, outline, *style, arrow.arrowHasFill());
}

// --- the drawing kept between redraws -----------------------------------------------------------

ArrowDrawing::ArrowDrawing(std::shared_ptr<const CLVArrow> arrow, const BezierPath &path,
                           std::shared_ptr<const CLVGraphicStyle> hostStyle, double minLineWidth)
    : arrow_(std::move(arrow)), path_(path), hostStyle_(std::move(hostStyle)), minLineWidth_(minLineWidth),
      line_(adjustReliefWithPath(*arrow_, path_, *hostStyle_))
{
    // The adjusted line is computed in the initialiser list from the stored arrow, path and style,
    // so those members have to be initialised before it. The returns below leave the kind at its
    // initial value, and the line is still usable then.
    const CLVArrow &heads = *arrow_;
    const CLVGraphicStyle &host = *hostStyle_;
    const double width = arrowLineWidthFor(heads, host);
    const bool miterTip = miterTipFor(heads, host);
    fills_ = heads.arrowHasFill();
    if (heads.useCurveFillAndStrokeColor()) {
        if (!host.lineColor())
            return;
        GraphicsOutline outline;
        appendArrowOutline(outline, heads, path_, width, miterTip);
        if (outline.isEmpty())
            return;
        setHeadSettingsInPathColours(outline.settings(), heads, host, width, minLineWidth_);
        // The kind is set last, after the outline is known to have elements; draw relies on this
        // when it reads the first one.
        headOutline_ = outline.painterPath();
        headSettings_ = outline.settings();
        kind_ = Kind::PathColours;
        return;
    }
    // In an own style this one member holds the head's elements as well as its stroke settings,
    // and the separate painter outline stays unused.
    appendArrowOutline(headSettings_, heads, path_, width, miterTip);
    if (headSettings_.isEmpty())
        return;
    // No colour modification is passed, so a kept drawing shows the arrow's style as it is. Heads
    // under a modification have to go through drawArrowsForPath.
    ownStyle_ = ownHeadStyle(heads, nullptr);
    ownStyle_->applyStyleToBezier(headSettings_, minLineWidth_);
    kind_ = Kind::OwnStyle;
}

// The arrow and the style are compared as objects, not by content: an equal style held in another
// object calls for a new drawing. The drawing shares ownership of both, so their addresses cannot
// be reused while it lives. The path is compared by value, and last, as that costs most.
bool ArrowDrawing::madeFor(const std::shared_ptr<const CLVArrow> &arrow, const BezierPath &path,
                           const std::shared_ptr<const CLVGraphicStyle> &hostStyle, double minLineWidth) const
{
    return arrow == arrow_ && hostStyle == hostStyle_ && minLineWidth == minLineWidth_ && path == path_;
}

void ArrowDrawing::draw(GraphicsContext &context) const
{
    switch (kind_) {
    case Kind::None:
        return;
    case Kind::PathColours: {
        // Qt keeps the form it draws a path in with the path's data, some 3 KB whatever the size
        // of the path: drawn through a copy of its own, the kept outline stays as small as its
        // elements and nothing of it is written while drawing.
        QPainterPath drawn = headOutline_;
        // Writing the first element back to its own place changes nothing in the shape but makes
        // the copy separate its data from the kept outline, since a plain copy of a QPainterPath
        // shares it.
        const QPainterPath::Element first = drawn.elementAt(0);
        drawn.setElementPositionAt(0, first.x, first.y);
        paintHeadsInPathColours(context, drawn, headSettings_, *hostStyle_, fills_);
        return;
    }
    case Kind::OwnStyle:
        paintHeadsInOwnStyle(context, headSettings_, *ownStyle_, fills_);
        return;
    }
}

// --- the installed decorations ------------------------------------------------------------------

namespace {

// Connects the decoration interface to the functions above and holds no state. The calls name the
// namespace because the members have the same names and would otherwise hide those functions.
class LineEndArrowDecorations final : public ArrowDecorations {
public:
    void drawArrowsForPath(const CLVArrow &arrow, const BezierPath &path, const CLVGraphicStyle &style,
                           const CLVColorModification *colorModification, double minLineWidth,
                           double sizeFraction) override
    {
        // With no current context the call does nothing.
        if (GraphicsContext *context = GraphicsContext::current())
            velloran::drawArrowsForPath(*context, arrow, path, style, colorModification, minLineWidth, sizeFraction);
    }
    std::optional<Rect> arrowBoundsForPath(const CLVArrow &arrow, const BezierPath &path,
                                           const CLVGraphicStyle &hostStyle, double) override
    {
        return velloran::arrowBoundsForPath(arrow, path, hostStyle);
    }
    std::optional<BezierPath> customShapesAlongPath(const CLVArrow &arrow, const BezierPath &path) override
    {
        const CLVAlongArrowShape *along = arrow.activeAlongShape();
        // The negated comparison also turns away a repeat that is not a number, were the value a
        // floating one, along with zero and negative repeats.
        if (!along || !(along->repeatAlongArrowShape() > 0))
            return std::nullopt;
        BezierPath shapes = along->drawShapesAlongPath(path, arrow.arrowSize());
        if (shapes.isEmpty())
            return std::nullopt;
        return shapes;
    }
    std::optional<BezierPath> arrowHeadOutline(const CLVArrow &arrow, Point tip, double angle, ArrowPosition position,
                                               double arrowLineWidth) override
    {
        BezierPath head = arrowHeadAt(arrow, tip, angle, position, arrowLineWidth);
        // A form without a row, or a size or angle that is not finite, leaves the head empty, and
        // the caller then gets none rather than an empty path.
        if (head.isEmpty())
            return std::nullopt;
        return head;
    }
};

} // namespace

ArrowDecorations &lineEndArrowDecorations()
{
    // Made at the first call and shared by later ones, so the reference stays valid until the
    // program shuts down.
    static LineEndArrowDecorations decorations;
    return decorations;
}

} // namespace velloran
