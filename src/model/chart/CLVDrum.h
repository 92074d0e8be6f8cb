// The drums: a cylinder seen slanted, drawn in its frame as a whole near end face, two straight
// sides and the outer half of the far end face. One fraction shapes it, the bow D (parameter A,
// "Tilt", default 0.125): each end ellipse's half-axis along the drum's axis as a fraction of the
// frame's extent along it. The direction names the frame edge the near face lies on.
//
// The outline is one open run of cubics (quarter ellipses with their arms halfway to the box
// corner, sides at their thirds). Down and Left draw the near face's inner half a second time and
// end at their start (eleven curves); Up and Right stop at the near face's other end (nine), so a
// fill closes them across the near face.
//
// Knob 9, drawn in plain blue, is the near face's inner apex; its drag snaps with the grid pair,
// keeps D in [0, 0.375] (three quarters of the extent, halved), hands back the knob's real move and
// leaves the change notice to the canvas; in a frame of no extent it keeps the former bow. A drum
// never combines, and turning it freely makes a Bezier path of it first.
//
// Stored: the rectangle's keys and "DrumBowFraction".
#pragma once

#include "model/chart/CLVFatArrow.h"

#include <vector>

namespace velloran {

inline constexpr char kDrumBowFractionKey[] = "DrumBowFraction";

class CLVDrum : public CLVRectGraphic {
public:
    static constexpr double kDefaultBow = 0.125;
    static constexpr Index kBowKnob = 9;

    CLVDrum() = default;
    explicit CLVDrum(const CLVGraphic &source) : CLVRectGraphic(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    [[nodiscard]] virtual ArrowDirection drumDirection() const { return ArrowDirection::None; }

    // The open outline of a direction in a frame; none for the abstract form.
    [[nodiscard]] static BezierPath drumOutline(ArrowDirection direction, const Rect &frame, double bow);
    // Knob 9, the near face's inner apex; the frame's origin for the abstract form.
    [[nodiscard]] static Point bowKnobPoint(ArrowDirection direction, const Rect &frame, double bow);
    // The bow a knob at the point gives: its distance from the near edge along the axis, at most
    // three quarters of the extent, over twice the extent; the former bow in a frame of no extent.
    [[nodiscard]] static double bowFromKnobPoint(ArrowDirection direction, const Rect &frame, Point point, double former);
    // The member class of a direction; none for no direction.
    [[nodiscard]] static const CLVGraphicClass *drumMemberClass(ArrowDirection direction);

    [[nodiscard]] double drumBowFraction() const { return bow_; }
    void setDrumBowFraction(double value) { bow_ = value; }

    [[nodiscard]] std::optional<QString> aParameterName() const override;
    [[nodiscard]] double aParameterValue() const override { return bow_; }
    void setAParameterValue(double value) override { bow_ = value; }
    [[nodiscard]] double defaultAParameterValue() const override { return kDefaultBow; }
    void initWithCLVRectGraphic(const CLVRectGraphic &other) override;

    void bezCreateWithRect(const Rect &rect) override;
    [[nodiscard]] double orientationGraphic() const override { return arrowOrientationAngle(drumDirection()); }
    [[nodiscard]] const CLVGraphicClass *classWithFlipSpec(int flipSpec) const override;
    [[nodiscard]] bool acceptsCombine() const override { return false; }
    // The drawn outline, for tangent snapping.
    void loadPathsForTangentCheck(std::vector<BezierPath> &paths) const override;

    // --- knobs ----------------------------------------------------------------------------------

    [[nodiscard]] Index nKnobs() const override { return kBowKnob; }
    [[nodiscard]] std::optional<Point> parameterKnobPoint() override;
    void drawHandlesInView(GraphicViewHost *view) override;
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

private:
    double bow_ = kDefaultBow;
};

VELLORAN_CHART_MEMBER(CLVDownDrum, CLVDrum, ArrowDirection, drumDirection, Down)
VELLORAN_CHART_MEMBER(CLVLeftDrum, CLVDrum, ArrowDirection, drumDirection, Left)
VELLORAN_CHART_MEMBER(CLVRightDrum, CLVDrum, ArrowDirection, drumDirection, Right)
VELLORAN_CHART_MEMBER(CLVUpDrum, CLVDrum, ArrowDirection, drumDirection, Up)

} // namespace velloran
