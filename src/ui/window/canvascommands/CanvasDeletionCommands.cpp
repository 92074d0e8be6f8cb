#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/duplicate/DeleteCommands.h"
#include "canvas/pathops/BezierNodeCommands.h"
#include "ui/panels/tools/ToolPaletteRoster.h"

namespace velloran {

namespace {

// The node-editing tool of the main tool palette: delete then means the selected nodes.
constexpr int kNodeEditingTool = 6;

bool nodeEditingToolChosen()
{
    const MainToolPaletteRole *palette = mainToolPaletteRole();
    return palette && palette->toolPalletTool() == kNodeEditingTool;
}

void performDeleteCommand(CLVDocumentView &view, QObject *)
{
    if (nodeEditingToolChosen()) {
        deleteSelectedNodes(canvasContextOf(view));
        return;
    }
    deleteGraphicsAction(canvasContextOf(view));
}

bool deleteCommandEnabled(CLVDocumentView &view, QAction *)
{
    const CanvasContext &canvas = canvasContextOf(view);
    return !canvas.selectedGraphics().empty() && anyGraphicsCanDelete(canvas);
}

// The key chain sends the long form's flag; a command sent by name has none.
void performDumpGraphics(CLVDocumentView &view, QObject *)
{
    dumpGraphicsLongForm(canvasContextOf(view));
}

constexpr CanvasCommandEntry kDeletionCommands[] = {
    {"delete:", performDeleteCommand, deleteCommandEnabled, nullptr},
    {"dumpGraphicsLongForm:", performDumpGraphics, nullptr, nullptr},
};

} // namespace

CanvasCommandSet deletionCommands()
{
    return kDeletionCommands;
}

} // namespace velloran
