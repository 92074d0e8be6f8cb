// The select tool of the main tool palette. A press on a selected graphic's knob reshapes it; a
// press on a graphic selects it (Shift toggles it) and drags the selection; a click without a
// drag on graphics that were already selected walks down through the stack under the pointer;
// a press on empty canvas, or with Shift on nothing, drags a rubber band.
#pragma once

namespace velloran {

class CanvasSpecialKnobs;
class CanvasContext;
struct CanvasEvent;

// dragSelect is the application's drag-select preference: non-zero makes the rubber band take
// only what it encloses (Option swaps the choice).
void selectAndTrackMouseWithEvent(CanvasContext &context, const CanvasEvent &mouseDown, int dragSelect,
                                  CanvasSpecialKnobs *specials);

// The node edit tool: the select tool's steps, but a press on a knob that may be edited with the
// selected nodes selects or deselects that node, and a drag on a selected node moves all of them.
void nodeEditAndTrackMouseWithEvent(CanvasContext &context, const CanvasEvent &mouseDown, int dragSelect,
                                    CanvasSpecialKnobs *specials);

// Remembers the first graphic of the ordered selection as the last cleared selection and clears
// the selection, undoably.
void recordAndClearSelection(CanvasContext &context);

} // namespace velloran
