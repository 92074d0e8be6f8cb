#include "ui/attributebar/AttributeViewChoice.h"

#include "model/graphic/CLVGraphic.h"
#include "model/path/CLVBezier.h"

namespace velloran {

namespace {

// The classes the choice names; several come with later subsystems and are known by name.
constexpr char kChoiceTextAreaClass[] = "CLVTextArea";
constexpr char kChoiceLineClass[] = "CLVLine";
constexpr char kChoicePathClass[] = "CLVPath";
constexpr char kChoiceWallFreePathClass[] = "CLVWallFreePath";
constexpr char kChoiceRectGraphicClass[] = "CLVRectGraphic";
constexpr char kChoiceRectangleClass[] = "CLVRectangle";
constexpr char kChoiceBezierClass[] = "CLVBezier";
constexpr char kChoiceGroupClass[] = "CLVGroup";
constexpr char kChoiceImageClass[] = "CLVImage";

bool classIsExactly(const CLVGraphic &graphic, const char *className)
{
    return graphic.graphicType() == QLatin1String(className);
}

// A plain path of one segment draws as a line and takes the line's controls.
bool isOneSegmentPlainPath(CLVGraphic &graphic)
{
    if (!classIsExactly(graphic, kChoicePathClass))
        return false;
    auto *path = dynamic_cast<CLVBezier *>(&graphic);
    return path && path->numSegments() == 1;
}

} // namespace

AttributeViewKind attributeViewKindForGraphic(CLVGraphic &graphic)
{
    CLVGraphic *focusGraphic = graphic.focusGraphic();
    CLVGraphic &g = focusGraphic ? *focusGraphic : graphic;
    if (g.isKindOfClassNamed(kChoiceTextAreaClass))
        return AttributeViewKind::Text;
    if (g.isKindOfClassNamed(kChoiceLineClass) || isOneSegmentPlainPath(g) || classIsExactly(g, kChoiceWallFreePathClass))
        return AttributeViewKind::Line;
    if (g.isKindOfClassNamed(kChoiceRectGraphicClass))
        return AttributeViewKind::RectShape;
    if (g.isKindOfClassNamed(kChoiceRectangleClass))
        return AttributeViewKind::Rect;
    if (g.isDimension())
        return AttributeViewKind::Dimension;
    if (g.isKindOfClassNamed(kChoiceBezierClass))
        return AttributeViewKind::Bezier;
    if (g.isKindOfClassNamed(kChoiceGroupClass) || g.isKindOfClassNamed(kChoiceImageClass))
        return AttributeViewKind::Image;
    return AttributeViewKind::None;
}

AttributeViewKind attributeViewKindForSelection(Index selectedCount, CLVGraphic *focus)
{
    if (selectedCount <= 0)
        return AttributeViewKind::Drawing;
    if (selectedCount > 1)
        return AttributeViewKind::Align;
    return focus ? attributeViewKindForGraphic(*focus) : AttributeViewKind::None;
}

} // namespace velloran
