/*
 * Works out a shadow's offset, blur and colour for a graphic at its window's zoom, then sets them
 * in the current context. setBitmapShadowFor returns true exactly when it has saved the graphics
 * state, so the caller must restore once for true and not at all for false.
 */
#include "model/graphic/GraphicPlatformShadow.h"

#include "attributes/CLVShadow.h"
#include "attributes/Color.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentControllerHost.h"
#include "platform/GraphicsContext.h"

#include <cmath>

namespace velloran {

GraphicsColor shadowGraphicsColor(const CLVShadow &shadow)
{
    return graphicsColorFromColor(shadow.shadowColor().value_or(CLVShadow::defaultShadowColor()));
}

std::optional<GraphicsShadow> platformShadowFor(const CLVShadow &shadow, const CLVGraphic &graphic, int renderTarget)
{
    const GraphicsShadow unzoomed = shadow.bitmapShadow();
    Size offset = unzoomed.offset;
    double blur = unzoomed.blurRadius;
    // An unzoomed target skips the range test as well, so it gets a shadow at any zoom.
    if (!(renderTarget & kRenderTargetUnzoomed)) {
        const DocumentControllerHost *controller = graphic.graphicController();
        const double zoom = controller ? controller->zoomPercent() * 0.01 : 1;
        // The negated comparisons also turn away a zoom that is not a number.
        if (!(zoom > kLowestShadowZoom) || !(zoom < kHighestShadowZoom))
            return std::nullopt;
        if (std::fabs(zoom - 1) > kShadowZoomSlack) {
            offset = {offset.width / zoom, offset.height / zoom};
            blur *= zoom;
        }
    }
    return GraphicsShadow{offset, blur, unzoomed.color};
}

bool setBitmapShadowFor(const CLVShadow &shadow, const CLVGraphic &graphic, int renderTarget)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return false;
    // Decided before the state is saved, so the early return leaves nothing to restore.
    const std::optional<GraphicsShadow> platformShadow = platformShadowFor(shadow, graphic, renderTarget);
    if (!platformShadow)
        return false;
    context->saveGraphicsState();
    context->setShadow(*platformShadow);
    return true;
}

} // namespace velloran
