/*
 * Makes a graphic through the class's factory, settles its frame and lets the builder write the
 * path straight into it. It answers null when the class has no factory or makes something other
 * than a path graphic.
 */
#include "model/path/variants/VariantDefaults.h"

#include "attributes/CLVGraphicStyle.h"
#include "model/graphic/GraphicKind.h"

namespace velloran {

namespace {

constexpr Size kVariantDefaultSize{140, 75};

} // namespace

std::shared_ptr<CLVGraphic> variantDefaultGraphic(
    const CLVGraphicClass &graphicClass, const Rect &bounds,
    const std::function<void(BezierPath &path, double x, double y, double w, double h)> &builder)
{
    std::shared_ptr<CLVGraphic> graphic = graphicClass.make ? graphicClass.make() : nullptr;
    auto *bezier = graphicOfKind<CLVBezier>(graphic.get());
    if (!bezier)
        return nullptr;
    Rect frame = bounds;
    if (frame.width() == 0)
        frame.size = kVariantDefaultSize;
    const std::shared_ptr<const CLVGraphicStyle> style = bezier->graphicStyle();
    const double inset = style && style->drawsLine() ? style->lineWidth() / 2 : 0;
    frame = rectInset(frame, inset, inset);
    builder(bezier->bezPath(), frame.minX(), frame.minY(), frame.width(), frame.height());
    // The builder changed the path directly, so bounds worked out earlier must be dropped.
    bezier->invalidateBounds();
    return graphic;
}

} // namespace velloran
