// The boundary paths of a DXF HATCH and their edges. A boundary is either a polyline (vertices
// with optional bulges) or a list of edges: lines, circular arcs, elliptic arcs and splines. Each
// reads itself from the HATCH's pairs at a reading mark that it moves on, keeps the pairs it took,
// is carried into document coordinates by the crosslink (the header's conversions), measures its
// extent in DXF units, and becomes a graphic of the program's own kinds: a recognised rectangle,
// square, regular polygon, circle or ellipse stays that shape, anything else becomes a polygon or
// a free path. For export, boundaries are built from the program's DXF entities and write the
// HATCH's boundary pairs.
#pragma once

#include "formats/dxf/DXFLinePair.h"
#include "formats/dxf/entities/CLVNURB.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace velloran {

class CLVGraphic;
class DXFCircleEntity;
class DXFEllipseEntity;
class DXFLWPolyLineEntity;
class DXFPairArena;
class DXFSplineEntity;
class CLVBezSegment;
struct DXFCrosslinkContext;

// Edge types (group 72 inside an edge boundary).
inline constexpr std::int64_t kDXFLineEdgeType = 1;
inline constexpr std::int64_t kDXFCircularEdgeType = 2;
inline constexpr std::int64_t kDXFElipticEdgeType = 3;
inline constexpr std::int64_t kDXFSplineEdgeType = 4;
// Boundary path flags written on export (group 92): external and derived for edge boundaries;
// external, polyline and derived for one built from a LWPOLYLINE.
inline constexpr std::int64_t kDXFEdgeBoundaryExportFlags = 5;
inline constexpr std::int64_t kDXFPolylineBoundaryExportFlags = 7;

// A part of a HATCH record: the pairs it took from the record, and loaders that take the first
// pair of a code among them (a missing required code clears informationFound).
class DXFHatchPart {
public:
    DXFHatchPart() = default;
    virtual ~DXFHatchPart();
    DXFHatchPart(const DXFHatchPart &) = delete;
    DXFHatchPart &operator=(const DXFHatchPart &) = delete;

    [[nodiscard]] const DXFPairList &ownPairs() const { return pairs_; }
    [[nodiscard]] bool informationFound() const { return informationFound_; }

protected:
    // Takes the next count pairs from the mark (fewer at the end of the list), moving it past them.
    void takePairs(const DXFPairList &pairs, std::size_t *mark, std::size_t count);
    void takePair(const DXFLinePair *pair) { pairs_.push_back(pair); }
    bool loadValue(double *value, std::int32_t code, bool required);
    bool loadInteger(std::int64_t *value, std::int32_t code, bool required);
    bool loadFlag(bool *value, std::int32_t code, bool required);
    // Every pair of the code in order, as a number (texts that are no number count 0).
    bool loadNumbers(std::vector<double> *values, std::int32_t code, bool required);

private:
    [[nodiscard]] const DXFLinePair *firstPair(std::int32_t code) const;
    bool absent(bool required);

    DXFPairList pairs_;
    bool informationFound_ = true;
};

class DXFEdge : public DXFHatchPart {
public:
    // Reads the edge of the type (1 to 4) from the mark; none for another type.
    [[nodiscard]] static std::unique_ptr<DXFEdge> readEdge(std::int64_t type, const DXFPairList &pairs,
                                                           std::size_t *mark);

    virtual void crosslink(const DXFCrosslinkContext &context) { (void)context; }
    // Adds the edge's geometry (document points) to the path.
    virtual void appendEdgeToBezier(BezierPath &path) const { (void)path; }
    [[nodiscard]] virtual Rect dxfBounds() const { return {}; }
    // Appends the edge's export pairs.
    virtual void loadEdgeLinePairs(DXFPairList &pairs, DXFPairArena &arena) const
    {
        (void)pairs;
        (void)arena;
    }
};

class DXFLineEdge : public DXFEdge {
public:
    DXFLineEdge(const DXFPairList &pairs, std::size_t *mark);
    // For export: two DXF points.
    DXFLineEdge(Point start, Point end);
    void crosslink(const DXFCrosslinkContext &context) override;
    // Moves to the start when the path is empty, else draws a line to it; then a line to the end.
    void appendEdgeToBezier(BezierPath &path) const override;
    [[nodiscard]] Rect dxfBounds() const override;
    void loadEdgeLinePairs(DXFPairList &pairs, DXFPairArena &arena) const override;
    [[nodiscard]] Point startPoint() const { return startPoint_; }
    [[nodiscard]] Point endPoint() const { return endPoint_; }
    [[nodiscard]] Point dxfStart() const { return {xStart_, yStart_}; }
    [[nodiscard]] Point dxfEnd() const { return {xEnd_, yEnd_}; }

private:
    double xStart_ = 0;
    double yStart_ = 0;
    double xEnd_ = 0;
    double yEnd_ = 0;
    Point startPoint_;
    Point endPoint_;
};

class DXFCircularEdge : public DXFEdge {
public:
    DXFCircularEdge(const DXFPairList &pairs, std::size_t *mark);
    // For export: the full circle of the entity, counter-clockwise.
    explicit DXFCircularEdge(const DXFCircleEntity &circle);
    void crosslink(const DXFCrosslinkContext &context) override;
    // The arc from the DXF start to the DXF end in its own direction.
    void appendEdgeToBezier(BezierPath &path) const override;
    [[nodiscard]] Rect dxfBounds() const override;
    void loadEdgeLinePairs(DXFPairList &pairs, DXFPairArena &arena) const override;
    // Both DXF angles within 0.01 degrees of 0 or 360.
    [[nodiscard]] bool isCircle() const;
    [[nodiscard]] Rect boundsCircle() const;
    [[nodiscard]] Point centerCircle() const { return centerCircle_; }
    [[nodiscard]] double radiusCircle() const { return radiusCircle_; }
    // Document angles in radians: clockwise edges reverse(a) to reverse(b), counter-clockwise
    // ones reverse(b) to reverse(a).
    [[nodiscard]] double startAngleCircle() const { return startAngleCircle_; }
    [[nodiscard]] double endAngleCircle() const { return endAngleCircle_; }
    [[nodiscard]] bool isCounterclockwise() const { return isCounterclockwise_; }

private:
    double xCenter_ = 0;
    double yCenter_ = 0;
    double radius_ = 0;
    double startAngle_ = 0;
    double endAngle_ = 0;
    bool isCounterclockwise_ = false;
    Point centerCircle_;
    double radiusCircle_ = 0;
    double startAngleCircle_ = 0;
    double endAngleCircle_ = 0;
};

class DXFElipticEdge : public DXFEdge {
public:
    DXFElipticEdge(const DXFPairList &pairs, std::size_t *mark);
    // For export: the full ellipse of the entity, counter-clockwise.
    explicit DXFElipticEdge(const DXFEllipseEntity &ellipse);
    void crosslink(const DXFCrosslinkContext &context) override;
    // The elliptic arc from the start parameter to the end one in the edge's direction, as cubic
    // curves through the header's conversion; a line to its start when the path already has
    // elements, a move otherwise.
    void appendEdgeToBezier(BezierPath &path) const override;
    [[nodiscard]] Rect dxfBounds() const override;
    void loadEdgeLinePairs(DXFPairList &pairs, DXFPairArena &arena) const override;
    [[nodiscard]] bool isElipse() const;
    // Both components of the relative major axis at least 0.01 in size.
    [[nodiscard]] bool isRotatedElipse() const;
    [[nodiscard]] Point centerElipse() const { return centerElipse_; }
    [[nodiscard]] Point endMajorAxisElipse() const { return endMajorAxisElipse_; }
    [[nodiscard]] double lengthMinorAxisElipse() const { return lengthMinorAxisElipse_; }

private:
    double xCenter_ = 0;
    double yCenter_ = 0;
    double xEndMajorAxis_ = 0;
    double yEndMajorAxis_ = 0;
    double lengthMinorAxis_ = 0;
    double startAngle_ = 0;
    double endAngle_ = 0;
    bool isCounterclockwise_ = false;
    Point centerElipse_;
    Point endMajorAxisElipse_;
    double lengthMinorAxisElipse_ = 0;
    // The header's point conversion, kept for the arc's points.
    std::function<Point(double, double)> documentPoint_;
};

class DXFSplineEdge : public DXFEdge {
public:
    DXFSplineEdge(const DXFPairList &pairs, std::size_t *mark);
    // For export: a cubic segment as a clamped spline of 4 points and 8 knots.
    explicit DXFSplineEdge(const CLVBezSegment &segment);
    ~DXFSplineEdge() override;
    void crosslink(const DXFCrosslinkContext &context) override;
    void appendEdgeToBezier(BezierPath &path) const override;
    [[nodiscard]] Rect dxfBounds() const override;
    void loadEdgeLinePairs(DXFPairList &pairs, DXFPairArena &arena) const override;
    [[nodiscard]] const CLVNURB *clvNurb() const { return nurb_.get(); }

private:
    std::int64_t splineDegree_ = 0;
    std::int64_t rationalSpline_ = 0;
    std::int64_t periodicSpline_ = 0;
    std::int64_t nKnots_ = 0;
    std::int64_t nControlPoints_ = 0;
    std::vector<double> knots_;
    std::vector<double> weights_;
    std::vector<double> xControls_;
    std::vector<double> yControls_;
    // Export: the knots and coordinates as number texts.
    std::vector<QString> knotTexts_;
    std::vector<QString> xControlTexts_;
    std::vector<QString> yControlTexts_;
    std::unique_ptr<CLVNURB> nurb_;
};

class DXFBoundaryPath : public DXFHatchPart {
public:
    virtual void crosslink(const DXFCrosslinkContext &context) { (void)context; }
    [[nodiscard]] virtual Rect dxfBounds() const { return {}; }
    // The boundary as a graphic of the program's kinds, or none.
    [[nodiscard]] virtual std::shared_ptr<CLVGraphic> clvGraphicWithZone() const { return nullptr; }
    virtual void loadBoundaryLinePairs(DXFPairList &pairs, DXFPairArena &arena) const
    {
        (void)pairs;
        (void)arena;
    }
    // Whether the HATCH writes the pixel size (47) after this boundary.
    [[nodiscard]] bool shouldDo47() const { return shouldDo47_; }
    void setShouldDo47(bool flag) { shouldDo47_ = flag; }

private:
    bool shouldDo47_ = false;
};

class DXFPolylineBoundaryPath : public DXFBoundaryPath {
public:
    DXFPolylineBoundaryPath(const DXFPairList &pairs, std::size_t *mark);
    // For export: the polyline's vertices, closed, without bulges; empty with 2 vertices or fewer
    // or unequal lists.
    explicit DXFPolylineBoundaryPath(const DXFLWPolyLineEntity &polyline);
    void crosslink(const DXFCrosslinkContext &context) override;
    [[nodiscard]] Rect dxfBounds() const override;
    // A polygon, or with bulges the bulge path; none with 2 vertices or fewer, unequal lists or
    // (for bulges) a bulge count other than the vertex count or an open outline.
    [[nodiscard]] std::shared_ptr<CLVGraphic> clvGraphicWithZone() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> bulgeBezierWithZone() const;
    // Written as the single edge of an edge boundary: 72 0, 73 1, 93 and the vertices, only when
    // the count matches both lists and is at least 3.
    void loadEdgeLinePairs(DXFPairList &pairs, DXFPairArena &arena) const;
    [[nodiscard]] const std::vector<Point> &pointsPolyLine() const { return points_; }
    [[nodiscard]] bool hasBulgeFlag() const { return hasBulgeFlag_ != 0; }
    [[nodiscard]] bool isClosedFlag() const { return isClosedFlag_ != 0; }

private:
    std::int64_t hasBulgeFlag_ = 0;
    std::int64_t isClosedFlag_ = 0;
    std::int64_t numberOfPolylineVertices_ = 0;
    std::vector<double> xPositions_;
    std::vector<double> yPositions_;
    std::vector<double> buldges_;
    std::vector<Point> points_;
};

class DXFEdgeBoundaryPath : public DXFBoundaryPath {
public:
    DXFEdgeBoundaryPath(const DXFPairList &pairs, std::size_t *mark);
    // Export builders, coordinates in DXF units.
    explicit DXFEdgeBoundaryPath(const DXFSplineEntity &spline);
    explicit DXFEdgeBoundaryPath(const DXFLWPolyLineEntity &polyline);
    explicit DXFEdgeBoundaryPath(const DXFEllipseEntity &ellipse);
    explicit DXFEdgeBoundaryPath(const DXFCircleEntity &circle);
    // Four line edges round the rectangle from its origin.
    explicit DXFEdgeBoundaryPath(const Rect &docBounds);
    ~DXFEdgeBoundaryPath() override;

    void crosslink(const DXFCrosslinkContext &context) override;
    [[nodiscard]] Rect dxfBounds() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> clvGraphicWithZone() const override;
    // 91 1, 92 the flags, 93 the edge count with at least 2 edges, then the edges.
    void loadBoundaryLinePairs(DXFPairList &pairs, DXFPairArena &arena) const override;

    [[nodiscard]] const std::vector<std::unique_ptr<DXFEdge>> &edges() const { return edges_; }
    [[nodiscard]] std::int64_t externalBoundaryPathType() const { return externalBoundaryPathType_; }

    // The recognisers and builders the graphic is chosen among; each answers none when the
    // edges do not fit.
    [[nodiscard]] static std::shared_ptr<CLVGraphic> circularGraphicWithZone(const DXFCircularEdge &edge);
    [[nodiscard]] static std::shared_ptr<CLVGraphic> elipticGraphicWithZone(const DXFElipticEdge &edge);
    [[nodiscard]] static std::shared_ptr<CLVGraphic> splineGraphicWithZone(const DXFSplineEdge &edge);
    [[nodiscard]] std::shared_ptr<CLVGraphic> rectGraphicWithZone() const;
    [[nodiscard]] std::shared_ptr<CLVGraphic> eqPolyGraphicWithZone() const;
    [[nodiscard]] std::shared_ptr<CLVGraphic> polygonGraphicWithZone() const;
    [[nodiscard]] std::shared_ptr<CLVGraphic> bezierGraphicWithZone() const;
    [[nodiscard]] bool allLines() const;
    [[nodiscard]] bool closedLines() const;
    [[nodiscard]] bool connectedLines() const;
    [[nodiscard]] bool equalLines() const;

private:
    [[nodiscard]] std::vector<const DXFLineEdge *> lineEdges() const;

    std::vector<std::unique_ptr<DXFEdge>> edges_;
    // Export from a LWPOLYLINE: its polyline written as the one edge.
    std::unique_ptr<DXFPolylineBoundaryPath> polylineEdge_;
    std::int64_t nEdges_ = 0;
    std::int64_t externalBoundaryPathType_ = 0;
};

} // namespace velloran
