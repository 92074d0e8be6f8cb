// CLVBrushTrail: the pointer samples of one freehand stroke, the polyline through them and the
// cubics fitted to them so far. A stroke keeps two trails that swap roles: one collects points
// while a background operation fits the other (freehand/FreehandStroke.h).
//
// A trail read from a document keeps its dictionary and writes it back unchanged.
#pragma once

#include "geometry/CurveFitting.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContextColor.h"
#include "platform/PropertyList.h"

#include <span>
#include <vector>

namespace velloran {

// Fit methods: a brush stroke stays smooth everywhere; a pencil stroke keeps its sharp turns.
inline constexpr int kBrushTrailFitSmooth = 0;
inline constexpr int kBrushTrailFitCorners = 1;

class CLVBrushTrail {
public:
    // Once a trail holds more than this many points, a point nearer the last one than
    // kBrushTrailSpacingFactor times the error limit is not taken.
    static constexpr Index kBrushTrailSteadyPointCount = 5;
    static constexpr double kBrushTrailSpacingFactor = 0.04;
    // The turn, in degrees, a corner-keeping fit treats as a corner.
    static constexpr double kBrushTrailCornerAngle = 60.0;

    CLVBrushTrail() = default;
    explicit CLVBrushTrail(PlistValue propertyList) : propertyList_(std::move(propertyList)) {}
    // One point and a path holding a move-to there.
    CLVBrushTrail(Point firstPoint, int fitMethod);

    [[nodiscard]] const PlistValue &propertyListRepresentation() const { return propertyList_; }

    void setErrorLimit(double limit) { errorLimit_ = limit; }
    [[nodiscard]] double errorLimit() const { return errorLimit_; }
    [[nodiscard]] int fitMethod() const { return fitMethod_; }

    // Appends the point (and a line to it) and answers true; false for a point that is not
    // finite or, once the trail is steady, lies too near the last one.
    bool addTrailPoint(Point point);
    [[nodiscard]] std::span<const Point> trailPoints() const { return points_; }
    [[nodiscard]] Index pointCount() const { return static_cast<Index>(points_.size()); }

    // The fitted cubics through the first fitEndIndex() points, then lines through the rest.
    [[nodiscard]] BezierPath bezPath() const;
    [[nodiscard]] const std::vector<FittedCubic> &fitResults() const { return fitResults_; }
    [[nodiscard]] Index fitEndIndex() const { return fitEnd_; }

    // This trail (just fitted) hands its fit to `collecting`, then takes the points `collecting`
    // holds beyond this trail's own count.
    void appendTailPoints(CLVBrushTrail &collecting);
    // Seeds the fit with a straight cubic over the first two points; nothing with fewer.
    void bootTrail();
    // Fits every point held with the kernel's curve fitting at the error limit. The work of a
    // fit operation: touches this trail only.
    void fitTrail();

    // A diagnostic over a freehand graphic's handles: a filled square of the size, in the colour,
    // centred on every point of the trail, drawn into the current graphics context.
    void debugDrawWithHandleSize(double size, const GraphicsColor &color) const;

private:
    PlistValue propertyList_;
    std::vector<Point> points_;
    std::vector<FittedCubic> fitResults_;
    Index fitEnd_ = 0;
    double errorLimit_ = 1.0;
    int fitMethod_ = kBrushTrailFitSmooth;
};

} // namespace velloran
