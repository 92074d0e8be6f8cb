// The entities of the exported graphics, appended to the ENTITIES section.
#include "formats/dxf/DXFEntities.h"

#include "formats/dxf/entities/DXFEntity.h"
#include "formats/dxf/export/DXFEntityExport.h"
#include "model/graphic/CLVGraphic.h"

namespace velloran {

void DXFEntities::exportEntities(const std::vector<std::shared_ptr<CLVGraphic>> &graphics, DXFStyleTable *styleTable,
                                 const DXFLTypeTable *lineTypeTable, std::int32_t revision, DXFGraphicHandles &handles)
{
    DXFEntityList made;
    made.reserve(graphics.size());
    DXFEntityTarget target{arena(), made, handles, styleTable, lineTypeTable};
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (graphic)
            dxfWriteGraphicEntities(*graphic, target);
    }
    // Pairs are built once every graphic has written, so that an entity that takes something
    // from a later one (a fill's boundary, a group's reactor) finds it.
    entities_.reserve(entities_.size() + made.size());
    for (std::unique_ptr<DXFEntity> &entity : made) {
        entity->setDXFExportRevision(revision);
        entity->loadEntityLinePairs();
        entities_.push_back(std::move(entity));
    }
    hasEntities_ = true;
}

} // namespace velloran
