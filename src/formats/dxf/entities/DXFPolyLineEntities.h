// The two forms of a DXF polyline: LWPOLYLINE, all its vertices in one record, and POLYLINE, a
// header record followed by one VERTEX record per vertex and a SEQEND. Both keep their vertices
// in DXF units with the bulge of each vertex that has one, and build the most specific graphic
// the points allow: a closed outline without bulges becomes a square or rectangle, else an
// equilateral polygon, else a polygon; bulges make a path of arcs; anything else a path of lines.
// A mesh (polyface or polygon) draws its edges.
#pragma once

#include "formats/dxf/entities/DXFEntity.h"
#include "platform/BezierPath.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class DXFVertexEntity : public DXFEntity {
public:
    DXFVertexEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    [[nodiscard]] bool hasPosition() const override { return true; }
    [[nodiscard]] double bulge() const { return bulge_; }
    // Whether code 42 held a bulge of at least 0.001 in magnitude.
    [[nodiscard]] bool hasBulge() const { return hasBulge_; }
    [[nodiscard]] std::int64_t flagsVertex() const { return flagsVertex_; }
    // The widths of the segment from this vertex (40 and 41), none where the record holds none.
    [[nodiscard]] std::optional<double> startWidthVertex() const { return startWidthVertex_; }
    [[nodiscard]] std::optional<double> endWidthVertex() const { return endWidthVertex_; }
    // A polyface mesh's face record: the 1-based numbers of its corners' vertices (71 to 74),
    // 0 for none, negative where the edge from that corner is not drawn.
    [[nodiscard]] const std::array<std::int64_t, 4> &faceCorners() const { return faceCorners_; }

private:
    std::array<std::int64_t, 4> faceCorners_{};
    std::int64_t flagsVertex_ = 0;
    std::optional<double> startWidthVertex_;
    std::optional<double> endWidthVertex_;
    double bulge_ = 1.0;
    double curveFitTangent_ = 1.0;
    bool hasBulge_ = false;
};

class DXFLWPolyLineEntity : public DXFEntity {
public:
    DXFLWPolyLineEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    // For export: the vertices as the exporter's number texts, written back as they are; the
    // position (0, 0).
    DXFLWPolyLineEntity(DXFPairArena &arena, std::shared_ptr<CLVGraphic> graphic, std::vector<QString> xPositions,
                        std::vector<QString> yPositions, bool isClosed);
    void loadEntityLinePairs() override;
    [[nodiscard]] bool hasPosition() const override { return false; }
    [[nodiscard]] QString entityType() const override { return QStringLiteral("LWPOLYLINE"); }
    void crosslink(const DXFCrosslinkContext &context) override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> clvGraphicWithZone() override;
    [[nodiscard]] Rect dxfBounds() const override;

    [[nodiscard]] const std::vector<double> &xPositions() const { return xPositions_; }
    [[nodiscard]] const std::vector<double> &yPositions() const { return yPositions_; }
    [[nodiscard]] const std::vector<double> &bulges() const { return bulges_; }
    // For each bulge the 1-based number of its vertex.
    [[nodiscard]] const std::vector<std::size_t> &bulgeIndices() const { return bulgeIndices_; }
    // Each vertex's start and end width (40 and 41, else the polyline's 43 or its own 40 and 41),
    // in DXF units; none for a polyline without width.
    [[nodiscard]] const std::vector<double> &startWidths() const { return startWidths_; }
    [[nodiscard]] const std::vector<double> &endWidths() const { return endWidths_; }
    [[nodiscard]] std::uint64_t flagsPolyLine() const { return flags_; }
    [[nodiscard]] bool isClosed() const { return (flags_ & 1) != 0; }
    // The vertices in document points; empty before the crosslink or without a usable outline.
    [[nodiscard]] const std::vector<Point> &pointsPolyLine() const { return points_; }
    // An export entity's vertices as the texts it writes; empty for a read one.
    [[nodiscard]] const std::vector<QString> &exportXPositionTexts() const { return exportXTexts_; }
    [[nodiscard]] const std::vector<QString> &exportYPositionTexts() const { return exportYTexts_; }

    // The builders the graphic is chosen among; each answers none when the points do not fit.
    [[nodiscard]] std::shared_ptr<CLVGraphic> checkRectangle() const;
    [[nodiscard]] std::shared_ptr<CLVGraphic> checkEquilateralPolygon() const;
    [[nodiscard]] std::shared_ptr<CLVGraphic> polygon() const;
    [[nodiscard]] std::shared_ptr<CLVGraphic> bulgeBezier() const;
    [[nodiscard]] std::shared_ptr<CLVGraphic> polyPath() const;

protected:
    // Takes the vertices, written in the plane at its elevation, into the drawing's plane; seen
    // from above a mirrored plane each bulge turns the other way.
    void placeVerticesInDrawingPlane(const DXFExtrusion &plane, double elevation);
    std::vector<double> xPositions_;
    std::vector<double> yPositions_;
    std::vector<double> bulges_;
    std::vector<std::size_t> bulgeIndices_;
    std::vector<double> startWidths_;
    std::vector<double> endWidths_;
    std::uint64_t flags_ = 0;
    // Lets both lists of widths go when no vertex has one.
    void dropWidthsOfNone();

private:
    // A polyline with widths: its band's pieces in document points, and its segments of no
    // width, drawn as lines.
    void makeBand(const DXFCrosslinkContext &context);
    [[nodiscard]] std::shared_ptr<CLVGraphic> bandGraphic();
    std::vector<Point> points_;
    std::vector<std::vector<Point>> bandPieces_;
    BezierPath thinLines_;
    std::vector<QString> exportXTexts_;
    std::vector<QString> exportYTexts_;
};

class DXFPolyLineEntity : public DXFLWPolyLineEntity {
public:
    // Reads the header record, then the VERTEX records after it up to and with their SEQEND. A
    // run without SEQEND ends at the first record that is no VERTEX, which stays the section's.
    DXFPolyLineEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    ~DXFPolyLineEntity() override;
    [[nodiscard]] QString entityType() const override { return {}; }
    [[nodiscard]] const std::vector<std::unique_ptr<DXFVertexEntity>> &vertices() const { return vertices_; }
    [[nodiscard]] bool hasSeqEnd() const { return seqEnd_ != nullptr; }
    // Written back with the vertices and the SEQEND it read.
    void addExportLength(std::uint64_t *length) const override;
    void exportRecord(DXFOutputBuffer &buffer) const override;
    // A mesh (a polyface's faces, a polygon mesh's rows and columns) draws its edges; any other
    // polyline as a light one does.
    [[nodiscard]] std::shared_ptr<CLVGraphic> clvGraphicWithZone() override;
    // A mesh's edges, each a pair of 0-based vertex numbers; empty for any other polyline.
    [[nodiscard]] const std::vector<std::pair<std::size_t, std::size_t>> &meshEdges() const { return meshEdges_; }

private:
    // The polyline's own vertices: a smoothed one's drawn curve without the frame it was fitted
    // to; a mesh's vertices, and its edges.
    void takeOutlineVertices();
    void takePolyfaceMesh();
    void takePolygonMesh();
    std::vector<std::unique_ptr<DXFVertexEntity>> vertices_;
    std::vector<std::pair<std::size_t, std::size_t>> meshEdges_;
    std::unique_ptr<DXFEntity> seqEnd_;
};

// Appends to path the arc of a bulge from p to q (document points): the bulge is the tangent of a
// quarter of the included angle, positive turning counter-clockwise in DXF axes.
void appendDXFBulgeArc(BezierPath &path, Point p, Point q, double bulge);

} // namespace velloran
