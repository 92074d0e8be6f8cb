#include "formats/dxf/export/DXFShapeExport.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVGraphicStyle.h"
#include "formats/dxf/entities/DXFSimpleEntities.h"
#include "formats/dxf/export/DXFExportMapping.h"
#include "formats/dxf/export/DXFExportTags.h"
#include "formats/dxf/export/DXFPathExport.h"
#include "model/graphic/CLVGraphic.h"
#include "model/path/ArrowHeads.h"
#include "model/roles/PathRole.h"

namespace velloran {

void dxfLineEntities(CLVGraphic &graphic, DXFEntityTarget &target)
{
    PathRole *pathRole = graphic.role<PathRole>();
    if (!pathRole)
        return;
    BezierPath path = pathRole->path();
    const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    if (pathRole->arrowIsOn() && pathRole->arrow() && style)
        path = adjustReliefWithPath(*pathRole->arrow(), path, *style);
    if (path.elementCount() < 2 || path.elementAt(0) != PathElement::MoveTo || path.elementAt(1) != PathElement::LineTo)
        return;
    Point points[3];
    path.elementAt(0, points);
    const Point from = points[0];
    path.elementAt(1, points);
    const Point to = points[0];
    const DXFExportMapping map(graphic);
    auto line = makeDXFExportEntity<DXFLineEntity>(graphic, target, map.x(from.x), map.y(from.y), map.x(to.x), map.y(to.y));
    if (!line)
        return;
    dxfSetLineColor(graphic, *line);
    dxfSetDashLineType(graphic, *line, target);
    target.entities.push_back(std::move(line));
}

} // namespace velloran
