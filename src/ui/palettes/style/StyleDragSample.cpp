// The picture dragged from the style palette's library drag icon: a sample rounded rectangle in
// the style the palette shows, faded.
#include "ui/palettes/style/CLVStylePanel.h"

#include "canvas/drag/CanvasDragImage.h"
#include "model/graphic/CLVColorModification.h"
#include "model/shapes/rounded/CLVRadiusRectangle.h"
#include "platform/GraphicsContext.h"

#include <QGuiApplication>

namespace velloran {

namespace {

constexpr double kStyleDragSampleWidth = 60;
constexpr double kStyleDragSampleHeight = 36;
constexpr double kStyleDragSampleOpacity = 0.6;
// Drawn as for a drag picture, not for the screen or print.
constexpr int kStyleDragSampleRenderTarget = 2;

} // namespace

QImage CLVStylePanel::propertyDraggingImage() const
{
    const std::shared_ptr<const CLVGraphicStyle> &style = panelTarget_ ? panelTarget_ : userDefaultGraphicStyle();
    const std::shared_ptr<CLVRadiusRectangle> sample =
        CLVRadiusRectangle::propertyHolderRadiusRectangleWithSize(kStyleDragSampleWidth, kStyleDragSampleHeight);
    if (!sample || !style)
        return {};
    sample->setGraphicStyle(style);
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
        sample->drawWithRect(bounds, &CLVColorModification::noColorMod(), kStyleDragSampleRenderTarget);
    }
    return dragImageCopy(context->takeImage(), kStyleDragSampleOpacity);
}

} // namespace velloran
