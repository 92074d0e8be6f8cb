// The named colours that text areas draw their marks, frames and handles in: the theme's own
// colour of the name when it has one, else the fallback the caller gives (the factory theme's).
#pragma once

#include "platform/GraphicsContextColor.h"

namespace velloran {

class UserInterfaceTheme;

[[nodiscard]] GraphicsColor textAreaNamedColor(const UserInterfaceTheme &theme, const char *name,
                                               const GraphicsColor &fallback);

} // namespace velloran
