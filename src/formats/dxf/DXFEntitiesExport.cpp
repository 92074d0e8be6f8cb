// The entities of the exported graphics, appended to the ENTITIES section.
#include "formats/dxf/DXFEntities.h"

#include "formats/dxf/DXFOutputBuffer.h"
#include "formats/dxf/DXFPairArena.h"
#include "formats/dxf/entities/DXFEntity.h"
#include "formats/dxf/export/DXFEntityExport.h"
#include "model/graphic/CLVGraphic.h"

#include <QTemporaryFile>

namespace velloran {

namespace {

// The entities a writer that writes as it goes gathers before it writes them.
constexpr std::size_t kDXFEntitiesWrittenTogether = 1024;

} // namespace

void DXFEntities::writeEntityBatch(EntityBatch &batch, std::int32_t revision)
{
    std::uint64_t length = 0;
    for (std::unique_ptr<DXFEntity> &entity : batch) {
        entity->setDXFExportRevision(revision);
        entity->loadEntityLinePairs();
        entity->addExportLength(&length);
    }
    DXFOutputBuffer buffer(length);
    for (const std::unique_ptr<DXFEntity> &entity : batch)
        entity->exportRecord(buffer);
    batch.clear();
    if (buffer.failed()) {
        writeFailed_ = true;
        return;
    }
    if (length == 0)
        return;
    if (spillsWritten_ && !spill_ && !spillRefused_) {
        auto spill = std::make_unique<QTemporaryFile>();
        if (spill->open())
            spill_ = std::move(spill);
        else
            spillRefused_ = true;
    }
    QByteArray bytes = buffer.takeBytes();
    if (!spill_) {
        written_.push_back(std::move(bytes));
        return;
    }
    if (spill_->write(bytes) != bytes.size())
        writeFailed_ = true;
    spilledLength_ += std::uint64_t(bytes.size());
}

void DXFEntities::exportEntities(const std::vector<std::shared_ptr<CLVGraphic>> &graphics, DXFStyleTable *styleTable,
                                 const DXFLTypeTable *lineTypeTable, std::int32_t revision, DXFGraphicHandles &handles)
{
    hasEntities_ = true;
    if (writesAsMade_) {
        // An entity takes from later ones only within its own graphic (a fill's boundary, a
        // group's reactors), so a batch ends only between graphics.
        DXFPairArena batchArena;
        DXFEntityList batch;
        DXFEntityTarget target{batchArena, batch, handles, styleTable, lineTypeTable};
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
            if (graphic)
                dxfWriteGraphicEntities(*graphic, target);
            if (batch.size() >= kDXFEntitiesWrittenTogether) {
                writeEntityBatch(batch, revision);
                batchArena.recycle();
            }
        }
        writeEntityBatch(batch, revision);
        return;
    }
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
