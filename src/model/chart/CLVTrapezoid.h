// The trapezoid family: four trapezoids, one per direction, and four fixed parallelograms, each a
// chart shape built in its frame from one parameter, the lean L (parameter A, "Lean", default
// 0.25), a fraction of the frame's width (down, up, back and over forms) or of its height (left,
// right, up and down parallelograms). Knob 9 is the outline vertex that the lean moves; its drag
// snaps through the grid pair and clamps the lean to [0, 0.5] for a trapezoid (the narrow side
// shrinks to a point) and to [0, 1 - s/w] or [0, 1 - s/h] for a parallelogram (s the half handle
// width). Anything else stores the lean unchecked: 0.8 from a file draws crossed vertices and
// stays 0.8. A drag in a frame of no width (or height) keeps the former lean.
//
// Each parallelogram is a subclass of the trapezoid whose knob, direction and key it shares
// (back of down, up of left, down of right, over of up); only its outline, reach, flips and name
// are its own. Stored: the rectangle's keys and "LeanWidthFraction".
#pragma once

#include "model/chart/CLVRectGraphic.h"

#include <vector>

namespace velloran {

inline constexpr char kLeanWidthFractionKey[] = "LeanWidthFraction";

// Which member draws: the outline, knob 9, the lean rule, the direction and the flips follow.
enum class TrapezoidForm { None, Down, Up, Left, Right, BackParallelogram, OverParallelogram, UpParallelogram,
                           DownParallelogram };

class CLVTrapezoid : public CLVRectGraphic {
public:
    static constexpr double kDefaultLean = 0.25;
    static constexpr Index kLeanKnob = 9;

    CLVTrapezoid() = default;
    explicit CLVTrapezoid(const CLVGraphic &source) : CLVRectGraphic(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    [[nodiscard]] virtual TrapezoidForm trapezoidForm() const { return TrapezoidForm::None; }

    // The outline's vertices for a form, a frame and a lean, in path order.
    [[nodiscard]] static std::vector<Point> trapezoidVertices(TrapezoidForm form, const Rect &frame, double lean);
    // Knob 9 of a form; the frame's origin for the abstract form.
    [[nodiscard]] static Point trapezoidKnobPoint(TrapezoidForm form, const Rect &frame, double lean);
    // The lean a knob at the point gives, clamped to the form's reach (halfHandle is s); the
    // former lean in a frame of no extent along the lean.
    [[nodiscard]] static double leanFromPoint(TrapezoidForm form, const Rect &frame, Point point, double halfHandle,
                                              double formerLean);

    [[nodiscard]] double leanWidthFraction() const { return lean_; }
    void setLeanWidthFraction(double lean) { lean_ = lean; }

    [[nodiscard]] std::optional<QString> aParameterName() const override;
    [[nodiscard]] double aParameterValue() const override { return lean_; }
    void setAParameterValue(double value) override { lean_ = value; }
    [[nodiscard]] double defaultAParameterValue() const override { return kDefaultLean; }
    void initWithCLVRectGraphic(const CLVRectGraphic &other) override;

    [[nodiscard]] double orientationGraphic() const override;
    [[nodiscard]] const CLVGraphicClass *classWithFlipSpec(int flipSpec) const override;
    void bezCreateWithRect(const Rect &rect) override;

    // NO with an arrow or a dash pattern on; otherwise whether the line is drawn.
    [[nodiscard]] bool acceptsConvertToFilledShape() const override;
    [[nodiscard]] bool acceptsMarkCenter() const override { return true; }
    [[nodiscard]] bool acceptsFillet() const override { return true; }
    [[nodiscard]] GraphicList filletWithRadius(double radius, int type, bool addCircles) override;

    // --- knobs ----------------------------------------------------------------------------------

    [[nodiscard]] Index nKnobs() const override { return kLeanKnob; }
    // Knob 9, on the vertex the lean moves.
    [[nodiscard]] std::optional<Point> parameterKnobPoint() override;
    // Frame knobs resize the frame; knob 9 snaps with the grid pair and the flags, sets the lean,
    // rebuilds, announces the change and hands back the knob's real displacement.
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;

    // --- snapping: the four sides, the outline's midpoints and centre -----------------------------

    [[nodiscard]] Index nSnappingLines() const override { return 4; }
    void snappingLineAtIndex(Index index, Point *a, Point *b) override { outlineSideAtIndex(index, a, b); }
    [[nodiscard]] Index orientSegments() const override { return 4; }
    void loadOrientWithIndex(Index index, Point *a, Point *b) override { outlineSideAtIndex(index, a, b); }
    [[nodiscard]] Index nSnappingPoints() const override { return midPointSnappingPoints(); }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override { return midPointSnappingPointAtIndex(index); }
    [[nodiscard]] double bestDistanceFromPoint(Point p, Point *pointFound, const Rect &,
                                               const CLVGraphic *callingGraphic) override
    {
        return bestPathDistanceFromPoint(p, pointFound, callingGraphic, true);
    }
    [[nodiscard]] std::optional<CLVXMLElement> svgElement() override { return svgRepresentationPolygon(); }

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    // A present lean is taken as stored; an absent one keeps the default.
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

private:
    double lean_ = kDefaultLean;
};

VELLORAN_CHART_MEMBER(CLVDownTrapezoid, CLVTrapezoid, TrapezoidForm, trapezoidForm, Down)
VELLORAN_CHART_MEMBER(CLVUpTrapezoid, CLVTrapezoid, TrapezoidForm, trapezoidForm, Up)
VELLORAN_CHART_MEMBER(CLVLeftTrapezoid, CLVTrapezoid, TrapezoidForm, trapezoidForm, Left)
VELLORAN_CHART_MEMBER(CLVRightTrapezoid, CLVTrapezoid, TrapezoidForm, trapezoidForm, Right)
VELLORAN_CHART_MEMBER(CLVBParallelogram, CLVDownTrapezoid, TrapezoidForm, trapezoidForm, BackParallelogram)
VELLORAN_CHART_MEMBER(CLVHParallelogram, CLVUpTrapezoid, TrapezoidForm, trapezoidForm, OverParallelogram)
VELLORAN_CHART_MEMBER(CLVUpParallelogram, CLVLeftTrapezoid, TrapezoidForm, trapezoidForm, UpParallelogram)
VELLORAN_CHART_MEMBER(CLVVParallelogram, CLVRightTrapezoid, TrapezoidForm, trapezoidForm, DownParallelogram)

} // namespace velloran
