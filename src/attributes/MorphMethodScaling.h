// The part of the transform-and-morph options that attribute objects follow when graphics are
// scaled: whether line widths and dashes scale with the graphic, and the scale factors. The
// options class of the transform-morph panel implements it; attributes read nothing else.
#pragma once

#include "platform/Geometry.h"

namespace velloran {

class MorphMethodScaling {
public:
    virtual ~MorphMethodScaling() = default;
    [[nodiscard]] virtual bool scaleLineWidthMorphMethod() const = 0;
    [[nodiscard]] virtual bool scaleDashesMorphMethod() const = 0;
    // Width: horizontal factor, height: vertical factor; attributes use the width.
    [[nodiscard]] virtual Size scaleFactorMorphMethod() const = 0;
};

} // namespace velloran
