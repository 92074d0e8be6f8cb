/*
 * Splits a LAYER table into records and, on export, appends one record for each document layer
 * that is not null. The constructor fills layers_ in file order; exportLayers picks a master among
 * those records and writes the new ones straight into the table's pairs. The new records join
 * layers_ only at the end, so masterLayer must be asked before that to be sure of a template
 * record.
 */
#include "formats/dxf/tables/DXFLayerTable.h"

#include "model/layer/CLVLayer.h"

namespace velloran {

namespace {

constexpr std::size_t kDXFLayerTableHeadPairs = 3;

bool opensRecordOf(const DXFLinePair *pair, QLatin1StringView type)
{
    return pair->isStringPair() && pair->stringLinePair().compare(type, Qt::CaseInsensitive) == 0;
}

} // namespace

DXFLayerTable::DXFLayerTable(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFTable(pairs, index, arena, DXFTableKind::Layers)
{
    const DXFPairList &own = linePairsTable();
    if (own.size() <= kDXFLayerTableHeadPairs)
        return;
    // Set from the number of pairs alone, before a record is read, so it does not promise that
    // layers_ holds one.
    hasLayers_ = true;
    // The table's own handle, owner, subclass and count pairs come before the first record.
    std::size_t at = 2;
    while (at < own.size() && own[at]->codeLinePair() != 0)
        ++at;
    const QLatin1StringView layerType("LAYER");
    // Reading ends at the first code 0 pair that is not a LAYER, such as the one closing the
    // table.
    while (at + 2 < own.size() && opensRecordOf(own[at], layerType)) {
        const std::size_t before = at;
        auto layer = std::make_unique<DXFLayer>(own, &at, arena);
        // Guards against an endless loop if a record did not move the position.
        if (at <= before)
            break;
        layers_.push_back(std::move(layer));
    }
}

DXFLayerTable::~DXFLayerTable() = default;

std::vector<DXFLayer *> DXFLayerTable::layerRecords() const
{
    std::vector<DXFLayer *> records;
    records.reserve(layers_.size());
    for (const std::unique_ptr<DXFLayer> &layer : layers_)
        records.push_back(layer.get());
    return records;
}

const DXFLayer *DXFLayerTable::masterLayer() const
{
    for (const std::unique_ptr<DXFLayer> &layer : layers_) {
        if (layer->nameDXFLayer() == QLatin1String("0"))
            return layer.get();
    }
    // The last record stands in when none is named "0"; callers must allow for null when the table
    // has no records.
    return layers_.empty() ? nullptr : layers_.back().get();
}

void DXFLayerTable::exportLayers(const std::vector<std::shared_ptr<CLVLayer>> &layers)
{
    if (linePairsTable().size() < kDXFLayerTableHeadPairs || layers.empty())
        return;
    // With no template record this is null, and the new records are written with just their own
    // pairs.
    const DXFLayer *master = masterLayer();
    std::vector<std::unique_ptr<DXFLayer>> made;
    for (const std::shared_ptr<CLVLayer> &layer : layers) {
        if (!layer)
            continue;
        auto record = std::make_unique<DXFLayer>(arena(), *layer);
        record->loadLayerLinePairs(mutableLinePairsTable(), master);
        made.push_back(std::move(record));
    }
    // Appended after the master was chosen, so that it stays a template record.
    for (std::unique_ptr<DXFLayer> &record : made)
        layers_.push_back(std::move(record));
}

} // namespace velloran
