// Brushes for the brush tests: a set of filled outlines and a brush of any type laying them.
#pragma once

#include "attributes/CLVBrush.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVMutableBrush.h"
#include "platform/BezierPath.h"

#include <functional>
#include <memory>
#include <vector>

namespace velloran::test {

// A style filling in the colour, with or without a line of the width.
inline std::shared_ptr<const CLVGraphicStyle> brushPathStyle(const Color &fill, double lineWidth = 0)
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setFillColor(fill);
    style.setDrawsLine(lineWidth > 0);
    style.setLineWidth(lineWidth > 0 ? lineWidth : 1);
    style.setLineColor(fill);
    return std::make_shared<const CLVGraphicStyle>(style);
}

inline CLVBrushPathsPtr brushPathSet(const std::vector<BezierPath> &outlines,
                                     const std::shared_ptr<const CLVGraphicStyle> &style)
{
    std::vector<CLVBrushPathPtr> paths;
    for (const BezierPath &outline : outlines)
        paths.push_back(std::make_shared<const CLVBrushPath>(outline, style));
    return std::make_shared<const CLVBrushPaths>(std::move(paths), QString());
}

// The brush of the type laying the set, painted "From Brush", with whatever else `configure` sets.
inline std::shared_ptr<const CLVBrush> brushLaying(BrushType type, CLVBrushPathsPtr paths,
                                                   const std::function<void(CLVMutableBrush &)> &configure = {})
{
    CLVMutableBrush brush;
    brush.setBrushType(type);
    brush.setPathBrushs(std::move(paths));
    brush.setBrushStyle(BrushStyle::FromBrush);
    if (configure)
        configure(brush);
    return brush.brush();
}

} // namespace velloran::test
