#include "canvas/commands/CanvasClipboardServices.h"

#include "canvas/CLVDocumentView.h"
#include "canvas/commands/CanvasCommandSettings.h"

namespace velloran {

CanvasClipboardServices *canvasClipboardServices(const CLVDocumentView &view)
{
    const CanvasCommandSettings *settings = view.commandSettings();
    return settings ? settings->clipboardServices() : nullptr;
}

} // namespace velloran
