// Every tolerance and cap of the geometry kernel, in one place. Distances are absolute values in
// document points unless the name says otherwise; parameters are curve parameters t in [0, 1].
// Nearness is never hidden in operator==: the functions that compare take one of these by name.
//
// The foundation's tolerances come in with this header, so a file may include both; the
// direction tolerance (a vector shorter than it has direction 0) is the foundation's
// kAngleDirectionTolerance.
#pragma once

#include "foundation/PlaneTolerances.h"
#include "platform/Types.h"

namespace velloran {

// --- segment bounds and shape tests --------------------------------------------------------

// An axis of a segment's quick bounds narrower than this is widened, so that horizontal and
// vertical lines still meet other rectangles under the strict rectangle test.
inline constexpr double kQuickBoundsThinExtent = 1.0;
inline constexpr double kQuickBoundsWidening = 0.5;
// A curve is straight when its controls differ from the start by more than this on the chord's
// main axis and their slope matches the chord's within kLinearSlopeTolerance.
inline constexpr double kLinearCoordinateTolerance = 0.01;
inline constexpr double kLinearSlopeTolerance = 0.001;
// A closing line shorter than this is not written to a path.
inline constexpr double kClosingLineMinLength = 0.01;
// Fitted cubics whose control directions turn further than this from the chord (81 degrees)
// have crossed controls.
inline constexpr double kCrossedControlsMaxTurn = 1.413716694115407;

// --- segment lists of paths ----------------------------------------------------------------

// A closing line after a cubic shorter than this is not counted as a segment of its own.
inline constexpr double kZeroClosingLineLength = 1.0;

// --- subdivision -----------------------------------------------------------------------------

// Split fractions this close to 0 or 1 make no piece of their own.
inline constexpr double kSplitFractionNearStart = 0.005;
inline constexpr double kSplitFractionNearEnd = 0.995;
// Dividing into equal pieces stops when no more than this share of the parameter is left.
inline constexpr double kSplitIntoMinRemaining = 0.002;
// Dividing into equal pieces makes at most this many (a bad count must not exhaust memory).
inline constexpr long kSplitIntoMaxPieces = 4096;
// Tight bounds halve down to this depth below the first halving (pieces of 1/32).
inline constexpr int kTightBoundsMaxDepth = 3;

// --- intersection ----------------------------------------------------------------------------

// Chords whose cross product is below this are parallel.
inline constexpr double kParallelDeterminant = 1e-8;
// Straight crossings this close to a segment's end parameter are left to the end-point tests.
inline constexpr double kCrossingEndMargin = 0.001;
// With block-end-start, crossings past this on A and before kBlockStartParameter on B are the
// shared vertex of consecutive segments.
inline constexpr double kBlockEndParameter = 0.92;
inline constexpr double kBlockStartParameter = 0.08;
// A curve is halved at most this often per segment (4096 pieces).
inline constexpr int kIntersectionMaxDepth = 12;
// Crossings kept for one pair of segments.
inline constexpr int kIntersectionMaxPairs = 9;
// Piece pairs one search may visit: far above what crossing curves need, it only stops
// curves that overlap within a point of each other at every level from exploding.
inline constexpr long kIntersectionMaxVisits = 1L << 20;
// Points of an intersection list closer than this are one point.
inline constexpr double kIntersectionDuplicateDistance = 0.05;

// --- fillets and peeling ---------------------------------------------------------------------

// A peel must remove more than this.
inline constexpr double kPeelMinAmount = 0.05;
// The peel point counts as the segment's end point within this distance.
inline constexpr double kPeelPointAtEnd = 0.01;
// A straight segment not longer than this collapses instead of being peeled.
inline constexpr double kPeelMinLength = 0.001;
// The regula falsi of a curved peel stops within this distance of the wanted one.
inline constexpr double kPeelDistanceTolerance = 0.01;
inline constexpr int kPeelMaxTrials = 10;
// Steps of the regula falsi that finds a segment's point in a direction from a centre.
inline constexpr int kPointAtRadiansMaxSteps = 10;

// --- arc length ------------------------------------------------------------------------------

// Chord sums double their intervals until two passes agree within this share of the larger
// side of the segment's quick bounds.
inline constexpr double kArcLengthRelativeTolerance = 1e-6;
inline constexpr int kArcLengthFirstIntervals = 16;
inline constexpr int kArcLengthMaxIntervals = 2048;
// Recursive four-chord estimates recurse at most this deep (2^16 pieces).
inline constexpr int kArcLengthMaxRegress = 16;
// A segment not longer than this has parameter 0 for every length.
inline constexpr double kLengthSearchMinLength = 0.005;
// Recursion limit of the parameter search behind positions at a length fraction.
inline constexpr int kLengthFractionRegressLimit = 8;
// Halving levels whose lengths a segment keeps for repeated parameter searches (30 pieces).
inline constexpr int kLengthSearchCachedLevels = 4;
// Pieces of a segment list not longer than this give fraction 0 along them.
inline constexpr double kPointAlongMinPieceLength = 0.001;
// Positions along a segment list are searched to this share of the segment's larger side.
inline constexpr double kPointAlongRelativeTolerance = 0.001;

// --- distance from a point -------------------------------------------------------------------

// A straight segment no wider than this on its main axis reports parameter 0 for its foot.
inline constexpr double kFootMinExtent = 1e-4;
// Rounds of the shrinking-window and bisection searches are capped here: (2/3)^64 and 2^-64
// are below double precision, so further rounds would change nothing.
inline constexpr int kDistanceMaxRounds = 64;
// The subdividing search splits a level while its chords exceed this many handle half-widths,
// and refines to kDistanceRefineSpanFactor half-widths, at most kDistanceSearchDepth levels.
inline constexpr double kDistanceSplitSpanFactor = 8.0;
inline constexpr double kDistanceRefineSpanFactor = 0.3;
inline constexpr int kDistanceSearchDepth = 15;
// The three-point refinement stops at this parameter width.
inline constexpr double kDistanceRefineMinSpan = 1e-5;
// Samples compared by the largest distance between two segments.
inline constexpr int kMaxDistanceSamples = 4096;

// --- curve fitting ---------------------------------------------------------------------------

// Pointer samples whose squared distance from the last kept one is no more than this repeat it.
inline constexpr double kFitRepeatedPointSquaredDistance = 1e-12;
// A difference vector no longer than this has no direction: its unit vector is zero.
inline constexpr double kFitZeroVectorLength = 1e-12;
// Total chord lengths below this leave the cumulative lengths unnormalised as parameters.
inline constexpr double kFitZeroChordLength = 1e-12;
// The least-squares system for the control distances is singular below this determinant.
inline constexpr double kFitSingularDeterminant = 1e-12;
// A Newton step whose denominator is no larger than this leaves the parameter unchanged.
inline constexpr double kFitNewtonMinDenominator = 1e-12;
// A control distance below this share of the chord is replaced by a third of the chord.
inline constexpr double kFitMinControlShare = 1e-6;
// A range whose squared error is below this many squared limits is reparameterised before it
// is split, at most kFitMaxReparameterizations times.
inline constexpr double kFitReparameterizeErrorFactor = 16.0;
inline constexpr int kFitMaxReparameterizations = 4;
// Intervals that estimate the arc length of a function over one fitted interval.
inline constexpr int kFitFunctionIntervals = 32;
// End slopes further apart than this let the fitted cubic pass through the half-length point.
inline constexpr double kFitFunctionSlopeDifference = 0.1;

// --- segment types and path editing ----------------------------------------------------------

// "Near" in the segment classification is within this share of the path's bounds, per axis.
inline constexpr double kSegTypeBoundsFraction = 0.005;
// A segment shorter than this (from start to control or control to end) may be a stutter or
// of zero length.
inline constexpr double kSegTypeShortDistance = 1.0;
// Promotion to curves closes with an explicit straight cubic when the close-path would draw a
// line longer than this.
inline constexpr double kPromoteClosingDistance = 0.1;

// --- closure, clean-ups and point queries of whole paths ------------------------------------

// A path whose end lies closer than this to its start counts as closed (pathIsClosed).
inline constexpr double kPathVirtuallyClosedDistance = 0.5;
// formallyCloseIfVirtuallyClosed closes a path whose last piece ends this near its start.
inline constexpr double kPathFormalCloseDistance = 0.05;
// A piece that ends (and whose controls lie) this near the previous end point repeats it.
inline constexpr double kPathRepeatedPointDistance = 0.005;
// linearPoints compares coordinates and slopes to this.
inline constexpr double kLinearPointsTolerance = 1e-4;
// minimumDistanceToPoint resolves each segment's distance to this.
inline constexpr double kPathDistanceResolution = 0.001;
// Pieces a curve may be cut into while its distance from a point is resolved, and their depth.
inline constexpr int kPathDistanceMaxPieceDepth = 40;
inline constexpr int kPathDistanceMaxPieces = 4096;
// obtainBoundsDimension turns the path in this many steps of pi / 128 (0 to just under pi / 4).
inline constexpr int kBoundsDimensionSteps = 32;

// --- weld, join and copies of paths ----------------------------------------------------------

// Ends closer than this are the same point when one path is appended to another.
inline constexpr double kWeldSamePointDistance = 0.0001;
// Opening a path adds a line back to its start only when the close-path would draw one longer
// than this.
inline constexpr double kOpenClosingDistance = 0.5;
// Points of equal paths lie within this distance of each other.
inline constexpr double kPathEqualityTolerance = 0.0001;
// Welding continues a chain with a piece whose nearer end lies closer than this.
inline constexpr double kWeldChainDistance = 1.0;

// --- overlap of two paths --------------------------------------------------------------------

// Shapes whose bounds overlap by no more than this in either direction have no overlap.
inline constexpr double kPathOverlapMinExtent = 0.8;
// Curves are halved to this flatness, and end points this close touch, when outlines are cut.
inline constexpr double kPathOverlapMatchLimit = 0.4;
// A piece of one outline this close to the other outline runs along it, inside or out.
inline constexpr double kPathOverlapTouchDistance = 0.05;
// The precision of the distance from a piece's midpoint to the other outline.
inline constexpr int kPathOverlapDistancePrecision = 6;
// Newton steps that move one crossing of two outlines to where they really cross.
inline constexpr int kOverlapCutNewtonSteps = 24;
// Converged when the two points lie this close (in points).
inline constexpr double kOverlapCutNewtonResidual = 1e-9;
// A refined parameter may lie this far from where the search (or the step onto a neighbour) put
// it; further away it is another crossing.
inline constexpr double kOverlapCutNewtonMaxMove = 0.25;
// Outlines whose directions differ by less than this sine are tangent: nothing to refine.
inline constexpr double kOverlapCutNewtonMinSine = 1e-9;
// Steps from segment to neighbouring segment while following one crossing.
inline constexpr int kOverlapCutMaxHops = 4;

// --- sampling of paths -----------------------------------------------------------------------

// Samples taken on every segment by the sampled centre and distance: t = 0, 0.1, ..., 0.9.
inline constexpr int kPathSamplesPerSegment = 10;
// An oval is built from this many points of each quadrant, fitted by a tenth as many cubics.
inline constexpr int kOvalQuadrantPoints = 30;
// Bisection steps that pin a crossing down to the last bit of its parameter.
inline constexpr int kPathCrossingBisectionSteps = 64;
// The turning points of a coordinate come from its derivative a t^2 + b t + c, which counts as
// linear when a is no more than this share of |b| + |c|.
inline constexpr double kPathCrossingQuadraticShare = 1e-12;

// --- shape recognition -----------------------------------------------------------------------

// Corners and sides of an axis-aligned rectangle, and the ends and controls of an oval.
inline constexpr double kShapeRectangleTolerance = 0.001;
// Opposite sides of a rotated rectangle agree in length to this, and in direction to
// kShapeRotatedAngleTolerance radians.
inline constexpr double kShapeRotatedLengthTolerance = 0.01;
inline constexpr double kShapeRotatedAngleTolerance = 0.002;
// The joints of an oval are smooth: the middle of the two controls beside a joint lies this near
// it.
inline constexpr double kShapeOvalJointTolerance = 0.01;
// Each control of an oval lies this share of its half-axis from its end: 4/3 (sqrt 2 - 1) =
// 0.5523 for a circle's quarter, within what the programs that write such paths use.
inline constexpr double kShapeOvalMinControlShare = 0.50;
inline constexpr double kShapeOvalMaxControlShare = 0.60;
// A circle of short lines has more than this many elements, a bounds width over
// kShapeCircleMinWidth, points within kShapeCircleShare of its size from the circle and
// consecutive points closer than kShapeCircleMaxStep such shares.
inline constexpr Index kShapeCircleMinElements = 16;
inline constexpr double kShapeCircleMinWidth = 0.05;
inline constexpr double kShapeCircleShare = 0.005;
inline constexpr double kShapeCircleMaxStep = 30.0;
// Controls lie on a straight chord when their slopes differ by less than this.
inline constexpr double kShapeStraightSlopeTolerance = 0.001;
// The controls of a quarter ellipse lie this share of the radius from the rectangle's corner.
inline constexpr double kRoundedEllipseControlShare = 0.44772;

// --- stroke bounds ---------------------------------------------------------------------------

// The tolerance of the stroke bounds of paths.
inline constexpr double kStrokeBoundsTolerance = 0.05;
// How far beyond a vertex, in half widths, a bevel join or a square cap can reach (just above
// the square root of 2).
inline constexpr double kStrokeCornerReach = 1.415;
// The search for the outermost point of a curve's stroke halves at most this deep and looks at
// this many pieces per side.
inline constexpr int kStrokeOffsetMaxDepth = 24;
inline constexpr int kStrokeOffsetMaxPieces = 512;

} // namespace velloran
