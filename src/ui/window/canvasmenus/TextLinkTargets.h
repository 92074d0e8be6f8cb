// The first selected text that takes part in text links, which decides the Text menu's Allow Link
// and Flow Around items: the text being edited when it accepts links, else the first selected
// graphic that is a text-link target and accepts links. Every selected graphic may be looked at
// (the walk stops at the first). None when there is no such text.
#pragma once

namespace velloran {

class CLVDocumentView;
class CLVGraphic;

[[nodiscard]] const CLVGraphic *firstSelectedTextLinkTarget(const CLVDocumentView &view);
// Flow Around applies with nothing selected (to new text), else when that text accepts it.
[[nodiscard]] bool shouldEnableFlowAround(const CLVDocumentView &view);

} // namespace velloran
