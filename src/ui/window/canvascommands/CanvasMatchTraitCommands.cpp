// Edit > Match Traits…: shows or hides the match traits palette, which selects the graphics that
// match the selection's lead graphic.
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "ui/layers/matchtraits/CLVMatchTraitPanel.h"
#include "ui/menus/palettes/PaletteWindows.h"

namespace velloran {

namespace {

const CanvasCommandEntry kMatchTraitCommands[] = {
    {"matchMenuAction:", [](CLVDocumentView &, QObject *) { togglePaletteWindow(CLVMatchTraitPanel::sharedPanelController()); }},
};

} // namespace

CanvasCommandSet matchTraitCommands()
{
    return kMatchTraitCommands;
}

} // namespace velloran
