// What a path's morph scaling and colour-space conversion ask of its brush and the morph method,
// beyond what those objects answer today. The brush and transform-panel code implement these
// roles beside CLVBrush and MorphMethodScaling; the path finds them with dynamic_cast. Without a
// role a brush draws with the path's own colours (style 0), and a morph method scales neither
// arrows nor annotations. (The arrow answers its own style and scaling itself.)
#pragma once

#include "attributes/Color.h"

#include <cstdint>
#include <memory>

namespace velloran {

class AnnotationTextTarget;
class CLVBezier;
class CLVBrush;
class MorphMethodScaling;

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

// A morph that scales a path's arrows and annotation. Still to come: no morph answers it yet, so
// morph scaling scales neither arrows nor annotations.
class PathMorphRole {
public:
    [[nodiscard]] virtual bool scaleArrowsMorphMethod() const = 0;
    [[nodiscard]] virtual bool scaleAnnotationMorphMethod() const = 0;
    // Rescales the annotation's text and lays it out on the path again; whether it changed.
    virtual bool applyWithAnnotation(AnnotationTextTarget &annotation, CLVBezier &path) const = 0;

protected:
    ~PathMorphRole() = default;
};

} // namespace velloran
