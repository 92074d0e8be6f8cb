#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/CLVDocumentView.h"

namespace velloran {

namespace {

template <void (CLVDocumentView::*Command)()>
void performOrderCommand(CLVDocumentView &view, QObject *)
{
    (view.*Command)();
}

template <bool CanvasSendFlags::*Flag>
bool orderCommandEnabled(CLVDocumentView &view, QAction *)
{
    return view.sendFlags().*Flag;
}

bool reverseOrderEnabled(CLVDocumentView &view, QAction *)
{
    return view.selection().selectedGraphics().size() > 1;
}

const CanvasCommandEntry kOrderCommands[] = {
    {"sendToFront:", performOrderCommand<&CLVDocumentView::sendToFront>, orderCommandEnabled<&CanvasSendFlags::front>,
     "sendFrontMenuActionEnabled:"},
    {"sendToBack:", performOrderCommand<&CLVDocumentView::sendToBack>, orderCommandEnabled<&CanvasSendFlags::back>,
     "sendBackMenuActionEnabled:"},
    {"sendForward:", performOrderCommand<&CLVDocumentView::sendForward>, orderCommandEnabled<&CanvasSendFlags::forward>,
     "sendForwardMenuActionEnabled:"},
    {"sendBackward:", performOrderCommand<&CLVDocumentView::sendBackward>,
     orderCommandEnabled<&CanvasSendFlags::backward>, "sendBackwardMenuActionEnabled:"},
    {"sendSelectionFront:", performOrderCommand<&CLVDocumentView::sendSelectionFront>,
     orderCommandEnabled<&CanvasSendFlags::selectionFront>, "sendSelectionFrontMenuActionEnabled:"},
    {"sendSelectionBack:", performOrderCommand<&CLVDocumentView::sendSelectionBack>,
     orderCommandEnabled<&CanvasSendFlags::selectionBack>, "sendSelectionBackMenuActionEnabled:"},
    {"sendSelectionForward:", performOrderCommand<&CLVDocumentView::sendSelectionForward>,
     orderCommandEnabled<&CanvasSendFlags::selectionForward>, "sendSelectionForwardMenuActionEnabled:"},
    {"sendSelectionBackward:", performOrderCommand<&CLVDocumentView::sendSelectionBackward>,
     orderCommandEnabled<&CanvasSendFlags::selectionBackward>, "sendSelectionBackwardMenuActionEnabled:"},
    {"sendReverseOrder:", performOrderCommand<&CLVDocumentView::sendReverseOrder>, reverseOrderEnabled,
     "reverseOrderMenuActionEnabled:"},
};

} // namespace

CanvasCommandSet paintingOrderCommands()
{
    return kOrderCommands;
}

} // namespace velloran
