// Measuring graphics as SVG: the measured line ("_path") or pointer ("_Pointer") under the
// dimension text's annotation group, the framed box ("_dimension_box") just before the text, and
// the extra lines: the angle indicator and reference line, a centre mark's inside line, a
// diameter line. A dimension whose text is empty, or not in use, writes nothing.
#pragma once

#include "foundation/CLVXMLElement.h"

#include <memory>

namespace velloran {

class CLVGraphic;
class SvgDimensionRole;
struct SvgExportContext;

[[nodiscard]] std::shared_ptr<CLVXMLElement> svgDimensionRepresentation(SvgDimensionRole &dimension, CLVGraphic &graphic,
                                                                        SvgExportContext &context);

} // namespace velloran
