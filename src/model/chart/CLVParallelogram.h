// CLVParallelogram: the free parallelogram, whose two slants are set apart and which turns to any
// angle. It is no frame-drawn chart shape but a function-curve shape (model/math/CLVMathRotRect.h)
// whose curve is replaced by a closed four-sided outline: it keeps the turned rectangle's centre,
// sides, angle, eight frame knobs, angle knob (9), creation and moves.
//
// In the turned frame's own coordinates (origin at the centre, x along the width W, y along the
// height H, y = -H/2 the upper edge), with o the over and d the down fraction:
// P0 = (-W/2 + oW, -H/2 + dH), P1 = (W/2, -H/2), P2 = (W/2 - oW, H/2 - dH), P3 = (-W/2, H/2).
// P1 and P3 are fixed corners; P0 and P2 move together about the centre, so the outline is always
// a parallelogram (o = d = 0 the frame, o = d = 0.5 the diagonal P1-P3).
//
// Knob 10 (over) stands on the upper edge above P0, knob 11 (down) on the left edge level with it;
// their drags set the fraction from the pointer's own coordinate, 0.5 past the centre line and 0
// past the edge. The details drawer's variables are o ("Over:") and d ("Down:"), clamped to
// [0, 0.5]; setters and files store them unchecked. Flips turn it in place. Stored: the turned
// rectangle's keys, "DownParallelogramChartFraction" and "OverParallelogramChartFraction".
#pragma once

#include "model/math/CLVMathRotRect.h"

#include <array>

namespace velloran {

inline constexpr char kDownParallelogramChartFractionKey[] = "DownParallelogramChartFraction";
inline constexpr char kOverParallelogramChartFractionKey[] = "OverParallelogramChartFraction";

class CLVParallelogram : public CLVMathRotRect {
public:
    static constexpr double kDefaultFraction = 0.25;
    static constexpr Index kOverKnob = 10;
    static constexpr Index kDownKnob = 11;

    CLVParallelogram() = default;
    explicit CLVParallelogram(const CLVGraphic &source) : CLVMathRotRect(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // A chart shape: its slant along the dragged box's width, as its tool's graphic stands.
    [[nodiscard]] double creationAngleDegrees() const override { return 0; }
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    void initWithMathGraphic(const CLVMathRotRect &source) override;

    [[nodiscard]] double overParallelogramChartFraction() const { return over_; }
    void setOverParallelogramChartFraction(double fraction) { over_ = fraction; }
    [[nodiscard]] double downParallelogramChartFraction() const { return down_; }
    void setDownParallelogramChartFraction(double fraction) { down_ = fraction; }
    // The outline's four vertices P0 to P3 in the own frame.
    [[nodiscard]] std::array<Point, 4> ownVertices() const;

    // --- the details drawer's variables: o and d, clamped to [0, 0.5] when set ----------------------
    [[nodiscard]] double mathVariable1() const override { return over_; }
    void setMathVariable1(double value) override;
    [[nodiscard]] std::optional<QString> titleVariable1() const override;
    [[nodiscard]] double mathVariable2() const override { return down_; }
    void setMathVariable2(double value) override;
    [[nodiscard]] std::optional<QString> titleVariable2() const override;

    BezierPath &masterRotatedRectPath() override;
    // In place: the class never changes.
    std::shared_ptr<CLVGraphic> flipWithFlipSpec(int flipSpec) override { return mathFlipWithFlipSpec(flipSpec); }
    [[nodiscard]] bool flipRequiesSwap(int) const override { return false; }

    [[nodiscard]] bool acceptsConvertToFilledShape() const override;
    [[nodiscard]] bool acceptsFillet() const override { return true; }
    [[nodiscard]] GraphicList filletWithRadius(double radius, int type, bool addCircles) override;
    [[nodiscard]] bool acceptsTextInsert() const override { return !graphicContainsText(); }
    [[nodiscard]] bool acceptsCombine() const override { return true; }
    [[nodiscard]] bool acceptsConvertToClosed() const override { return false; }
    [[nodiscard]] bool isGraphicClosedBezier() const override { return true; }
    // The tape follows the drawn outline, not the oval the base would read.
    void bezPathTapePoint(Point *point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                          std::uint64_t flags) override
    {
        CLVBezier::bezPathTapePoint(point, markInfo, radius, found, flags);
    }

    // --- knobs ------------------------------------------------------------------------------------
    [[nodiscard]] Index nKnobs() const override { return CLVMathRotRect::nKnobs() + 2; }
    [[nodiscard]] Index maxKnobIndex() const override { return kDownKnob; }
    [[nodiscard]] Point overParallelogramHandlePoint() const;
    [[nodiscard]] Point downParallelogramHandlePoint() const;
    // P0 on the canvas.
    [[nodiscard]] Point cornerReferenceParallelogramHandlePoint() const;
    [[nodiscard]] Point pointForKnob(Index knob) override;
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    void drawHandlesInView(GraphicViewHost *view) override;
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    Rect generateSelectedBounds() override;
    // The fraction a knob of a side of length extent gives at minus the own coordinate m, for a
    // half handle width s.
    [[nodiscard]] static double fractionForKnobDistance(double m, double extent, double halfHandle);

    // --- snapping ---------------------------------------------------------------------------------
    [[nodiscard]] Index nSnappingLines() const override { return 4; }
    void snappingLineAtIndex(Index index, Point *a, Point *b) override;
    // The lines joining the middles of opposite sides.
    [[nodiscard]] Index orientSegments() const override { return 2; }
    void loadOrientWithIndex(Index index, Point *a, Point *b) override;
    [[nodiscard]] Index nSnappingPoints() const override { return midPointSnappingPoints(); }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override { return midPointSnappingPointAtIndex(index); }
    [[nodiscard]] double bestDistanceFromPoint(Point p, Point *pointFound, const Rect &,
                                               const CLVGraphic *callingGraphic) override
    {
        return bestPathDistanceFromPoint(p, pointFound, callingGraphic, true);
    }

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

protected:
    [[nodiscard]] bool strokeJoinsShowOnOutline() const override { return true; }

private:
    Index resizeFractionKnob(Index knob, Point &vector);

    double down_ = kDefaultFraction;
    double over_ = kDefaultFraction;
};

} // namespace velloran
