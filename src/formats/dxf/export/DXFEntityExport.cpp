/*
 * Writes one graphic into the target list: the function in its class's row appends the graphic's
 * own entities, and a graphic with a path role may then add arrow heads and annotation text. Since
 * entities are only appended, the order of these calls becomes their order in the drawing.
 */
#include "formats/dxf/export/DXFEntityExport.h"

#include "attributes/CLVArrow.h"
#include "formats/dxf/entities/DXFEntity.h"
#include "formats/dxf/export/DXFExportRows.h"
#include "model/graphic/CLVGraphic.h"
#include "model/path/CLVAnnotation.h"
#include "model/roles/PathRole.h"

namespace velloran {

void dxfWriteGraphicEntities(CLVGraphic &graphic, DXFEntityTarget &target)
{
    dxfEntitiesWithStyleTable(graphic, target);
    PathRole *path = graphic.role<PathRole>();
    if (!path)
        return;
    // The arrow is copied first: writing its heads swaps the host's attributes for a while.
    if (graphic.acceptsArrow() && path->arrowIsOn()) {
        if (const std::shared_ptr<const CLVArrow> arrow = path->arrow())
            dxfArrowEntitiesWithStyleTable(*arrow, target, graphic);
    }
    if (graphic.acceptsAnnotation() && path->annotationInUse()) {
        if (CLVAnnotation *annotation = path->annotation())
            dxfAnnotationEntitiesWithStyleTable(*annotation, target, graphic);
    }
}

void dxfEntitiesWithStyleTable(CLVGraphic &graphic, DXFEntityTarget &target)
{
    // The lookup falls back to the base row, so there is a row for every graphic and the function
    // pointer alone needs a test.
    const DXFExportRow &row = dxfExportRowForGraphic(graphic);
    if (row.writeEntities)
        row.writeEntities(graphic, target);
}

} // namespace velloran
