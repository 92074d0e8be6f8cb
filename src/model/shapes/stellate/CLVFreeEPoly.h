// The free polygons: regular polygons whose n sides are cubic curves of one shape, turned about
// the centre. The two controls of a side are held in polar form against the side's starting
// direction, as fractions of the period (360 degrees / n) and of the outer radius, and two handles
// on side 0 shape every side at once. CLVSmoothFreeEPoly shows its handles on either side of
// vertex 1 and keeps them in line through it, so the outline stays smooth at its vertices.
#pragma once

#include "model/shapes/stellate/CLVEquilateralPolygon.h"

#include <optional>
#include <vector>

namespace velloran {

// A control's distance from its centre is held to this many outer radii.
inline constexpr double kFreeStellateMaxRadiusFraction = 5;

class CLVFreeEPoly : public CLVEquilateralPolygon {
public:
    CLVFreeEPoly();
    explicit CLVFreeEPoly(const CLVGraphic &source);

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;

    // The setters only store; the caller rebuilds.
    [[nodiscard]] double c1AngleFraction() const { return c1Angle_; }
    void setC1AngleFraction(double value) { c1Angle_ = value; }
    [[nodiscard]] double c2AngleFraction() const { return c2Angle_; }
    void setC2AngleFraction(double value) { c2Angle_ = value; }
    [[nodiscard]] double c1RadiusFraction() const { return c1Radius_; }
    void setC1RadiusFraction(double value) { c1Radius_ = value; }
    [[nodiscard]] double c2RadiusFraction() const { return c2Radius_; }
    void setC2RadiusFraction(double value) { c2Radius_ = value; }

    // Vertex 0, then a cubic to each next vertex with the side's two controls; closed, reversed
    // when the path is; empty below 3 sides.
    void bezCreate() override;

    // The point f outer radii from the centre in the direction a periods after the start angle.
    [[nodiscard]] Point controlPointWithAngleFraction(double angleFraction, double radiusFraction) const;
    // Where the handles sit: control 1 of side 0 (of side 1 in the smooth polygon), control 2 of
    // side 0.
    [[nodiscard]] virtual Point control1HandlePoint() const;
    [[nodiscard]] virtual Point control2HandlePoint() const;
    // The directions the two handles' angles are measured from.
    [[nodiscard]] virtual double control1RefAngle() const { return startAngleStellate(); }
    [[nodiscard]] virtual double control2RefAngle() const { return startAngleStellate(); }
    // The centres the two handles' distances are measured from (the free stars move control 2's).
    [[nodiscard]] virtual Point control1RefCenter() const { return centerStellate(); }
    [[nodiscard]] virtual Point control2RefCenter() const { return focusPointStellate(); }
    // The centre of the inner vertices; the free stars with a focus move it.
    [[nodiscard]] virtual Point focusPointStellate() const { return centerStellate(); }

    // --- knobs: 9 + i is vertex i, n + 10 and n + 11 the two handles (n + 9 is not used) ---
    [[nodiscard]] virtual Index control1Knob() const { return sidesStellate() + 10; }
    [[nodiscard]] virtual Index control2Knob() const { return sidesStellate() + 11; }
    [[nodiscard]] Index nKnobs() const override { return sidesStellate() > 0 ? sidesStellate() + 2 : 0; }
    [[nodiscard]] Index maxKnobIndex() const override { return sidesStellate() + 11; }
    [[nodiscard]] Point pointForKnob(Index knob) override;
    // Handle 1, handle 2, then the vertices.
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    // The handle moves by the vector: its distance from its centre, in outer radii (held to
    // 0..5), and its angle from its reference direction, in periods (within half a turn either
    // way). With no outer radius or no count nothing moves; answers whether it moved.
    bool positionControl1KnobByVector(Point vector);
    bool positionControl2KnobByVector(Point vector);
    // Positions the handle, rebuilds and announces the change; the vector becomes the handle's
    // movement.
    virtual void resizeControl1KnobByVector(Point &vector, std::uint64_t modifierFlags);
    virtual void resizeControl2KnobByVector(Point &vector, std::uint64_t modifierFlags);
    // The knob when the point lies in its handle's hit square, else 0.
    [[nodiscard]] Index checkKnob(Index knob, Point point);

    void drawHandlesInView(GraphicViewHost *view) override;
    // A line from the reference vertex to the control and a handle on it, in the control colour.
    void drawControl(Point control, Point reference, GraphicViewHost *view);
    Rect generateSelectedBounds() override;

    [[nodiscard]] bool accepts2ControlsStellate() const { return true; }
    [[nodiscard]] bool acceptsFillet() const override { return false; }
    [[nodiscard]] bool acceptsSmoothPath() const override { return false; }
    [[nodiscard]] Rect preciseBounds() const override { return bezierPreciseBounds(); }
    [[nodiscard]] Index orientSegments() const override { return 0; }
    [[nodiscard]] Index nSnappingLines() const override { return 0; }
    [[nodiscard]] Index nSnappingPoints() const override { return midPointSnappingPoints(); }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override
    {
        return midPointSnappingPointAtIndex(index, true);
    }
    // The nearest snapping point is one of its own, never the bounds' centre.
    [[nodiscard]] SnapSearch stellateSnapSearch() const override { return SnapSearch::PointsWithoutCenter; }

    // "Angle 1", "Radius 1", "Angle 2", "Radius 2": the fractions as stored.
    [[nodiscard]] std::span<const StellateParameter> stellateParameters() const override { return freeEPolyParameters(); }
    [[nodiscard]] static std::span<const StellateParameter> freeEPolyParameters();

protected:
    // The handles' knob numbers, in the order the hit test tries them.
    [[nodiscard]] virtual std::vector<Index> controlKnobs() const { return {control1Knob(), control2Knob()}; }
    // The handle's point for a control knob; none for another knob.
    [[nodiscard]] virtual std::optional<Point> controlKnobPoint(Index knob) const;
    // The drag of a control knob; false for another knob.
    virtual bool resizeControlKnob(Index knob, Point &vector, std::uint64_t modifierFlags);
    // Sets the fractions of a control from a point, measured from `center` and `reference`:
    // false (nothing set) while there is no outer radius or no count.
    bool fractionsFromPoint(Point point, Point center, double reference, double &angleFraction,
                            double &radiusFraction) const;
    // The period in radians; 0 without a count.
    [[nodiscard]] double periodStellate() const;
    // The vertex knobs: the first number and how many.
    [[nodiscard]] virtual Index firstVertexKnob() const { return kStellateFirstKnob; }
    [[nodiscard]] virtual Index vertexKnobCount() const { return sidesStellate() > 0 ? sidesStellate() : 0; }
    // The handles with their lines, drawn after the vertices unless the graphic is nested in a
    // matched group.
    virtual void drawControlHandles(GraphicViewHost *view);
    // The vertex handle 1's line starts from.
    [[nodiscard]] virtual Index control1ReferenceVertex() const { return 0; }

private:
    double c1Angle_ = 1.0 / 3.0;
    double c2Angle_ = 2.0 / 3.0;
    double c1Radius_ = 0.8;
    double c2Radius_ = 1.2;
};

class CLVSmoothFreeEPoly : public CLVFreeEPoly {
public:
    CLVSmoothFreeEPoly();
    explicit CLVSmoothFreeEPoly(const CLVGraphic &source) : CLVFreeEPoly(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;

    // Handle 1 is side 1's first control, one period on: the two handles flank vertex 1.
    [[nodiscard]] Point control1HandlePoint() const override;
    [[nodiscard]] double control1RefAngle() const override;
    // Either handle turns the other about vertex 1 to keep the two in line through it; the
    // lengths of both arms stay.
    void resizeControl1KnobByVector(Point &vector, std::uint64_t modifierFlags) override;
    void resizeControl2KnobByVector(Point &vector, std::uint64_t modifierFlags) override;
    [[nodiscard]] GraphicsColor controlHandleColor() const override { return smoothControlHandleColor(); }
    [[nodiscard]] Index nSnappingPoints() const override { return 0; }
    [[nodiscard]] Point snappingPointAtIndex(Index) const override { return {}; }

protected:
    [[nodiscard]] Index control1ReferenceVertex() const override { return 1; }
};

// The point at `distance` from `pivot` opposite `away` (the direction from pivot to away turned
// half a turn); `pivot` itself when away is at the pivot.
[[nodiscard]] Point pointOppositeThrough(Point pivot, Point away, double distance);

} // namespace velloran
