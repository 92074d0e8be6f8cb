// The incremental fit of a freehand trail while the pointer still moves: a short chain of cubics
// that grows greedily, one trail point at a time. Each new point first tries to stretch the
// open (last) segment to reach it, the stretched candidate shaped by parameter sweeps
// (CurveFittingSweeps.h) and scored by CLVFitError; when the score stays below the error limit
// and the segment is not too long the stretch is kept; otherwise the fit backtracks (the open
// segment's recent past becomes a segment of its own) or a straight segment starts at the
// previous point. Every point is therefore covered, and a pass always ends.
//
// The smooth pass (brush strokes) keeps every joint tangent-continuous: a segment after the
// first starts in the end direction of the one before, and a backtrack turns both sides of its
// joint together. The plain pass (pencil strokes) sweeps each segment's start direction too, so
// a joint may turn.
//
// The state is a plain value that moves from trail to trail as the two trails of a stroke swap
// roles (model/path/CLVBrushTrail.h); the passes touch nothing else, so they may run on a worker
// thread while the trail's owner is busy with another trail.
#pragma once

#include "geometry/CurveFittingError.h"
#include "platform/BezierPath.h"

#include <memory>
#include <span>
#include <vector>

namespace velloran {

struct TrailFitState {
    // One per result segment in path order; the last is the open segment.
    std::vector<std::shared_ptr<CLVFitError>> resultFitErrors;
    // Every accepted stretch of a segment in order of acceptance: what a backtrack walks back.
    // Entries keep their segment and range only (their samples are released).
    std::vector<std::shared_ptr<CLVFitError>> allFitErrors;
    // The next trail point to fit; the points before it are covered by the result segments.
    Index fitEndIndex = 0;
};

// The trail a pass reads: points and their run lengths (polyline length from the first point),
// parallel and of one size.
struct TrailFitInput {
    std::span<const Point> points;
    std::span<const double> runLengths;
    double errorLimit = 0;
};

// The first result segment: straight from the first point to the second, for the range of both;
// the fit end grows by 2. Nothing with fewer than two points.
void bootTrailFit(TrailFitState &state, const TrailFitInput &trail);
// The plain and the smooth pass over every point from the fit end to the last. Nothing happens
// before the state has been booted.
void fitTrailPlain(TrailFitState &state, const TrailFitInput &trail);
void fitTrailSmooth(TrailFitState &state, const TrailFitInput &trail);
// The result segments in order as one subpath (emptied first); the path is left alone when
// there is no result segment.
void loadTrailResultPath(const TrailFitState &state, BezierPath &path);

} // namespace velloran
