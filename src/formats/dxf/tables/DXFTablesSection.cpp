/*
 * Splits the TABLES section into table objects, hands them out by kind and writes them back in the
 * order read. The base class collects the section's pairs, and the constructor then reads one
 * table after another, each read leaving the index just past its ENDTAB. Export walks the tables
 * and not the section's own pairs, so what a table changes in its content reaches the output.
 */
#include "formats/dxf/tables/DXFTablesSection.h"

#include "formats/dxf/tables/DXFLTypeTable.h"
#include "formats/dxf/tables/DXFLayerTable.h"
#include "formats/dxf/tables/DXFStyleTable.h"

namespace velloran {

DXFTablesSection::DXFTablesSection(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFSection(pairs, index, arena)
{
    setNameSection(QStringLiteral("TablesSection"));
    const DXFPairList &own = linePairsSection();
    if (own.size() <= 3)
        return;
    std::size_t i = 0;
    // The bound keeps the name at i + 1 in range and asks for one pair more, the least that could
    // hold an ENDTAB.
    while (i + 2 < own.size() && own[i]->isSeparator(DXFSeparator::Table)) {
        const DXFTableKind kind = dxfTableKindForName(own[i + 1]->stringLinePair());
        std::unique_ptr<DXFTable> table = readDXFTable(own, &i, this->arena(), kind);
        // Tables already read stay in the list.
        if (!table)
            break;
        tables_.push_back(std::move(table));
    }
}

DXFTablesSection::~DXFTablesSection() = default;

// The cast is unchecked; it holds because readDXFTable makes a DXFLayerTable for this kind. The
// two getters below rest on the same rule.
DXFLayerTable *DXFTablesSection::dxfLayerTable() const
{
    return static_cast<DXFLayerTable *>(tableOfKind(DXFTableKind::Layers));
}

DXFLTypeTable *DXFTablesSection::dxfLineTypeTable() const
{
    return static_cast<DXFLTypeTable *>(tableOfKind(DXFTableKind::LineTypes));
}

DXFStyleTable *DXFTablesSection::dxfStyleTable() const
{
    return static_cast<DXFStyleTable *>(tableOfKind(DXFTableKind::Styles));
}

std::vector<DXFLayer *> DXFTablesSection::dxfLayers() const
{
    const DXFLayerTable *table = dxfLayerTable();
    return table ? table->layerRecords() : std::vector<DXFLayer *>();
}

std::vector<DXFLType *> DXFTablesSection::dxfLineTypes() const
{
    const DXFLTypeTable *table = dxfLineTypeTable();
    return table ? table->lineTypeRecords() : std::vector<DXFLType *>();
}

// Without a LAYER table this does nothing, and the document's layers get no records.
void DXFTablesSection::exportLayers(const std::vector<std::shared_ptr<CLVLayer>> &layers)
{
    if (DXFLayerTable *table = dxfLayerTable())
        table->exportLayers(layers);
}

// A second table of the same kind is never returned here, yet it is still exported.
DXFTable *DXFTablesSection::tableOfKind(DXFTableKind kind) const
{
    for (const std::unique_ptr<DXFTable> &table : tables_) {
        if (table->tableKind() == kind)
            return table.get();
    }
    return nullptr;
}

void DXFTablesSection::computeExportContentLength(std::uint64_t *length) const
{
    for (const std::unique_ptr<DXFTable> &table : tables_)
        table->computeExportContentLength(length);
    *length += sharedSeparatorPair(DXFSeparator::EndOfSection).lengthLinePair();
}

void DXFTablesSection::exportContent(DXFOutputBuffer &buffer) const
{
    for (const std::unique_ptr<DXFTable> &table : tables_)
        table->exportContent(buffer);
    sharedSeparatorPair(DXFSeparator::EndOfSection).exportTo(buffer);
}

} // namespace velloran
