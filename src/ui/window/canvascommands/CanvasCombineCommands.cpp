#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/CLVDocumentView.h"

namespace velloran {

namespace {

template <void (CLVDocumentView::*Command)()>
void performCombineCommand(CLVDocumentView &view, QObject *)
{
    (view.*Command)();
}

template <bool (CLVDocumentView::*Predicate)() const>
bool combineCommandEnabled(CLVDocumentView &view, QAction *)
{
    return (view.*Predicate)();
}

// The menus enable the path-end commands for any selection whose first graphic takes them (and
// without a selection); Repeat only for two graphics.
bool pathEndsCommandEnabled(CLVDocumentView &view, QAction *item)
{
    const std::size_t selected = view.selection().selectedGraphics().size();
    if (!item)
        return selected == 2 && view.canExtendOrTrim();
    return selected == 0 || view.canExtendOrTrim();
}

// The fillet sheet's commands open a window-modal sheet and are the window's command table's
// own (ui/window/CanvasCommands); what the sheet performs repeats from here.
const CanvasCommandEntry kCombineCommands[] = {
    {"combineUnion:", performCombineCommand<&CLVDocumentView::combineUnion>,
     combineCommandEnabled<&CLVDocumentView::canCombine>, "combineMenuActionEnabled:"},
    {"combineIntersection:", performCombineCommand<&CLVDocumentView::combineIntersection>,
     combineCommandEnabled<&CLVDocumentView::canCombine>, "combineMenuActionEnabled:"},
    {"combineDifference:", performCombineCommand<&CLVDocumentView::combineDifference>,
     combineCommandEnabled<&CLVDocumentView::canDifference>, "differenceMenuActionEnabled:"},
    {"extendStart:", performCombineCommand<&CLVDocumentView::extendStart>, pathEndsCommandEnabled,
     "extendMenuActionEnabled:"},
    {"extendEnd:", performCombineCommand<&CLVDocumentView::extendEnd>, pathEndsCommandEnabled, "extendMenuActionEnabled:"},
    {"trimStart:", performCombineCommand<&CLVDocumentView::trimStart>, pathEndsCommandEnabled, "extendMenuActionEnabled:"},
    {"trimEnd:", performCombineCommand<&CLVDocumentView::trimEnd>, pathEndsCommandEnabled, "extendMenuActionEnabled:"},
    {"repeatFillet:", performCombineCommand<&CLVDocumentView::repeatFillet>,
     combineCommandEnabled<&CLVDocumentView::canRepeatFillet>, "filletRepeatMenuActionEnabled:"},
};

} // namespace

CanvasCommandSet combiningCommands()
{
    return kCombineCommands;
}

} // namespace velloran
