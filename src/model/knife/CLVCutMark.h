// One crossing of a multi-knife stroke with a graphic: the graphic, the crossing (or the vertex
// it snapped to), the segment and parameter. Two marks on different paths near the point where
// those paths cross can be moved onto that crossing.
#pragma once

#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <memory>

namespace velloran {

class CLVGraphic;

class CLVCutMark {
public:
    // Steps and iteration count of the refinement onto a crossing of two paths.
    static constexpr double kCutMarkDeltaU = 0.05;
    static constexpr Index kCutMarkIterations = 8;

    [[nodiscard]] const std::shared_ptr<CLVGraphic> &graphicToCut() const { return graphicToCut_; }
    void setGraphicToCut(std::shared_ptr<CLVGraphic> graphic) { graphicToCut_ = std::move(graphic); }
    [[nodiscard]] Point cutPoint() const { return cutPoint_; }
    void setCutPoint(Point point) { cutPoint_ = point; }
    [[nodiscard]] Index cutSegment() const { return cutSegment_; }
    void setCutSegment(Index segment) { cutSegment_ = segment; }
    [[nodiscard]] double uCut() const { return uCut_; }
    void setUCut(double u) { uCut_ = u; }
    [[nodiscard]] Index cutVertex() const { return cutVertex_; }
    void setCutVertex(Index vertex) { cutVertex_ = vertex; }
    [[nodiscard]] bool intersectMark() const { return intersectMark_; }
    void setIntersectMark(bool flag) { intersectMark_ = flag; }
    [[nodiscard]] bool needsRecut() const { return needsRecut_; }
    void setNeedsRecut(bool flag) { needsRecut_ = flag; }

    // A mark waiting for its recut takes a new mark found within the distance; whether it did.
    bool mergeWithCutMark(const CLVCutMark &other, double acceptDistance);
    void intersectWithCutMark(CLVCutMark &other) { intersectWithCutMark(other, kCutMarkDeltaU, kCutMarkDeltaU, kCutMarkIterations); }
    // Newton steps of both marks' parameters towards the crossing of their two segments.
    void intersectWithCutMark(CLVCutMark &other, double deltaU, double otherDeltaU, Index iterations);
    // Snaps to the first vertex (a quadratic's end included) within 1.2 units.
    void checkForCutVertex();
    // Centred on the cut point, 4.5 by 3.5 half handle widths; grown on each side by 0.35 of its
    // width for an intersect mark.
    [[nodiscard]] Rect cutMarkRect(double halfHandleWidth) const;
    // The oval in the rectangle (the rectangle itself for a vertex mark), and an X for an
    // intersect mark.
    void loadCutMarkPath(BezierPath &path, double halfHandleWidth) const;

private:
    std::shared_ptr<CLVGraphic> graphicToCut_;
    Point cutPoint_;
    Index cutSegment_ = -1;
    double uCut_ = 0;
    Index cutVertex_ = -1;
    bool intersectMark_ = false;
    bool needsRecut_ = false;
};

} // namespace velloran
