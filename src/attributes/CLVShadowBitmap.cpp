// The shadow as the drawing context casts it, and back.
#include "attributes/CLVShadow.h"

#include "foundation/Angles.h"
#include "platform/GraphicsContext.h"

#include <cmath>

namespace velloran {

namespace {

// How close two context shadows must be to count as the same.
constexpr double kBitmapShadowMatchTolerance = 1e-4;

} // namespace

const QStringList &shadowMethodNameStrings()
{
    static const QStringList names = {shadowMethodName(ShadowMethod::Bitmap, true),
                                      shadowMethodName(ShadowMethod::Vector, true)};
    return names;
}

bool bitmapShadowMatchesShadow(const GraphicsShadow &a, const GraphicsShadow &b)
{
    return std::fabs(a.blurRadius - b.blurRadius) <= kBitmapShadowMatchTolerance &&
           std::fabs(a.offset.width - b.offset.width) <= kBitmapShadowMatchTolerance &&
           std::fabs(a.offset.height - b.offset.height) <= kBitmapShadowMatchTolerance && a.color == b.color;
}

GraphicsShadow CLVShadow::bitmapShadow() const
{
    const Point shift = shadowShift();
    return GraphicsShadow{Size{shift.x, shift.y}, shadowBlurRadius_,
                          graphicsColorFromColor(shadowColor_.value_or(defaultShadowColor()))};
}

void CLVMutableShadow::loadFromGraphicsShadow(const GraphicsShadow &shadow)
{
    const double dx = shadow.offset.width;
    const double dy = shadow.offset.height;
    shadowDrop_ = std::hypot(dx, dy);
    // The shift points at -angle with y down; the angle is the direction of (dx, -dy).
    shadowAngleDegrees_ = angleBetweenPoints(Point{0, 0}, Point{dx, -dy}) * 180 / kPi;
    shadowBlurRadius_ = shadow.blurRadius;
    shadowColor_ = Color::srgb(shadow.color.red, shadow.color.green, shadow.color.blue, shadow.color.alpha);
    shadowOn_ = true;
}

} // namespace velloran
