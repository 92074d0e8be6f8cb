#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/pathops/FilletCommands.h"
#include "canvas/pathops/PathCombineCommands.h"
#include "canvas/pathops/PathEndCommands.h"

namespace velloran {

namespace {

template <void (*Command)(CanvasContext &)>
void performCombineCommand(CLVDocumentView &view, QObject *)
{
    Command(canvasContextOf(view));
}

template <bool (*Predicate)(const CanvasContext &)>
bool combineCommandEnabled(CLVDocumentView &view, QAction *)
{
    return Predicate(canvasContextOf(view));
}

// The menus enable the path-end commands for any selection whose first graphic takes them (and
// without a selection); Repeat only for two graphics.
bool pathEndsCommandEnabled(CLVDocumentView &view, QAction *item)
{
    const CanvasContext &canvas = canvasContextOf(view);
    const std::size_t selected = canvas.selectedGraphics().size();
    if (!item)
        return selected == 2 && canExtendOrTrim(canvas);
    return selected == 0 || canExtendOrTrim(canvas);
}

// The fillet sheet's commands open a window-modal sheet and are the window's command table's
// own (ui/window/CanvasCommands); what the sheet performs repeats from here.
const CanvasCommandEntry kCombineCommands[] = {
    {"combineUnion:", performCombineCommand<&combineUnion>, combineCommandEnabled<&canCombine>, "combineMenuActionEnabled:"},
    {"combineIntersection:", performCombineCommand<&combineIntersection>, combineCommandEnabled<&canCombine>,
     "combineMenuActionEnabled:"},
    {"combineDifference:", performCombineCommand<&combineDifference>, combineCommandEnabled<&canDifference>,
     "differenceMenuActionEnabled:"},
    {"extendStart:", performCombineCommand<&extendStart>, pathEndsCommandEnabled, "extendMenuActionEnabled:"},
    {"extendEnd:", performCombineCommand<&extendEnd>, pathEndsCommandEnabled, "extendMenuActionEnabled:"},
    {"trimStart:", performCombineCommand<&trimStart>, pathEndsCommandEnabled, "extendMenuActionEnabled:"},
    {"trimEnd:", performCombineCommand<&trimEnd>, pathEndsCommandEnabled, "extendMenuActionEnabled:"},
    {"repeatFillet:", performCombineCommand<&repeatFillet>, combineCommandEnabled<&canRepeatFillet>,
     "filletRepeatMenuActionEnabled:"},
};

} // namespace

CanvasCommandSet combiningCommands()
{
    return kCombineCommands;
}

} // namespace velloran
