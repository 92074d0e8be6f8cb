// Closing the selected open paths ("convertToClosed:"): each selected graphic that can be closed
// is replaced, in its place in the painting order, by its closed form; a text inside it stays
// tied to the closed form when that takes text, and otherwise stays as a free text where the
// shape was. Graphics that cannot be closed stay as they are. Everything closed and everything
// kept is selected afterwards; one undo step, "Convert", takes it all back.
#pragma once

namespace velloran {

class CanvasContext;

// Whether any selected graphic can be closed.
[[nodiscard]] bool anySelectedCanConvertToClosed(const CanvasContext &canvas);
// Answers whether some graphic was closed.
bool convertSelectedToClosed(CanvasContext &canvas);

} // namespace velloran
