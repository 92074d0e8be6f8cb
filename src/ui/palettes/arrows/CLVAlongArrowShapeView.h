// The along page's editor view: the base editor with a notch at the top-left corner of its
// frame, the "on corner", where a click that hits no handle switches the along shape on or off.
#pragma once

#include "ui/palettes/arrows/CLVArrowShapeView.h"

namespace velloran {

class CLVAlongArrowShapeView final : public CLVArrowShapeView {
public:
    static constexpr double kOnCornerWidth = 44;
    static constexpr double kOnCornerHeight = 18;

    explicit CLVAlongArrowShapeView(QWidget *parent = nullptr);

    // The corner at the top left of the outline rectangle.
    [[nodiscard]] Rect alongOnButtonRect() const;
    void mouseDownAt(Point point) override;

protected:
    void setupOutlinePaths() override;
};

} // namespace velloran
