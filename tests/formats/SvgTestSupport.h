// Helpers shared by the SVG reader's tests.
#pragma once

#include "foundation/CLVError.h"

namespace velloran::test {

// The error's code, 0 for no error.
inline int svgErrorCode(const CLVError &error) { return error.isNull() ? 0 : int(error.code()); }

} // namespace velloran::test
