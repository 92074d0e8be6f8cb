// The class of the placeholder that stands in for a stored graphic whose "Class" names no
// registered class: it must keep the stored dictionary and write it back unchanged. The text
// library installs its placeholder, which also shows what it stands for (registerTextGraphic-
// Classes); until then the model's bare one (UnknownGraphicPlaceholder.h) keeps the dictionary.
// The placeholder is never found by name, so no stored "Class" makes one on purpose.
#pragma once

namespace velloran {

struct CLVGraphicClass;

// Called at start-up, before any document loads; none goes back to the model's placeholder.
void setUnknownGraphicClass(const CLVGraphicClass *graphicClass);
[[nodiscard]] const CLVGraphicClass &unknownGraphicClass();

} // namespace velloran
