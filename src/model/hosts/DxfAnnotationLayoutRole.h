// What the DXF export reads of a path's annotation once it is laid out along its host: the text
// of a single block and where its first glyph lies, or the cells of contour text. Answered by
// the annotated path (CLVBezier's roleFor) through the annotation's laid-out state.
#pragma once

#include "model/archive/ArchivedTextAttributes.h"
#include "model/graphic/GraphicRole.h"
#include "platform/Geometry.h"

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVGraphicStyle;

// One cell of contour text: its text, its container's rectangle and turn in degrees.
struct DxfAnnotationCell {
    AttributedText text;
    Rect containerRect;
    double containerDegrees = 0;
};

// The annotation of a path graphic once laid out along it; answered by the annotated graphic.
class DxfAnnotationLayoutRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("DxfAnnotationLayout");
    // The text of a single block (Text Box, Along, Dimension), empty when there is none.
    [[nodiscard]] virtual AttributedText textStorageSimpleBox() = 0;
    // The point on the annotation path at length 0 (the block's start).
    [[nodiscard]] virtual Point pointOnCurveAtStart() = 0;
    // Lays the block out in a container of the width and 1000000 high, and answers where its
    // first glyph lies in it; none without text.
    [[nodiscard]] virtual std::optional<Point> locationOfFirstGlyphForWidth(double width) = 0;
    // The tangent of the annotation path, in degrees, at the container holding the first glyph.
    [[nodiscard]] virtual double pathTangentDegreesAtFirstGlyph() = 0;
    // The block is turned by its own angle (annotateAngle) rather than following the path.
    [[nodiscard]] virtual bool boxStyleFormat() const = 0;
    [[nodiscard]] virtual Rect exactEnclosingRect() = 0;
    // The frame of a "Dimension" text.
    [[nodiscard]] virtual double dimensionVoid() const = 0;
    [[nodiscard]] virtual std::shared_ptr<const CLVGraphicStyle> dimensionBoxStyle() const = 0;
    // Contour text: one cell per glyph, in order.
    [[nodiscard]] virtual std::vector<DxfAnnotationCell> textStores() = 0;

protected:
    ~DxfAnnotationLayoutRole() = default;
};

} // namespace velloran
