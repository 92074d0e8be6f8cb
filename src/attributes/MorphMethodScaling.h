// The part of the transform-and-morph options that attribute objects and graphics follow when
// graphics are scaled: whether line widths, dashes, arrows and path annotations scale with the
// graphic, how annotations respond, and the scale factors. The options class of the
// transform-morph panel implements it; attributes and kinds read nothing else.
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
    // Arrow heads and path annotations follow the scale; off unless the options say so.
    [[nodiscard]] virtual bool scaleArrowsMorphMethod() const { return false; }
    [[nodiscard]] virtual bool scaleAnnotationMorphMethod() const { return false; }
    // How path annotations respond: 0 their fonts, 1 their lengths ("Metrics"), 2 both.
    [[nodiscard]] virtual int annotationMorphMethod() const { return 2; }
};

} // namespace velloran
