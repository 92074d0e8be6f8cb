/*
 * Looks the services up afresh on each call, through the canvas's command settings, so a caller
 * must expect null from either step.
 */
#include "canvas/commands/CanvasClipboardServices.h"

#include "canvas/commands/CanvasCommandSettings.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"

namespace velloran {

CanvasClipboardServices *canvasClipboardServices(CanvasContext &canvas)
{
    const CanvasCommandSettings *settings = canvas.commandServices().commandSettings();
    return settings ? settings->clipboardServices() : nullptr;
}

} // namespace velloran
