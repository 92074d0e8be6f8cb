#include "ui/attributebar/AttributeViewChoice.h"

#include "model/hosts/GraphicRoles.h"
#include "model/path/CLVBezier.h"
#include "model/roles/ImageGraphicRole.h"
#include "model/roles/PathRole.h"

namespace velloran {

namespace {

// The classes the choice names where no role tells the views apart; several come with later
// subsystems and are known by name.
constexpr char kChoiceLineClass[] = "CLVLine";
constexpr char kChoicePathClass[] = "CLVPath";
constexpr char kChoiceWallFreePathClass[] = "CLVWallFreePath";
constexpr char kChoiceRectGraphicClass[] = "CLVRectGraphic";
constexpr char kChoiceRectangleClass[] = "CLVRectangle";
constexpr char kChoiceGroupClass[] = "CLVGroup";

bool classIsExactly(const CLVGraphic &graphic, const char *className)
{
    return graphic.graphicType() == QLatin1String(className);
}

template <class R>
bool viewReadsRole(CLVGraphic &graphic)
{
    return graphic.role<R>() != nullptr;
}

template <const char *ClassName>
bool viewKindNamed(CLVGraphic &graphic)
{
    return graphic.isKindOfClassNamed(ClassName);
}

// A plain path of one segment draws as a line and takes the line's controls, as the free wall
// does.
bool viewDrawsAsLine(CLVGraphic &graphic)
{
    if (viewKindNamed<kChoiceLineClass>(graphic) || classIsExactly(graphic, kChoiceWallFreePathClass))
        return true;
    CLVBezier *path = classIsExactly(graphic, kChoicePathClass) ? pathGraphicOf(&graphic) : nullptr;
    return path && path->numSegments() == 1;
}

bool viewIsDimension(CLVGraphic &graphic)
{
    return graphic.isDimension();
}

bool viewIsGroupOrPicture(CLVGraphic &graphic)
{
    return viewKindNamed<kChoiceGroupClass>(graphic) || viewReadsRole<ImageGraphicRole>(graphic);
}

struct ViewRow {
    bool (*matches)(CLVGraphic &);
    AttributeViewKind view;
};

// The ordered rows, first match winning: a rectangle-framed chart shape is a rectangle, and
// every line, rectangle and dimension a path.
const ViewRow kViewRows[] = {
    {viewReadsRole<TextAreaRole>, AttributeViewKind::Text},
    {viewDrawsAsLine, AttributeViewKind::Line},
    {viewKindNamed<kChoiceRectGraphicClass>, AttributeViewKind::RectShape},
    {viewKindNamed<kChoiceRectangleClass>, AttributeViewKind::Rect},
    {viewIsDimension, AttributeViewKind::Dimension},
    {viewReadsRole<PathRole>, AttributeViewKind::Bezier},
    {viewIsGroupOrPicture, AttributeViewKind::Image},
};

} // namespace

AttributeViewKind attributeViewKindForGraphic(CLVGraphic &graphic)
{
    CLVGraphic *focusGraphic = graphic.focusGraphic();
    CLVGraphic &g = focusGraphic ? *focusGraphic : graphic;
    for (const ViewRow &row : kViewRows) {
        if (row.matches(g))
            return row.view;
    }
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
