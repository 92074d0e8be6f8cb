/*
 * Copies and pastes a drawing's settings, one kind at a time or all together, through a store
 * reached by the canvas's clipboard services. A copy fills the store, a paste reads it back into
 * the canvas's drawing, and the clear command empties it. The paste and clear commands are enabled
 * according to what the store holds, whereas copying needs only the services. Without services the
 * commands are disabled, and performing one does nothing.
 */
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

// The paste's result is dropped on purpose: a paste that changes nothing is not reported to the
// user from here.
template <DrawingSettingsKind kind>
void performPaste(CLVDocumentView &view, QObject *)
{
    if (CanvasClipboardServices *services = canvasClipboardServices(canvasContextOf(view)))
        (void)pasteDrawingSettings(canvasContextOf(view), kind, *services);
}

void performPasteAllSettings(CLVDocumentView &view, QObject *)
{
    if (CanvasClipboardServices *services = canvasClipboardServices(canvasContextOf(view)))
        (void)pasteAllDrawingSettings(canvasContextOf(view), *services);
}

// Only the services are passed on, so clearing works on the stored settings and not on the
// canvas's drawing.
void performClear(CLVDocumentView &view, QObject *)
{
    if (CanvasClipboardServices *services = canvasClipboardServices(canvasContextOf(view)))
        clearDrawingPasteboard(*services);
}

// No selection is asked for, because the settings belong to the drawing and not to its graphics.
bool copyEnabled(CLVDocumentView &view, QAction *)
{
    return canvasClipboardServices(canvasContextOf(view)) != nullptr;
}

// The answer is per kind, so the paste command of one kind can be enabled while another's is not.
template <DrawingSettingsKind kind>
bool pasteEnabled(CLVDocumentView &view, QAction *)
{
    const CanvasClipboardServices *services = canvasClipboardServices(canvasContextOf(view));
    // The null test must come first, as the services are dereferenced on the right.
    return services && drawingSettingsPasteEnabled(canvasContextOf(view), kind, *services);
}

// Shared by Paste All and the clear command: one stored kind is enough to enable both.
bool anyStored(CLVDocumentView &view, QAction *)
{
    const CanvasClipboardServices *services = canvasClipboardServices(canvasContextOf(view));
    return services && anyDrawingSettingsStored(*services);
}

using SettingsKind = DrawingSettingsKind;

// In a paste row the kind appears twice and must match: performPaste with Scale goes with
// pasteEnabled with Scale. A mismatch would still compile, but would enable the command by the
// state of another kind.
constexpr CanvasCommandEntry kDrawingSettingsCommands[] = {
    {"copeeDrawingPageSetupMenuAction:", performCopy<SettingsKind::PageSetup>, copyEnabled},
    {"copeeDrawingPageLayoutMenuAction:", performCopy<SettingsKind::PageLayout>, copyEnabled},
    {"copeeDrawingScaleMenuAction:", performCopy<SettingsKind::Scale>, copyEnabled},
    {"copeeDrawingGridsAndGuidesMenuAction:", performCopy<SettingsKind::Grids>, copyEnabled},
    {"copeeDrawingRulerStyleMenuAction:", performCopy<SettingsKind::RulerStyle>, copyEnabled},
    {"copeeDrawingAllMenuAction:", performCopyAll, copyEnabled},
    {"pasteDrawingPageSetupMenuAction:", performPaste<SettingsKind::PageSetup>, pasteEnabled<SettingsKind::PageSetup>},
    {"pasteDrawingPageLayoutMenuAction:", performPaste<SettingsKind::PageLayout>, pasteEnabled<SettingsKind::PageLayout>},
    {"pasteDrawingScaleMenuAction:", performPaste<SettingsKind::Scale>, pasteEnabled<SettingsKind::Scale>},
    {"pasteDrawingGridsAndGuidesMenuAction:", performPaste<SettingsKind::Grids>, pasteEnabled<SettingsKind::Grids>},
    {"pasteDrawingRulerStyleMenuAction:", performPaste<SettingsKind::RulerStyle>, pasteEnabled<SettingsKind::RulerStyle>},
    {"pasteDrawingAllMenuAction:", performPasteAllSettings, anyStored},
    {"clearDrawingPasteboard:", performClear, anyStored},
};

} // namespace

CanvasCommandSet drawingSettingsCommands()
{
    return kDrawingSettingsCommands;
}

} // namespace velloran
