#include "canvas/drawing/TextAreaTabMarkers.h"

#include "platform/GraphicsContext.h"
#include "text/area/CLVTextArea.h"

namespace velloran {

bool TextAreaTabMarkers::tabsOnScreen(const CLVGraphic &graphic) const
{
    const auto *area = dynamic_cast<const CLVTextArea *>(&graphic);
    return area && area->tabsOnScreen();
}

void TextAreaTabMarkers::drawTabs(CLVGraphic &graphic)
{
    auto *area = dynamic_cast<CLVTextArea *>(&graphic);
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
