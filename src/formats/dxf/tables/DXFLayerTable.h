// The LAYER table: one DXFLayer per record, in file order. On export the template's table gains
// one record per document layer, each copying the template's master layer (the record named "0",
// else the last) for every group code the program does not set itself.
#pragma once

#include "formats/dxf/tables/DXFLayer.h"
#include "formats/dxf/tables/DXFTable.h"

#include <memory>
#include <vector>

namespace velloran {

class CLVLayer;

class DXFLayerTable : public DXFTable {
public:
    // Reads the table at its "TABLE" pair; the records follow the table's header pairs.
    DXFLayerTable(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    ~DXFLayerTable() override;

    // Whether the table held records at all (more than 3 pairs).
    [[nodiscard]] bool hasLayerArray() const { return hasLayers_; }
    [[nodiscard]] const std::vector<std::unique_ptr<DXFLayer>> &dxfLayers() const { return layers_; }
    // The records as the crosslink takes them.
    [[nodiscard]] std::vector<DXFLayer *> layerRecords() const;
    // The record named "0" (exactly), else the last; none without records.
    [[nodiscard]] const DXFLayer *masterLayer() const;
    // Appends a record per document layer to the table's pairs and records, after the
    // template's own; nothing for a table of fewer than 3 pairs or no layers.
    void exportLayers(const std::vector<std::shared_ptr<CLVLayer>> &layers);

private:
    std::vector<std::unique_ptr<DXFLayer>> layers_;
    bool hasLayers_ = false;
};

} // namespace velloran
