// A text area as SVG. In the "SVG" text mode its text is laid out as drawn and written as one
// "text" per shadow group with one "tspan" per attribute run of each line piece (TextSpanSvg.h),
// each line starting at its baseline and the text after a tab at its stop; a filled or stroked
// box and the tab leaders (TabLeaderSvg.h) go with it in a "g". In the "Outline" text mode the
// glyphs are written as the SVG of their outlines. The fonts the text uses, and its glyphs, are
// recorded for embedding. The area's stretch and turn become one "transform".
#pragma once

#include "foundation/CLVXMLElement.h"

#include <QString>

#include <memory>

namespace velloran {

class CLVGraphic;
class SvgTextAreaRole;
struct SvgExportContext;

[[nodiscard]] std::shared_ptr<CLVXMLElement> svgTextAreaRepresentation(SvgTextAreaRole &text, CLVGraphic &graphic,
                                                                       SvgExportContext &context);
// The vector shadow's copy: the text alone (the caller has recoloured it), in the SVG text mode
// with its leaders before it in a "g" "text_leader_shadow_" + ownTag; turned as the area is.
[[nodiscard]] std::shared_ptr<CLVXMLElement> svgTextAreaShadowCopy(SvgTextAreaRole &text, CLVGraphic &graphic,
                                                                   const QString &ownTag, SvgExportContext &context);

} // namespace velloran
