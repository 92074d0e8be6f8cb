// The menus' question whether a drawing is open: commands whose tag asks for a drawing (the
// leading 8 of a seven-digit tag) are enabled only then.
#pragma once

namespace velloran {

class CLVAppDocController;

// True when some open document of the controller, in its document order, is a drawing.
[[nodiscard]] bool drawingDocumentIsOpen(const CLVAppDocController &controller);

} // namespace velloran
