// What a path's morph scaling and colour-space conversion ask of its arrow, its brush and the
// morph method, beyond what those objects answer today. The line-end, brush and transform-panel
// code implement these roles beside CLVArrow, CLVBrush and MorphMethodScaling; the path finds
// them with dynamic_cast. Without a role an arrow draws with the path's own colours and scales
// with nothing, a brush draws with the path's own colours (style 0), and a morph method scales
// neither arrows nor annotations.
#pragma once

#include "attributes/Color.h"

#include <cstdint>
#include <memory>

namespace velloran {

class AnnotationTextTarget;
class CLVArrow;
class CLVBezier;
class CLVBrush;
class CLVGraphicStyle;
class MorphMethodScaling;

class ArrowStyleRole {
public:
    // The heads take the path's own fill and line colours.
    [[nodiscard]] virtual bool useCurveFillAndStrokeColor() const = 0;
    // The style the heads are drawn with when they do not take the path's colours.
    [[nodiscard]] virtual std::shared_ptr<const CLVGraphicStyle> arrowGraphicStyle() const = 0;
    // An arrow equal to this one but drawn with the style.
    [[nodiscard]] virtual std::shared_ptr<const CLVArrow>
    arrowWithGraphicStyle(std::shared_ptr<const CLVGraphicStyle> style) const = 0;
    // A copy scaled as the morph says (sizes and offsets); *changed tells whether it differs.
    [[nodiscard]] virtual std::shared_ptr<const CLVArrow> arrowWithMorphMethod(const MorphMethodScaling &morph,
                                                                                 bool *changed) const = 0;

protected:
    ~ArrowStyleRole() = default;
};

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
