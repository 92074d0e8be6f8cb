// A colour's first three components in 1/255 steps, rounded, for tables of expected codes; -1
// each for no colour.
#pragma once

#include "attributes/Color.h"

#include <array>
#include <cmath>
#include <optional>

namespace velloran::test {

[[nodiscard]] inline std::array<int, 3> colorSteps(const std::optional<Color> &color)
{
    if (!color)
        return {-1, -1, -1};
    return {int(std::lround(color->components[0] * 255)), int(std::lround(color->components[1] * 255)),
            int(std::lround(color->components[2] * 255))};
}

} // namespace velloran::test
