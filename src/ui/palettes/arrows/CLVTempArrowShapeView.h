// The working page's editor view: the working path (the palette's outline at hand, not yet any
// shape of the arrow) drawn in the base editor's frame, lowered to leave a strip at the top for
// three apply buttons that put the outline on the start, along or end page, and the palette's
// history stepper beside them. It has no reference point; its menu has no transforms, and offers Clear
// History while the history has entries.
#pragma once

#include "ui/palettes/arrows/CLVArrowShapeView.h"

namespace velloran {

class CLVTempArrowShapeView final : public CLVArrowShapeView {
public:
    static constexpr double kButtonStripHeight = 24;
    static constexpr double kApplyButtonWidth = 22;
    static constexpr double kApplyButtonHeight = 12;
    static constexpr double kApplyLetterPointSize = 11;
    static constexpr Point kStartButtonOrigin{9, 96};
    static constexpr Point kAlongButtonOrigin{46, 96};
    static constexpr Point kEndButtonOrigin{86, 96};

    explicit CLVTempArrowShapeView(QWidget *parent = nullptr);

    [[nodiscard]] Rect arrowDrawRect() const override;
    // The stepper's place in the view (y upwards).
    [[nodiscard]] static constexpr Rect historyStepperRect() { return {129, 89, 13, 25}; }
    using CLVArrowShapeView::setArrowPanel;
    // The palette, and its history stepper, which is placed in the view and becomes its child.
    void setArrowPanel(CLVArrowPanel *panel, QWidget *historyStepper);
    [[nodiscard]] static Rect applyButtonRect(Point origin)
    {
        return {origin, {kApplyButtonWidth, kApplyButtonHeight}};
    }
    void mouseDownAt(Point point) override;
    [[nodiscard]] std::unique_ptr<QMenu> menuForEvent() override;

protected:
    void drawArrowShapeView(GraphicsContext &context) override;
    [[nodiscard]] bool showsReference() const override { return false; }
    void addTransformsArrowShapeToContextualMenu(QMenu &menu) override { (void)menu; }

private:
    void drawApplyStartAlongEndButtons(GraphicsContext &context) const;
    // The filled button with its letter, right-aligned letterInset before a + 22.
    void drawApplyButton(GraphicsContext &context, const BezierPath &shape, Point origin, const QString &letter,
                         double letterInset, bool enabled) const;
};

} // namespace velloran
