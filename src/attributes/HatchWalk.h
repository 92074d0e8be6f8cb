// The hatch walk: the geometry that turns one family of a hatch into a run of parallel lines
// across a graphic's bounds, shared by canvas drawing and SVG output. For each family the walk
// finds the run of line indices that can cross the bounds in closed form, and extends each line's
// ends by whole steps of its dash pattern so that the dashes stay fixed to the family's seed
// wherever the graphic lies. Nothing is tested against the outline: the caller clips.
#pragma once

#include "attributes/DashedLineStroke.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace velloran {

class BezierPath;
class CLVDashPattern;
class CLVHatch;
class CLVHatchPath;

// Directions within this of an axis are taken as lying on it.
inline constexpr double kHatchAxisTolerance = 5e-5;
// Neighbouring lines closer than this many line widths along both axes fail the walk test.
inline constexpr double kHatchMinimumSpacingInWidths = 0.8;
// A family of a thinner line (width 0 included) is limited as if it were this wide.
inline constexpr double kHatchLimitMinimumWidth = 0.05;
// Dash patterns shorter than this in all draw solid hatch lines.
inline constexpr double kHatchMinimumDashTotal = 0.05;

// Where the line through p with direction theta crosses the x axis (x) and the y axis (y); a
// crossing with an axis the line runs along stays 0. Applied to a family's offset vector, the
// spacing of neighbouring lines along each axis.
struct HatchLineIntercepts {
    double x = 0;
    double y = 0;
};
[[nodiscard]] HatchLineIntercepts hatchLineIntercepts(Point p, double theta);

// The family's line direction: its angle plus the hatch angle, wrapped into [0, 2 pi).
[[nodiscard]] double hatchFamilyAngle(const CLVHatch &hatch, const CLVHatchPath &family);
// v turned by the angle.
[[nodiscard]] Point hatchTurnedVector(Point v, double angle);

// The lines p0 + k offset (direction theta) that can cross the bounds are k = first ...
// last - 1. None when the run cannot be counted: an offset with no component across the lines,
// or numbers beyond what a count can hold. Callers treat that as too many lines.
struct HatchLineIndexRange {
    std::int64_t first = 0;
    std::int64_t last = 0;
    [[nodiscard]] std::int64_t count() const { return last - first; }
};
[[nodiscard]] std::optional<HatchLineIndexRange> hatchLineIndexRange(Point p0, double theta, Point offset,
                                                                     const Rect &bounds);

// The most lines a family of the given width may draw in bounds of that size:
// (w + h) / (0.8 x width), the width taken as at least kHatchLimitMinimumWidth.
[[nodiscard]] double hatchMaxLines(const Rect &bounds, double lineWidth);

// The two ends of one hatch line from base point b: the start moved back by whole steps to at
// most one step beyond the near edge, the end (far point a) moved on by whole steps past the far
// edge. The step is the dash pattern's total when it dashes, else a tenth of (w + h).
struct HatchLineEnds {
    Point start;
    Point end;
};
class HatchLineStepper {
public:
    HatchLineStepper(const CLVDashPattern *pattern, double theta, const Rect &bounds);
    [[nodiscard]] bool dashed() const { return dashed_; }
    [[nodiscard]] HatchLineEnds endsFrom(Point base, Point far) const;

private:
    [[nodiscard]] double alongAxis(Point p) const { return xDominant_ ? p.x : p.y; }

    bool dashed_ = false;
    Point step_;
    bool xDominant_ = true;
    double near_ = 0;
    double far_ = 0;
    double stepLength_ = 0;
};

// The ends of `count` lines, the j-th through start + j offset; the far point of each begins
// 100 points along the line from its base. Calls `line` with each line's ends in order.
template <class LineFunction>
void walkHatchLines(Index count, const HatchLineStepper &stepper, Point start, double theta, Point offset,
                    LineFunction &&line)
{
    // The far point starts this far along the first line.
    constexpr double kHatchFarPointDistance = 100;
    Point base = start;
    Point far = start + Point{std::cos(theta), std::sin(theta)} * kHatchFarPointDistance;
    for (Index j = 0; j < count; ++j) {
        const HatchLineEnds ends = stepper.endsFrom(base, far);
        line(ends);
        far = ends.end + offset;
        base = base + offset;
    }
}

// Strokes `count` lines through the path (which carries width and cap), dashed dash by dash from
// the seed when the pattern dashes, else solid.
void strokeHatchLines(Index count, BezierPath &path, const CLVDashPattern *pattern, Point start, double theta,
                      Point offset, const Rect &bounds, const PathStroke &stroke);

} // namespace velloran
