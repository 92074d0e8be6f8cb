#include "text/drawing/TextDrawingHost.h"

#include "model/hosts/GraphicViewHost.h"

namespace velloran {

TextDrawingHost *textDrawingHost(GraphicViewHost *view)
{
    return dynamic_cast<TextDrawingHost *>(view);
}

CLVDrawTextView *drawTextViewOf(GraphicViewHost *view)
{
    TextDrawingHost *host = textDrawingHost(view);
    return host ? host->drawTextView() : nullptr;
}

} // namespace velloran
