// The SPLINE entity: its degree, knots, weights and control points, kept as a CLVNURB made by the
// crosslink and drawn as a path of cubic segments. A spline given by its fit points alone (as
// writers that let the reader fit the curve make it) is drawn as the cubic B-spline CAD programs
// fit through them (DXFSplineFit.h); a closed one as a smooth closed curve of cubic segments
// through them. Made for export from a curve of cubic segments, it writes them as a planar
// degree-3 spline.
#pragma once

#include "formats/dxf/entities/CLVNURB.h"
#include "formats/dxf/entities/DXFEntity.h"

#include <memory>
#include <vector>

namespace velloran {

// The most control points a SPLINE can name: codes 70 to 79 hold 16-bit integers.
inline constexpr std::int64_t kDXFMaximumSplinePoints = 32767;
// The highest order a SPLINE is drawn at (degree 25, beyond what drawing programs make): finding
// a point takes work in the square of the degree, for every one of 6n points sampled.
inline constexpr std::int64_t kDXFMaximumSplineOrder = 26;

class DXFSplineEntity : public DXFEntity {
public:
    DXFSplineEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    // For export: the graphic and the curve of its segments; the position (0, 0).
    DXFSplineEntity(DXFPairArena &arena, std::shared_ptr<CLVGraphic> graphic, std::unique_ptr<CLVNURB> nurb);
    ~DXFSplineEntity() override;

    [[nodiscard]] QString entityType() const override { return QStringLiteral("SPLINE"); }
    void crosslink(const DXFCrosslinkContext &context) override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> clvGraphicWithZone() override;
    [[nodiscard]] Rect dxfBounds() const override;
    void loadEntityLinePairs() override;

    [[nodiscard]] CLVNURB *clvNurb() const { return nurb_.get(); }
    [[nodiscard]] std::uint64_t splineDegree() const { return degree_; }
    [[nodiscard]] std::uint64_t nControlPoints() const { return nControlPoints_; }

private:
    std::uint64_t degree_ = 0;
    std::unique_ptr<CLVNURB> nurb_;
    std::vector<double> xControls_;
    std::vector<double> yControls_;
    std::uint64_t nControlPoints_ = 0;
    std::vector<double> knots_;
    std::vector<double> weights_;
    // The fit points (codes 11 and 21), and in document points once crosslinked without controls.
    std::vector<double> xFits_;
    std::vector<double> yFits_;
    std::vector<Point> fitPoints_;
    // The fit curve's start and end tangents (codes 12 and 13), in the file's coordinates.
    Point startTangent_;
    Point endTangent_;
    bool hasStartTangent_ = false;
    bool hasEndTangent_ = false;
    std::uint64_t nKnots_ = 0;
    std::uint64_t flagsSpline_ = 0;
    bool countTooLarge_ = false;
};

} // namespace velloran
