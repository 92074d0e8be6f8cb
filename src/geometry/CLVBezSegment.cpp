// Construction, copying, evaluation, quick bounds and shape tests of a segment. Path input and
// output, cutting, intersection, fillets, lengths and distances live in the files beside this.
#include "geometry/CLVBezSegment.h"

#include "foundation/Angles.h"
#include "geometry/CLVBezSolve.h"
#include "geometry/GeometryTolerances.h"
#include "geometry/CLVBezSegment_p.h"

#include <cmath>

namespace velloran {

CLVBezSegment::CLVBezSegment() = default;

// The shared_from_this base is built fresh, so the copy never shares ownership with its source. Of
// the state word only the kind, valid, move and close bits carry over, and the halves and the
// length search cache are left out, so the copy builds its own.
CLVBezSegment::CLVBezSegment(const CLVBezSegment &other)
    : std::enable_shared_from_this<CLVBezSegment>()
    , start_(other.start_)
    , control1_(other.control1_)
    , control2_(other.control2_)
    , end_(other.end_)
    , stateSeg_(other.stateSeg_ & (kSegKindMask | kSegValid | kSegMove | kSegClose))
    , segmentLength_(other.segmentLength_)
    , splitFractionsAlong_(other.splitFractionsAlong_)
{
}

CLVBezSegment::~CLVBezSegment() = default;

CLVBezSegmentPtr CLVBezSegment::copy() const { return std::make_shared<CLVBezSegment>(*this); }

void CLVBezSegment::loadFromSegment(const CLVBezSegment &other)
{
    // Loading a segment from itself must stop here, or the caches cleared below would be lost for
    // unchanged geometry.
    if (&other == this)
        return;
    start_ = other.start_;
    control1_ = other.control1_;
    control2_ = other.control2_;
    end_ = other.end_;
    stateSeg_ = other.stateSeg_ & (kSegKindMask | kSegValid | kSegMove | kSegClose);
    segmentLength_ = other.segmentLength_;
    if (!other.splitFractionsAlong_.empty())
        splitFractionsAlong_ = other.splitFractionsAlong_;
    // Halves of the old geometry would be wrong for the new one.
    halvesSegment_.clear();
    lengthSearchCache_.reset();
}

// Zeroing the state word removes the kind bits too, so curve() then reports no kind until a loader
// sets one. The split fractions and caches are left alone; cleanSegment() clears those as well.
void CLVBezSegment::resetGeometry()
{
    start_ = control1_ = control2_ = end_ = kZeroPoint;
    stateSeg_ = 0;
    segmentLength_ = -1;
}

void CLVBezSegment::cleanSegment()
{
    resetGeometry();
    clearSegment();
}

void CLVBezSegment::clearSegment()
{
    segmentLength_ = -1;
    splitFractionsAlong_.clear();
    halvesSegment_.clear();
    lengthSearchCache_.reset();
}

// Called after a pure move: the halves hold absolute positions and go stale, while lengths do not
// change, so the length search cache stays.
void CLVBezSegment::dropPlacedCaches() { halvesSegment_.clear(); }

CLVBezSegmentPtr CLVBezSegment::selfOrCopy()
{
    // The lock gives null when no shared pointer owns this segment, for example one on the stack.
    // The caller then gets a copy, and changes made through it do not reach this object.
    if (CLVBezSegmentPtr self = weak_from_this().lock())
        return self;
    return copy();
}

// --- points through which a curve is built ------------------------------------------------

void CLVBezSegment::loadBezSegmentForStart(Point p0, Point p1, Point p2, Point p3)
{
    // The cubic whose values at t = 0, 1/3, 2/3, 1 are the four points: inverting the
    // Bernstein matrix at those parameters gives these coefficients.
    start_ = p0;
    // The weights of each control sum to 6 before the division, so moving all four points moves
    // the controls equally. For values 0, 1, 1, 0 both controls come to 1.5, and the cubic at t =
    // 1/3 is 4/9 * 1.5 + 2/9 * 1.5 = 1, as asked.
    control1_ = (-5.0 * p0 + 18.0 * p1 - 9.0 * p2 + 2.0 * p3) * (1.0 / 6.0);
    control2_ = (2.0 * p0 - 9.0 * p1 + 18.0 * p2 - 5.0 * p3) * (1.0 / 6.0);
    end_ = p3;
    setCubicSeg(true);
    setSegValid(true);
}

void CLVBezSegment::loadBezSegmentForPoints(std::span<const Point, 4> points)
{
    loadBezSegmentForStart(points[0], points[1], points[2], points[3]);
}

CLVBezSegmentPtr CLVBezSegment::bezSegmentForStart(Point p0, Point p1, Point p2, Point p3)
{
    auto segment = std::make_shared<CLVBezSegment>();
    segment->loadBezSegmentForStart(p0, p1, p2, p3);
    return segment;
}

CLVBezSegmentPtr CLVBezSegment::bezSegmentForPoints(std::span<const Point, 4> points)
{
    return bezSegmentForStart(points[0], points[1], points[2], points[3]);
}

// Builds the quadratic that passes through half at t = 1/2. There the curve is p0/4 + control/2 +
// p2/4, which is solved for the control: for 0, 3, 4 it is (12 - 0 - 4) / 2 = 4, and 0 + 2 + 1
// gives 3 back. A quadratic keeps its only control in control1_.
CLVBezSegmentPtr CLVBezSegment::bezSegmentForStart(Point p0, Point half, Point p2)
{
    auto segment = std::make_shared<CLVBezSegment>();
    segment->start_ = p0;
    segment->control1_ = (4.0 * half - p0 - p2) * 0.5;
    segment->end_ = p2;
    segment->setQuadSeg(true);
    segment->setSegValid(true);
    return segment;
}

// With the controls at the thirds of the chord, a cubic runs along it at even speed: from 0 to 9
// they are 3 and 6, and t = 0.5 gives 4.5. Start and end must be set before this is called.
void CLVBezSegment::setLinearControls()
{
    const Point third = (end_ - start_) * (1.0 / 3.0);
    control1_ = start_ + third;
    control2_ = end_ - third;
}

// --- evaluation ---------------------------------------------------------------------------

SegmentCurve CLVBezSegment::curve() const
{
    // The tests are ordered, so if several kind bits are set, quadratic wins over cubic and cubic
    // over line.
    SegmentKind kind = SegmentKind::None;
    if (stateSeg_ & kSegQuad)
        kind = SegmentKind::Quadratic;
    else if (stateSeg_ & kSegCubic)
        kind = SegmentKind::Cubic;
    else if (stateSeg_ & kSegLine)
        kind = SegmentKind::Line;
    return {start_, control1_, control2_, end_, kind};
}

Point CLVBezSegment::evalAtPercentAlong(double t) const { return segmentCurvePoint(curve(), t); }

// Fills the span with points at t = i / n, so the start is included and the end is not: four
// results take t = 0, 0.25, 0.5 and 0.75. An empty span never reaches the division.
void CLVBezSegment::divideBy(std::span<Point> results) const
{
    const SegmentCurve c = curve();
    const double n = static_cast<double>(results.size());
    for (std::size_t i = 0; i < results.size(); ++i)
        results[i] = segmentCurvePoint(c, static_cast<double>(i) / n);
}

Rect CLVBezSegment::quickSegBounds() const { return segmentCurveQuickBounds(curve()); }

Rect CLVBezSegment::quickSegBoundsRaw() const { return segmentCurveQuickBoundsRaw(curve()); }

// Compares boxes only, so true means the curves may meet, not that they do.
bool CLVBezSegment::boundsIntersect(const CLVBezSegment &other) const
{
    return rectsIntersect(quickSegBounds(), other.quickSegBounds());
}

namespace {

// Whether a control point lies on the chord's line, measured as a slope along the chord's main
// axis (`along` is that axis, `across` the other).
bool segmentControlOnChord(Point start, Point end, Point control, bool yMain)
{
    const auto along = [yMain](Point p) { return yMain ? p.y : p.x; };
    const auto across = [yMain](Point p) { return yMain ? p.x : p.y; };
    const double controlAlong = along(control) - along(start);
    // A control level with the start along the main axis has no usable slope, so it counts as off
    // the chord. The negated comparison sends NaN the same way.
    if (!(std::fabs(controlAlong) > kLinearCoordinateTolerance))
        return false;
    // The caller picks a main axis on which the chord is longer than the tolerance, which keeps
    // this divisor away from zero. For a chord from (0,0) to (2,10) with y as main axis, a control
    // at (1,5) gives 0.2 for both slopes.
    const double chordSlope = (across(end) - across(start)) / (along(end) - along(start));
    const double controlSlope = (across(control) - across(start)) / controlAlong;
    return std::fabs(controlSlope - chordSlope) <= kLinearSlopeTolerance;
}

} // namespace

bool CLVBezSegment::isLinear() const
{
    if (!curved())
        return true;
    const double dx = std::fabs(end_.x - start_.x);
    const double dy = std::fabs(end_.y - start_.y);
    bool yMain;
    if (dy > kLinearCoordinateTolerance)
        yMain = true;
    else if (dx > kLinearCoordinateTolerance)
        yMain = false;
    else
        return true;
    if (!segmentControlOnChord(start_, end_, control1_, yMain))
        return false;
    // A quadratic has no second control to test.
    return quadSeg() || segmentControlOnChord(start_, end_, control2_, yMain);
}

// Compares the directions between ends and controls with the chord, by absolute turn. Directions
// taken from the end are measured against the reversed chord, since handles there normally point
// back towards the start. With a chord from (0,0) to (10,0), a first control at (-1,1) points 135
// degrees away from it, beyond the quarter turn, so the answer is true.
bool CLVBezSegment::crossedControls() const
{
    const auto turn = [](double a, double b) { return std::fabs(signedAngle(angleDifference(a, b))); };
    const double chord = angleBetweenPoints(start_, end_);
    const double reversedChord = angleBetweenPoints(end_, start_);
    const double quarterTurn = std::numbers::pi / 2;
    return turn(angleBetweenPoints(control1_, control2_), chord) > kCrossedControlsMaxTurn
        || turn(angleBetweenPoints(start_, control1_), chord) > quarterTurn
        || turn(angleBetweenPoints(end_, control2_), reversedChord) > quarterTurn
        || turn(angleBetweenPoints(start_, control2_), chord) > kCrossedControlsMaxTurn
        || turn(angleBetweenPoints(end_, control1_), reversedChord) > kCrossedControlsMaxTurn;
}

// --- small edits --------------------------------------------------------------------------

void CLVBezSegment::reverseSegment()
{
    // Only a cubic swaps controls; a quadratic's single one must stay in control1_.
    std::swap(start_, end_);
    if (!quadSeg())
        std::swap(control1_, control2_);
    if (!splitFractionsAlong_.empty()) {
        // Each fraction is now measured from the other end, and the order is turned round so an
        // ascending list stays ascending: 0.2, 0.5 becomes 0.5, 0.8.
        std::vector<double> reversed(splitFractionsAlong_.rbegin(), splitFractionsAlong_.rend());
        for (double &t : reversed)
            t = 1.0 - t;
        splitFractionsAlong_ = std::move(reversed);
    }
    // The length is the same backwards; the halves and the piece lengths are not.
    halvesSegment_.clear();
    lengthSearchCache_.reset();
}

// Split fractions and the stored length do not depend on position, so they remain valid after the
// move.
void CLVBezSegment::translateSegmentByVector(Point vector)
{
    start_ = start_ + vector;
    control1_ = control1_ + vector;
    control2_ = control2_ + vector;
    end_ = end_ + vector;
    dropPlacedCaches();
}

} // namespace velloran
