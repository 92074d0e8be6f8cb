// The picture dragged from the hatch palette's library drag icon: a sample rounded rectangle
// carrying the hatch the palette shows, faded.
#include "ui/palettes/hatch/CLVHatchPanel.h"

#include "canvas/drag/CanvasDragImage.h"
#include "model/graphic/CLVColorModification.h"
#include "model/shapes/rounded/CLVRadiusRectangle.h"
#include "platform/GraphicsContext.h"

#include <QGuiApplication>

namespace velloran {

namespace {

constexpr double kHatchDragSampleWidth = 60;
constexpr double kHatchDragSampleHeight = 36;
constexpr double kHatchDragSampleOpacity = 0.6;
// Drawn as for a drag picture, not for the screen or print.
constexpr int kHatchDragSampleRenderTarget = 2;

} // namespace

QImage CLVHatchPanel::propertyDraggingImage() const
{
    const std::shared_ptr<const CLVHatch> hatch = shownHatch();
    const std::shared_ptr<CLVRadiusRectangle> sample =
        CLVRadiusRectangle::propertyHolderRadiusRectangleWithSize(kHatchDragSampleWidth, kHatchDragSampleHeight);
    if (!sample || !hatch)
        return {};
    sample->setGraphicHatch(hatch);
    const Rect bounds = sample->visibleBounds();
    if (!(bounds.width() > 0) || !(bounds.height() > 0))
        return {};
    const double ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    std::unique_ptr<GraphicsContext> context = GraphicsContext::makeImageContext(bounds.size, ratio);
    if (!context)
        return {};
    {
        const GraphicsContextScope scope(*context);
        context->translate(-bounds.minX(), -bounds.minY());
        sample->drawWithRect(bounds, &CLVColorModification::noColorMod(), kHatchDragSampleRenderTarget);
    }
    return dragImageCopy(context->takeImage(), kHatchDragSampleOpacity);
}

} // namespace velloran
