// CLVRoundedTextBubble: the speech bubble drawn as a rounded rectangle at the corner radius
// outside its text box, with the tip set into one side, and a radius knob at the lower left.
#pragma once

#include "text/kinds/CLVTextBubble.h"

namespace velloran {

class CLVRoundedTextBubble : public CLVTextBubble {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;

    // The smaller of the radius and half the box's smaller side (never below 0).
    [[nodiscard]] static double adjustRadius(double radius, const Rect &rect);
    [[nodiscard]] bool takesCornerRadius() const override { return true; }

    // On the box grown by the stored radius (not the drawn one).
    [[nodiscard]] Point baseHandlePoint() override;
    [[nodiscard]] Index textBoxKnobUnderPoint(Point point) override;
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    [[nodiscard]] bool editKnobAllowedWithNodes(Index knob, std::span<const CLVNode> nodes,
                                                std::optional<CLVNode> *conflict) const override;

protected:
    void buildBubblePath(BezierPath &path) override;
    [[nodiscard]] std::optional<Point> handlePointForKnob(Index knob) override;
    void drawTipHandles(GraphicViewHost *view) override;
};

// The box's edge-midpoint knob on the tip's edge, which may not be edited as a node (4 left,
// 2 top, 5 right, 7 bottom); 0 for another edge.
[[nodiscard]] Index bubbleTipEdgeMidpointKnob(std::uint64_t edge);

} // namespace velloran
