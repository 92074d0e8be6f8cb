// The gears: n teeth whose tops lie on the outer radius and whose valleys lie on the inside
// radius, joined by radial flanks. Two fractions of the tooth period say where each tooth falls
// to its valley and where it rises again, and three handles (the outer point, the fall point and
// the rise point) stand in for the polygon's vertex knobs. The straight gears draw tops and
// valleys as chords; the focus gears centre the valleys on a point that can move off the centre.
#pragma once

#include "model/shapes/stellate/CLVEquilateralPolygon.h"

namespace velloran {

// Rise and fall stay this far apart, in periods.
inline constexpr double kGearFractionGap = 0.01;
// The gears' handle knobs.
inline constexpr Index kGearControl1Knob = 10;
inline constexpr Index kGearControl2Knob = 11;
inline constexpr Index kGearControl3Knob = 12;
inline constexpr Index kGearFocusKnob = 13;
// The focus point is held to this many outer radii from the centre.
inline constexpr double kGearMaxFocusRadiusFraction = 2.2;

class CLVGearStellate : public CLVEquilateralPolygon {
public:
    CLVGearStellate() = default;
    explicit CLVGearStellate(const CLVGraphic &source) : CLVEquilateralPolygon(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;

    // The setters only store; the caller rebuilds.
    [[nodiscard]] double gearFallFraction() const { return fall_; }
    void setGearFallFraction(double value) { fall_ = value; }
    [[nodiscard]] double gearRiseFraction() const { return rise_; }
    void setGearRiseFraction(double value) { rise_ = value; }
    [[nodiscard]] virtual bool straightGear() const { return false; }
    // The centre of the valleys: the centre unless the gear has a focus.
    [[nodiscard]] virtual Point focusPointStellate() const { return centerStellate(); }
    [[nodiscard]] virtual bool hasGearFocus() const { return false; }

    // Arcs on the two radii joined by radial flanks (chords in the straight gears); closed,
    // reversed when the path is; empty below 3 teeth.
    void bezCreate() override;

    // The outer handle, the fall point on the inside radius and the rise point on the outer one.
    [[nodiscard]] Point control1GearPoint() const;
    [[nodiscard]] Point control2GearPoint() const;
    [[nodiscard]] Point control3GearPoint() const;

    // --- knobs 10, 11, 12 (13 the focus) ---
    [[nodiscard]] Index nKnobs() const override { return hasGearFocus() ? 4 : 3; }
    [[nodiscard]] Index maxKnobIndex() const override { return hasGearFocus() ? kGearFocusKnob : kGearControl3Knob; }
    [[nodiscard]] Point pointForKnob(Index knob) override;
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    // The handle follows the pointer (not snapped): the outer one sets the radius and turns the
    // gear, the fall one the inside radius and the fall, the rise one the rise, each fraction
    // kept 0.01 from the other and within 0.01..0.99; the focus one the focus (at most 2.2 radii
    // out). With no count, or no radius for the focus, nothing moves and the vector becomes zero.
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    void drawHandlesInView(GraphicViewHost *view) override;

    [[nodiscard]] bool acceptsInsideRadius() const override { return true; }
    [[nodiscard]] bool acceptsFillet() const override { return straightGear(); }
    [[nodiscard]] bool acceptsSmoothPath() const override { return true; }
    [[nodiscard]] Rect preciseBounds() const override { return bezierPreciseBounds(); }
    // SVG: the straight gears as polygons, arrow or not; the arcs, and the straight gear whose
    // valleys run to a focus, as paths.
    [[nodiscard]] std::optional<CLVXMLElement> svgElement() override
    {
        return straightGear() && !hasGearFocus() ? CLVStellate::svgElement() : svgRepresentationBezier();
    }

    // Bounds: the square of side 2R about the centre, grown by the line (and for the selected
    // bounds by the handles); the outline's own bounds while the valleys stand off the centre
    // (an inside radius above 1), for the focus gears, and when an arrow, a shadow, text or a brush
    // asks for them.
    [[nodiscard]] virtual bool gearBoundsFromOutline() const;
    Rect generateHiddenBounds() override;
    Rect generateVisibleBounds() override;
    Rect generateSelectedBounds() override;

    // Snapping lines: the flanks, two a tooth (down at its fall, up at its rise), for the arc
    // gears; every side, 4n, for the straight ones. Orientation comes from the same lines, but
    // the focus gear has none. Snapping points: the vertices and mid-points with the centre; the
    // focus gear its vertices only, the focus straight gear its mid-points without the centre.
    // The nearest snapping point may be the bounds' centre.
    [[nodiscard]] Index nSnappingLines() const override;
    [[nodiscard]] Index orientSegments() const override { return hasGearFocus() && !straightGear() ? 0 : nSnappingLines(); }
    void snappingLineAtIndex(Index index, Point *a, Point *b) override;
    void loadOrientWithIndex(Index index, Point *a, Point *b) override;
    [[nodiscard]] Index nSnappingPoints() const override;
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override;
    [[nodiscard]] SnapSearch stellateSnapSearch() const override { return SnapSearch::PointsWithCenter; }

    // "Rise" and "Fall" as stored; both verified into 0..1 and 0.01 apart.
    [[nodiscard]] std::span<const StellateParameter> stellateParameters() const override;
    [[nodiscard]] double verifyValue(double value, const QString &name) const override;

protected:
    [[nodiscard]] double gearPeriod() const;
    virtual void resizeGearFocusKnobWithVector(Point &, std::uint64_t) {}

private:
    double fall_ = 0.25;
    double rise_ = 0.75;
};

class CLVStraightGearStellate : public CLVGearStellate {
public:
    CLVStraightGearStellate() = default;
    explicit CLVStraightGearStellate(const CLVGraphic &source) : CLVGearStellate(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] bool straightGear() const override { return true; }
};

class CLVFocusGearStellate : public CLVGearStellate {
public:
    CLVFocusGearStellate() = default;
    explicit CLVFocusGearStellate(const CLVGraphic &source) : CLVGearStellate(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;

    [[nodiscard]] double focusAngleFraction() const { return focusAngle_; }
    void setFocusAngleFraction(double value) { focusAngle_ = value; }
    [[nodiscard]] double focusRadiusFraction() const { return focusRadius_; }
    void setFocusRadiusFraction(double value) { focusRadius_ = value; }
    [[nodiscard]] bool hasGearFocus() const override { return true; }
    // Focus radius fraction outer radii out, focus angle fraction periods after the start angle.
    [[nodiscard]] Point focusPointStellate() const override;

    // The gear's rows, then "Focus Angle" and "Focus Radius".
    [[nodiscard]] std::span<const StellateParameter> stellateParameters() const override;

protected:
    void resizeGearFocusKnobWithVector(Point &vector, std::uint64_t modifierFlags) override;

private:
    double focusAngle_ = 0;
    double focusRadius_ = 0.25;
};

class CLVFocusStraightGearStellate : public CLVFocusGearStellate {
public:
    CLVFocusStraightGearStellate() = default;
    explicit CLVFocusStraightGearStellate(const CLVGraphic &source) : CLVFocusGearStellate(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] bool straightGear() const override { return true; }
};

} // namespace velloran
