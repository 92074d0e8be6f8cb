// The triangle family: four triangles and four box arrows, one of each per direction, chart shapes
// built in their frame from one parameter, the tip t (parameter A, "Tip", default 0.5): the apex's
// place along the frame edge opposite the base, a fraction of the width (down, up) or the height
// (left, right) from the left or top edge. Knob 9 is the apex; its drag snaps the point with the
// grid pair, clamps t to [0, 1], hands back the knob's real displacement and leaves the change
// notice to the canvas. A drag in a frame of no width (or height) keeps the former tip. Anything
// else stores t unchecked: 1.5 puts the apex outside the frame.
//
// A box arrow is its triangle with the base pushed back by a box: the head is half as long as the
// frame is wide across the arrow, and a frame too short for a box draws the triangle itself. Its
// snapping lines are the outline's sides, as many as it has (five with the box, three without).
//
// "Make Natural Size" gives the shape the height (or width) of an equilateral triangle on its
// base and keeps the tip. Stored: the rectangle's keys and "TriangleTipFraction".
#pragma once

#include "model/chart/CLVRectGraphic.h"

#include <vector>

namespace velloran {

inline constexpr char kTriangleTipFractionKey[] = "TriangleTipFraction";

enum class TriangleForm { None, Down, Up, Left, Right, DownBoxArrow, UpBoxArrow, LeftBoxArrow, RightBoxArrow };

class CLVTriangle : public CLVRectGraphic {
public:
    static constexpr double kDefaultTip = 0.5;
    static constexpr Index kApexKnob = 9;

    CLVTriangle() = default;
    explicit CLVTriangle(const CLVGraphic &source) : CLVRectGraphic(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    [[nodiscard]] virtual TriangleForm triangleForm() const { return TriangleForm::None; }

    // The outline's vertices for a form, a frame and a tip, in path order.
    [[nodiscard]] static std::vector<Point> triangleVertices(TriangleForm form, const Rect &frame, double tip);
    // The apex (knob 9); the frame's origin for the abstract form.
    [[nodiscard]] static Point apexPoint(TriangleForm form, const Rect &frame, double tip);
    // The tip a knob at the point gives, clamped to the frame's edge; the former tip in a frame of
    // no extent along the edge.
    [[nodiscard]] static double tipFromPoint(TriangleForm form, const Rect &frame, Point point, double formerTip);
    // The frame of an equilateral triangle on the same base, from the same origin.
    [[nodiscard]] static Rect naturalTriangleFrame(TriangleForm form, const Rect &frame);

    [[nodiscard]] double triangleTipFraction() const { return tip_; }
    void setTriangleTipFraction(double tip) { tip_ = tip; }

    [[nodiscard]] std::optional<QString> aParameterName() const override;
    [[nodiscard]] double aParameterValue() const override { return tip_; }
    void setAParameterValue(double value) override { tip_ = value; }
    [[nodiscard]] double defaultAParameterValue() const override { return kDefaultTip; }
    void initWithCLVRectGraphic(const CLVRectGraphic &other) override;

    // The natural frame alone; the tip is no natural property.
    [[nodiscard]] std::optional<PlistDictionary> naturalProperties() const override;
    [[nodiscard]] std::optional<PlistDictionary> currentNaturalProperties() const override;
    void overlayProperties(const PlistDictionary &properties) override;

    [[nodiscard]] double orientationGraphic() const override;
    [[nodiscard]] const CLVGraphicClass *classWithFlipSpec(int flipSpec) const override;
    void bezCreateWithRect(const Rect &rect) override;

    [[nodiscard]] bool acceptsConvertToFilledShape() const override;
    [[nodiscard]] bool acceptsFillet() const override { return true; }
    [[nodiscard]] GraphicList filletWithRadius(double radius, int type, bool addCircles) override;

    // --- knobs ----------------------------------------------------------------------------------

    [[nodiscard]] Index nKnobs() const override { return kApexKnob; }
    // Knob 9, on the apex.
    [[nodiscard]] std::optional<Point> parameterKnobPoint() override;
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;

    // --- snapping ---------------------------------------------------------------------------------

    // A triangle: the frame's four edges, then the two sides at the apex; a box arrow: its sides.
    [[nodiscard]] Index nSnappingLines() const override;
    void snappingLineAtIndex(Index index, Point *a, Point *b) override;
    // The two sides that meet at the apex.
    [[nodiscard]] Index orientSegments() const override { return 2; }
    void loadOrientWithIndex(Index index, Point *a, Point *b) override;
    // The outline's midpoint snapping points without the centre.
    [[nodiscard]] Index nSnappingPoints() const override { return std::max<Index>(0, midPointSnappingPoints() - 1); }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override
    {
        return midPointSnappingPointAtIndex(index, false);
    }
    [[nodiscard]] std::optional<CLVXMLElement> svgElement() override { return svgRepresentationPolygon(); }

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

private:
    double tip_ = kDefaultTip;
};

VELLORAN_CHART_MEMBER(CLVTriangleDown, CLVTriangle, TriangleForm, triangleForm, Down)
VELLORAN_CHART_MEMBER(CLVTriangleUp, CLVTriangle, TriangleForm, triangleForm, Up)
VELLORAN_CHART_MEMBER(CLVTriangleLeft, CLVTriangle, TriangleForm, triangleForm, Left)
VELLORAN_CHART_MEMBER(CLVTriangleRight, CLVTriangle, TriangleForm, triangleForm, Right)
VELLORAN_CHART_MEMBER(CLVDownBoxArrow, CLVTriangleDown, TriangleForm, triangleForm, DownBoxArrow)
VELLORAN_CHART_MEMBER(CLVUpBoxArrow, CLVTriangleUp, TriangleForm, triangleForm, UpBoxArrow)
VELLORAN_CHART_MEMBER(CLVLeftBoxArrow, CLVTriangleLeft, TriangleForm, triangleForm, LeftBoxArrow)
VELLORAN_CHART_MEMBER(CLVRightBoxArrow, CLVTriangleRight, TriangleForm, triangleForm, RightBoxArrow)

} // namespace velloran
