/*
 * Each part is painted by its own closure, which does nothing when the style switches that part
 * off or has no colour for it; the stroke position then decides only the order of the two calls.
 */
#include "attributes/GraphicStyleDrawing.h"

#include "attributes/CLVGraphicStyle.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

namespace velloran {

void drawPathWithGraphicStyle(GraphicsContext &context, BezierPath path, const CLVGraphicStyle &style,
                              double minLineWidth)
{
    // Must come before both closures, since strokePath is given no width or dash of its own.
    style.applyStyleToBezier(path, minLineWidth);
    const auto paintFill = [&] {
        if (!style.drawsFill() || !style.fillColor())
            return;
        style.applyFillColor(context);
        context.fillPath(path);
    };
    const auto paintLine = [&] {
        if (!style.drawsLine() || !style.lineColor())
            return;
        style.applyLineColor(context);
        context.strokePath(path);
    };
    if (style.strokePosition() == StrokePosition::Back) {
        paintLine();
        paintFill();
    } else {
        paintFill();
        paintLine();
    }
}

} // namespace velloran
