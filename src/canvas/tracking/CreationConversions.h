// The class a new path graphic becomes once drawn, by its exact class and the number of elements
// of its path (counted as the path value counts them: a curve is one element).
#pragma once

#include "platform/Types.h"

namespace velloran {

struct CLVGraphicClass;

// The registered class to become; none to keep the class.
[[nodiscard]] const CLVGraphicClass *creationConversionClass(const CLVGraphicClass &kind, Index elementCount);

} // namespace velloran
