// A colour component or fraction held to [0, 1], what every colour conversion takes: anything
// not above 0, NaN included, gives 0.
#pragma once

namespace velloran {

[[nodiscard]] constexpr double unitClamped(double v)
{
    if (!(v > 0))
        return 0;
    return v < 1 ? v : 1;
}

} // namespace velloran
