// CLVBrushTrail: the pointer samples of one freehand stroke with their run lengths (the
// polyline length from the first sample), the path shown for them, and the state of the cubics
// fitted to them so far (geometry/CurveFittingTrail.h). A stroke keeps two trails that swap
// roles: one collects points while a background operation fits the other
// (freehand/FreehandStroke.h); the fit state moves from one to the other at each hand-over.
//
// A finished graphic keeps a copy of its trail, written under the graphic's "RecordedMouseTrail"
// and drawn over its handles while Shift is held.
#pragma once

#include "geometry/CurveFittingTrail.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContextColor.h"
#include "platform/PropertyList.h"

#include <span>
#include <vector>

namespace velloran {

// Fit methods: a brush stroke stays smooth everywhere (the smooth pass); any other value runs
// the plain pass, which lets a pencil stroke turn at its joints.
inline constexpr int kBrushTrailFitSmooth = 0;
inline constexpr int kBrushTrailFitCorners = 1;

inline constexpr char kBrushTrailPointCountKey[] = "NTotalInputPoints";
inline constexpr char kBrushTrailControlLimitKey[] = "ControlLimit";
inline constexpr char kBrushTrailFitModeKey[] = "FitBrushTrail";
inline constexpr char kBrushTrailPointsKey[] = "MouseTrailPoints";

class CLVBrushTrail {
public:
    // Once a trail holds more than this many points, a point nearer the last one than
    // kBrushTrailSpacingFactor times the error limit is merged into it.
    static constexpr Index kBrushTrailSteadyPointCount = 5;
    static constexpr double kBrushTrailSpacingFactor = 0.04;
    // The buffers' first capacity and their growth.
    static constexpr Index kBrushTrailRoomStep = 256;
    // Stored points beyond this magnitude are damage: their distances would overflow.
    static constexpr double kBrushTrailMaxCoordinate = 1e12;

    // No points, no fit.
    CLVBrushTrail();
    // One point (run length 0) and a path holding a move-to there; the caller sets the limit.
    CLVBrushTrail(Point firstPoint, int fitMode);
    // A trail read from a graphic's dictionary (loadPropertyListRepresentation).
    explicit CLVBrushTrail(const PlistValue &propertyList);

    // "NTotalInputPoints" (only written), "ControlLimit", "FitBrushTrail", "MouseTrailPoints".
    [[nodiscard]] PlistValue propertyListRepresentation() const;
    // Takes the limit and the mode when they are finite numbers (a negative limit and a mode
    // beyond 32 bits are damage and leave the field as it was); a non-empty point list replaces
    // the points, every entry a point text, skipping entries that are none or not finite, the
    // run lengths summed afresh and the path their polyline. Any other value changes nothing.
    void loadPropertyListRepresentation(const PlistValue &propertyList);

    void setErrorLimit(double limit) { errorLimit_ = limit; }
    [[nodiscard]] double errorLimit() const { return errorLimit_; }
    void setFitBrushTrail(int mode) { fitMode_ = mode; }
    [[nodiscard]] int fitBrushTrail() const { return fitMode_; }

    // Appends the point (and a line to it) and answers true. Once the trail holds more than
    // kBrushTrailSteadyPointCount points, a point nearer the last one than the spacing factor
    // times the limit is merged instead: the last point moves to the midpoint of the two and
    // the answer is false. A point that is not finite is refused (false).
    bool addTrailPoint(Point point);
    [[nodiscard]] std::span<const Point> trailPoints() const { return points_; }
    [[nodiscard]] std::span<const double> trailRunLengths() const { return runLengths_; }
    [[nodiscard]] Index pointCount() const { return static_cast<Index>(points_.size()); }
    [[nodiscard]] Index roomTrailPoints() const { return room_; }

    // The raw polyline until the first fit is loaded; then the fitted segments, followed by
    // lines to the points that arrived later.
    [[nodiscard]] const BezierPath &bezPath() const { return resultPath_; }
    [[nodiscard]] const TrailFitState &fitState() const { return fit_; }
    [[nodiscard]] Index fitEndIndex() const { return fit_.fitEndIndex; }

    // This trail (just fitted) hands its fit state to `other`, then takes the points `other`
    // holds beyond this trail's own count, with a line to each on its own path.
    void appendTailPoints(CLVBrushTrail &other);
    // The first result segment: straight over the first two points; nothing with fewer.
    void bootTrail();
    // The plain and the smooth pass over the points not yet fitted, then loadResultPath.
    void fitTrail();
    void smoothFitTrail();
    // The work of a fit operation: the smooth pass for mode 0, else the plain pass. Touches
    // this trail only.
    void callFitBrushTrial();
    // The result segments as the path, when there is one.
    void loadResultPath();
    // Forgets the fit state (points, path and fit end stay): a kept copy needs no history.
    void dropFitHistory();

    // A diagnostic over a freehand graphic's handles: a filled square of the size, in the colour,
    // centred on every point of the trail, drawn into the current graphics context.
    void debugDrawWithHandleSize(double size, const GraphicsColor &color) const;

private:
    void makeRoomFor(Index count);
    [[nodiscard]] TrailFitInput fitInput() const { return {points_, runLengths_, errorLimit_}; }

    double errorLimit_ = 0;
    std::vector<Point> points_;
    std::vector<double> runLengths_;
    Index room_ = kBrushTrailRoomStep;
    TrailFitState fit_;
    BezierPath resultPath_;
    int fitMode_ = kBrushTrailFitSmooth;
};

} // namespace velloran
