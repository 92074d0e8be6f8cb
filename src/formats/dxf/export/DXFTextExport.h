// The rows of text: a text area as one MTEXT at its first glyph, turned with the area above a
// small angle; a speech bubble's outline (and a cloud's three small bubbles) as paths before its
// text. The MTEXT entities of annotations are made the same way (DXFAnnotationExport.cpp).
#pragma once

#include "attributes/Color.h"
#include "formats/dxf/export/DXFEntityExport.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/archive/CLVRangeArray.h"

#include <optional>

namespace velloran {

class CLVDashPattern;

// MTEXT boxes are a tenth wider than the text's own box, so that a line does not wrap in a CAD
// program whose fonts run a little wider.
inline constexpr double kDXFMTextBoxWidening = 1.1;

class CLVGraphicStyle;
class DXFAttributedString;
class DXFMTextEntity;

void dxfTextAreaEntities(CLVGraphic &graphic, DXFEntityTarget &target);
void dxfTextBubbleEntities(CLVGraphic &graphic, DXFEntityTarget &target);

// The text coded for MTEXT against the style table; none without a style table or for empty text.
[[nodiscard]] std::unique_ptr<DXFAttributedString> dxfCodedText(const AttributedText &text,
                                                               const std::optional<CLVRangeArray> &overlines,
                                                               DXFEntityTarget &target);
// One MTEXT of the coded text under the graphic's current tag, at the position (already in DXF
// units), of the box width and height (DXF units) and the angle (radians) given.
[[nodiscard]] std::unique_ptr<DXFMTextEntity> dxfMText(CLVGraphic &graphic, DXFEntityTarget &target,
                                                       std::unique_ptr<DXFAttributedString> coded, Point position,
                                                       double boxWidth, double height, double angle,
                                                       std::optional<Color> maskColor);

// A path written as a temporary path graphic in the style, layer and document of the owner,
// under a new tag: its outline and its solid fill (bubble outlines, dimension text frames). With
// answersForOwner it takes the owner's own tag instead, and its first entity answers for the
// owner (its handle, its GROUP lists) when the owner has none yet.
void dxfWritePathAsTemporaryGraphic(CLVGraphic &owner, const BezierPath &path,
                                    std::shared_ptr<const CLVGraphicStyle> style, DXFEntityTarget &target,
                                    bool answersForOwner = false, std::shared_ptr<const CLVDashPattern> dashes = nullptr);

} // namespace velloran
