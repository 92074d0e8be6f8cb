// The step the Text menu's commands share when no text is edited in place: the change goes to
// every text target of a copy of the ordered selection (a text area, a group of them, a path's
// text), the syncs held, and the step is named; a selection without text beeps. The traits the
// Text menu shows are worked out again afterwards.
//
// Used by: CanvasTextAttributeCommands.cpp, CanvasEditorTextCommands.cpp.
#pragma once

#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/context/CanvasBeep.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/menus/CanvasMenuState.h"
#include "model/graphic/CLVGraphic.h"
#include "model/roles/TextEditingRole.h"

namespace velloran {

// change(CLVGraphic &, TextEditingRole &) for each selected graphic that carries text.
template <class Change>
void changeSelectedTexts(CLVDocumentView &view, const char *stepName, Change change)
{
    CanvasCommandFrame frame(view);
    if (!frame.hasDocument())
        return;
    const CanvasCommandFrame::GraphicList graphics = frame.orderedSelection();
    frame.holdSyncs(CanvasSyncHold::Plain);
    bool changed = false;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        TextEditingRole *text = graphic ? textTargetRole(*graphic) : nullptr;
        if (!text)
            continue;
        change(*graphic, *text);
        changed = true;
    }
    frame.releaseSyncs();
    if (!changed) {
        canvasBeep();
        return;
    }
    frame.nameStep(stepName);
    canvasContextOf(view).menuState().prepareValidateText();
}

} // namespace velloran
