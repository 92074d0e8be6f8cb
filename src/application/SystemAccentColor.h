// The desktop's accent colour as the window program last read it: the desktop portal's choice,
// else the highlight colour of the application's palette. The themes' icons, the attribute bar's
// outlines and the in-place text editor follow it. Main thread only.
#pragma once

#include "attributes/Color.h"

#include <optional>

namespace velloran {

// The accent set last; without one, the palette's highlight while an application object exists,
// else a plain blue.
[[nodiscard]] Color systemAccentColor();
// None goes back to the palette's highlight.
void setSystemAccentColor(std::optional<Color> accent);

// The colour of the desktop's separator lines: the palette's mid tone, else a middle grey.
[[nodiscard]] Color systemSeparatorColor();

} // namespace velloran
