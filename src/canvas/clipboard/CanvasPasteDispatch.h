// Paste on the canvas: the first kind the clipboard offers, in the canvas's order of preference
// (CanvasAcceptedType.h), decides what the paste makes:
// - copied layers become new layers; rich or plain text a new text area;
// - the program's own graphics are pasted with fresh tags, cascading on repeated pastes of one
//   copy; graphics that do not read fall through to the drawings the data offers;
// - pictures land centred on the middle of the window's view; one local file is placed around
//   it, several cascade from it, as the step "Paste from file";
// - whole drawings add their graphics;
// - web addresses are never fetched: they paste nothing unless a picture comes with them;
// - web addresses are not fetched: only local files among them go in;
// - TIFF, a Bezier path and every other picture kind go in there too, as "Paste".
// A pattern, hatch or colour becomes a picture only when a picture kind is also offered, and
// otherwise does nothing, silently. With nothing the canvas takes, the paste beeps.
//
// Paste in Place pastes the copied graphics where they were copied from (unless none of them
// would be in sight) and lets the next ordinary paste start a new cascade.
#pragma once

#include <cstdint>

class QMimeData;

namespace velloran {

class CLVDocumentView;

// Whether anything was pasted. The change count tells repeated pastes of one copy apart.
bool pasteMimeDataOnCanvas(CLVDocumentView &view, const QMimeData &data, std::int64_t changeCount);
// The same for the given data placed as it was copied.
bool pasteMimeDataInPlace(CLVDocumentView &view, const QMimeData &data, std::int64_t changeCount);

} // namespace velloran
