/*
 * Reads the boundary paths of a hatch from DXF group-code pairs, builds them from other entities,
 * writes them back as pairs and turns them into drawable shapes. A path constructor moves a shared
 * mark through the pair list and lets DXFEdge::readEdge build an edge from the pairs that follow
 * each type pair. Parts read from pairs hold plain DXF numbers until crosslink converts them to
 * document coordinates, so crosslink has to run before a shape or Bezier path is asked for.
 * Writing and dxfBounds use the DXF numbers and don't depend on it. The shape builders go from the
 * special to the general: circle, oval, rectangle or regular polygon first, then a plain polygon
 * or a Bezier path.
 */
#include "formats/dxf/entities/DXFHatchBoundaries.h"

#include "formats/dxf/DXFPairArena.h"
#include "formats/dxf/entities/DXFEntity.h"
#include "formats/dxf/entities/DXFPolyLineEntities.h"
#include "formats/dxf/entities/DXFSimpleEntities.h"
#include "formats/dxf/entities/DXFSplineEntity.h"
#include "foundation/Angles.h"
#include "foundation/ArcAppending.h"
#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/CLVBezSegment.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/CLVPolygon.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/CLVRotatedRect.h"
#include "model/shapes/stellate/CLVEquilateralPolygon.h"
#include "model/shapes/ovals/CLVCircle.h"
#include "model/shapes/ovals/CLVOval.h"
#include "model/shapes/ovals/CLVSquare.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// These counts must match the codes the edge constructors load: 10, 20, 11, 21 for a line, 10, 20,
// 40, 50, 51, 73 for a circular edge, and 10, 20, 11, 21, 40, 50, 51, 73 for an elliptic one. A
// wrong count would leave the mark inside an edge or past the start of the next.
constexpr std::size_t kDXFLineEdgePairs = 4;
constexpr std::size_t kDXFCircularEdgePairs = 6;
constexpr std::size_t kDXFElipticEdgePairs = 8;
// DXF angles within this many degrees of 0 or 360 make a full circle or ellipse.
constexpr double kDXFFullTurnTolerance = 0.01;
// In DXF units. A major axis with one component below this is taken as parallel to x or y.
constexpr double kDXFRotatedAxisMinimum = 0.01;
// The join and side tolerances below are compared with crosslinked points, so they are in document
// units and not in those of the DXF file.
constexpr double kDXFLineJoinTolerance = 0.01;
constexpr double kDXFEqualSideTolerance = 0.01;
constexpr double kDXFRectangleSideTolerance = 0.0001;
constexpr double kDXFRegularRadiusTolerance = 0.005;
constexpr double kDXFStraightBulge = 0.00001;
// An elliptic arc is drawn as at most this many degrees of parameter per cubic.
constexpr double kDXFEllipseSegmentDegrees = 90.0;

// Compares with 0 and 360 alone, without reducing the angle first: 359.995 and -0.005 pass, while
// 720 and -360 do not.
bool boundaryNearFullTurn(double degrees)
{
    return std::abs(degrees) <= kDXFFullTurnTolerance || std::abs(degrees - 360.0) <= kDXFFullTurnTolerance;
}

// Reads a number from a float, integer or string pair. Text that doesn't parse, or parses to
// something not finite, gives 0 instead of being dropped, so a bad x or y still takes its place
// and the coordinate lists keep matching indexes.
double boundaryNumberOfPair(const DXFLinePair *pair)
{
    if (pair->isFloatPair())
        return pair->floatLinePair();
    if (pair->isIntegerPair())
        return double(pair->integerLinePair());
    bool ok = false;
    const double value = pair->stringLinePair().trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// The index of the next pair of the code from the mark, or the list's size.
std::size_t nextBoundaryPairWithCode(const DXFPairList &pairs, std::size_t from, std::int32_t code)
{
    // Not finding the code gives the list's size, which callers must test before they index with
    // the result.
    for (std::size_t i = from; i < pairs.size(); ++i) {
        if (pairs[i]->codeLinePair() == code)
            return i;
    }
    return pairs.size();
}

// The two points may be any opposite corners. A horizontal or vertical line gives a rectangle with
// zero height or width.
Rect boundarySpanRect(Point a, Point b)
{
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

QString boundaryNumberText(double value)
{
    return compactNumberString(kExportNumberDigits, value);
}

// Draws a straight side as a cubic with its handles at the thirds: from x = 0 to x = 3 they lie at
// 1 and 2. curveTo takes the end point first and the two handles after it.
void appendBoundaryStraightCubic(BezierPath &path, Point p, Point q)
{
    path.curveTo(q, Point{(2 * p.x + q.x) / 3, (2 * p.y + q.y) / 3}, Point{(p.x + 2 * q.x) / 3, (p.y + 2 * q.y) / 3});
}

} // namespace

// --- parts ---

DXFHatchPart::~DXFHatchPart() = default;

// Takes at most count pairs and moves the caller's mark past them. A list that ends early just
// gives fewer pairs, and the loaders then report the codes that are lacking. The part stores the
// list's pointers, so the pairs must live as long as they are looked up here.
void DXFHatchPart::takePairs(const DXFPairList &pairs, std::size_t *mark, std::size_t count)
{
    std::size_t &i = *mark;
    for (std::size_t taken = 0; taken < count && i < pairs.size(); ++taken, ++i)
        pairs_.push_back(pairs[i]);
}

// When a code occurs more than once, the first pair taken wins. Codes with repeated values go
// through loadNumbers instead.
const DXFLinePair *DXFHatchPart::firstPair(std::int32_t code) const
{
    for (const DXFLinePair *pair : pairs_) {
        if (pair->codeLinePair() == code)
            return pair;
    }
    return nullptr;
}

// Gives false in both cases, so that a loader can return it directly. A lacking required code also
// clears informationFound_, and a later successful load doesn't set it again.
bool DXFHatchPart::absent(bool required)
{
    if (required)
        informationFound_ = false;
    return false;
}

// A pair with the right code but another kind of value counts as absent. On failure the target is
// left untouched, so a member keeps the value it had before the call.
bool DXFHatchPart::loadValue(double *value, std::int32_t code, bool required)
{
    const DXFLinePair *pair = firstPair(code);
    if (!pair || !pair->isFloatPair())
        return absent(required);
    *value = pair->floatLinePair();
    return true;
}

// Follows the same rules as loadValue, but accepts integer pairs only.
bool DXFHatchPart::loadInteger(std::int64_t *value, std::int32_t code, bool required)
{
    const DXFLinePair *pair = firstPair(code);
    if (!pair || !pair->isIntegerPair())
        return absent(required);
    *value = pair->integerLinePair();
    return true;
}

// Only the lowest bit decides: 1 and 3 give true, 0 and 2 give false.
bool DXFHatchPart::loadFlag(bool *value, std::int32_t code, bool required)
{
    std::int64_t integer = 0;
    if (!loadInteger(&integer, code, required))
        return false;
    *value = (integer & 1) != 0;
    return true;
}

// Appends the value of each pair with the code, in file order, without clearing the vector first.
// Unlike loadValue it accepts all pair kinds, because boundaryNumberOfPair converts them.
bool DXFHatchPart::loadNumbers(std::vector<double> *values, std::int32_t code, bool required)
{
    bool any = false;
    for (const DXFLinePair *pair : pairs_) {
        if (pair->codeLinePair() != code)
            continue;
        values->push_back(boundaryNumberOfPair(pair));
        any = true;
    }
    return any || absent(required);
}

// --- edges ---

std::unique_ptr<DXFEdge> DXFEdge::readEdge(std::int64_t type, const DXFPairList &pairs, std::size_t *mark)
{
    // The mark must already stand just past the 72 pair that named the type. An unknown type gives
    // null and leaves the mark where it was, since the length of such an edge can't be known.
    switch (type) {
    case kDXFLineEdgeType:
        return std::make_unique<DXFLineEdge>(pairs, mark);
    case kDXFCircularEdgeType:
        return std::make_unique<DXFCircularEdge>(pairs, mark);
    case kDXFElipticEdgeType:
        return std::make_unique<DXFElipticEdge>(pairs, mark);
    case kDXFSplineEdgeType:
        return std::make_unique<DXFSplineEdge>(pairs, mark);
    default:
        return nullptr;
    }
}

DXFLineEdge::DXFLineEdge(const DXFPairList &pairs, std::size_t *mark)
{
    // The four pairs are taken as a block and then looked up by code, so their order within the
    // block doesn't matter.
    takePairs(pairs, mark, kDXFLineEdgePairs);
    loadValue(&xStart_, 10, true);
    loadValue(&yStart_, 20, true);
    loadValue(&xEnd_, 11, true);
    loadValue(&yEnd_, 21, true);
}

// Sets the DXF numbers and the document points to the same values, so the edge has usable end
// points even before crosslink. A later crosslink replaces the points with converted ones.
DXFLineEdge::DXFLineEdge(Point start, Point end)
    : xStart_(start.x), yStart_(start.y), xEnd_(end.x), yEnd_(end.y), startPoint_(start), endPoint_(end)
{
}

void DXFLineEdge::crosslink(const DXFCrosslinkContext &context)
{
    startPoint_ = context.clvPoint(xStart_, yStart_);
    endPoint_ = context.clvPoint(xEnd_, yEnd_);
}

// In a path already begun, a line is first drawn to this edge's start. That bridges a small gap to
// the edge before and keeps the whole boundary in one subpath.
void DXFLineEdge::appendEdgeToBezier(BezierPath &path) const
{
    if (path.isEmpty())
        path.moveTo(startPoint_);
    else
        path.lineTo(startPoint_);
    path.lineTo(endPoint_);
}

Rect DXFLineEdge::dxfBounds() const
{
    return boundarySpanRect(dxfStart(), dxfEnd());
}

// Writes no edge count of its own, as a line is one of several edges and loadBoundaryLinePairs
// writes the count ahead of them.
void DXFLineEdge::loadEdgeLinePairs(DXFPairList &pairs, DXFPairArena &arena) const
{
    pairs.push_back(arena.add(DXFLinePair::integer(72, kDXFLineEdgeType)));
    pairs.push_back(arena.add(DXFLinePair::real(10, xStart_)));
    pairs.push_back(arena.add(DXFLinePair::real(20, yStart_)));
    pairs.push_back(arena.add(DXFLinePair::real(11, xEnd_)));
    pairs.push_back(arena.add(DXFLinePair::real(21, yEnd_)));
}

DXFCircularEdge::DXFCircularEdge(const DXFPairList &pairs, std::size_t *mark)
{
    takePairs(pairs, mark, kDXFCircularEdgePairs);
    loadValue(&xCenter_, 10, true);
    loadValue(&yCenter_, 20, true);
    loadValue(&radius_, 40, true);
    loadValue(&startAngle_, 50, true);
    loadValue(&endAngle_, 51, true);
    loadFlag(&isCounterclockwise_, 73, true);
}

// Angles of 0 and 360 make isCircle true. The document centre and radius are not set here and come
// from crosslink.
DXFCircularEdge::DXFCircularEdge(const DXFCircleEntity &circle)
    : xCenter_(circle.xPosition()), yCenter_(circle.yPosition()), radius_(circle.dxfRadius()), startAngle_(0),
      endAngle_(360), isCounterclockwise_(true)
{
}

void DXFCircularEdge::crosslink(const DXFCrosslinkContext &context)
{
    const double a = radiansFromDegrees(startAngle_);
    const double b = radiansFromDegrees(endAngle_);
    // Reversing the angles also reverses their order, so a counter-clockwise edge swaps its ends.
    // With 0 and 90 degrees the document start is the reverse of 90 and the document end the
    // reverse of 0. A clockwise edge keeps the order.
    if (isCounterclockwise_) {
        startAngleCircle_ = reverseAngle(b);
        endAngleCircle_ = reverseAngle(a);
    } else {
        startAngleCircle_ = reverseAngle(a);
        endAngleCircle_ = reverseAngle(b);
    }
    centerCircle_ = context.clvPoint(xCenter_, yCenter_);
    radiusCircle_ = context.clvLength(radius_);
}

void DXFCircularEdge::appendEdgeToBezier(BezierPath &path) const
{
    // The document angles run from reverse(b) up to reverse(a) for a counter-clockwise edge; the
    // arc is drawn back down from reverse(a), so that it starts where the DXF edge starts and the
    // edges of a boundary follow one another.
    if (isCounterclockwise_) {
        clvAppendBezierPathWithArcWithCenter(path, centerCircle_, radiusCircle_, degreesFromRadians(endAngleCircle_),
                                             degreesFromRadians(startAngleCircle_), true);
    } else {
        clvAppendBezierPathWithArcWithCenter(path, centerCircle_, radiusCircle_, degreesFromRadians(startAngleCircle_),
                                             degreesFromRadians(endAngleCircle_));
    }
}

// Covers the full circle even when the edge is a short arc, so the box can be larger than what is
// drawn. Centre (5, 5) with radius 2 gives a box from (3, 3) with sides of 4.
Rect DXFCircularEdge::dxfBounds() const
{
    return Rect(xCenter_ - radius_, yCenter_ - radius_, 2 * radius_, 2 * radius_);
}

void DXFCircularEdge::loadEdgeLinePairs(DXFPairList &pairs, DXFPairArena &arena) const
{
    // The count of 1 is written here because loadBoundaryLinePairs writes a count only for two or
    // more edges.
    pairs.push_back(arena.add(DXFLinePair::integer(93, 1)));
    pairs.push_back(arena.add(DXFLinePair::integer(72, kDXFCircularEdgeType)));
    pairs.push_back(arena.add(DXFLinePair::real(10, xCenter_)));
    pairs.push_back(arena.add(DXFLinePair::real(20, yCenter_)));
    pairs.push_back(arena.add(DXFLinePair::real(40, radius_)));
    pairs.push_back(arena.add(DXFLinePair::real(50, startAngle_)));
    pairs.push_back(arena.add(DXFLinePair::real(51, endAngle_)));
    pairs.push_back(arena.add(DXFLinePair::integer(73, isCounterclockwise_ ? 1 : 0)));
}

// Both angles must lie near 0 or 360. A pair such as 0 and 0 therefore counts as a whole circle,
// and a turn that begins elsewhere, such as 90 to 450, does not.
bool DXFCircularEdge::isCircle() const
{
    return boundaryNearFullTurn(startAngle_) && boundaryNearFullTurn(endAngle_);
}

// In document units, so it has meaning only after crosslink.
Rect DXFCircularEdge::boundsCircle() const
{
    return Rect(centerCircle_.x - radiusCircle_, centerCircle_.y - radiusCircle_, 2 * radiusCircle_, 2 * radiusCircle_);
}

DXFElipticEdge::DXFElipticEdge(const DXFPairList &pairs, std::size_t *mark)
{
    takePairs(pairs, mark, kDXFElipticEdgePairs);
    // The major axis end in 11 and 21 is an offset from the centre, and code 40 is the ratio of
    // minor to major axis. Despite its name, lengthMinorAxis_ holds that ratio and not a length.
    loadValue(&xCenter_, 10, true);
    loadValue(&yCenter_, 20, true);
    loadValue(&xEndMajorAxis_, 11, true);
    loadValue(&yEndMajorAxis_, 21, true);
    loadValue(&lengthMinorAxis_, 40, true);
    loadValue(&startAngle_, 50, true);
    loadValue(&endAngle_, 51, true);
    loadFlag(&isCounterclockwise_, 73, true);
}

DXFElipticEdge::DXFElipticEdge(const DXFEllipseEntity &ellipse)
    : xCenter_(ellipse.xPosition()), yCenter_(ellipse.yPosition()), xEndMajorAxis_(ellipse.xRelativeEndMajorAxis()),
      yEndMajorAxis_(ellipse.yRelativeEndMajorAxis()), lengthMinorAxis_(ellipse.ratioMinorToMajor()), startAngle_(0),
      endAngle_(360), isCounterclockwise_(true)
{
}

void DXFElipticEdge::crosslink(const DXFCrosslinkContext &context)
{
    centerElipse_ = context.clvPoint(xCenter_, yCenter_);
    // The offset is added to the centre before the conversion, because clvPoint converts positions
    // and would treat a bare offset as a point of its own.
    endMajorAxisElipse_ = context.clvPoint(xCenter_ + xEndMajorAxis_, yCenter_ + yEndMajorAxis_);
    // Half the minor axis in document units: a converted half major axis of 10 with a ratio of 0.5
    // gives 5.
    lengthMinorAxisElipse_ = distanceBetweenPoints(centerElipse_, endMajorAxisElipse_) * lengthMinorAxis_;
    // Kept for appendEdgeToBezier, which computes its points in DXF units and converts them one by
    // one long after the context was passed in.
    documentPoint_ = context.documentPoint;
}

void DXFElipticEdge::appendEdgeToBezier(BezierPath &path) const
{
    // The arc is built in DXF units (P(t) = C + M cos t + N sin t, with N the major axis turned a
    // quarter counter-clockwise and scaled by the ratio) and its points carried through the
    // header, which maps straight lines to straight lines, so the cubics stay exact.
    const auto point = [this](double x, double y) { return documentPoint_ ? documentPoint_(x, y) : Point{x, y}; };
    const double mx = xEndMajorAxis_;
    const double my = yEndMajorAxis_;
    // The half minor axis as a vector: a major axis of (4, 0) with a ratio of 0.5 gives (0, 2).
    const double nx = -my * lengthMinorAxis_;
    const double ny = mx * lengthMinorAxis_;
    if (!std::isfinite(startAngle_) || !std::isfinite(endAngle_))
        return;
    // Whole turns taken off first: a step of 360 no longer moves an angle of 1e20, and a sweep
    // of many turns would ask for that many pieces.
    double start = std::fmod(startAngle_, 360.0);
    double end = std::fmod(endAngle_, 360.0);
    // Moves the end past the start in the drawing direction. Counter-clockwise 350 to 10 becomes
    // 350 to 370, a sweep of 20, and clockwise 10 to 350 becomes 10 to -10. Equal angles become a
    // full turn, which is how 0 and 360, both 0 after fmod, still draw the whole ellipse.
    if (isCounterclockwise_) {
        while (end <= start)
            end += 360.0;
        // fmod keeps the sign, so angles of opposite sign can lie more than a turn apart. From
        // -350 to 350 is 700 degrees, and one turn less leaves a sweep of 340.
        if (end - start > 360.0)
            end -= 360.0;
    } else {
        while (end >= start)
            end -= 360.0;
        if (start - end > 360.0)
            end += 360.0;
    }
    if (!std::isfinite(start) || !std::isfinite(end))
        return;
    const double sweep = end - start;
    // A sweep of 360 gives 4 pieces and one of 100 gives 2. The small subtraction keeps a quotient
    // that rounding put just above a whole number from costing an extra piece, and the lower bound
    // of 1 keeps the division below defined.
    const int pieces = std::max(1, int(std::ceil(std::abs(sweep) / kDXFEllipseSegmentDegrees - 1e-9)));
    // The step keeps the sign of the sweep, and so does the handle length derived from it, so
    // clockwise arcs need no case of their own. A step of 90 degrees gives a handle length of
    // about 0.5523.
    const double step = radiansFromDegrees(sweep / pieces);
    // The handle length of a cubic that follows a unit circle through the step.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    // The point on the ellipse at parameter t, in DXF units, and below it the derivative there,
    // which gives the direction and size of the handles.
    const auto at = [&](double t) { return Point{xCenter_ + mx * std::cos(t) + nx * std::sin(t), yCenter_ + my * std::cos(t) + ny * std::sin(t)}; };
    const auto tangent = [&](double t) { return Point{-mx * std::sin(t) + nx * std::cos(t), -my * std::sin(t) + ny * std::cos(t)}; };
    double t = radiansFromDegrees(start);
    const Point first = at(t);
    // Starts the path, or joins it to the edge before with a straight line, as a line edge does.
    if (path.isEmpty())
        path.moveTo(point(first.x, first.y));
    else
        path.lineTo(point(first.x, first.y));
    for (int i = 0; i < pieces; ++i) {
        const double u = t + step;
        const Point p = at(t);
        const Point q = at(u);
        const Point dp = tangent(t);
        const Point dq = tangent(u);
        // The first handle runs forward from p along its tangent and the second runs back from q
        // along its own, so neighbouring pieces share a tangent and meet without a corner. Each
        // point is converted only after the DXF arithmetic is done.
        path.curveTo(point(q.x, q.y), point(p.x + k * dp.x, p.y + k * dp.y), point(q.x - k * dq.x, q.y - k * dq.y));
        t = u;
    }
}

// A square around the centre with half the major axis length on each side, whatever the rotation
// or arc. A major axis of (3, 4) has length 5 and gives sides of 10. It encloses the ellipse as
// long as the ratio is at most 1.
Rect DXFElipticEdge::dxfBounds() const
{
    const double half = std::hypot(xEndMajorAxis_, yEndMajorAxis_);
    return Rect(xCenter_ - half, yCenter_ - half, 2 * half, 2 * half);
}

void DXFElipticEdge::loadEdgeLinePairs(DXFPairList &pairs, DXFPairArena &arena) const
{
    pairs.push_back(arena.add(DXFLinePair::integer(93, 1)));
    pairs.push_back(arena.add(DXFLinePair::integer(72, kDXFElipticEdgeType)));
    pairs.push_back(arena.add(DXFLinePair::real(10, xCenter_)));
    pairs.push_back(arena.add(DXFLinePair::real(20, yCenter_)));
    pairs.push_back(arena.add(DXFLinePair::real(11, xEndMajorAxis_)));
    pairs.push_back(arena.add(DXFLinePair::real(21, yEndMajorAxis_)));
    pairs.push_back(arena.add(DXFLinePair::real(40, lengthMinorAxis_)));
    pairs.push_back(arena.add(DXFLinePair::real(50, startAngle_)));
    pairs.push_back(arena.add(DXFLinePair::real(51, endAngle_)));
    pairs.push_back(arena.add(DXFLinePair::integer(73, isCounterclockwise_ ? 1 : 0)));
}

bool DXFElipticEdge::isElipse() const
{
    return boundaryNearFullTurn(startAngle_) && boundaryNearFullTurn(endAngle_);
}

// Both components must reach the minimum. An axis of (5, 0.001) is treated as lying along x, so a
// plain oval can be used.
bool DXFElipticEdge::isRotatedElipse() const
{
    return std::abs(xEndMajorAxis_) >= kDXFRotatedAxisMinimum && std::abs(yEndMajorAxis_) >= kDXFRotatedAxisMinimum;
}

DXFSplineEdge::DXFSplineEdge(const DXFPairList &pairs, std::size_t *mark)
{
    std::size_t &i = *mark;
    // A spline edge has no fixed length, so it is read up to a stop code. This first loop takes
    // everything ahead of the first control point, without looking for the stop codes of the next
    // loop.
    while (i < pairs.size() && pairs[i]->codeLinePair() != 10 && pairs[i]->codeLinePair() != 20)
        takePair(pairs[i++]);
    // Stops before a 72 or 97 and leaves the mark on it. A 72 is the type of the next edge and has
    // to stay for the edge path's reader to find.
    while (i < pairs.size() && pairs[i]->codeLinePair() != 72 && pairs[i]->codeLinePair() != 97)
        takePair(pairs[i++]);
    loadInteger(&splineDegree_, 94, true);
    loadInteger(&rationalSpline_, 73, true);
    loadInteger(&periodicSpline_, 74, true);
    loadInteger(&nKnots_, 95, true);
    loadInteger(&nControlPoints_, 96, true);
    loadNumbers(&knots_, 40, true);
    // Weights are optional, so lacking ones don't clear informationFound_ as lacking knots or
    // control points would.
    loadNumbers(&weights_, 42, false);
    loadNumbers(&xControls_, 10, true);
    loadNumbers(&yControls_, 20, true);
}

// One cubic piece as a spline of degree 3: 4 control points need 4 + 3 + 1 = 8 knots. The knots
// are kept as text only, while the coordinates are kept both as text for writing and as numbers
// for dxfBounds.
DXFSplineEdge::DXFSplineEdge(const CLVBezSegment &segment)
    : splineDegree_(3), nKnots_(8), nControlPoints_(4)
{
    const double length = dxfBezierKnotSpan(segment.start(), segment.control1(), segment.control2(), segment.end());
    // Two knot values, each repeated four times, make the curve begin and end at its outer control
    // points. A length of 9 gives 3, 3, 3, 3, 6, 6, 6, 6.
    for (int i = 0; i < 8; ++i)
        knotTexts_.push_back(boundaryNumberText(i < 4 ? length / 3 : 2 * length / 3));
    for (const Point p : {segment.start(), segment.control1(), segment.control2(), segment.end()}) {
        xControlTexts_.push_back(boundaryNumberText(p.x));
        yControlTexts_.push_back(boundaryNumberText(p.y));
        xControls_.push_back(p.x);
        yControls_.push_back(p.y);
    }
}

DXFSplineEdge::~DXFSplineEdge() = default;

void DXFSplineEdge::crosslink(const DXFCrosslinkContext &context)
{
    // Dropped first, so that bad data leaves no curve from an earlier call. The methods that draw
    // take a null nurb_ to mean there is nothing to draw.
    nurb_.reset();
    // Counts beyond those of a SPLINE entity come from a damaged file and make no curve.
    if (nControlPoints_ < 1 || nControlPoints_ > kDXFMaximumSplinePoints || xControls_.empty()
        || xControls_.size() != yControls_.size() || splineDegree_ < 0 || splineDegree_ + 1 > kDXFMaximumSplineOrder)
        return;
    // The order is the degree plus one, so a cubic has order 4. The range checks above have
    // already ruled out negative numbers, which the unsigned casts would turn into huge ones.
    nurb_ = CLVNURB::withOrder(std::uint64_t(splineDegree_) + 1, std::uint64_t(nControlPoints_));
    if (!nurb_)
        return;
    for (std::size_t k = 0; k < knots_.size(); ++k)
        nurb_->setKnot(knots_[k], k);
    for (std::size_t k = 0; k < weights_.size(); ++k)
        nurb_->setWeight(weights_[k], k);
    for (std::size_t k = 0; k < xControls_.size(); ++k)
        nurb_->setControlPoint(context.clvPoint(xControls_[k], yControls_[k]), k);
}

void DXFSplineEdge::appendEdgeToBezier(BezierPath &path) const
{
    if (!nurb_)
        return;
    // The segments are built on a copy, as this method is const and the stored curve is used again
    // by other callers. If building fails, the path is left as it was.
    CLVNURB curve(*nurb_);
    if (curve.loadBezSegments())
        curve.appendSegmentsToPath(path);
}

// The box of the control points, not of the curve itself, which usually stays well inside it.
// Fewer than two points or unequal coordinate lists give an empty rectangle.
Rect DXFSplineEdge::dxfBounds() const
{
    if (xControls_.size() < 2 || xControls_.size() != yControls_.size())
        return {};
    const auto [xMin, xMax] = std::minmax_element(xControls_.begin(), xControls_.end());
    const auto [yMin, yMax] = std::minmax_element(yControls_.begin(), yControls_.end());
    return Rect(*xMin, *yMin, *xMax - *xMin, *yMax - *yMin);
}

void DXFSplineEdge::loadEdgeLinePairs(DXFPairList &pairs, DXFPairArena &arena) const
{
    pairs.push_back(arena.add(DXFLinePair::integer(72, kDXFSplineEdgeType)));
    pairs.push_back(arena.add(DXFLinePair::integer(94, splineDegree_)));
    pairs.push_back(arena.add(DXFLinePair::integer(73, rationalSpline_)));
    pairs.push_back(arena.add(DXFLinePair::integer(74, periodicSpline_)));
    pairs.push_back(arena.add(DXFLinePair::integer(95, nKnots_)));
    pairs.push_back(arena.add(DXFLinePair::integer(96, nControlPoints_)));
    // Texts prepared when the edge was made from a Bezier segment are written as they are. An edge
    // read from a file has none, so its numbers are formatted here.
    if (!knotTexts_.empty()) {
        for (const QString &knot : knotTexts_)
            pairs.push_back(arena.add(DXFLinePair::string(40, knot)));
    } else {
        for (const double knot : knots_)
            pairs.push_back(arena.add(DXFLinePair::string(40, boundaryNumberText(knot))));
    }
    // Coordinates are written as alternating 10 and 20 pairs, which is possible only if both lists
    // have the same length. Otherwise no control points are written.
    if (!xControlTexts_.empty() && xControlTexts_.size() == yControlTexts_.size()) {
        for (std::size_t i = 0; i < xControlTexts_.size(); ++i) {
            pairs.push_back(arena.add(DXFLinePair::string(10, xControlTexts_[i])));
            pairs.push_back(arena.add(DXFLinePair::string(20, yControlTexts_[i])));
        }
    } else if (!xControls_.empty() && xControls_.size() == yControls_.size()) {
        for (std::size_t i = 0; i < xControls_.size(); ++i) {
            pairs.push_back(arena.add(DXFLinePair::string(10, boundaryNumberText(xControls_[i]))));
            pairs.push_back(arena.add(DXFLinePair::string(20, boundaryNumberText(yControls_[i]))));
        }
    }
    // Closes the edge with a count of 0. The reading constructor uses this code as one of its
    // stops.
    pairs.push_back(arena.add(DXFLinePair::integer(97, 0)));
}

// --- polyline boundaries ---

DXFPolylineBoundaryPath::DXFPolylineBoundaryPath(const DXFPairList &pairs, std::size_t *mark)
{
    // The vertices must form one unbroken run of these codes: the first other code after it ends
    // the polyline and is left at the mark. The header before the run may hold any other codes.
    const auto isVertexCode = [](std::int32_t code) { return code == 10 || code == 20 || code == 42; };
    std::size_t &i = *mark;
    while (i < pairs.size() && !isVertexCode(pairs[i]->codeLinePair()))
        takePair(pairs[i++]);
    while (i < pairs.size() && isVertexCode(pairs[i]->codeLinePair()))
        takePair(pairs[i++]);
    loadInteger(&hasBulgeFlag_, 72, true);
    loadInteger(&isClosedFlag_, 73, true);
    loadInteger(&numberOfPolylineVertices_, 93, true);
    loadNumbers(&xPositions_, 10, false);
    loadNumbers(&yPositions_, 20, false);
    loadNumbers(&buldges_, 42, false);
}

// Takes the positions alone and marks the path as closed and without bulges, so the sides are
// written as straight lines. A polyline with two points or fewer, or with unequal lists, leaves
// the positions empty, and loadEdgeLinePairs then writes nothing.
DXFPolylineBoundaryPath::DXFPolylineBoundaryPath(const DXFLWPolyLineEntity &polyline)
{
    setShouldDo47(true);
    if (polyline.xPositions().size() <= 2 || polyline.xPositions().size() != polyline.yPositions().size())
        return;
    xPositions_ = polyline.xPositions();
    yPositions_ = polyline.yPositions();
    numberOfPolylineVertices_ = std::int64_t(xPositions_.size());
    hasBulgeFlag_ = 0;
    isClosedFlag_ = 1;
}

void DXFPolylineBoundaryPath::crosslink(const DXFCrosslinkContext &context)
{
    // Cleared before the checks, so that unusable positions leave no points and clvGraphicWithZone
    // gives null.
    points_.clear();
    if (xPositions_.size() < 2 || yPositions_.size() < 2 || xPositions_.size() != yPositions_.size())
        return;
    points_.reserve(xPositions_.size());
    for (std::size_t i = 0; i < xPositions_.size(); ++i)
        points_.push_back(context.clvPoint(xPositions_[i], yPositions_[i]));
}

Rect DXFPolylineBoundaryPath::dxfBounds() const
{
    if (xPositions_.size() < 2 || xPositions_.size() != yPositions_.size())
        return {};
    const auto [xMin, xMax] = std::minmax_element(xPositions_.begin(), xPositions_.end());
    const auto [yMin, yMax] = std::minmax_element(yPositions_.begin(), yPositions_.end());
    return Rect(*xMin, *yMin, *xMax - *xMin, *yMax - *yMin);
}

std::shared_ptr<CLVGraphic> DXFPolylineBoundaryPath::clvGraphicWithZone() const
{
    // An area needs at least three points. This also catches a path that has not been crosslinked,
    // since its points_ is still empty.
    if (xPositions_.size() != yPositions_.size() || points_.size() <= 2)
        return nullptr;
    // A single bulge value is enough to choose the Bezier form, which then has stricter conditions
    // of its own.
    if (!buldges_.empty())
        return bulgeBezierWithZone();
    auto polygon = std::make_shared<CLVPolygon>();
    BezierPath path;
    path.moveTo(points_[0]);
    for (std::size_t i = 1; i < points_.size(); ++i)
        path.lineTo(points_[i]);
    path.closePath();
    polygon->setBezPath(std::move(path));
    return polygon;
}

std::shared_ptr<CLVGraphic> DXFPolylineBoundaryPath::bulgeBezierWithZone() const
{
    const std::vector<Point> &p = points_;
    // Bulges are matched to vertices by index, so there must be exactly one for each. An open
    // polyline makes no shape here.
    if (xPositions_.size() != yPositions_.size() || p.size() <= 2 || buldges_.size() != p.size() || isClosedFlag_ == 0)
        return nullptr;
    auto bezier = std::make_shared<CLVBezier>();
    BezierPath path;
    path.moveTo(p[0]);
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Point from = p[i];
        // Bulge i belongs to the side from vertex i to the next, and the remainder leads the last
        // side back to the start: with 4 vertices, i = 3 ends at vertex 0.
        const Point to = p[(i + 1) % p.size()];
        const double b = buldges_[i];
        // The radius of an arc grows without limit as its bulge nears zero, so nearly flat sides
        // are drawn straight, still as cubics.
        if (std::abs(b) <= kDXFStraightBulge)
            appendBoundaryStraightCubic(path, from, to);
        else
            appendDXFBulgeArc(path, from, to, b);
    }
    path.closePath();
    bezier->setBezPath(std::move(path));
    return bezier;
}

void DXFPolylineBoundaryPath::loadEdgeLinePairs(DXFPairList &pairs, DXFPairArena &arena) const
{
    // Testing for fewer than 3 first also rejects negative counts before the unsigned casts. A
    // count that disagrees with either list writes nothing at all, not a partial boundary.
    if (numberOfPolylineVertices_ < 3 || std::size_t(numberOfPolylineVertices_) != xPositions_.size()
        || std::size_t(numberOfPolylineVertices_) != yPositions_.size())
        return;
    // The flags for no bulges and a closed path are written as fixed values, not from the stored
    // members, to match the vertices below, which carry no 42 pairs.
    pairs.push_back(arena.add(DXFLinePair::integer(72, 0)));
    pairs.push_back(arena.add(DXFLinePair::integer(73, 1)));
    pairs.push_back(arena.add(DXFLinePair::integer(93, numberOfPolylineVertices_)));
    for (std::size_t i = 0; i < xPositions_.size(); ++i) {
        pairs.push_back(arena.add(DXFLinePair::string(10, boundaryNumberText(xPositions_[i]))));
        pairs.push_back(arena.add(DXFLinePair::string(20, boundaryNumberText(yPositions_[i]))));
    }
}

// --- edge boundaries ---

DXFEdgeBoundaryPath::DXFEdgeBoundaryPath(const DXFPairList &pairs, std::size_t *mark)
{
    std::size_t &i = *mark;
    // Without an edge count nothing is taken, the mark stays put and the path has no edges.
    const std::size_t countAt = nextBoundaryPairWithCode(pairs, i, 93);
    if (countAt >= pairs.size())
        return;
    // The count includes the 93 pair itself: with the mark at 5 and the 93 at 7, three pairs are
    // taken and the mark ends at 8.
    takePairs(pairs, &i, countAt + 1 - i);
    loadInteger(&nEdges_, 93, false);
    // Ends when the declared number of edges is read or the pairs run out. Each turn takes at
    // least the type pair, so the mark moves on even if an edge takes nothing.
    while (std::int64_t(edges_.size()) < nEdges_ && i < pairs.size()) {
        // Searching for the next 72, instead of expecting it at the mark, skips pairs left between
        // edges, such as the 97 at which a spline edge stops.
        const std::size_t typeAt = nextBoundaryPairWithCode(pairs, i, 72);
        if (typeAt >= pairs.size())
            break;
        const DXFLinePair *typePair = pairs[typeAt];
        takePairs(pairs, &i, typeAt + 1 - i);
        const std::int64_t type = typePair->isIntegerPair() ? typePair->integerLinePair() : 0;
        std::unique_ptr<DXFEdge> edge = DXFEdge::readEdge(type, pairs, &i);
        // After an unknown edge type the start of the next edge is uncertain, so reading stops and
        // the edges found so far are kept.
        if (!edge)
            break;
        // The path also lists the pairs its edges took, so its own list covers the whole boundary
        // and not just the headers.
        for (const DXFLinePair *pair : edge->ownPairs())
            takePair(pair);
        edges_.push_back(std::move(edge));
    }
}

// Each Bezier segment of the curve becomes a spline edge of its own. A spline without a curve
// leaves the path with no edges.
DXFEdgeBoundaryPath::DXFEdgeBoundaryPath(const DXFSplineEntity &spline)
    : externalBoundaryPathType_(kDXFEdgeBoundaryExportFlags)
{
    setShouldDo47(true);
    const CLVNURB *nurb = spline.clvNurb();
    if (!nurb)
        return;
    const CLVBezSegmentList &segments = nurb->exportBSegs();
    for (const CLVBezSegmentPtr &segment : segments) {
        if (segment)
            edges_.push_back(std::make_unique<DXFSplineEdge>(*segment));
    }
    if (segments.size() == 1 && segments.front()) {
        // A single piece is closed by a straight cubic back to its start.
        const CLVBezSegment &only = *segments.front();
        // The closing piece starts as a copy of the only segment, and then all four of its points
        // are replaced. Its ends are the segment's ends exchanged, with the handles at the thirds
        // of the straight line between them.
        CLVBezSegment closing = only;
        const Point from = only.end();
        const Point to = only.start();
        closing.setStart(from);
        closing.setControl1(Point{(2 * from.x + to.x) / 3, (2 * from.y + to.y) / 3});
        closing.setControl2(Point{(from.x + 2 * to.x) / 3, (from.y + 2 * to.y) / 3});
        closing.setEnd(to);
        // Replaces the length copied from the curved segment, which doesn't apply to the straight
        // line back.
        closing.setSegmentLength(-1);
        edges_.push_back(std::make_unique<DXFSplineEdge>(closing));
    }
    nEdges_ = std::int64_t(segments.size());
}

// The polyline is held in polylineEdge_ and edges_ stays empty. loadBoundaryLinePairs writes both,
// so it needs no case for this.
DXFEdgeBoundaryPath::DXFEdgeBoundaryPath(const DXFLWPolyLineEntity &polyline)
    : polylineEdge_(std::make_unique<DXFPolylineBoundaryPath>(polyline)), nEdges_(1),
      externalBoundaryPathType_(kDXFPolylineBoundaryExportFlags)
{
    setShouldDo47(true);
}

DXFEdgeBoundaryPath::DXFEdgeBoundaryPath(const DXFEllipseEntity &ellipse)
    : nEdges_(1), externalBoundaryPathType_(kDXFEdgeBoundaryExportFlags)
{
    edges_.push_back(std::make_unique<DXFElipticEdge>(ellipse));
}

DXFEdgeBoundaryPath::DXFEdgeBoundaryPath(const DXFCircleEntity &circle)
    : nEdges_(1), externalBoundaryPathType_(kDXFEdgeBoundaryExportFlags)
{
    edges_.push_back(std::make_unique<DXFCircularEdge>(circle));
}

// Four line edges around the rectangle, each starting where the one before ends. A width of 10 and
// height of 5 at the origin give (0, 0), (10, 0), (10, 5), (0, 5) and back to (0, 0). The numbers
// go into the edges unconverted.
DXFEdgeBoundaryPath::DXFEdgeBoundaryPath(const Rect &docBounds)
    : nEdges_(4), externalBoundaryPathType_(kDXFEdgeBoundaryExportFlags)
{
    const double x = docBounds.minX();
    const double y = docBounds.minY();
    const double w = docBounds.width();
    const double h = docBounds.height();
    const Point corners[] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    for (int i = 0; i < 4; ++i)
        edges_.push_back(std::make_unique<DXFLineEdge>(corners[i], corners[(i + 1) % 4]));
}

DXFEdgeBoundaryPath::~DXFEdgeBoundaryPath() = default;

void DXFEdgeBoundaryPath::crosslink(const DXFCrosslinkContext &context)
{
    for (const std::unique_ptr<DXFEdge> &edge : edges_)
        edge->crosslink(context);
}

Rect DXFEdgeBoundaryPath::dxfBounds() const
{
    Rect bounds;
    for (const std::unique_ptr<DXFEdge> &edge : edges_)
        bounds = unionRectWithLines(bounds, edge->dxfBounds());
    return bounds;
}

void DXFEdgeBoundaryPath::loadBoundaryLinePairs(DXFPairList &pairs, DXFPairArena &arena) const
{
    // The order matters to a reader: number of paths, path flags, edge count, then the edges.
    pairs.push_back(arena.add(DXFLinePair::integer(91, 1)));
    pairs.push_back(arena.add(DXFLinePair::integer(92, externalBoundaryPathType_)));
    // A single edge gets no count here. Circular and elliptic edges write their own count of 1, so
    // adding one here would repeat it.
    if (edges_.size() >= 2)
        pairs.push_back(arena.add(DXFLinePair::integer(93, std::int64_t(edges_.size()))));
    for (const std::unique_ptr<DXFEdge> &edge : edges_)
        edge->loadEdgeLinePairs(pairs, arena);
    if (polylineEdge_)
        polylineEdge_->loadEdgeLinePairs(pairs, arena);
}

// Keeps the boundary's order, which the join and corner tests below depend on. The pointers belong
// to edges_ and stay valid only while those edges exist.
std::vector<const DXFLineEdge *> DXFEdgeBoundaryPath::lineEdges() const
{
    std::vector<const DXFLineEdge *> lines;
    for (const std::unique_ptr<DXFEdge> &edge : edges_) {
        if (const auto *line = dynamic_cast<const DXFLineEdge *>(edge.get()))
            lines.push_back(line);
    }
    return lines;
}

bool DXFEdgeBoundaryPath::allLines() const
{
    // Without the first test an empty path would pass, as zero lines equal zero edges.
    return !edges_.empty() && lineEdges().size() == edges_.size();
}

bool DXFEdgeBoundaryPath::closedLines() const
{
    const std::vector<const DXFLineEdge *> lines = lineEdges();
    // The size test comes first and keeps front and back from being called on an empty list. It
    // also demands the three sides that an area needs.
    return lines.size() >= 3
           && distanceBetweenPoints(lines.front()->startPoint(), lines.back()->endPoint()) < kDXFLineJoinTolerance;
}

bool DXFEdgeBoundaryPath::connectedLines() const
{
    const std::vector<const DXFLineEdge *> lines = lineEdges();
    // Written as i + 1 < size because size - 1 would wrap around for an empty list. The join from
    // the last line to the first is left to closedLines.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (distanceBetweenPoints(lines[i]->endPoint(), lines[i + 1]->startPoint()) > kDXFLineJoinTolerance)
            return false;
    }
    return true;
}

bool DXFEdgeBoundaryPath::equalLines() const
{
    const std::vector<const DXFLineEdge *> lines = lineEdges();
    const auto length = [](const DXFLineEdge *line) { return distanceBetweenPoints(line->startPoint(), line->endPoint()); };
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        // Compares neighbours only, so small differences can add up: lengths of 10, 10.009 and
        // 10.018 pass. eqPolyGraphicWithZone then checks the corners' distances from the centre.
        if (std::abs(length(lines[i]) - length(lines[i + 1])) > kDXFEqualSideTolerance)
            return false;
    }
    return true;
}

std::shared_ptr<CLVGraphic> DXFEdgeBoundaryPath::clvGraphicWithZone() const
{
    // A single edge makes a shape only if it is a circle, an ellipse or a spline. One line
    // encloses nothing and gives null.
    if (edges_.size() == 1) {
        const DXFEdge *edge = edges_.front().get();
        if (const auto *arc = dynamic_cast<const DXFCircularEdge *>(edge))
            return circularGraphicWithZone(*arc);
        if (const auto *ellipse = dynamic_cast<const DXFElipticEdge *>(edge))
            return elipticGraphicWithZone(*ellipse);
        if (const auto *spline = dynamic_cast<const DXFSplineEdge *>(edge))
            return splineGraphicWithZone(*spline);
        return nullptr;
    }
    // A boundary with any curved edge becomes a Bezier path without the join tests, since those
    // look at line edges alone.
    if (!allLines())
        return bezierGraphicWithZone();
    if (!closedLines() || !connectedLines())
        return nullptr;
    // Rectangles are tried before regular polygons, because a square has equal sides and would
    // otherwise become a four-sided regular polygon. Failing either test just falls through to the
    // plain polygon.
    if (edges_.size() == 4) {
        if (std::shared_ptr<CLVGraphic> rect = rectGraphicWithZone())
            return rect;
    }
    if (equalLines()) {
        if (std::shared_ptr<CLVGraphic> regular = eqPolyGraphicWithZone())
            return regular;
    }
    return polygonGraphicWithZone();
}

std::shared_ptr<CLVGraphic> DXFEdgeBoundaryPath::circularGraphicWithZone(const DXFCircularEdge &edge)
{
    // A partial arc is not turned into a shape of its own.
    if (!edge.isCircle())
        return nullptr;
    auto circle = std::make_shared<CLVCircle>();
    circle->bezCreateWithRect(edge.boundsCircle());
    return circle;
}

std::shared_ptr<CLVGraphic> DXFEdgeBoundaryPath::elipticGraphicWithZone(const DXFElipticEdge &edge)
{
    if (!edge.isElipse())
        return nullptr;
    const Point c = edge.centerElipse();
    const Point e = edge.endMajorAxisElipse();
    const double m = edge.lengthMinorAxisElipse();
    // An oval at an angle needs the rotated shape, while one along an axis can be described by its
    // bounding rectangle. The test uses the DXF axis, the sizes below the document one.
    if (edge.isRotatedElipse()) {
        auto oval = std::make_shared<CLVRotatedOval>();
        oval->setCenterRotatedRect(c);
        oval->setAngleRotatedRect(angleBetweenPoints(c, e));
        // The distance from the centre to the axis end is half the width, and m is half the
        // height, so both are doubled.
        oval->setWidthRotatedRect(2 * distanceBetweenPoints(c, e));
        oval->setHeightRotatedRect(2 * m);
        oval->bezCreate();
        return oval;
    }
    const double dx = std::abs(c.x - e.x);
    const double dy = std::abs(c.y - e.y);
    // The larger difference shows which way the major axis lies. An end 5 to the side with m = 2
    // gives 10 by 4, and an end 5 up or down gives 4 by 10.
    const Size size = dy < dx ? Size{2 * dx, 2 * m} : Size{2 * m, 2 * dy};
    auto oval = std::make_shared<CLVOval>();
    oval->bezCreateWithRect(Rect(c.x - size.width / 2, c.y - size.height / 2, size.width, size.height));
    return oval;
}

std::shared_ptr<CLVGraphic> DXFEdgeBoundaryPath::splineGraphicWithZone(const DXFSplineEdge &edge)
{
    if (!edge.clvNurb())
        return nullptr;
    // Works on a copy, as appendEdgeToBezier does, but a curve that can't be built gives null here
    // and not an empty shape.
    CLVNURB curve(*edge.clvNurb());
    BezierPath path;
    if (!curve.loadBezierPath(path))
        return nullptr;
    auto bezier = std::make_shared<CLVBezier>();
    bezier->setBezPath(std::move(path));
    return bezier;
}

std::shared_ptr<CLVGraphic> DXFEdgeBoundaryPath::rectGraphicWithZone() const
{
    const std::vector<const DXFLineEdge *> lines = lineEdges();
    if (lines.size() != 4)
        return nullptr;
    // The start points serve as the four corners. That holds because the caller has already
    // checked that the lines join and close.
    const Point p[4] = {lines[0]->startPoint(), lines[1]->startPoint(), lines[2]->startPoint(), lines[3]->startPoint()};
    const auto same = [](double a, double b) { return std::abs(a - b) < kDXFRectangleSideTolerance; };
    // The first side must be level or upright, and the other three must then fit it. Corners (0,
    // 0), (4, 0), (4, 3), (0, 3) pass the first branch, and a tilted rectangle fails both and
    // stays a polygon.
    if (same(p[0].y, p[1].y)) {
        if (!same(p[2].y, p[3].y) || !same(p[1].x, p[2].x) || !same(p[0].x, p[3].x))
            return nullptr;
    } else if (same(p[0].x, p[1].x)) {
        if (!same(p[2].x, p[3].x) || !same(p[1].y, p[2].y) || !same(p[0].y, p[3].y))
            return nullptr;
    } else {
        return nullptr;
    }
    // The boundary may begin at any corner and run either way round, so the extent is gathered
    // from all four.
    double xMin = p[0].x;
    double yMin = p[0].y;
    double xMax = p[0].x;
    double yMax = p[0].y;
    for (const Point &q : p) {
        xMin = std::min(xMin, q.x);
        yMin = std::min(yMin, q.y);
        xMax = std::max(xMax, q.x);
        yMax = std::max(yMax, q.y);
    }
    std::shared_ptr<CLVRectangle> shape;
    // Two equal neighbouring sides are enough for a square, as the shape is known to be a
    // rectangle by now.
    if (same(distanceBetweenPoints(p[0], p[1]), distanceBetweenPoints(p[1], p[2])))
        shape = std::make_shared<CLVSquare>();
    else
        shape = std::make_shared<CLVRectangle>();
    shape->bezCreateWithRect(Rect(xMin, yMin, xMax - xMin, yMax - yMin));
    return shape;
}

std::shared_ptr<CLVGraphic> DXFEdgeBoundaryPath::eqPolyGraphicWithZone() const
{
    const std::vector<const DXFLineEdge *> lines = lineEdges();
    if (lines.empty())
        return nullptr;
    // The mean of the corners, which is the centre if the polygon is regular.
    Point centre{0, 0};
    for (const DXFLineEdge *line : lines) {
        centre.x += line->startPoint().x;
        centre.y += line->startPoint().y;
    }
    centre.x /= double(lines.size());
    centre.y /= double(lines.size());
    const double radius = distanceBetweenPoints(centre, lines.front()->startPoint());
    for (const DXFLineEdge *line : lines) {
        // Equal sides alone don't make a regular polygon. The rhombus (3, 0), (0, 4), (-3, 0), (0,
        // -4) has four sides of 5 but distances of 3 and 4 from the centre, so it gives null and
        // becomes a plain polygon.
        if (std::abs(distanceBetweenPoints(centre, line->startPoint()) - radius) > kDXFRegularRadiusTolerance)
            return nullptr;
    }
    auto shape = std::make_shared<CLVEquilateralPolygon>();
    shape->setCenterStellate(centre);
    shape->setRadiusStellate(radius);
    shape->setSidesStellate(Index(lines.size()));
    // The direction of the first corner carries the polygon's rotation over to the new shape.
    shape->setStartAngleStellate(angleBetweenPoints(centre, lines.front()->startPoint()));
    shape->bezCreate();
    return shape;
}

std::shared_ptr<CLVGraphic> DXFEdgeBoundaryPath::polygonGraphicWithZone() const
{
    const std::vector<const DXFLineEdge *> lines = lineEdges();
    if (lines.empty())
        return nullptr;
    auto polygon = std::make_shared<CLVPolygon>();
    BezierPath path;
    path.moveTo(lines.front()->startPoint());
    // Start points suffice, as each line ends where the next begins within the join tolerance.
    // closePath draws the last side.
    for (std::size_t i = 1; i < lines.size(); ++i)
        path.lineTo(lines[i]->startPoint());
    path.closePath();
    polygon->setBezPath(std::move(path));
    return polygon;
}

std::shared_ptr<CLVGraphic> DXFEdgeBoundaryPath::bezierGraphicWithZone() const
{
    auto bezier = std::make_shared<CLVBezier>();
    BezierPath path;
    // The edges are added in order, each joining itself to the end of the one before. An edge that
    // has nothing to draw, such as a spline without a curve, leaves the path unchanged.
    for (const std::unique_ptr<DXFEdge> &edge : edges_)
        edge->appendEdgeToBezier(path);
    bezier->setBezPath(std::move(path));
    return bezier;
}

} // namespace velloran
