// A non-uniform rational B-spline as a DXF SPLINE holds it: its order (degree + 1), n control
// points, order + n knots and n weights, and its drawing as cubic Bezier segments. Clamped curves
// of order 3 and 4 are cut into their Bezier pieces by inserting knots until every span stands
// alone; any other curve is sampled, 2n cubics fitted through points on it. A curve made for
// export holds the cubic segments of a path and writes them as a degree-3 SPLINE whose knots
// are the running sums of its pieces' knot spans (dxfBezierKnotSpan).
//
// Points on the curve are found by de Boor's algorithm on a copy of the span, so that asking
// leaves the curve as it was: sampling a curve of n points takes time in proportion to n.
#pragma once

#include "formats/dxf/DXFLinePair.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/PathSegmentRecord.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace velloran {

class DXFPairArena;

// The knot span of a cubic Bezier piece written as a SPLINE of pieces that each stand between
// knots of full multiplicity: the mean of its chord and its control polygon, which bound its arc
// length from below and above (exactly its length when it is straight), at a fraction of the
// cost of measuring it. The span sets the piece's parameter range only, never its shape; it is 0
// for a piece that is one point, as the arc length is, and positive for every other.
[[nodiscard]] double dxfBezierKnotSpan(Point start, Point control1, Point control2, Point end);

class CLVNURB {
public:
    // Zero knots and points, weights 1.
    CLVNURB(std::uint64_t order, std::uint64_t numPoints);
    // None when there are fewer points than the order, or no order.
    [[nodiscard]] static std::unique_ptr<CLVNURB> withOrder(std::uint64_t order, std::uint64_t numPoints);
    // A curve for export: order 3 (its segments' degree), n points, the n - 1 cubic segments from
    // path point i - 1 over c1[i] and c2[i] to path point i.
    [[nodiscard]] static std::unique_ptr<CLVNURB> forExport(std::span<const Point> pathPoints, std::span<const Point> c1Points,
                                                            std::span<const Point> c2Points);
    CLVNURB(const CLVNURB &other);
    CLVNURB &operator=(const CLVNURB &) = delete;

    [[nodiscard]] std::uint64_t order() const { return order_; }
    void setOrder(std::uint64_t order);
    [[nodiscard]] std::uint64_t numPoints() const { return numPoints_; }
    void setNumPoints(std::uint64_t numPoints);
    [[nodiscard]] const CLVBezSegmentList &exportBSegs() const { return exportBSegs_; }

    // Out-of-range indexes are ignored; loads answer false with (0, 0), 0 or weight 1.
    void setControlPoint(Point point, std::uint64_t index);
    void setWeight(double weight, std::uint64_t index);
    void setKnot(double knot, std::uint64_t index);
    bool loadControlPoint(Point *point, std::uint64_t index) const;
    bool loadKnot(double *knot, std::uint64_t index) const;
    [[nodiscard]] double weightAtIndex(std::uint64_t index) const;
    [[nodiscard]] Point weightedControlPointAtIndex(std::uint64_t index) const;
    [[nodiscard]] const std::vector<double> &knots() const { return knots_; }
    [[nodiscard]] const std::vector<Point> &controlPoints() const { return points_; }

    // Inserts the knot u: true when inserted or already there order - 1 times, false when no
    // span holds it or its span governs points beyond the last.
    bool insertKnot(double u);
    // The point of the curve at u; false beyond the last knot or outside the points' spans.
    bool loadValue(Point *point, double u) const;
    // Gives every interior knot value order - 1 times, so that a clamped curve falls into pieces.
    bool isolateSpans();
    // Renumbers the distinct knot values 0, 1, 2... unless they already are; false for knots that
    // decrease. This changes the shape of a curve whose spans were unequal.
    bool normalizeUSpans();

    // Whether the weights differ (beyond a tolerance), so that the curve is not polynomial.
    [[nodiscard]] bool isRational() const;
    // Replaces the path's content by the curve as cubic segments (a rational curve sampled);
    // false leaves it (knots below the first, a weight not above 0).
    bool loadBezierPath(BezierPath &path);
    // The sampled cubics as the export segments.
    bool loadBezSegments();
    void appendSegmentsToPath(BezierPath &path) const;
    // The SPLINE pairs of a curve made for export: counts, knots and control points.
    void exportLoadEntityLinePairs(DXFPairList &pairs, DXFPairArena &arena) const;

    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList);
    [[nodiscard]] QString description() const;

private:
    // Maps the knots linearly onto a range from 0 as long as the count of their distinct
    // spans (the curve unchanged, its parameter rescaled); false for knots that decrease or are
    // not finite.
    bool rescaleKnots();
    [[nodiscard]] bool loadBezierPathOrder4(BezierPath &path);
    [[nodiscard]] bool loadBezierPathOrder3(BezierPath &path);
    [[nodiscard]] bool loadBezierPathFallBack(BezierPath &path);
    // The 2n sampled cubics from the first knot to the last; false when a point cannot be found.
    bool sampleCubics(std::vector<PathSegmentRecord> *records) const;
    void resize(std::uint64_t order, std::uint64_t numPoints);

    std::uint64_t order_ = 0;
    std::uint64_t numPoints_ = 0;
    std::vector<Point> points_;
    std::vector<double> knots_;
    std::vector<double> weights_;
    CLVBezSegmentList exportBSegs_;
    std::vector<PathSegmentRecord> segsData_;
    bool hasSegsData_ = false;
};

} // namespace velloran
