#include "ui/attributebar/AttributeViewChoice.h"

#include "model/chart/BoundedShapeParametersRole.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/GraphicRoles.h"
#include "model/line/LineRole.h"
#include "model/path/CLVBezier.h"
#include "model/roles/ImageGraphicRole.h"
#include "model/roles/PathRole.h"
#include "model/shapes/RectangleFrameRole.h"

namespace velloran {

namespace {

template <class R>
bool viewReadsRole(CLVGraphic &graphic)
{
    return graphic.role<R>() != nullptr;
}

// A plain path of one segment draws as a line and takes the line's controls, as the free wall
// does: their kinds say so where they are registered.
bool viewDrawsAsLine(CLVGraphic &graphic)
{
    if (graphic.role<LineRole>())
        return true;
    switch (graphic.graphicClass().lineControls) {
    case CLVGraphicClass::LineControls::Always:
        return true;
    case CLVGraphicClass::LineControls::OneSegment: {
        CLVBezier *path = pathGraphicOf(&graphic);
        return path && path->numSegments() == 1;
    }
    case CLVGraphicClass::LineControls::Never:
        break;
    }
    return false;
}

bool viewIsDimension(CLVGraphic &graphic)
{
    return graphic.isDimension();
}

bool viewIsGroupOrPicture(CLVGraphic &graphic)
{
    return CLVGroup::asGroup(&graphic) || viewReadsRole<ImageGraphicRole>(graphic);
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
    {viewReadsRole<BoundedShapeParametersRole>, AttributeViewKind::RectShape},
    {viewReadsRole<RectangleFrameRole>, AttributeViewKind::Rect},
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
