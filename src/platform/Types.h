// Counts and indexes are signed 64-bit throughout; one constant says "not found".
#pragma once

#include <cstdint>
#include <limits>

namespace velloran {

using Index = std::int64_t;

inline constexpr Index kNotFound = std::numeric_limits<Index>::max();

} // namespace velloran
