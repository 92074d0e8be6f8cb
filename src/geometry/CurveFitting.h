// Fitting cubic Bezier curves to points and functions.
//
// A finished polyline becomes a chain of cubics by Schneider's algorithm for fitting digitised
// curves (Graphics Gems, 1990): sharp turns are kept as corners, each stretch between them gets one
// least-squares cubic with fixed end tangents, improved by Newton steps on the parameters and split
// at its worst point while it misses the points by more than the error limit. Freehand strokes,
// which are fitted while the pointer still moves, use the incremental fit of CurveFittingTrail.h
// instead.
//
// The mathematical curve shapes build their outlines from one cubic per interval of a function
// y = f(x), through both end points with the given slopes and through the point at half the
// interval's arc length.
//
// Everything here is a plain function of its arguments and may run on any thread.
#pragma once

#include "platform/Geometry.h"
#include "platform/Types.h"

#include <functional>
#include <span>
#include <vector>

namespace velloran {

class CLVBezSegment;

// One fitted cubic: start, two controls, end.
struct FittedCubic {
    Point start;
    Point control1;
    Point control2;
    Point end;

    friend constexpr bool operator==(const FittedCubic &, const FittedCubic &) = default;
};

// The cubics through the polyline, in order, each starting where the previous one ends; empty
// for fewer than two distinct points, an error limit that is not above 0, or a coordinate that
// is not finite. Every point lies within `errorLimit` of the chain. Repeated points are dropped
// first; a closed polyline is closed back to its first point. With a corner angle above 0 and
// at least five distinct points, a turn sharper than that many degrees (seen over chords two
// points long) becomes a corner where the chain keeps its kink.
[[nodiscard]] std::vector<FittedCubic> fitBezierCurvesToPoints(std::span<const Point> points, bool closed,
                                                               double errorLimit, double cornerAngleDegrees);

// Appends to `curves` one or more cubics from points[first] to points[last] that pass within
// the square root of `squaredErrorLimit` of every point in between, starting along the unit
// tangent `tangent1` and arriving at the last point from the direction of the unit tangent
// `tangent2` (which points back along the curve); a zero tangent leaves that end free of a
// direction. Nothing is appended unless 0 <= first < last < points.size().
void fitCubicToPointRange(std::span<const Point> points, Index first, Index last, std::vector<FittedCubic> &curves,
                          Point tangent1, Point tangent2, double squaredErrorLimit);

// The least-squares cubic from points[first] to points[last] along the two unit tangents, the
// points taken at the curve parameters `parameters` (one per point of the range, the first for
// points[first]). Control distances that come out degenerate (near 0 or negative) become a third
// of the chord. The range must lie inside the points and the parameters must cover it.
[[nodiscard]] FittedCubic generateBezierForPointRange(std::span<const Point> points, Index first, Index last,
                                                      std::span<const double> parameters, Point tangent1,
                                                      Point tangent2);

// Makes `segment` the cubic over [start.x, end.x] of the function y = function(x) with slopes
// startSlope and endSlope at the ends: the controls lie on the end tangents, and the point at
// t = 1/2 lies at the x of half the arc length (estimated over 32 intervals) and, when the end
// slopes differ by more than 0.1, on the function there too. The segment becomes a valid cubic;
// its move and close bits stay, its cached lengths are dropped.
void loadWithFunction(CLVBezSegment &segment, const std::function<double(double)> &function, Point start, Point end,
                      double startSlope, double endSlope);

} // namespace velloran
