// CLVWeld: a join whose path members are drawn as one continuous path, each following piece
// welded to the path so far at the nearest pair of ends (reversed where needed, a gap bridged by
// a line). The members stay separate paths in chain order: every addition or insertion, the
// reader's included, reorders them from the first member. The welded outline is built anew on
// every request. Everything else is the join's.
#pragma once

#include "model/group/CLVJoin.h"

namespace velloran {

inline constexpr char kCLVWeldClassName[] = "CLVWeld";

class CLVWeld : public CLVJoin {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;

    // Reorders the members into a chain from the first one.
    void orderGraphics();
    void groupAddGraphic(const std::shared_ptr<CLVGraphic> &graphic) override;
    void groupAddNewGraphic(const std::shared_ptr<CLVGraphic> &graphic) override;
    void groupAddGraphic(const std::shared_ptr<CLVGraphic> &graphic, GraphicList *graphicsAdded) override;
    void groupInsertGraphic(const std::shared_ptr<CLVGraphic> &graphic, Index index) override;

    // The welded outline; none when the weld is empty or its first member is not a path.
    [[nodiscard]] std::optional<BezierPath> bezPath() const override;

    // Whether the welded outline is effectively closed.
    [[nodiscard]] bool acceptsCombine() const override;
    [[nodiscard]] bool acceptsReversePath() const override { return true; }
    [[nodiscard]] GraphicList objectsForReversePath() const override;
    [[nodiscard]] bool acceptsGradient(const CLVGradientFill &) const override { return true; }
    // The lead's gradient exists and has a type other than none.
    [[nodiscard]] bool gradientFillIsOn() const override;
    [[nodiscard]] bool shouldDrawOnScreenGradientAdjuster() const override { return gradientFillIsOn(); }
    // The weld alone, not its members.
    void expandedAllGradientFillGraphics(GraphicList &graphics) override;

    // A weld shows and moves no pivot handles of its members.
    [[nodiscard]] bool anyNestedPivots() const override { return false; }
    [[nodiscard]] Index numberNestedPivotKnobs() const override { return 0; }
    [[nodiscard]] Index pivotNestedKnobUnderPoint(Point) override { return 0; }
    bool resizePivotKnob(Index, Point &, std::uint64_t) override { return false; }
};

} // namespace velloran
