// What a path's colour-space conversion asks of its brush, beyond what the brush answers today.
// The brush code implements the role beside CLVBrush; the path finds it with dynamic_cast.
// Without it a brush draws with the path's own colours (style 0). (The morph options answer
// arrows and annotations through MorphMethodScaling; the arrow answers its own style and scaling.)
#pragma once

#include "attributes/Color.h"

#include <cstdint>
#include <memory>

namespace velloran {

class CLVBrush;

// A brush whose paths' colours can be converted. Still to come: no brush answers it yet, so
// brushes draw in the path's own colours.
class BrushColorRole {
public:
    // 0 draws the brush paths in the path's own colours.
    [[nodiscard]] virtual std::int64_t brushStyle() const = 0;
    // The code of the brush paths' colours.
    [[nodiscard]] virtual CLVSupportedColorSpace clvSupportedColorSpace() const = 0;
    // A new brush whose paths' colours are converted to the code.
    [[nodiscard]] virtual std::shared_ptr<const CLVBrush>
    brushConvertedToSupportedColorSpace(CLVSupportedColorSpace space) const = 0;

protected:
    ~BrushColorRole() = default;
};


} // namespace velloran
