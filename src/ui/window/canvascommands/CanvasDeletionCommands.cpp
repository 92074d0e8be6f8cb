#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/CLVDocumentView.h"
#include "ui/palettes/ToolPaletteRoster.h"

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
        view.deleteSelectedNodes();
        return;
    }
    view.deleteGraphicsAction();
}

bool deleteCommandEnabled(CLVDocumentView &view, QAction *)
{
    return !view.selection().selectedGraphics().empty() && view.anyGraphicsCanDelete();
}

// The key chain sends the long form's flag; a command sent by name has none.
void performDumpGraphics(CLVDocumentView &view, QObject *)
{
    view.dumpGraphicsLongForm(false);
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
