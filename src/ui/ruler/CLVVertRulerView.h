// The ruler along the left of the canvas. It follows the canvas downwards; its labels are turned
// a quarter left and its ticks run leftwards from the edge next to the canvas.
#pragma once

#include "ui/ruler/CLVRulerView.h"

namespace velloran {

class CLVVertRulerView final : public CLVRulerView {
public:
    CLVVertRulerView(CLVDocumentRuler &owner, QWidget *parent);

    [[nodiscard]] bool rulerRangeInDocUnits(double &start, double &end) const override;
    [[nodiscard]] double baseTickHeight() const override { return 0.7 * width(); }
    [[nodiscard]] std::optional<RulerAxis> rulerAxis() const override { return RulerAxis::Vertical; }

protected:
    [[nodiscard]] QPointF tickStartPointForPoint(double at) const override;
    [[nodiscard]] QPointF tickEndPointForPoint(QPointF start, double length) const override;
    void drawBorder(QPainter &painter) const override;
    void drawRulerLabels(QPainter &painter) const override;
    [[nodiscard]] RulerUpdateCause otherAxisScrollCause() const override { return RulerUpdateHorizontalScroller; }
    [[nodiscard]] bool runsVertically() const override { return true; }
    [[nodiscard]] int minLabelsForTicks() const override { return 2; }
};

} // namespace velloran
