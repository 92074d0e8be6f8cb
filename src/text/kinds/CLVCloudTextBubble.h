// CLVCloudTextBubble ("Thought Bubble"): the text inside a scalloped cloud stretched over its box,
// with a trail of three shrinking circles from the box towards the tip's point in place of a
// pointed tip. The tip parameters, handles and drags are the base bubble's on the rectangular box.
#pragma once

#include "text/kinds/CLVTextBubble.h"

#include <array>

namespace velloran {

class CLVCloudTextBubble : public CLVTextBubble {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;

    // The three circles, largest first (built with the outline).
    [[nodiscard]] std::vector<BezierPath> bubbleExtraPaths() override;
    [[nodiscard]] std::vector<BezierPath> svgBoxExtraPaths() override { return bubbleExtraPaths(); }
    [[nodiscard]] Rect coreTextBubbleRect() override;
    [[nodiscard]] bool editKnobAllowedWithNodes(Index knob, std::span<const CLVNode> nodes,
                                                std::optional<CLVNode> *conflict) const override;
    // The text area's drawing in the cloud, then the circles in the same style.
    void drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget) override;

protected:
    void buildBubblePath(BezierPath &path) override;
    void drawBubbleFrame(GraphicsContext &context) override;
    void translateBubbleCaches(Point vector) override;

private:
    std::array<BezierPath, 3> circles_;
};

} // namespace velloran
