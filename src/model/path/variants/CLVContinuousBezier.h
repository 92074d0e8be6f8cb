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
    // --- vertex moves (CLVContinuousBezierVertexMoves.cpp) -----------------------------------------

    // A vertex drags its handles with it, so that the joints stay smooth; the start of a closed
    // subpath drags the closing end with it. With a tracking mode set the base pull-out applies.
    void movePointAtIndex(Index index, Point *vector, std::uint64_t modifierFlags) override;
    // Places a vertex; handles follow by the same amount, and the points that share its place at
    // a closed subpath's start follow it there.
    void movePointAtIndexToPoint(Index index, Point point) override;
    // The line through the vertex nearest the point, along its incoming direction.
    [[nodiscard]] bool loadExtendCheckSegment(CLVBezSegment &segment, Point *moveVector, Point fromPoint,
                                              double checkDistance) override;
    // A first-control knob belongs to the joint before it.
    void tickleVertexWithknob(Index knob) override;

    // --- the knife (CLVContinuousBezier.cpp) -------------------------------------------------------

    // Pieces stay continuous paths unless they are a single first or last segment.
    [[nodiscard]] GraphicList cutWithKnife(CLVGraphic &knife) override;
    // A dropped vertex leaves a plain path.
    [[nodiscard]] GraphicList dropVertexToClass(const CLVGraphicClass &headClass, const KnifeCut &cut) override;
    [[nodiscard]] bool acceptsDropVertex(Index index) const override;
    [[nodiscard]] const CLVGraphicClass &classWithInsert() const override { return staticGraphicClass(); }

    // Vertex handles in the theme's path-handle colour, control handles in the smooth colour.
    [[nodiscard]] GraphicsColor graphicHandleColor() const override;
    [[nodiscard]] GraphicsColor controlHandleColor() const override { return smoothControlHandleColor(); }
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
