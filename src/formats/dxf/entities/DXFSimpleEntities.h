// The simple entity kinds: LINE (and 3DLINE), POINT, CIRCLE, ARC, ELLIPSE, TRACE (and SOLID),
// SHAPE and SEQEND. Each reads its own codes, converts them to document values in the crosslink,
// answers its bounds in DXF units and builds the graphic that stands for it: a line, a circle of
// 0.1 points for a point, a circle, an arc, and an arc, turned oval or oval for an ellipse, a
// filled polygon for a trace or solid. Shapes and sequence ends keep what they read and show
// nothing.
#pragma once

#include "formats/dxf/entities/DXFEntity.h"

#include <array>

namespace velloran {

class DXFLineEntity : public DXFEntity {
public:
    DXFLineEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    // For export: from (x, y) to (xEnd, yEnd), DXF units; the end z 0.
    DXFLineEntity(DXFPairArena &arena, std::shared_ptr<CLVGraphic> graphic, double x, double y, double xEnd, double yEnd);
    void loadEntityLinePairs() override;
    [[nodiscard]] bool hasPosition() const override { return true; }
    [[nodiscard]] QString entityType() const override { return QStringLiteral("LINE"); }
    void crosslink(const DXFCrosslinkContext &context) override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> clvGraphicWithZone() override;
    [[nodiscard]] Rect dxfBounds() const override;

    [[nodiscard]] double xEnd() const { return xEnd_; }
    [[nodiscard]] double yEnd() const { return yEnd_; }
    [[nodiscard]] double zEnd() const { return zEnd_; }
    [[nodiscard]] Point endPt() const { return endPt_; }

private:
    double xEnd_ = 0;
    double yEnd_ = 0;
    double zEnd_ = 0;
    Point endPt_;
};

class DXFPointEntity : public DXFEntity {
public:
    DXFPointEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    [[nodiscard]] bool hasPosition() const override { return true; }
    [[nodiscard]] std::shared_ptr<CLVGraphic> clvGraphicWithZone() override;
};

class DXFCircleEntity : public DXFEntity {
public:
    DXFCircleEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    // For export: the centre and radius, DXF units.
    DXFCircleEntity(DXFPairArena &arena, std::shared_ptr<CLVGraphic> graphic, double x, double y, double radius);
    void loadEntityLinePairs() override;
    [[nodiscard]] bool hasPosition() const override { return true; }
    [[nodiscard]] QString entityType() const override { return QStringLiteral("CIRCLE"); }
    void crosslink(const DXFCrosslinkContext &context) override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> clvGraphicWithZone() override;
    [[nodiscard]] Rect dxfBounds() const override;

    [[nodiscard]] double dxfRadius() const { return dxfRadius_; }
    [[nodiscard]] double clvRadius() const { return clvRadius_; }

private:
    double dxfRadius_ = 0;
    double clvRadius_ = 0;
};

class DXFArcEntity : public DXFCircleEntity {
public:
    DXFArcEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    [[nodiscard]] QString entityType() const override { return {}; }
    [[nodiscard]] std::shared_ptr<CLVGraphic> clvGraphicWithZone() override;

    [[nodiscard]] double startAngle() const { return startAngle_; }
    [[nodiscard]] double endAngle() const { return endAngle_; }

private:
    double startAngle_ = 0;
    double endAngle_ = 0;
};

class DXFEllipseEntity : public DXFEntity {
public:
    DXFEllipseEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    // For export: the centre, the major axis end relative to it, the ratio and the parameters.
    DXFEllipseEntity(DXFPairArena &arena, std::shared_ptr<CLVGraphic> graphic, double x, double y, double xEnd, double yEnd,
                     double ratio, double startAngle, double endAngle);
    void loadEntityLinePairs() override;
    [[nodiscard]] bool hasPosition() const override { return true; }
    [[nodiscard]] QString entityType() const override { return QStringLiteral("ELLIPSE"); }
    void crosslink(const DXFCrosslinkContext &context) override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> clvGraphicWithZone() override;
    [[nodiscard]] Rect dxfBounds() const override;

    [[nodiscard]] double xRelativeEndMajorAxis() const { return xRelativeEndMajorAxis_; }
    [[nodiscard]] double yRelativeEndMajorAxis() const { return yRelativeEndMajorAxis_; }
    [[nodiscard]] double ratioMinorToMajor() const { return ratioMinorToMajor_; }
    [[nodiscard]] double startAngle() const { return startAngle_; }
    [[nodiscard]] double endAngle() const { return endAngle_; }
    [[nodiscard]] bool isArcEllipse() const { return isArcEllipse_; }
    [[nodiscard]] bool isRotatedEllipse() const { return isRotatedEllipse_; }
    [[nodiscard]] double rotationAngle() const { return rotationAngle_; }

private:
    double xRelativeEndMajorAxis_ = 0;
    double yRelativeEndMajorAxis_ = 0;
    double ratioMinorToMajor_ = 1.0;
    double startAngle_ = 0;
    double endAngle_;
    double rotationAngle_ = 0;
    bool isArcEllipse_ = false;
    bool isRotatedEllipse_ = false;
    Point clvEndMajorAxis_;
};

// TRACE and SOLID: four corners (the position and codes 11-13), filled in the entity's colour
// as CAD programs fill them, the third and fourth corners taken crosswise (1, 2, 4, 3); a triangle
// repeats its third corner.
class DXFTraceEntity : public DXFEntity {
public:
    DXFTraceEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    [[nodiscard]] bool hasPosition() const override { return true; }
    void crosslink(const DXFCrosslinkContext &context) override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> clvGraphicWithZone() override;
    [[nodiscard]] Rect dxfBounds() const override;

private:
    // The four corners in the drawing's coordinates (x, y), in the file's order: the corners are
    // written in the plane of the entity's extrusion direction (210/220/230), a mirrored one's
    // (0, 0, -1) with its x the other way.
    std::array<Point, 4> corners_{};
    // The four corners in document points, in the order they are filled.
    std::array<Point, 4> outline_{};
};

// SHAPE: kept and not shown.
class DXFShapeEntity : public DXFEntity {
public:
    DXFShapeEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    [[nodiscard]] bool hasPosition() const override { return true; }

private:
    double sizeShape_ = 0;
    double rotationAngleShape_ = 0;
    double relativeXScaleShape_ = 1.0;
    double obliqueAngleShape_ = 0;
    QString nameShape_;
};

// SEQEND: ends a POLYLINE's vertices; its position is optional.
class DXFSeqEndEntity : public DXFEntity {
public:
    using DXFEntity::DXFEntity;
};

} // namespace velloran
