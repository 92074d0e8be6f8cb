#include "model/graphic/GradientFillToGraphic.h"

#include "attributes/CLVGradientFill.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicRoles.h"

namespace velloran {

void drawGradientFillToGraphic(const CLVGradientFill &fill, CLVGraphic &graphic, GraphicsContext &context)
{
    if (!fill.gradientFillIsOn())
        return;
    const std::optional<BezierPath> outline = graphic.bezPathForGradientFill();
    if (!outline)
        return;
    const GradientHostGeometry host{graphic.nativeCenterGraphic(), graphic.hiddenBounds()};
    if (const auto *wall = dynamic_cast<const GradientWallRole *>(&graphic)) {
        GradientWallSides sides;
        wall->constructGradientPaths(sides.left, sides.right);
        sides.height = wall->gradientHeight();
        fill.drawGradientFill(context, &*outline, &sides, &host);
        return;
    }
    fill.drawGradientFill(context, &*outline, nullptr, &host);
}

} // namespace velloran
