// The TABLES section: its tables in file order, each written with its pairs and an "ENDTAB",
// then a new "ENDSEC". The splitting stops quietly at the first pair that does not start a
// table, or at a table without "ENDTAB"; what follows is not written back.
#pragma once

#include "formats/dxf/DXFSection.h"
#include "formats/dxf/tables/DXFTable.h"

#include <memory>
#include <vector>

namespace velloran {

class CLVLayer;
class DXFLayer;
class DXFLayerTable;
class DXFLType;
class DXFLTypeTable;
class DXFStyleTable;

class DXFTablesSection : public DXFSection {
public:
    DXFTablesSection(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    ~DXFTablesSection() override;

    [[nodiscard]] DXFSectionKind sectionKind() const override { return DXFSectionKind::Tables; }
    [[nodiscard]] const std::vector<std::unique_ptr<DXFTable>> &tables() const { return tables_; }
    // The first table of the kind, or none.
    [[nodiscard]] DXFTable *tableOfKind(DXFTableKind kind) const;
    [[nodiscard]] DXFLayerTable *dxfLayerTable() const;
    [[nodiscard]] DXFLTypeTable *dxfLineTypeTable() const;
    // The first STYLE table, or none.
    [[nodiscard]] DXFStyleTable *dxfStyleTable() const;
    // The records of the first LAYER and LTYPE tables (none without the table).
    [[nodiscard]] std::vector<DXFLayer *> dxfLayers() const;
    [[nodiscard]] std::vector<DXFLType *> dxfLineTypes() const;
    // Adds a record per document layer to the first LAYER table (the writer's first step).
    void exportLayers(const std::vector<std::shared_ptr<CLVLayer>> &layers);

    [[nodiscard]] std::vector<DXFLinePair> exportPrefixLinePairs() const override
    {
        return {sharedSeparatorPair(DXFSeparator::Section), sharedSeparatorPair(DXFSeparator::TablesName)};
    }
    void computeExportContentLength(std::uint64_t *length) const override;
    void exportContent(DXFOutputBuffer &buffer) const override;

private:
    std::vector<std::unique_ptr<DXFTable>> tables_;
};

} // namespace velloran
