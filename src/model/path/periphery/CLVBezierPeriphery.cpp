#include "model/path/periphery/CLVBezierPeriphery.h"

#include "model/path/CLVBezier.h"

namespace velloran {

// CLVBezier is the only subclass: the constructors are private to it.
CLVBezier &CLVBezierPeriphery::bezier()
{
    return static_cast<CLVBezier &>(*this);
}

const CLVBezier &CLVBezierPeriphery::bezier() const
{
    return static_cast<const CLVBezier &>(*this);
}

} // namespace velloran
