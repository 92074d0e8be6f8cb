// Numbers that many tests feed to the code as degenerate input.
#pragma once

#include <limits>

namespace velloran::test {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace velloran::test
