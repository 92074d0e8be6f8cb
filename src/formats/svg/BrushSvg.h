// The SVG of a brushed path as the canvas draws it: the brush's placed copies along the path's
// drawn outline, each a path painted in the style its brush path is painted with (the brush
// path's own or the host's, as the brush says). The host's own line is not drawn, so it is not
// written.
#pragma once

#include "foundation/CLVXMLElement.h"
#include "model/roles/SvgWritingRole.h"

#include <memory>

namespace velloran {

class CLVGraphicStyle;
struct SvgExportContext;

// A group of the copies, their ids the tag + "_brush" + their number; none when the brush lays no
// copy along the outline. The caller gives the group its own root attributes.
[[nodiscard]] std::shared_ptr<CLVXMLElement> svgBrushedCopies(const SvgPathForm::BrushedHost &brushed,
                                                              const CLVGraphicStyle *hostStyle, const QString &tag,
                                                              SvgExportContext &context);

} // namespace velloran
