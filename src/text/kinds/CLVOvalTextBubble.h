// CLVOvalTextBubble ("Oval Text Bubble"): an ellipse inscribed in the text box with a gap cut for
// the tip's base and the tip set into it. The tip's place is a fraction of the ellipse's perimeter
// (measured from its rightmost point, clockwise), and the handles follow the ellipse.
// CLVShoutTextBubble ("Shout Bubble") stands thirty spikes on the same ellipse around the tip.
#pragma once

#include "geometry/CLVBezSegment.h"
#include "text/kinds/CLVTextBubble.h"

namespace velloran {

class CLVOvalTextBubble : public CLVTextBubble {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;

    // The ellipse inscribed in the box as segments (four cubic quarters from its rightmost point,
    // clockwise), made again only when the box changed; and its path and perimeter.
    const CLVBezSegmentList &masterOvalPathSegs();
    [[nodiscard]] const BezierPath &ovalBubblePath();
    [[nodiscard]] double ovalPerimeter();
    // The ellipse point at a perimeter fraction (wrapped into [0, 1)), with the direction of
    // travel there.
    [[nodiscard]] Point ovalPointAtFraction(double fraction, double *tangent);

    [[nodiscard]] Point baseHandlePoint() override;
    [[nodiscard]] Point baseWidthHandlePoint() override;
    [[nodiscard]] Point tipHandlePoint() override;
    [[nodiscard]] Point bendHandlePoint() override;
    [[nodiscard]] Point cachedTipBaseStartPoint() { return (void)textBoxPath(), cachedTipBaseStartPoint_; }
    [[nodiscard]] Point cachedTipBaseEndPoint() { return (void)textBoxPath(), cachedTipBaseEndPoint_; }

protected:
    void buildBubblePath(BezierPath &path) override;
    void translateBubbleCaches(Point vector) override;
    void tipDrag(Point vector, std::uint64_t modifierFlags) override;
    void baseDrag(Point vector, std::uint64_t modifierFlags) override;
    void baseWidthDrag(Point vector, std::uint64_t modifierFlags) override;
    void bendDrag(Point vector, std::uint64_t modifierFlags) override;
    void drawBubbleFrame(GraphicsContext &context) override;
    [[nodiscard]] std::vector<Index> edgeMidpointKnobs() const override { return {2, 5, 7, 4}; }

    // The tip between the two ends of the base (the outline's current point is the base start)
    // with the outward direction from the ends; stores the cached points.
    void appendOvalTip(BezierPath &path, Point baseStart, Point baseEnd);
    // The tip's length in points: the fraction of half the perimeter.
    [[nodiscard]] double ovalTipLength();
    // The outward direction at the base, from the cached base ends.
    [[nodiscard]] double ovalBaseNormal();

private:
    BezierPath ovalBubblePath_;
    CLVBezSegmentList ovalBubbleSegs_;
    std::optional<Rect> ovalSegsBounds_;
    double ovalPerimeter_ = 0;
    Point cachedTipHandlePoint_;
    Point cachedTipBaseStartPoint_;
    Point cachedTipBaseEndPoint_;
};

class CLVShoutTextBubble : public CLVOvalTextBubble {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;

    [[nodiscard]] BezierPath coreTextBoxPath() override { return ovalBubblePath(); }

protected:
    void buildBubblePath(BezierPath &path) override;
    void drawBubbleFrame(GraphicsContext &context) override;
    void drawTipHandles(GraphicViewHost *view) override;
};

} // namespace velloran
