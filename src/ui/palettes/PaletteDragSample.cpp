/*
 * Draws a sample graphic into an image of its own and fades it for dragging. The rounded rectangle
 * sample is dressed by the caller, then goes through the same drawing as any other graphic.
 */
#include "ui/palettes/PaletteDragSample.h"

#include "canvas/drag/CanvasDragImage.h"
#include "model/graphic/CLVColorModification.h"
#include "model/shapes/rounded/CLVRadiusRectangle.h"
#include "platform/GraphicsContext.h"

#include <QGuiApplication>

#include <algorithm>

namespace velloran {

namespace {

constexpr double kPaletteDragSampleWidth = 60;
constexpr double kPaletteDragSampleHeight = 36;
constexpr double kPaletteDragSampleOpacity = 0.6;
// Drawn as for a drag picture, not for the screen or print.
constexpr int kPaletteDragSampleRenderTarget = 2;

} // namespace

QImage paletteDragSampleImage(const std::function<bool(CLVRadiusRectangle &sample)> &dress)
{
    const std::shared_ptr<CLVRadiusRectangle> sample =
        CLVRadiusRectangle::propertyHolderRadiusRectangleWithSize(kPaletteDragSampleWidth, kPaletteDragSampleHeight);
    if (!sample || !dress(*sample))
        return {};
    return paletteDragGraphicImage(*sample);
}

QImage paletteDragGraphicImage(CLVGraphic &sample, double minimum)
{
    Rect bounds = sample.visibleBounds();
    // The size grows from the same origin, so a graphic smaller than the minimum sits at that
    // corner, not in the middle.
    bounds.size.width = std::max(bounds.width(), minimum);
    bounds.size.height = std::max(bounds.height(), minimum);
    // Written as a negated test so that a size that is not a number is refused too.
    if (!(bounds.width() > 0) || !(bounds.height() > 0))
        return {};
    const double ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    std::unique_ptr<GraphicsContext> context = GraphicsContext::makeImageContext(bounds.size, ratio);
    if (!context)
        return {};
    {
        const GraphicsContextScope scope(*context);
        // Moves the bounds' corner to the image's origin: bounds starting at (-2, -3) are shifted
        // by (2, 3).
        context->translate(-bounds.minX(), -bounds.minY());
        sample.drawWithRect(bounds, &CLVColorModification::noColorMod(), kPaletteDragSampleRenderTarget);
    }
    return dragImageCopy(context->takeImage(), kPaletteDragSampleOpacity);
}

} // namespace velloran
