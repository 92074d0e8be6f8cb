/*
 * Connects the commands that change the painting order of the selected graphics to their action
 * names. Performing one passes the view's CanvasContext to the matching order function, while
 * enabling mostly reads a ready flag from the canvas's menu state. Reversing the order is the
 * exception and looks at the selection itself.
 */
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/menus/CanvasMenuState.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/arrange/CanvasOrder.h"

namespace velloran {

namespace {

template <void (*Command)(CanvasContext &)>
void performOrderCommand(CLVDocumentView &view, QObject *)
{
    Command(canvasContextOf(view));
}

// The flag is a pointer to a bool member, so this one template covers the eight send commands. It
// reads the flag and works out nothing about the stacking itself.
template <bool CanvasSendFlags::*Flag>
bool orderCommandEnabled(CLVDocumentView &view, QAction *)
{
    return canvasContextOf(view).menuState().sendFlags().*Flag;
}

bool reverseOrderEnabled(CLVDocumentView &view, QAction *)
{
    // A single graphic has no order to reverse, so one selected gives false and two give true.
    return canvasContextOf(view).selection().selectedGraphics().size() > 1;
}

// Command, flag and validator name must agree within a row: the compiler would accept sendToFront
// paired with the back flag, and the names are plain strings.
const CanvasCommandEntry kOrderCommands[] = {
    {"sendToFront:", performOrderCommand<&sendToFront>, orderCommandEnabled<&CanvasSendFlags::front>,
     "sendFrontMenuActionEnabled:"},
    {"sendToBack:", performOrderCommand<&sendToBack>, orderCommandEnabled<&CanvasSendFlags::back>,
     "sendBackMenuActionEnabled:"},
    {"sendForward:", performOrderCommand<&sendForward>, orderCommandEnabled<&CanvasSendFlags::forward>,
     "sendForwardMenuActionEnabled:"},
    {"sendBackward:", performOrderCommand<&sendBackward>,
     orderCommandEnabled<&CanvasSendFlags::backward>, "sendBackwardMenuActionEnabled:"},
    {"sendSelectionFront:", performOrderCommand<&sendSelectionFront>,
     orderCommandEnabled<&CanvasSendFlags::selectionFront>, "sendSelectionFrontMenuActionEnabled:"},
    {"sendSelectionBack:", performOrderCommand<&sendSelectionBack>,
     orderCommandEnabled<&CanvasSendFlags::selectionBack>, "sendSelectionBackMenuActionEnabled:"},
    {"sendSelectionForward:", performOrderCommand<&sendSelectionForward>,
     orderCommandEnabled<&CanvasSendFlags::selectionForward>, "sendSelectionForwardMenuActionEnabled:"},
    {"sendSelectionBackward:", performOrderCommand<&sendSelectionBackward>,
     orderCommandEnabled<&CanvasSendFlags::selectionBackward>, "sendSelectionBackwardMenuActionEnabled:"},
    {"sendReverseOrder:", performOrderCommand<&sendReverseOrder>, reverseOrderEnabled,
     "reverseOrderMenuActionEnabled:"},
};

} // namespace

CanvasCommandSet paintingOrderCommands()
{
    return kOrderCommands;
}

} // namespace velloran
