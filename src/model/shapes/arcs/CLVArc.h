// CLVArc: a circular arc about a centre, from a start to an end angle, that may be stretched
// along two perpendicular axes and turned, so that it becomes an arc of an ellipse. Only what
// other shapes need of it is built here: its parameters, their stored keys and the outline
// builder (the knife cuts of ovals and circles make arcs), the numbers the details drawer shows
// and edits (ArcDetailsRole), its transforms and flips, which change the numbers with the
// outline, its knobs and its creation by the mouse in two phases.
//
// Angles are radians from the positive x axis towards the positive y axis (clockwise on the
// flipped canvas). The arc sweeps through increasing angles when clockwiseArc is set, through
// decreasing ones otherwise.
#pragma once

#include "model/graphic/GestureParameterRoles.h"
#include "model/hosts/DetailsDrawerRoles.h"
#include "model/hosts/SwapRoles.h"
#include "model/path/CLVBezier.h"
#include "model/path/ends/PathEnds.h"

#include <optional>

namespace velloran {

// The arc's knobs after the base's corners: the centre, the two ends and the middle on the drawn
// arc, the two axis knobs and the knob that turns the axes.
inline constexpr Index kArcCenterKnob = 9;
inline constexpr Index kArcStartKnob = 10;
inline constexpr Index kArcEndKnob = 11;
inline constexpr Index kArcMiddleKnob = 12;
inline constexpr Index kArcXAxisKnob = 13;
inline constexpr Index kArcYAxisKnob = 14;
inline constexpr Index kArcOrientationKnob = 15;
// The least axis factor a knob drag sets.
inline constexpr double kArcLeastAxisFactor = 0.03;

class CLVArc : public CLVBezier,
               public ArcRole,
               public ArcOrientationRole,
               public ArcDetailsRole,
               public PathEndTrimRole {
public:
    CLVArc() = default;
    explicit CLVArc(const CLVGraphic &source) : CLVBezier(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    // The arc the class table makes for a new graphic in the bounds; none when it makes none.
    [[nodiscard]] static std::shared_ptr<CLVArc> defaultGraphicWithZone(const Rect &bounds);
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // Its angles and its orientation besides what every path answers.
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        if (id == PathEndTrimRole::kRoleId)
            return acceptsExtendOrTrim() ? roleAs<PathEndTrimRole>(this) : nullptr;
        switch (id) {
        case RoleId::Arc:
            return roleAs<ArcRole>(this);
        case RoleId::ArcOrientation:
            return roleAs<ArcOrientationRole>(this);
        case RoleId::ArcDetails:
            return roleAs<ArcDetailsRole>(this);
        default:
            return CLVBezier::roleFor(id);
        }
    }
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;

    // The setters only store; the caller rebuilds with bezCreate.
    [[nodiscard]] Point centerArc() const override { return center_; }
    void setCenterArc(Point center) override { center_ = center; }
    // The semi-axis across the orientation.
    [[nodiscard]] double radiusArc() const override { return radius_; }
    void setRadiusArc(double radius) override { radius_ = radius; }
    [[nodiscard]] double startAngleArc() const override { return startAngle_; }
    void setStartAngleArc(double radians) override { startAngle_ = radians; }
    [[nodiscard]] double endAngleArc() const override { return endAngle_; }
    void setEndAngleArc(double radians) override { endAngle_ = radians; }
    [[nodiscard]] bool clockwiseArc() const override { return clockwise_; }
    void setClockwiseArc(bool flag) override { clockwise_ = flag; }
    // The stretch along the first axis (x) and the second (y); (1, 1) is a circle.
    [[nodiscard]] Point axesArc() const override { return axes_; }
    void setAxesArc(Point axes) override { axes_ = axes; }
    // The turn of the first axis, radians.
    [[nodiscard]] double orientationArc() const override { return orientation_; }
    void setOrientationArc(double radians) override { orientation_ = radians; }

    // --- measures of the stretched arc (CLVArcMeasures.cpp) ---
    // The angle of the sweep: from the start to the end angle in the arc's direction, [0, 2 pi).
    [[nodiscard]] double sweepAngleArc() const;
    // Halfway along the sweep, [0, 2 pi).
    [[nodiscard]] double middleAngleArc() const override;
    // Along the stretched arc, and the straight distance between its two ends (points).
    [[nodiscard]] double arcLength() const override;
    [[nodiscard]] double chord() const override;
    // Only the end angle moves, found numerically, until the length along the arc or the chord
    // equals the request (raised to the tolerance, a hundred-thousandth of the half handle width,
    // or 0.001 without a window) within the tolerance; the best angle found when none does. The
    // outline is rebuilt.
    void setArcLength(double length) override;
    void setChord(double chordLength) override;
    [[nodiscard]] double measureTolerance() const;

    // The map from the circle to the ellipse: about the centre, scale by the axes, then turn by
    // the orientation; the identity while both factors are within 1e-4 of 1.
    [[nodiscard]] AffineTransform orientationTransform() const;
    [[nodiscard]] bool implementsBezCreate() const override { return true; }
    // The circular arc mapped by the orientation transform; during the first creation step the
    // two radii with a stub of arc. Subclasses replace bezCreate; arcBezCreate is always the arc.
    void bezCreate() override;
    void arcBezCreate();
    // The arc alone, stretched and turned, as arcBezCreate draws it after the first creation step.
    [[nodiscard]] BezierPath plainArcPath() const;
    [[nodiscard]] Point nativeCenterGraphic() override { return center_; }
    // The centre moves with the outline, so that a rebuilt arc stays where it was moved to.
    void moveBy(double dx, double dy) override;
    // Any affine transform (CLVArcTransforms.cpp): the numbers become those of the transformed
    // arc and the outline is rebuilt from them, so that a copy or a reading rebuilds the same.
    void transformGraphic(const CLVAffineTrans &transform) override;
    // Flips and quarter turns about the middle of the drawn arc, through transformGraphic.
    std::shared_ptr<CLVGraphic> flipWithFlipSpec(int flipSpec) override;
    // Its ends trim to the nearest crossing and extend along the ellipse to the first one ahead
    // (Tools > Combine > Trim and Extend, a double click on an end): the crossing's angle on the
    // unstretched circle becomes the start or end angle, one step "Trim" or "Extend".
    [[nodiscard]] bool acceptsExtendOrTrim() const override { return true; }
    [[nodiscard]] BezierPath pathEndTrimPath() const override { return plainArcPath(); }
    bool trimPathEndToPoint(bool atStart, Point cut) override;
    [[nodiscard]] BezierPath pathEndExtendPath(bool atStart) const override;
    bool extendPathEndToPoint(bool atStart, Point stop) override;
    // One arc is one piece.
    [[nodiscard]] bool canUnjoin() const override { return false; }

    // Only its numbers change it: no point by point edit, no free rotation or stretch (those
    // convert it to a plain path), uniform scales and moves kept.
    [[nodiscard]] bool acceptsFilletWeld() const override { return false; }
    [[nodiscard]] bool acceptsHalveVertices() const override { return false; }
    [[nodiscard]] bool acceptsDropVertex(Index) const override { return false; }
    [[nodiscard]] bool acceptsSmoothPath() const override { return false; }
    [[nodiscard]] bool acceptsCombine() const override { return false; }
    [[nodiscard]] bool acceptsMarkCenter() const override { return true; }
    [[nodiscard]] bool flipRequiesSwap(int) const override { return true; }
    // Between the arc and the pie; never to itself or to a continuous path.
    [[nodiscard]] bool acceptsConvertToClass(const CLVGraphicClass &graphicClass) const override;
    [[nodiscard]] GraphicList convertToClass(const CLVGraphicClass &graphicClass) override;
    // Cut at the knife's crossing into two arcs of the same circle: the piece from the cut to the
    // end first, then the piece from the start to the cut. Any other tool leaves it whole.
    [[nodiscard]] GraphicList cutWithKnife(CLVGraphic &knife) override;
    // Its ends exchanged and its direction reversed.
    [[nodiscard]] std::shared_ptr<CLVGraphic> reversePath() override;

    // --- knobs and handles (CLVArcKnobs.cpp) ---
    // Knobs 9 to 15 (the constants above); a group numbers them all.
    [[nodiscard]] Index nKnobs() const override { return 12; }
    [[nodiscard]] Index maxKnobIndex() const override { return kArcOrientationKnob; }
    [[nodiscard]] Point pointForKnob(Index knob) override;
    // Tried centre, start, middle, end, then the axes and the orientation; 0 when none.
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    void drawHandlesInView(GraphicViewHost *view) override;
    Rect generateSelectedBounds() override;
    // Half the radius: where the axis knobs sit for factors of 1.
    [[nodiscard]] double axisBaseLength() const { return radius_ / 2; }
    // The point on the circle before the stretch and turn (about the current centre); unchanged
    // when a factor is too small to divide by.
    [[nodiscard]] Point unmapPoint(Point point) const;
    // The drawn point at an angle of the circle.
    [[nodiscard]] Point mappedArcPoint(double angle) const;
    // The axes, the turn and its reference quarter as drawn with the handles.
    [[nodiscard]] BezierPath referencePath() const;

    // --- drawn out with the mouse (CLVArcKnobs.cpp), in the steps a canvas session takes ---
    // The press is the centre; the drag sets the radius and the start, with a short stub of arc
    // while the two radii are shown; its end, at this zoom, keeps the arc only when the radius
    // exceeds ten screen pixels; then the end follows the pointer (none: the pointer is outside
    // the canvas and only the direction changes), clockwise while Command is held. Each step is
    // one change.
    void beginArcCreation(CLVDocument *document, Point center);
    void arcRadiusCreationTo(Point point);
    [[nodiscard]] bool endArcRadiusCreation(double zoomPercent);
    void arcEndCreationTo(std::optional<Point> point, bool clockwise);

    // Natural size: no turn and round axes ("ClArcOrientation", "ClArcAxes").
    [[nodiscard]] std::optional<PlistDictionary> naturalProperties() const override;
    [[nodiscard]] std::optional<PlistDictionary> currentNaturalProperties() const override;
    void overlayProperties(const PlistDictionary &properties) override;

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

protected:
    [[nodiscard]] bool arcNumbersFinite() const;

private:
    [[nodiscard]] Point xAxisKnob() const;
    [[nodiscard]] Point yAxisKnob() const;
    [[nodiscard]] Point orientKnob() const;
    template <class Measure>
    void solveEndAngle(double requested, double step, int walkLimit, const Measure &measure);
    Point snappedKnobPoint(Index knob, Point vector, std::uint64_t modifierFlags);
    void resizeRadiusByMovingKnob(Point &vector, std::uint64_t modifierFlags);
    // The start or end angle set to the point's, one undoable step of that name.
    bool moveArcEndToPoint(bool atStart, Point to, const char *actionName);

    double startAngle_ = 0;
    double endAngle_ = 0;
    Point axes_{1, 1};
    double orientation_ = 0;
    Point center_;
    double radius_ = 0;
    bool clockwise_ = false;
};

} // namespace velloran
