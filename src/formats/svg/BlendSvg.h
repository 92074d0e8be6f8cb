// The SVG of a blend: a group carrying the first member's style, then every step between each
// member and the next as a plain path whose style holds only what differs from that style, then
// the last member. The blend answers through BlendSvgRole (model/hosts/BlendSvgRole.h).
#pragma once

#include "foundation/CLVXMLElement.h"

#include <memory>

namespace velloran {

class BlendSvgRole;
class CLVGraphic;
struct SvgExportContext;

// The blend's group; with fewer than two members it carries its id alone.
[[nodiscard]] std::shared_ptr<CLVXMLElement> svgBlendRepresentation(BlendSvgRole &blend, CLVGraphic &graphic,
                                                                    SvgExportContext &context);

} // namespace velloran
