/*
 * Looks up a view's text drawing side and its shared layout, passing a null view or host through
 * as null.
 */
#include "text/drawing/TextDrawingHost.h"

#include "model/hosts/GraphicViewHost.h"

namespace velloran {

TextDrawingHost *textDrawingHost(GraphicViewHost *view)
{
    return view ? view->asTextDrawingHost() : nullptr;
}

CLVDrawTextView *drawTextViewOf(GraphicViewHost *view)
{
    TextDrawingHost *host = textDrawingHost(view);
    return host ? host->drawTextView() : nullptr;
}

} // namespace velloran
