// SVG filters that are drop shadows, read as the graphic's shadow. The drawing draws no filter
// effects, but a graphic's shadow is a blur of its shape, tinted, moved and laid under it: the
// filter chains that do only that become it, and every other filter is left out (the graphic
// keeps its plain paint, and the reader notes the feature).
//
// The chains read: feDropShadow alone; feGaussianBlur of SourceAlpha (or SourceGraphic), tinted
// by a colour matrix that takes only alpha or by feFlood with feComposite "in", moved by
// feOffset, merged under SourceGraphic by feMerge (the steps of the blur, tint and offset in any
// order); and the filter property's drop-shadow() function on its own.
//
// The reader (CLVXMLParserDelegateDispatch.cpp) collects a filter's primitives while it reads
// past the element, and pushGraphic (SvgPlacement.cpp) gives the graphic that names the filter
// its shadow.
#pragma once

#include "attributes/Color.h"
#include "formats/svg/in/SvgImportContext.h"
#include "foundation/CLVAffineTrans.h"
#include "platform/Geometry.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velloran {

class CLVShadow;

struct SvgFilterPrimitive {
    std::string name;
    SvgAttributes attributes;
};

// A drop shadow in the user space of the element it is drawn for.
struct SvgDropShadow {
    Point offset;
    double deviation = 0;
    Color color = Color::srgb(0, 0, 0);
};

// The shadow a filter's primitives (in document order, merge nodes after their merge) make,
// or none when they do anything else.
[[nodiscard]] std::optional<SvgDropShadow> svgDropShadowOfPrimitives(const std::vector<SvgFilterPrimitive> &primitives,
                                                                     const SvgImportContext &context);

// The shadow of a filter property that is one drop-shadow() function: its offsets, an optional
// blur (twice the deviation) and an optional colour, in either order after the offsets.
[[nodiscard]] std::optional<SvgDropShadow> svgDropShadowFunction(std::string_view value, const SvgImportContext &context);

// The drawing's shadow for it under the transform: a bitmap shadow whose blur radius is twice the
// deviation (the canvas blurs with a deviation of half the radius), moved by the offset.
[[nodiscard]] std::shared_ptr<const CLVShadow> svgShadowOf(const SvgDropShadow &shadow, const CLVAffineTrans &userToDrawing);

} // namespace velloran
