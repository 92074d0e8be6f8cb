// Freehand polylines as Bezier paths: the chain of fitted cubics (CurveFitting.h) written as one
// subpath.
#pragma once

#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <optional>
#include <span>

namespace velloran {

class CLVCurveFit {
public:
    // A move-to the first cubic's start, one curve-to per cubic, and a close-path when closed;
    // nothing when no cubic results (see fitBezierCurvesToPoints).
    [[nodiscard]] static std::optional<BezierPath> fitBezierPathForPoints(std::span<const Point> points,
                                                                          double errorLimit,
                                                                          double cornerAngleDegrees, bool closed);
};

} // namespace velloran
