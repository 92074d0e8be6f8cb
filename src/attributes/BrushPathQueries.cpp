/*
 * Renames sets that share a name, and finds where an outline meets a vertical or horizontal line.
 * Both searches take the outline one segment at a time, lay a straight probe segment across it and
 * read the position from the crossings found. The direction comes from the split fractions of the
 * outline segment itself, so it is asked for after the intersection and on the same segment
 * object.
 */
#include "attributes/BrushPathQueries.h"

#include "foundation/Angles.h"
#include "foundation/NameRules.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/CLVIntersectionSpec.h"
#include "platform/BezierPath.h"

#include <QStringList>

#include <cmath>

namespace velloran {

namespace {

// The probe belongs to no path, so its controls, flags and length are filled in by hand before it
// goes into the intersection search.
CLVBezSegment brushProbeSegment(Point start, Point end)
{
    CLVBezSegment probe;
    probe.setStart(start);
    probe.setEnd(end);
    probe.setLinearControls();
    probe.setSegValid(true);
    probe.setCurved(false);
    probe.setLineSeg(true);
    probe.setCloseSeg(false);
    probe.setSegmentLength(pointDistance(start, end));
    return probe;
}

double brushChordDirection(const CLVBezSegment &segment)
{
    return angleBetweenPoints(segment.start(), segment.end());
}

// The direction at the crossing with that index: the curve's tangent at its split, else the chord.
double brushCrossingDirection(const CLVBezSegment &segment, Index crossing)
{
    // A straight segment, or an index without a matching split, falls back to the chord instead of
    // reading past the list.
    const std::vector<double> &splits = segment.splitFractionsAlong();
    if (!segment.curved() || crossing < 0 || crossing >= Index(splits.size()))
        return brushChordDirection(segment);
    double dx = 0;
    double dy = 0;
    segment.computeTangentAtFractionAlong(splits[std::size_t(crossing)], dx, dy);
    return angleOfVector(dx, dy);
}

} // namespace

void makeBrushPathsNamesUnique(std::vector<CLVBrushPathsPtr> &sets)
{
    // Written as earlier + 1 because size() - 1 would wrap round for an empty list.
    for (std::size_t earlier = 0; earlier + 1 < sets.size(); ++earlier) {
        if (!sets[earlier])
            continue;
        const QString name = sets[earlier]->nameBrushPath();
        for (std::size_t later = earlier + 1; later < sets.size(); ++later) {
            if (!sets[later] || sets[later]->nameBrushPath() != name)
                continue;
            // Gathered afresh for each rename, so that names given earlier in this call count as
            // taken: of three equal sets, the third is named against the first and the new name of
            // the second.
            QStringList others;
            for (std::size_t k = 0; k < sets.size(); ++k) {
                if (k != later && sets[k])
                    others.append(sets[k]->nameBrushPath());
            }
            // Only this list's pointer changes; others who share the old set keep it under its old
            // name.
            sets[later] = std::make_shared<const CLVBrushPaths>(*sets[later], uniqueName(name, others));
        }
    }
}

bool pathCrossingAtX(const BezierPath &path, double *y, double *direction, double x, double limit, const Rect &frame)
{
    bool found = false;
    const Index count = bezSegmentCount(path);
    for (Index i = 0; i < count; ++i) {
        CLVBezSegment segment(path, i);
        // A later hit overwrites an earlier one. With x at 10 and segments from 0 to 10 and from
        // 10 to 20, the end of the first is taken, then the start of the second, so the second's
        // direction is reported.
        if (std::fabs(segment.start().x - x) <= kBrushCrossingEndTolerance) {
            *y = segment.start().y;
            *direction = brushChordDirection(segment);
            found = true;
        }
        if (std::fabs(segment.end().x - x) <= kBrushCrossingEndTolerance) {
            *y = segment.end().y;
            *direction = brushChordDirection(segment);
            found = true;
        }
        if (!(segment.start().x < x && x < segment.end().x))
            continue;
        // The probe spans the frame's full height, so a crossing above or below the frame is not
        // met.
        CLVBezSegment probe = brushProbeSegment({x, frame.origin.y}, {x, frame.origin.y + frame.size.height});
        CLVIntersectionSpec crossings;
        segment.findCrossOverIntersections(probe, limit, frame, crossings, false, true);
        if (crossings.intersectionCount() > 0) {
            *y = crossings.intersectionWithIndex(0).y;
            *direction = brushCrossingDirection(segment, 0);
            return true;
        }
    }
    return found;
}

bool pathCrossingAtHeight(const BezierPath &path, double *crossX, double *direction, double x, double height, double limit,
                          const Rect &frame)
{
    // Counts down with a signed index; an outline without segments starts at -1 and skips the
    // loop.
    for (Index i = bezSegmentCount(path) - 1; i >= 0; --i) {
        CLVBezSegment segment(path, i);
        if (!(segment.start().x < x))
            continue;
        // Runs from x leftwards to the segment's start, which is why segments that do not start
        // left of x are passed over.
        CLVBezSegment probe = brushProbeSegment({x, height}, {segment.start().x, height});
        CLVIntersectionSpec crossings;
        segment.findCrossOverIntersections(probe, limit, frame, crossings, false, true);
        if (crossings.intersectionCount() == 0)
            continue;
        // The index is kept rather than the x alone, because the direction is looked up at the
        // split with the same index.
        Index largest = 0;
        for (Index k = 1; k < crossings.intersectionCount(); ++k) {
            if (crossings.intersectionWithIndex(k).x > crossings.intersectionWithIndex(largest).x)
                largest = k;
        }
        *crossX = crossings.intersectionWithIndex(largest).x;
        *direction = brushCrossingDirection(segment, largest);
        return true;
    }
    return false;
}

} // namespace velloran
