// How a wall is written to SVG: as its band, the way it is drawn, rather than its centre line.
// The fill outline and the stroke outline are written as separate paths ("_f", "_s"), the fill's
// style without the line and the stroke's without the fill, grouped ("_g") when both are drawn
// (the stroke first for a line drawn behind the fill). A dash pattern is shown on the centre line
// only ("_dashCenterLine"), appended to the group or put in a group with what was written. The
// arrowheads are part of the outlines, so no marker is written. A wall that draws neither fill
// nor line nor dash writes nothing. The graphic's own style, dash and arrow are left untouched.
#pragma once

#include "foundation/CLVXMLElement.h"

#include <QString>

#include <memory>

namespace velloran {

class CLVGraphic;
class SvgWallForm;
struct SvgExportContext;

[[nodiscard]] std::shared_ptr<CLVXMLElement> svgWallRepresentation(CLVGraphic &graphic, SvgWallForm &wall,
                                                                   SvgExportContext &context,
                                                                   const QString &idSuffix = {});

} // namespace velloran
