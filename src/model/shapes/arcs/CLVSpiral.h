// CLVSpiral: a path winding a number of turns in from a point on the radius at the start angle
// towards the centre, its radius and winding shaped by a profile curve (SpiralControl) and
// optionally flattened along one axis. It takes the arc's centre, radius, start angle, direction,
// stored keys, flips and transforms, and replaces the outline, the knobs, the handles and the
// drawing out with the mouse (a drag from the centre, turns typed meanwhile).
//
// A revolution value q runs from the turns T (the outer end) down to the stop turn (the inner
// end); the outline is cubics through points a fixed step of revolution apart.
#pragma once

#include "model/shapes/arcs/CLVArc.h"
#include "model/shapes/arcs/SpiralDetailsRole.h"

namespace velloran {

// The spiral's knobs, after the arc's.
inline constexpr Index kSpiralInnerEndKnob = 13;
inline constexpr Index kSpiralInnerControlKnob = 14;
inline constexpr Index kSpiralOuterControlKnob = 15;
inline constexpr Index kSpiralOuterEndKnob = 16;
inline constexpr Index kSpiralRadiusKnob = 17;
inline constexpr Index kSpiralFlattenKnob = 18;
inline constexpr Index kSpiralCenterKnob = 19;

// The named parameters' selection codes.
inline constexpr std::int32_t kSpiralMasterRadius = 173;
inline constexpr std::int32_t kSpiralInsideRadius = 174;
inline constexpr std::int32_t kSpiralInsideTurns = 175;
inline constexpr std::int32_t kSpiralOutsideRadius = 176;
inline constexpr std::int32_t kSpiralOutsideTurns = 177;
inline constexpr std::int32_t kSpiralFlattenFactor = 178;
inline constexpr std::int32_t kSpiralFlattenAxis = 179;
inline constexpr std::int32_t kSpiralTurnSegments = 180;

// The profile: a cubic from (0, 0) to (1, 1) whose two control points are (radius fraction,
// turns fraction) pairs. At a fraction f of the turns its point (u, v) scales the radius by u and
// the turns by v.
struct SpiralControl {
    double innerRadius = 0.33;
    double innerTurns = 0.33;
    double outerRadius = 0.66;
    double outerTurns = 0.66;

    // The profile's point at parameter f.
    [[nodiscard]] Point profileAt(double f) const;
    // The knob of a control point (radius and turns fractions) of a spiral of that centre,
    // radius and start angle: on the start direction at d R for equal fractions, d the length of
    // the pair, and turned by the pair's angle away from the diagonal otherwise.
    [[nodiscard]] static Point controlKnob(Point center, double radius, double startAngle, double radiusFraction,
                                           double turnsFraction);
    // The fractions whose knob lies at the point; none when the radius is too small.
    [[nodiscard]] static std::optional<Point> fractionsAt(Point point, Point center, double radius, double startAngle);

    [[nodiscard]] PlistDictionary propertyList(int digits) const;
    void load(const PlistDictionary &propertyList);
};

class CLVSpiral : public CLVArc, public SpiralDetailsRole {
public:
    CLVSpiral() = default;
    explicit CLVSpiral(const CLVGraphic &source) : CLVArc(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        if (id == SpiralDetailsRole::kRoleId)
            return roleAs<SpiralDetailsRole>(this);
        return CLVArc::roleFor(id);
    }
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    // A spiral's ends are no arc's: no trim.
    [[nodiscard]] bool acceptsExtendOrTrim() const override { return false; }

    // The setters only store; the caller rebuilds with bezCreate.
    [[nodiscard]] double turns() const override { return turns_; }
    void setTurns(double turns) override { turns_ = turns; }
    [[nodiscard]] double stopTurn() const override { return stopTurn_; }
    void setStopTurn(double turn) override { stopTurn_ = turn; }
    [[nodiscard]] double segmentsPerRevolution() const { return segments_; }
    void setSegmentsPerRevolution(double segments) { segments_ = segments; }
    [[nodiscard]] double flattenFactorSpiral() const { return flattenFactor_; }
    void setFlattenFactorSpiral(double factor) { flattenFactor_ = factor; }
    [[nodiscard]] double flattenAxisDegreesSpiral() const { return flattenAxisDegrees_; }
    void setFlattenAxisDegreesSpiral(double degrees) { flattenAxisDegrees_ = degrees; }
    [[nodiscard]] const SpiralControl &spiralControl() const { return control_; }
    void setSpiralControl(const SpiralControl &control) { control_ = control; }

    // --- the named parameters (SpiralDetailsRole) ---
    [[nodiscard]] double valueWithParameter(std::int32_t selection) const override;
    [[nodiscard]] double verifyValue(double value, std::int32_t selection) const override;
    void setValue(double value, std::int32_t selection) override;
    // The English names of the codes 173-180; empty for another code.
    [[nodiscard]] static QString parameterName(std::int32_t selection);

    // The point at revolution q, flattened.
    [[nodiscard]] Point pointAtRevolution(double q) const;
    // The offset from the centre scaled by the flatten factor along the flatten direction.
    [[nodiscard]] Point flattenMapPoint(Point point) const;
    // Cubics through points a step of revolution apart from the turns down to the stop turn,
    // then a line to the point at the stop turn.
    void bezCreate() override;
    // Cubic segments the outline of these turns and segments per revolution takes.
    [[nodiscard]] static double generatedCubics(double turns, double segmentsPerRevolution);

    // --- knobs and handles (CLVSpiralKnobs.cpp) ---
    [[nodiscard]] Index nKnobs() const override { return kSpiralCenterKnob; }
    [[nodiscard]] Index maxKnobIndex() const override { return kSpiralCenterKnob; }
    [[nodiscard]] Point pointForKnob(Index knob) override;
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> requireReplaceAndPrepareForTrackingKnob(Index *,
                                                                                    std::uint64_t) override
    {
        return nullptr;
    }
    void drawHandlesInView(GraphicViewHost *view) override;
    Rect generateSelectedBounds() override;

    // --- drawn out with the mouse (CLVSpiralKnobs.cpp) ---
    // The press is the centre; each point of the drag the outer end; Shift (as it changes)
    // sweeps clockwise; keys typed set the turns: 3-9 at once, 1 or 2 and a second digit 10-29,
    // Command with a digit 30-39, Control with a digit 40-49 (`pending`: the digit waiting for
    // its second, -1 when none). Kept when the radius exceeds ten screen pixels at the zoom.
    void beginSpiralCreation(CLVDocument *document, Point center);
    void spiralCreationTo(Point point);
    void spiralCreationClockwise(bool clockwise);
    bool spiralCreationKey(QStringView charactersIgnoringModifiers, std::uint64_t modifierFlags, int &pending);
    [[nodiscard]] bool endSpiralCreation(double zoomPercent) const;

    // Only Bezier paths, paths, lines and images; an end never joins.
    [[nodiscard]] bool acceptsConvertToClass(const CLVGraphicClass &graphicClass) const override;
    [[nodiscard]] GraphicList convertToClass(const CLVGraphicClass &graphicClass) override;
    [[nodiscard]] bool acceptsSmoothPath() const override { return false; }
    [[nodiscard]] const CLVGraphicClass &classWithDoubleVertices() const override { return graphicClass(); }
    // Twice or half the segments per revolution.
    [[nodiscard]] GraphicList doubleVertices() override;
    [[nodiscard]] bool acceptsHalveVertices() const override { return segments_ > 2; }
    [[nodiscard]] std::shared_ptr<CLVGraphic> halveVertices() override;
    // As a path: reversed through the path's flag, cut into plain paths.
    [[nodiscard]] std::shared_ptr<CLVGraphic> reversePath() override { return CLVBezier::reversePath(); }
    [[nodiscard]] GraphicList cutWithKnife(CLVGraphic &knife) override { return CLVBezier::cutWithKnife(knife); }

    [[nodiscard]] std::optional<PlistDictionary> naturalProperties() const override;
    [[nodiscard]] std::optional<PlistDictionary> currentNaturalProperties() const override;
    void overlayProperties(const PlistDictionary &properties) override;

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    // Values outside what the knobs and the drawer keep are brought back into range, so that the
    // outline is always built in bounded time.
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

private:
    void loadSpiralKeys(const PlistDictionary &propertyList);
    void keepSpiralInRange();
    [[nodiscard]] double reverseStartDegrees() const;
    [[nodiscard]] Point radiusKnobPoint() const;
    [[nodiscard]] Point flattenKnobPoint() const;
    void moveInnerEnd(Point &vector);
    void moveOuterEnd(Point &vector, std::uint64_t modifierFlags);
    void moveFlattenKnob(Point &vector, std::uint64_t modifierFlags);
    void moveCenterKnob(Point &vector);

    SpiralControl control_;
    double turns_ = 3.9;
    double segments_ = 4;
    double stopTurn_ = 0;
    double flattenFactor_ = 1;
    double flattenAxisDegrees_ = 45;
};

} // namespace velloran
