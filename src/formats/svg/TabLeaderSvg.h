// The tab leaders of a text area as SVG geometry: one "g" of all leaders, one "g" per text line
// holding leaders (its style the line's leader style), and per tab a "line" (solid or dashed,
// dashes drawn from the stop back to the text) or a "g" of "circle" dots, one every two line
// widths. Placed from the tab's rectangle and the line's baseline as the canvas draws them. A
// leader with arrow heads refers to start and end markers from its style.
#pragma once

#include "foundation/CLVXMLElement.h"
#include "model/hosts/TextSvgRole.h"

#include <QString>

#include <memory>
#include <vector>

namespace velloran {

struct SvgExportContext;

// The "%@_TextLineLeaders" group; none without leaders.
[[nodiscard]] std::shared_ptr<CLVXMLElement> svgTabLeaders(const std::vector<SvgTabLeaderPlacement> &leaders,
                                                           const QString &tag, SvgExportContext &context);

} // namespace velloran
