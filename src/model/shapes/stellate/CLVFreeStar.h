// The free stars: stars whose 2n sides are cubic curves shaped by four handles, every point of the
// same shape turned by one period, and whose notches can be moved off their regular places:
// turned sideways by a stagger fraction, or centred on a focus point away from the centre.
// CLVFreeStar carries all of it; its members switch parts on or off: a focus (the focus stars),
// smooth handle pairs (the smooth stars) and a stagger handle (the stagger stars).
#pragma once

#include "model/shapes/stellate/CLVFreeEPoly.h"

namespace velloran {

// The focus point is held to this many outer radii from the centre.
inline constexpr double kFreeStarMaxFocusRadiusFraction = 2.2;
// The free stars number their vertex knobs from this one.
inline constexpr Index kFreeStarFirstKnob = 10;

class CLVFreeStar : public CLVFreeEPoly {
public:
    CLVFreeStar();
    explicit CLVFreeStar(const CLVGraphic &source);

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;

    // The setters only store; the caller rebuilds.
    [[nodiscard]] double staggerAngleFraction() const { return stagger_; }
    void setStaggerAngleFraction(double value) { stagger_ = value; }
    [[nodiscard]] double c3AngleFraction() const { return c3Angle_; }
    void setC3AngleFraction(double value) { c3Angle_ = value; }
    [[nodiscard]] double c3RadiusFraction() const { return c3Radius_; }
    void setC3RadiusFraction(double value) { c3Radius_ = value; }
    [[nodiscard]] double c4AngleFraction() const { return c4Angle_; }
    void setC4AngleFraction(double value) { c4Angle_ = value; }
    [[nodiscard]] double c4RadiusFraction() const { return c4Radius_; }
    void setC4RadiusFraction(double value) { c4Radius_ = value; }
    [[nodiscard]] double focusAngleFraction() const { return focusAngle_; }
    void setFocusAngleFraction(double value) { focusAngle_ = value; }
    [[nodiscard]] double focusRadiusFraction() const { return focusRadius_; }
    void setFocusRadiusFraction(double value) { focusRadius_ = value; }

    [[nodiscard]] virtual bool accepts4ControlsStellate() const { return true; }
    [[nodiscard]] virtual bool acceptsFocusStellate() const { return false; }
    [[nodiscard]] virtual bool acceptsStaggerStellate() const { return false; }
    // Whether the handles of controls 2 and 3 are shown about the focus point.
    [[nodiscard]] virtual bool insideControlsAboutFocus() const { return false; }

    // Star vertex j: even ones on the outer radius about the centre, odd ones on the inside radius
    // about the focus point, the stagger fraction of a period after the outer vertex before.
    [[nodiscard]] Point apexEPoly(Index index) const override;
    // The centre, unless the class takes a focus.
    [[nodiscard]] Point focusPointStellate() const override;
    // Vertex 0, then for each point a cubic to its notch (controls 1 and 2) and one on to the
    // next point (controls 3 and 4), every control measured from the centre; closed, reversed
    // when the path is; empty below 2 points.
    void bezCreate() override;

    // --- knobs: 10 + j is vertex j, 2n + 11 .. 2n + 14 the four handles (2n + 10 is not used) ---
    [[nodiscard]] Index control1Knob() const override { return 2 * sidesStellate() + 11; }
    [[nodiscard]] Index control2Knob() const override { return 2 * sidesStellate() + 12; }
    [[nodiscard]] Index control3Knob() const { return 2 * sidesStellate() + 13; }
    [[nodiscard]] Index control4Knob() const { return 2 * sidesStellate() + 14; }
    // The focus handle's knob; 0 without a focus.
    [[nodiscard]] virtual Index focusKnob() const { return 0; }
    [[nodiscard]] Index nKnobs() const override { return sidesStellate() > 0 ? 2 * sidesStellate() + 4 : 0; }
    [[nodiscard]] Index maxKnobIndex() const override { return 2 * sidesStellate() + 14; }
    [[nodiscard]] Point control2HandlePoint() const override;
    [[nodiscard]] Point control3HandlePoint() const;
    [[nodiscard]] Point control4HandlePoint() const;
    [[nodiscard]] Point control1RefCenter() const override { return centerStellate(); }
    [[nodiscard]] Point control2RefCenter() const override { return focusPointStellate(); }
    bool positionControl3KnobByVector(Point vector);
    bool positionControl4KnobByVector(Point vector);
    virtual void resizeControl3KnobByVector(Point &vector, std::uint64_t modifierFlags);
    virtual void resizeControl4KnobByVector(Point &vector, std::uint64_t modifierFlags);
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    // The dragged vertex's radius (about the focus for a notch, the centre for a point) follows
    // the pointer and the star turns with it, both grid-snapped; with Control only the radius.
    void resizeByMovingFreeStarKnob(Index knob, Point &vector, std::uint64_t modifierFlags);
    // The focus point follows the pointer (at most 2.2 outer radii out).
    void resizeFocusStellateKnob(Point &vector, std::uint64_t modifierFlags);
    // The stagger stars' notch: its radius about the centre and its place between the points,
    // handles 2 and 3 travelling with it.
    void resizeByMovingStaggerStarKnob(Point &vector, std::uint64_t modifierFlags);

    void drawHandlesInView(GraphicViewHost *view) override;
    [[nodiscard]] bool acceptsInsideRadius() const override { return true; }

    // The free polygon's rows, then "Angle 3", "Radius 3", "Angle 4", "Radius 4" and the stagger,
    // stored by every member but shown by the stagger stars only.
    [[nodiscard]] std::span<const StellateParameter> stellateParameters() const override;

protected:
    [[nodiscard]] std::vector<Index> controlKnobs() const override;
    [[nodiscard]] std::optional<Point> controlKnobPoint(Index knob) const override;
    bool resizeControlKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    [[nodiscard]] Index firstVertexKnob() const override { return kFreeStarFirstKnob; }
    [[nodiscard]] Index vertexKnobCount() const override { return sidesStellate() > 0 ? 2 * sidesStellate() : 0; }
    void drawControlHandles(GraphicViewHost *view) override;
    // The vertex knobs the hit test tries and the handles drawn at vertices, in that order.
    [[nodiscard]] virtual std::vector<Index> vertexKnobs() const;
    // The tables of the family: the free star's, with the focus rows (shown, or only those of
    // all of them shown), or with the stagger shown.
    enum class FreeStarRows : std::uint8_t { Plain, Focus, FocusOnlyShown, Stagger };
    [[nodiscard]] static std::span<const StellateParameter> freeStarParameters(FreeStarRows which);
    // The point at `radiusFraction` outer radii from `from`, `angleFraction` periods after the start.
    [[nodiscard]] Point controlPointFrom(Point from, double angleFraction, double radiusFraction) const;

private:
    double stagger_ = 0.5;
    double c3Angle_ = 2.0 / 3.0;
    double c3Radius_ = 0.6;
    double c4Angle_ = 5.0 / 6.0;
    double c4Radius_ = 0.8;
    double focusAngle_ = 0;
    double focusRadius_ = 0;
};

// A star of straight sides whose notches follow its focus (and stagger); no handles but the focus.
class CLVFocusStar : public CLVFreeStar {
public:
    CLVFocusStar();
    explicit CLVFocusStar(const CLVGraphic &source) : CLVFreeStar(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;

    [[nodiscard]] bool accepts4ControlsStellate() const override { return false; }
    [[nodiscard]] bool acceptsFocusStellate() const override { return true; }
    [[nodiscard]] Index focusKnob() const override { return 2 * sidesStellate() + 11; }
    [[nodiscard]] Index maxKnobIndex() const override { return 2 * sidesStellate() + 13; }
    // Vertex 0, lines to the other 2n - 1, closed.
    void bezCreate() override;
    [[nodiscard]] bool acceptsFillet() const override { return true; }
    // Only its two focus names shown: no start angle, no handles.
    [[nodiscard]] std::span<const StellateParameter> stellateParameters() const override;

protected:
    [[nodiscard]] std::vector<Index> controlKnobs() const override { return {focusKnob()}; }
    [[nodiscard]] std::optional<Point> controlKnobPoint(Index knob) const override;
    bool resizeControlKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    void drawControlHandles(GraphicViewHost *) override {}
};

class CLVFocusFreeStar : public CLVFreeStar {
public:
    CLVFocusFreeStar();
    explicit CLVFocusFreeStar(const CLVGraphic &source) : CLVFreeStar(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;

    [[nodiscard]] bool acceptsFocusStellate() const override { return true; }
    [[nodiscard]] bool insideControlsAboutFocus() const override { return true; }
    [[nodiscard]] Index focusKnob() const override { return 2 * sidesStellate() + 15; }
    [[nodiscard]] Index nKnobs() const override { return sidesStellate() > 0 ? 2 * sidesStellate() + 5 : 0; }
    [[nodiscard]] Index maxKnobIndex() const override { return 2 * sidesStellate() + 15; }
    [[nodiscard]] std::span<const StellateParameter> stellateParameters() const override;
};

// Handles 4 and 1 flank outer vertex 2, handles 2 and 3 notch 1; each pair stays in line through
// its vertex, the arms keeping their lengths.
class CLVSmoothFreeStar : public CLVFreeStar {
public:
    CLVSmoothFreeStar();
    explicit CLVSmoothFreeStar(const CLVGraphic &source) : CLVFreeStar(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;

    [[nodiscard]] Point control1HandlePoint() const override;
    [[nodiscard]] double control1RefAngle() const override;
    void resizeControl1KnobByVector(Point &vector, std::uint64_t modifierFlags) override;
    void resizeControl2KnobByVector(Point &vector, std::uint64_t modifierFlags) override;
    void resizeControl3KnobByVector(Point &vector, std::uint64_t modifierFlags) override;
    void resizeControl4KnobByVector(Point &vector, std::uint64_t modifierFlags) override;
    [[nodiscard]] GraphicsColor controlHandleColor() const override { return smoothControlHandleColor(); }

protected:
    [[nodiscard]] Index control1ReferenceVertex() const override { return 2; }
};

class CLVFocusSmoothFreeStar : public CLVSmoothFreeStar {
public:
    CLVFocusSmoothFreeStar();
    explicit CLVFocusSmoothFreeStar(const CLVGraphic &source) : CLVSmoothFreeStar(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;

    [[nodiscard]] bool acceptsFocusStellate() const override { return true; }
    [[nodiscard]] bool insideControlsAboutFocus() const override { return true; }
    [[nodiscard]] Index focusKnob() const override { return 2 * sidesStellate() + 15; }
    [[nodiscard]] Index nKnobs() const override { return sidesStellate() > 0 ? 2 * sidesStellate() + 5 : 0; }
    [[nodiscard]] Index maxKnobIndex() const override { return 2 * sidesStellate() + 15; }
    [[nodiscard]] std::span<const StellateParameter> stellateParameters() const override;
};

// Only notch 1 is a knob: it sets the stagger of every notch.
class CLVStaggerFreeStar : public CLVFreeStar {
public:
    CLVStaggerFreeStar();
    explicit CLVStaggerFreeStar(const CLVGraphic &source) : CLVFreeStar(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;

    [[nodiscard]] bool acceptsStaggerStellate() const override { return true; }
    [[nodiscard]] std::span<const StellateParameter> stellateParameters() const override;

protected:
    [[nodiscard]] std::vector<Index> vertexKnobs() const override;
};

class CLVSmoothStaggerFreeStar : public CLVSmoothFreeStar {
public:
    CLVSmoothStaggerFreeStar();
    explicit CLVSmoothStaggerFreeStar(const CLVGraphic &source) : CLVSmoothFreeStar(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;

    [[nodiscard]] bool acceptsStaggerStellate() const override { return true; }
    [[nodiscard]] std::span<const StellateParameter> stellateParameters() const override;

protected:
    [[nodiscard]] std::vector<Index> vertexKnobs() const override;
};

// The free stars' read budget: two curves a point.
[[nodiscard]] std::uint64_t freeStarStoredElements(const PlistDictionary &propertyList);
// The stagger stars' knobs: notch 1, then the points 10, 12, ...
[[nodiscard]] std::vector<Index> staggerStarVertexKnobs(Index points);

} // namespace velloran
