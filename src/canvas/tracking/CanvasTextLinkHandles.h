// A press on the link handles of a text area that the canvas offers it first: the contained text
// being edited shows its handles although the select tool sees only its shape. A handle with no
// link on its side pulls a new link out (one undo step "Add Text Link "); a press on a link
// that is already there ends editing and selects that link.
#pragma once

namespace velloran {

class CanvasContext;
class CLVTextArea;
struct CanvasEvent;

// Whether the press was used: a link was added or selected.
bool checkLinkHandlesWithEvent(CanvasContext &context, CLVTextArea &area, const CanvasEvent &mouseDown);

} // namespace velloran
