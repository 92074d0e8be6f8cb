#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/drawingsettings/DrawingSettingsClipboard.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/drawingsettings/DrawingSettingsClipboard.h"
#include "canvas/commands/CanvasClipboardServices.h"

namespace velloran {

namespace {

template <DrawingSettingsKind kind>
void performCopy(CLVDocumentView &view, QObject *)
{
    if (CanvasClipboardServices *services = canvasClipboardServices(canvasContextOf(view)))
        copyDrawingSettings(canvasContextOf(view), kind, *services);
}

void performCopyAll(CLVDocumentView &view, QObject *)
{
    if (CanvasClipboardServices *services = canvasClipboardServices(canvasContextOf(view)))
        copyAllDrawingSettings(canvasContextOf(view), *services);
}

template <DrawingSettingsKind kind>
void performPaste(CLVDocumentView &view, QObject *)
{
    if (CanvasClipboardServices *services = canvasClipboardServices(canvasContextOf(view)))
        (void)pasteDrawingSettings(canvasContextOf(view), kind, *services);
}

void performPasteAll(CLVDocumentView &view, QObject *)
{
    if (CanvasClipboardServices *services = canvasClipboardServices(canvasContextOf(view)))
        (void)pasteAllDrawingSettings(canvasContextOf(view), *services);
}

void performClear(CLVDocumentView &view, QObject *)
{
    if (CanvasClipboardServices *services = canvasClipboardServices(canvasContextOf(view)))
        clearDrawingPasteboard(*services);
}

bool copyEnabled(CLVDocumentView &view, QAction *)
{
    return canvasClipboardServices(canvasContextOf(view)) != nullptr;
}

template <DrawingSettingsKind kind>
bool pasteEnabled(CLVDocumentView &view, QAction *)
{
    const CanvasClipboardServices *services = canvasClipboardServices(canvasContextOf(view));
    return services && drawingSettingsPasteEnabled(canvasContextOf(view), kind, *services);
}

bool anyStored(CLVDocumentView &view, QAction *)
{
    const CanvasClipboardServices *services = canvasClipboardServices(canvasContextOf(view));
    return services && anyDrawingSettingsStored(*services);
}

using Kind = DrawingSettingsKind;

constexpr CanvasCommandEntry kDrawingSettingsCommands[] = {
    {"copeeDrawingPageSetupMenuAction:", performCopy<Kind::PageSetup>, copyEnabled},
    {"copeeDrawingPageLayoutMenuAction:", performCopy<Kind::PageLayout>, copyEnabled},
    {"copeeDrawingScaleMenuAction:", performCopy<Kind::Scale>, copyEnabled},
    {"copeeDrawingGridsAndGuidesMenuAction:", performCopy<Kind::Grids>, copyEnabled},
    {"copeeDrawingRulerStyleMenuAction:", performCopy<Kind::RulerStyle>, copyEnabled},
    {"copeeDrawingAllMenuAction:", performCopyAll, copyEnabled},
    {"pasteDrawingPageSetupMenuAction:", performPaste<Kind::PageSetup>, pasteEnabled<Kind::PageSetup>},
    {"pasteDrawingPageLayoutMenuAction:", performPaste<Kind::PageLayout>, pasteEnabled<Kind::PageLayout>},
    {"pasteDrawingScaleMenuAction:", performPaste<Kind::Scale>, pasteEnabled<Kind::Scale>},
    {"pasteDrawingGridsAndGuidesMenuAction:", performPaste<Kind::Grids>, pasteEnabled<Kind::Grids>},
    {"pasteDrawingRulerStyleMenuAction:", performPaste<Kind::RulerStyle>, pasteEnabled<Kind::RulerStyle>},
    {"pasteDrawingAllMenuAction:", performPasteAll, anyStored},
    {"clearDrawingPasteboard:", performClear, anyStored},
};

} // namespace

CanvasCommandSet drawingSettingsCommands()
{
    return kDrawingSettingsCommands;
}

} // namespace velloran
