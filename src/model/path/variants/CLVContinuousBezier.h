// CLVContinuousBezier: the path of cubic curves kept tangent-continuous at their joints. Dragging
// a control handle turns the opposite handle of the same vertex with it (SmoothJointKnobs.h);
// at the start of a closed subpath the first curve's first handle and the closing curve's last
// handle form one joint. It stores the path graphic's dictionary under its own class name.
//
// Split by concern: CLVContinuousBezier.cpp (class, knobs, reports) and
// CLVContinuousBezierHandles.cpp (handle drawing, one control line per joint).
#pragma once

#include "model/path/CLVBezier.h"

namespace velloran {

class CLVContinuousBezier : public CLVBezier {
public:
    CLVContinuousBezier() = default;
    explicit CLVContinuousBezier(const CLVGraphic &source) : CLVBezier(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;

    [[nodiscard]] std::int32_t pathConstraint() const override { return 7; }
    // The base step, then a drag of nothing on the last element's second handle, which aligns
    // the joint before a straight last element that the base turned into a cubic.
    void addPointBez() override;

    // Control handles of smooth cubic joints turn their opposite handle; the rest as the base.
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    // Off with an arrow or a dash; otherwise whether the line is drawn.
    [[nodiscard]] bool acceptsConvertToFilledShape() const override;
    [[nodiscard]] bool acceptsTangentSnapRefine() const override { return true; }
    // No straight piece for tangent snapping.
    [[nodiscard]] Index loadTangentCheckAngle(double *, const CLVBezSegment *, Point, Index, Point) override { return 0; }
    [[nodiscard]] Index nSnappingPoints() const override { return midPointOpenNSnappingPoints(); }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override { return midPointOpenSnappingPointAtIndex(index); }

    // "Bezier" (543) at a vertex: its position, the lengths of its arms and the slope of the
    // outgoing arm; "Center" too; the rest as the base.
    [[nodiscard]] bool supportsDimensionReport(std::int32_t kind) override;
    [[nodiscard]] std::optional<std::vector<CLVReportInfo>> dimensionReport(std::int32_t kind, Index index,
                                                                            const CLVConnectorSpec *spec) override;

    // Nothing under 3 elements; otherwise one control line per joint (CLVContinuousBezierHandles.cpp).
    void drawHandlesInView(GraphicViewHost *view) override;
};

} // namespace velloran
