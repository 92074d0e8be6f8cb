// The tools of the selection tools palette: rectangle and free lassos that catch the graphics
// they touch or enclose, and the top and bottom picks that change one graphic of the stack under
// the pointer per click. The palette's select action says whether they replace, remove from or
// add to the selection.
#pragma once

#include "canvas/tools/CanvasAreaTests.h"

namespace velloran {

class CanvasContext;
struct CanvasEvent;

// The palette's tools by number.
enum CanvasSelectionTool : int {
    kRectangleLassoTouchingTool = 1,
    kRectangleLassoEnclosedTool = 2,
    kFreeLassoTouchingTool = 3,
    kFreeLassoEnclosedTool = 4,
    kTopPickTool = 5,
    kBottomPickTool = 6,
};

// The palette's select actions.
enum CanvasSelectAction : int { kSelectActionSelect = 0, kSelectActionDeselect = 1, kSelectActionAdd = 2 };

// Runs the tool from its mouse-down; every tool number ends by redrawing the selection and
// flushing the deferred panel syncs.
void selectWithSelectionTool(CanvasContext &context, int selectAction, const CanvasEvent &mouseDown, int tool);

// Add clears the view's selectionSubtracts flag and deselect sets it; select clears the
// selection unless Shift is held, then subtracts exactly while Command is held.
void setSelectActionWithEvent(CanvasContext &context, int selectAction, const CanvasEvent &event);

// Changes at most one graphic of those under the click, walking from the top (or the bottom).
// Modifiers turn a plain select into deselect (Command) or add (Shift).
void pickSelectWithEvent(CanvasContext &context, int selectAction, const CanvasEvent &event, bool topPick);

// The test of the select tool's rubber band: the enclosing one when the drag-select preference is
// non-zero and Option is up, or when it is not 1 and Option is down.
[[nodiscard]] CanvasAreaTest selectToolAreaTest(int dragSelect, bool optionDown);

} // namespace velloran
