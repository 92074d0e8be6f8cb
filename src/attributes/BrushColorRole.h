// What a path's colour-space conversion asks of its brush: the style it paints its brush paths
// in, their colours' code and a brush with them converted. CLVBrush implements it; the path
// (model/path/periphery/CLVBezierColorSpaces.cpp) finds it with dynamic_cast, so that a brush
// of another build or a test double that lacks it draws in the path's own colours.
#pragma once

#include "attributes/Color.h"

#include <cstdint>
#include <memory>

namespace velloran {

class CLVBrush;
enum class BrushStyle : std::int32_t;

class BrushColorRole {
public:
    // FromPath draws the brush paths in the path's own colours.
    [[nodiscard]] virtual BrushStyle brushStyle() const = 0;
    // The code of the brush paths' colours.
    [[nodiscard]] virtual CLVSupportedColorSpace clvSupportedColorSpace() const = 0;
    // A new brush whose paths' colours are converted to the code.
    [[nodiscard]] virtual std::shared_ptr<const CLVBrush>
    brushConvertedToSupportedColorSpace(CLVSupportedColorSpace space) const = 0;

protected:
    ~BrushColorRole() = default;
};

} // namespace velloran
