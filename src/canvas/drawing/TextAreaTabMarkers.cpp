#include "canvas/drawing/TextAreaTabMarkers.h"

#include "platform/GraphicsContext.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicRoles.h"

namespace velloran {

bool TextAreaTabMarkers::tabsOnScreen(const CLVGraphic &graphic) const
{
    const auto *area = graphic.role<TextAreaRole>();
    return area && area->tabsOnScreen();
}

void TextAreaTabMarkers::drawTabs(CLVGraphic &graphic)
{
    auto *area = graphic.role<TextAreaRole>();
    GraphicsContext *context = GraphicsContext::current();
    if (!area || !context)
        return;
    // The strip sits on the top edge of the unturned box, and turns with the text.
    context->saveGraphicsState();
    context->concatTransform(area->textRotationTransform());
    area->drawTabs();
    context->restoreGraphicsState();
}

} // namespace velloran
