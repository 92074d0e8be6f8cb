// Which attribute view the bar shows for a selection: the drawing view for none, the align view
// for several, and for one graphic (looked through groups of one) the first row of one ordered
// table that it passes: text (the text area's role), line (the class, the exact one-segment plain
// path and the exact free wall), rectangle-framed chart shape, rectangle, dimension, Bezier (the
// path's role), group or image (the picture's role). Each row asks the role its view reads where
// one exists, else the registered class. A graphic that passes none has no view.
#pragma once

#include "platform/Types.h"

namespace velloran {

class CLVGraphic;

// The bar's nine views, in the order the controller tells them of its triad.
enum class AttributeViewKind {
    None = -1,
    Text,
    Bezier,
    Line,
    RectShape,
    Rect,
    Image,
    Align,
    Drawing,
    Dimension,
};
inline constexpr int kAttributeViewKindCount = 9;

// `focus` is the canvas's focus graphic (the graphic being created, else the first of the
// ordered selection), consulted only for a single selection.
[[nodiscard]] AttributeViewKind attributeViewKindForSelection(Index selectedCount, CLVGraphic *focus);
// The view for one graphic, after looking through groups of one.
[[nodiscard]] AttributeViewKind attributeViewKindForGraphic(CLVGraphic &graphic);

} // namespace velloran
