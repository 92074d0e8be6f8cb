// The tear-offs: a frame with one edge torn, one member per direction named after the torn edge.
// They have no parameter: the tear's depth follows from the frame, T = (w + h) / 2 x 0.08569, set
// back from the frame edge, and the torn edge is one cubic whose controls stand S = 3.50089 T off
// the set-back line in opposite directions, so that it swings about one T to each side. Only the
// eight frame knobs act on them. The nine snapping points come from the frame less the torn strip;
// the snapping lines are the three straight edges of the frame. Nothing is stored beyond the
// rectangle's keys.
#pragma once

#include "model/chart/CLVRectGraphic.h"

namespace velloran {

enum class TearOffForm { None, Down, Up, Left, Right };

class CLVTearOff : public CLVRectGraphic {
public:
    static constexpr double kTearWidthFactor = 0.08569;
    static constexpr double kControlShiftFactor = 3.50089;

    CLVTearOff() = default;
    explicit CLVTearOff(const CLVGraphic &source) : CLVRectGraphic(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] virtual TearOffForm tearOffForm() const { return TearOffForm::None; }

    [[nodiscard]] static double tearWidthForRect(const Rect &frame) { return (frame.width() + frame.height()) / 2 * kTearWidthFactor; }
    [[nodiscard]] static double controlShiftForTearWidth(double tearWidth) { return tearWidth * kControlShiftFactor; }
    // The frame less the torn strip; the frame itself for the abstract form.
    [[nodiscard]] static Rect snappingPointRect(TearOffForm form, const Rect &frame);

    [[nodiscard]] double orientationGraphic() const override;
    [[nodiscard]] const CLVGraphicClass *classWithFlipSpec(int flipSpec) const override;
    void bezCreateWithRect(const Rect &rect) override;

    [[nodiscard]] Index orientSegments() const override { return 0; }
    [[nodiscard]] Index nSnappingPoints() const override { return 9; }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override;
    [[nodiscard]] Index nSnappingLines() const override { return 3; }
    void snappingLineAtIndex(Index index, Point *a, Point *b) override;
};

VELLORAN_CHART_MEMBER(CLVDownTearOff, CLVTearOff, TearOffForm, tearOffForm, Down)
VELLORAN_CHART_MEMBER(CLVUpTearOff, CLVTearOff, TearOffForm, tearOffForm, Up)
VELLORAN_CHART_MEMBER(CLVLeftTearOff, CLVTearOff, TearOffForm, tearOffForm, Left)
VELLORAN_CHART_MEMBER(CLVRightTearOff, CLVTearOff, TearOffForm, tearOffForm, Right)

} // namespace velloran
