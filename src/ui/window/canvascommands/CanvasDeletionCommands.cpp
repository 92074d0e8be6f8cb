#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/CLVDocumentView.h"
#include "canvas/tools/CanvasBeep.h"
#include "ui/palettes/ToolPaletteRoster.h"

namespace velloran {

namespace {

// The node-editing tool of the main tool palette: delete then means the selected nodes, which
// the node commands handle; until they do, deleting whole graphics under it would lose work.
constexpr int kNodeEditingTool = 6;

bool nodeEditingToolChosen()
{
    const MainToolPaletteRole *palette = mainToolPaletteRole();
    return palette && palette->toolPalletTool() == kNodeEditingTool;
}

void performDeleteCommand(CLVDocumentView &view, QObject *)
{
    if (nodeEditingToolChosen()) {
        canvasBeep();
        return;
    }
    view.deleteGraphicsAction();
}

bool deleteCommandEnabled(CLVDocumentView &view, QAction *)
{
    return !view.selectedGraphics().empty() && view.anyGraphicsCanDelete();
}

constexpr CanvasCommandEntry kDeletionCommands[] = {
    {"delete:", performDeleteCommand, deleteCommandEnabled, nullptr},
};

} // namespace

CanvasCommandSet deletionCommands()
{
    return kDeletionCommands;
}

} // namespace velloran
