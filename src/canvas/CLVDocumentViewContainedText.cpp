/*
 * Passes the view's requests to insert or disconnect contained text on to the canvas text
 * functions, giving each the view's own canvas context.
 */
#include "canvas/CLVDocumentView.h"

#include "canvas/commands/CanvasTextInsertion.h"
#include "text/area/CLVTextArea.h"

namespace velloran {

std::shared_ptr<CLVGraphic> CLVDocumentView::insertContainedText(const std::shared_ptr<CLVGraphic> &graphic, const AttributedText &contents,
                                                                 bool centred)
{
    // The callback ignores the text area it is given and captures contents by reference, so it
    // must not be kept beyond this call.
    return insertContainedTextArea(canvasContextOf(*this), graphic, centred, [&contents](const CLVTextArea &) { return contents; });
}

std::shared_ptr<CLVGraphic> CLVDocumentView::disconnectContainedText(const std::shared_ptr<CLVGraphic> &graphic,
                                                                     const std::shared_ptr<CLVGraphic> &text)
{
    // A graphic that isn't a CLVTextArea casts to null, and that null is passed on.
    return disconnectTextOfGraphic(canvasContextOf(*this), graphic, std::dynamic_pointer_cast<CLVTextArea>(text));
}

} // namespace velloran
