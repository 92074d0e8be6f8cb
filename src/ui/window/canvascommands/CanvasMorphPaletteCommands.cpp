// Tools > Flip > Transform... and the toolbar's Morph item: show or hide the morph palette, which
// moves, scales and rotates the selection by typed amounts.
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "ui/menus/palettes/PaletteWindows.h"
#include "ui/palettes/transform/CLVTransMorphPanel.h"

namespace velloran {

namespace {

const CanvasCommandEntry kMorphPaletteCommands[] = {
    {"transformMenuAction:",
     [](CLVDocumentView &, QObject *) { togglePaletteWindow(CLVTransMorphPanel::sharedPanelController()); }},
};

} // namespace

CanvasCommandSet morphPaletteCommands()
{
    return kMorphPaletteCommands;
}

} // namespace velloran
