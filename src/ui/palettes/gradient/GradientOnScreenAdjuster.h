// The on-screen gradient adjuster: over a selected graphic whose fill adjusts on screen, a short
// handle from near the centre along the gradient angle ends in a round knob whose distance from
// the centre shows the radius; Conical and ConicBlend fills also show a circle with a second
// knob for the symmetry angle. Dragging the first knob turns the angle and sets the radius
// (Shift snaps the angle to 30 degrees, Control changes only the radius, Command only the
// angle); dragging the second turns the symmetry axis.
//
// Every drag step gives the graphic a new fill made from a mutable copy of its own; the canvas
// records the drag as one undo step. The knobs' hit rectangles are those of the last drawing.
//
// Main thread only.
#pragma once

#include "attributes/CLVGradientFill.h"
#include "model/hosts/GradientAdjusterHost.h"

#include <unordered_map>

namespace velloran {

// The adjuster's shape for a graphic of the bounds, fill and half handle width.
struct GradientAdjusterGeometry {
    Point center;
    double r0 = 0;          // half the shorter side
    double knobDistance = 0; // R0 × (0.2 + 0.6 × radius fraction)
    Point knob;             // centre of the angle-and-radius knob
    double symmetryDiameter = 0;
    Point symmetryKnob;
    double halfHandle = 0;

    [[nodiscard]] static GradientAdjusterGeometry with(const Rect &bounds, const CLVGradientFill &fill, double halfHandle);
    // Too small to show: R0 at most 8 half handle widths.
    [[nodiscard]] bool hidden() const { return r0 <= 8 * halfHandle; }
    // R0 × (0.2 + 0.6 × fraction).
    [[nodiscard]] double knobDistanceForFraction(double fraction) const { return r0 * (0.2 + 0.6 * fraction); }
};

// The radius fraction the knob shows: radius / 100 within 0-1, or 0.95 for kinds without a radius.
[[nodiscard]] double gradientAdjusterRadiusFraction(const CLVGradientFill &fill);

// A drag step on a working copy of a fill, for a graphic with the geometry: the fill changes and
// the vector becomes the knob's actual movement. The knob codes of GradientAdjusterHost.
void dragGradientAdjusterKnob(CLVMutableGradientFill &fill, const GradientAdjusterGeometry &geometry, Index knob,
                              Point &vector, std::uint64_t modifierFlags);

class GradientOnScreenAdjuster final : public GradientAdjusterHost {
public:
    [[nodiscard]] Index knobUnderPoint(const CLVGradientFill &fill, CLVGraphic &graphic, Point point) override;
    void drawOnScreenAdjusterToGraphic(const CLVGradientFill &fill, CLVGraphic &graphic) override;
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags, CLVGraphic &graphic) override;
    [[nodiscard]] Point cursorPointForKnob(Index knob, CLVGraphic &graphic) override;

    // The graphic's half handle width: its window's, or 4 outside a window.
    [[nodiscard]] static double halfHandleWidthOf(const CLVGraphic &graphic);

private:
    struct KnobRects {
        Rect adjust;
        Rect symmetry;
    };
    // Keyed by graphic; only compared, never followed. Forgotten wholesale when it grows large:
    // the next drawing records what is on screen again.
    std::unordered_map<const CLVGraphic *, KnobRects> knobRects_;
};

} // namespace velloran
