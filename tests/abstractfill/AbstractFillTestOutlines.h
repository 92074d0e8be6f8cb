// Outlines for the abstract fill's tests: segment lists of path graphics made from points.
#pragma once

#include "model/graphic/CLVGraphicBSegs.h"
#include "model/path/CLVBezier.h"
#include "platform/BezierPath.h"
#include "support/PathFixtures.h"

#include <cstdint>
#include <initializer_list>

namespace velloran::test {

inline CLVGraphicBSegs abstractFillOutline(const BezierPath &path, std::uint32_t tag)
{
    auto graphic = pathGraphicWith<CLVBezier>(path);
    graphic->setGraphicTag(tag);
    return CLVGraphicBSegs(*graphic);
}

inline CLVGraphicBSegs abstractFillRectangle(double x, double y, double w, double h, std::uint32_t tag)
{
    return abstractFillOutline(polylinePath({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, true), tag);
}

} // namespace velloran::test
