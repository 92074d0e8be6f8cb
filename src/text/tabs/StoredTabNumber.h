// Numbers of stored tab settings: number text as the writer leaves it, or a number where a
// hand-made list holds one.
#pragma once

#include "platform/PropertyList.h"

#include <optional>

namespace velloran {

// Positions and lengths beyond this magnitude are not read: no page is that wide.
inline constexpr double kTabLengthLimit = 1.0e6;

// None for another kind, for text that is not a number, and for values that are not finite or
// lie beyond the limit: the reader then keeps its value.
[[nodiscard]] std::optional<double> storedTabNumber(const PlistValue &value, double limit = kTabLengthLimit);

} // namespace velloran
