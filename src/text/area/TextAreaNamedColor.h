// The named colours that text areas draw their marks, frames and handles in: the application's
// named-colour table when it has the name, else the fallback the caller gives.
#pragma once

#include "platform/GraphicsContextColor.h"

namespace velloran {

[[nodiscard]] GraphicsColor textAreaNamedColor(const char *name, const GraphicsColor &fallback);

} // namespace velloran
