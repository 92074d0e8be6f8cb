// What the SVG reader's shape, use and image operations share: a new graphic of a kind with the
// style stack's style and dash pattern and none of the user's own defaults, and the way a
// graphic follows a transform (moved for a translation, rebuilt as the class its kind names for
// other transforms, else transformed in place).
#pragma once

#include "attributes/CLVArrow.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "formats/svg/in/CLVSVGGraphicStyle.h"
#include "foundation/CLVAffineTrans.h"

#include <functional>
#include <memory>

namespace velloran {

class CLVGraphic;

// The graphic after the transform: the same object, or a new one of its replacement class.
[[nodiscard]] std::shared_ptr<CLVGraphic> svgGraphicForTransform(std::shared_ptr<CLVGraphic> graphic,
                                                                 const CLVAffineTrans &transform);

// As svgGraphicForTransform, for a copy made by `use`: a dashed path graphic whose class would
// start its outline elsewhere under the transform becomes a path of its outline transformed, so
// that its dashes still start where they did.
[[nodiscard]] std::shared_ptr<CLVGraphic> svgUseCopyForTransform(std::shared_ptr<CLVGraphic> graphic,
                                                                 const CLVAffineTrans &transform);

// The attributes every imported graphic starts from: the file's style (shared among graphics,
// see SvgStylePool.h), its dash pattern, no arrow, and the program's plain pattern, gradient and
// shadow rather than the user's defaults.
void svgInitGraphic(CLVGraphic &graphic, std::shared_ptr<const CLVSVGGraphicStyle> style,
                    std::shared_ptr<const CLVDashPattern> dash);

// paint-order with the stroke below the fill: a fixed group of a copy drawing only the stroke
// (with the arrow heads) under the graphic drawing only its fill. Any other graphic as it is.
// The tagger gives the copy and the group their tags.
[[nodiscard]] std::shared_ptr<CLVGraphic> svgStrokeBelowFill(std::shared_ptr<CLVGraphic> graphic,
                                                             const std::function<void(CLVGraphic &)> &tagger);

template <class Kind>
std::shared_ptr<Kind> makeSvgGraphic(std::shared_ptr<const CLVSVGGraphicStyle> style,
                                     std::shared_ptr<const CLVDashPattern> dash)
{
    auto graphic = std::make_shared<Kind>();
    svgInitGraphic(*graphic, std::move(style), std::move(dash));
    return graphic;
}

} // namespace velloran
