// Edit > Duplicate: copies of the selection 20 points right and down, or in place; Advanced
// Duplicate (and the toolbar's Duplicate item) opens the window's duplicate-array sheet. Format >
// Align > Stack... (and the attribute bar's spacing segment) opens the window's distribute sheet,
// which, like the array sheet, hands its work back to the canvas.
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/CLVDocumentView.h"
#include "canvas/context/CanvasBeep.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/duplicate/DuplicateCommands.h"
#include "ui/context/DuplicateSheetRoles.h"
#include "ui/context/WindowContext.h"

namespace velloran {

namespace {

bool duplicateAnySelected(CLVDocumentView &view, QAction *) { return !canvasContextOf(view).selectedGraphics().empty(); }
bool spaceEdgesSelected(CLVDocumentView &view, QAction *) { return canvasContextOf(view).selectedGraphics().size() >= 2; }

// The sheet of the role in the view's window; none for a window made without it.
template <class Role>
Role *windowSheetOf(CLVDocumentView &view, TriadRole role)
{
    WindowContext *window = WindowContext::of(canvasContextOf(view).controller());
    return window ? triadMemberAs<Role>(window->triadMember(role)) : nullptr;
}

void runDuplicateArraySheet(CLVDocumentView &view, QObject *)
{
    if (auto *sheet = windowSheetOf<DupArraySheetRole>(view, TriadRole::DuplicateArray))
        sheet->runDupArray();
    else
        canvasBeep();
}

void runDistributeSheet(CLVDocumentView &view, QObject *)
{
    if (auto *sheet = windowSheetOf<DistributeSheetRole>(view, TriadRole::Distribute))
        sheet->spaceEdgesDistribute();
    else
        canvasBeep();
}

const CanvasCommandEntry kDuplicateCommands[] = {
    {"duplicateWithOffset:", [](CLVDocumentView &view, QObject *) { duplicateWithOffset(canvasContextOf(view)); }, duplicateAnySelected},
    {"duplicateInPlace:", [](CLVDocumentView &view, QObject *) { duplicateInPlace(canvasContextOf(view)); }, duplicateAnySelected},
    {"duplicateArray:", runDuplicateArraySheet, duplicateAnySelected},
    {"spaceEdges:", runDistributeSheet, spaceEdgesSelected},
};

} // namespace

CanvasCommandSet duplicateCommands()
{
    return kDuplicateCommands;
}

} // namespace velloran
