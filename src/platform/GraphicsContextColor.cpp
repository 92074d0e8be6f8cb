#include "platform/GraphicsContextColor.h"

#include <QColor>

#include <algorithm>

namespace velloran {

namespace {

float unitComponent(double value)
{
    // std::clamp passes NaN through; a NaN component must not reach Qt, which warns and
    // answers an invalid colour.
    if (!(value > 0))
        return 0.0f;
    return static_cast<float>(std::min(value, 1.0));
}

} // namespace

QColor toQColor(const GraphicsColor &color)
{
    return QColor::fromRgbF(unitComponent(color.red), unitComponent(color.green), unitComponent(color.blue),
                            unitComponent(color.alpha));
}

GraphicsColor fromQColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return {rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF()};
}

} // namespace velloran
