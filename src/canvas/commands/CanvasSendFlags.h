// Whether each painting-order command can run on the selection as it is: the menus, the toolbar
// and Repeat enable the commands from these flags. Worked out by workOutSendFlags()
// (canvas/arrange/CanvasOrder.h) from the ordered selection, the send locks and the selected
// graphics' places in their layers; the menu preparation keeps them in the view's flags.
#pragma once

namespace velloran {

struct CanvasSendFlags {
    bool front = false;
    bool back = false;
    bool forward = false;
    bool backward = false;
    bool selectionFront = false;
    bool selectionBack = false;
    bool selectionForward = false;
    bool selectionBackward = false;

    friend bool operator==(const CanvasSendFlags &, const CanvasSendFlags &) = default;
};

} // namespace velloran
