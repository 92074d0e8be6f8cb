#include "formats/dxf/DXFDocumentLayers.h"

#include "formats/dxf/DXFDrawing.h"
#include "formats/dxf/DXFEntities.h"
#include "formats/dxf/DXFGroupObject.h"
#include "formats/dxf/DXFObjectSection.h"
#include "formats/dxf/entities/DXFBlock.h"
#include "formats/dxf/entities/DXFEntity.h"
#include "formats/dxf/entities/DXFGraphicBuild.h"
#include "formats/dxf/entities/DXFInsertEntity.h"
#include "formats/dxf/tables/DXFLayer.h"
#include "formats/dxf/tables/DXFLayerTable.h"
#include "formats/dxf/tables/DXFTablesSection.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"

#include <QSet>

#include <algorithm>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace velloran {

namespace {

using PositionMap = std::unordered_map<const CLVGraphic *, Index>;

void makeGroupBounds(CLVGroup &group)
{
    group.invalidateBounds();
    group.generateHiddenBounds();
    group.generateVisibleBounds();
    group.generateSelectedBounds();
}

// Fills the group from the items: graphics still at a position of the layer leave it (their
// positions appended to *taken and dropped from the map, so that no graphic joins two groups),
// nested lists become member groups. Answers the position of the first graphic met.
Index fillGroup(CLVGroup &group, CLVLayer &layer, const std::vector<DXFGroupItem> &items, PositionMap &positions,
                std::vector<Index> *taken, std::size_t depth)
{
    Index first = kNotFound;
    for (const DXFGroupItem &item : items) {
        if (!item.graphic) {
            if (item.nested.empty())
                continue;
            if (depth + 1 >= kDXFMaximumGroupNesting) {
                // Past the deepest nesting the graphics join this group.
                const Index at = fillGroup(group, layer, item.nested, positions, taken, depth);
                if (first == kNotFound)
                    first = at;
                continue;
            }
            auto inner = std::make_shared<CLVGroup>();
            inner->setGraphicLayer(&layer);
            const Index at = fillGroup(*inner, layer, item.nested, positions, taken, depth + 1);
            if (first == kNotFound)
                first = at;
            if (inner->groupArray().empty())
                continue;
            DXFGraphicBuild::current().tagGraphic(*inner);
            makeGroupBounds(*inner);
            group.groupAddNewGraphic(inner);
            continue;
        }
        const auto found = positions.find(item.graphic.get());
        if (found == positions.end())
            continue;
        if (first == kNotFound)
            first = found->second;
        taken->push_back(found->second);
        positions.erase(found);
        item.graphic->setGraphicLayer(&layer);
        group.groupAddNewGraphic(item.graphic);
    }
    return first;
}

// Step b of the layer's groups: groups that share members go into an overlap list, where a
// group that nests in a later one (or takes a later one in) leaves it; what remains overlaps
// without nesting and is kept with the rest.
void nestOverlappingGroups(std::vector<DXFGroupObject *> &kept)
{
    if (kept.size() < 2)
        return;
    std::vector<DXFGroupObject *> overlap;
    std::vector<char> overlaps(kept.size(), 0);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        for (std::size_t j = i + 1; j < kept.size(); ++j) {
            if (kept[i]->hasCommonEntity(*kept[j])) {
                overlaps[i] = 1;
                overlaps[j] = 1;
            }
        }
    }
    std::vector<DXFGroupObject *> separate;
    for (std::size_t i = 0; i < kept.size(); ++i)
        (overlaps[i] ? overlap : separate).push_back(kept[i]);
    for (std::size_t a = 0; a < overlap.size();) {
        bool aLeft = false;
        for (std::size_t b = a + 1; b < overlap.size();) {
            if (!overlap[a]->hasCommonEntity(*overlap[b])) {
                ++b;
                continue;
            }
            if (overlap[a]->nestInPotentialParentDXFGroup(*overlap[b])) {
                overlap.erase(overlap.begin() + std::ptrdiff_t(a));
                aLeft = true;
                break;
            }
            if (overlap[b]->nestInPotentialParentDXFGroup(*overlap[a])) {
                overlap.erase(overlap.begin() + std::ptrdiff_t(b));
                continue;
            }
            ++b;
        }
        // When A left, the group that took its place is looked at next.
        if (!aLeft)
            ++a;
    }
    separate.insert(separate.end(), overlap.begin(), overlap.end());
    kept = std::move(separate);
}

// The layer names each inserted block draws on, found once for all the layers.
class BlockLayerNames {
public:
    [[nodiscard]] bool drawsOn(const DXFBlock *block, const QString &name)
    {
        auto found = names_.find(block);
        if (found == names_.end()) {
            std::vector<QString> names;
            block->dxfLayerNames(&names);
            found = names_.emplace(block, QSet<QString>(names.begin(), names.end())).first;
        }
        return found->second.contains(name);
    }

private:
    std::unordered_map<const DXFBlock *, QSet<QString>> names_;
};

// What every layer's walk over the entities asks of each entity, asked once: whether it is an
// insert, and its layer's name as a number; and which entities establish associations once the
// layers are made. Each layer record walks all the entities; asking the entities themselves read
// every one of them again for every layer (and once more after them), which a large drawing no
// longer holds in the processor's caches.
struct EntityLayerFacts {
    explicit EntityLayerFacts(const std::vector<DXFEntity *> &entities)
        : inserts(entities.size(), nullptr)
        , layers(entities.size(), -1)
    {
        for (std::size_t index = 0; index < entities.size(); ++index) {
            DXFEntity *entity = entities[index];
            if (!entity)
                continue;
            inserts[index] = dynamic_cast<DXFInsertEntity *>(entity);
            const auto named = names.try_emplace(entity->entityLayerName(), std::int32_t(names.size())).first;
            layers[index] = named->second;
            if (entity->establishesAssociations())
                associating.push_back(index);
        }
    }
    // The number of a layer's name; -1 when no entity lies on it.
    [[nodiscard]] std::int32_t numberOf(const QString &name) const
    {
        const auto found = names.find(name);
        return found == names.end() ? -1 : found->second;
    }

    std::vector<DXFInsertEntity *> inserts; // null for any other kind
    std::vector<std::int32_t> layers;
    std::unordered_map<QString, std::int32_t> names;
    std::vector<std::size_t> associating; // the indexes, in order
};

// One document layer of the record: the graphics of the entities on it, then its groups.
std::shared_ptr<CLVLayer> dxfDocumentLayer(const QString &name, std::vector<DXFEntity *> &entities,
                                           const EntityLayerFacts &facts, std::vector<DXFGroupObject *> *groups,
                                           BlockLayerNames &blockLayers, const std::function<void(std::size_t)> &release)
{
    DXFGraphicBuild &build = DXFGraphicBuild::current();
    auto layer = std::make_shared<CLVLayer>();
    layer->setLayerName(name);
    const bool tracking = groups && !groups->empty();
    std::vector<DXFEntity *> collected;
    CLVLayer::GraphicList graphics;
    // Room at once for a graphic of every entity on the layer (inserts from other layers that
    // draw here add theirs as they come): a layer of millions of lines grows no list step by
    // step, holding the old one beside the new.
    const std::int32_t layerNumber = facts.numberOf(name);
    std::size_t onLayer = 0;
    for (std::size_t index = 0; index < entities.size(); ++index)
        onLayer += entities[index] && facts.layers[index] == layerNumber ? 1 : 0;
    graphics.reserve(onLayer);
    for (std::size_t index = 0; index < entities.size(); ++index) {
        DXFEntity *entity = entities[index];
        if (!entity)
            continue;
        std::shared_ptr<CLVGraphic> graphic;
        if (DXFInsertEntity *insert = facts.inserts[index]) {
            // An insert contributes the part of its block on this layer, whatever its own.
            // Its block's entities on "0" are drawn on the insert's own layer, and all of them
            // when that layer is frozen: CAD programs hide the whole block then (a layer turned
            // off hides only what lies on "0").
            const bool onOwnLayer = facts.layers[index] == layerNumber;
            const bool frozen = insert->drawnOnFrozenLayer();
            const bool drawsOn = insert->insertBlock()
                && (frozen ? onOwnLayer
                           : blockLayers.drawsOn(insert->insertBlock(), name)
                                 || (onOwnLayer && blockLayers.drawsOn(insert->insertBlock(), QStringLiteral("0"))));
            if (!drawsOn)
                continue;
            graphic = entity->clvGraphicWithZoneOnLayer(name);
            if (graphic)
                build.chargeGraphics(1);
        } else if (facts.layers[index] == layerNumber) {
            if (!build.chargeGraphics(1))
                break;
            graphic = entity->clvGraphicWithZoneOnLayer(name);
            if (release && entity->keptCompactly() && !build.exceeded()) {
                // On one layer only, and asked for nothing after: it goes now, so that the
                // records and the graphics are not all held at once.
                entities[index] = nullptr;
                release(index);
                entity = nullptr;
            }
        }
        if (build.exceeded())
            break;
        if (!graphic)
            continue;
        if (entity)
            entity->setCLVGraphic(graphic);
        if (tracking)
            collected.push_back(entity);
        build.tagGraphic(*graphic);
        graphics.push_back(std::move(graphic));
    }

    if (tracking && !collected.empty() && !build.exceeded()) {
        // a. The groups that meet this layer leave the shared list; those wholly on it stay here.
        // (The handles of the layer's entities in a set: a member is looked up, not searched for,
        // so that many groups over many entities stay linear.)
        std::unordered_set<std::int64_t> handles;
        handles.reserve(collected.size());
        for (const DXFEntity *entity : collected) {
            if (const std::optional<std::uint32_t> handle = entity->quickHandle())
                handles.insert(std::int64_t(*handle));
        }
        std::vector<DXFGroupObject *> kept;
        std::vector<DXFGroupObject *> &shared = *groups;
        std::erase_if(shared, [&](DXFGroupObject *group) {
            const std::vector<std::int64_t> &members = group->handlesIntDataDXFGroup();
            const auto onLayer = [&handles](std::int64_t member) { return handles.contains(member); };
            if (!std::any_of(members.begin(), members.end(), onLayer))
                return false;
            if (std::all_of(members.begin(), members.end(), onLayer))
                kept.push_back(group);
            return true;
        });
        nestOverlappingGroups(kept);
        // c. Each collected entity in order places the kept groups that hold it.
        PositionMap positions;
        positions.reserve(graphics.size());
        for (std::size_t i = 0; i < graphics.size(); ++i)
            positions.emplace(graphics[i].get(), Index(i));
        for (std::size_t e = 0; e < collected.size() && !kept.empty(); ++e) {
            const std::optional<std::uint32_t> handle = collected[e]->quickHandle();
            if (!handle)
                continue;
            for (auto it = kept.begin(); it != kept.end();) {
                DXFGroupObject *object = *it;
                if (!object->containsDXFHandle(*handle)) {
                    ++it;
                    continue;
                }
                it = kept.erase(it);
                std::vector<DXFGroupItem> items;
                object->loadNestedGraphics(items, collected, e, *handle, 0);
                if (items.empty() || !build.chargeGraphics(1))
                    continue;
                auto group = std::make_shared<CLVGroup>();
                group->setGraphicLayer(layer.get());
                std::vector<Index> taken;
                const Index at = fillGroup(*group, *layer, items, positions, &taken, 0);
                if (at == kNotFound || group->groupArray().empty())
                    continue;
                build.tagGraphic(*group);
                makeGroupBounds(*group);
                group->setGroupEdit(kGroupEditFixed);
                group->setGroupEditInEffect(kGroupEditFixed);
                // The group stands where its first graphic stood; its other graphics leave.
                for (Index position : taken)
                    graphics[std::size_t(position)] = nullptr;
                graphics[std::size_t(at)] = group;
            }
        }
        std::erase(graphics, nullptr);
    }
    layer->reserveGraphics(graphics.size());
    for (std::shared_ptr<CLVGraphic> &graphic : graphics)
        layer->addGraphic(std::move(graphic));
    return layer;
}

} // namespace

Index loadNestedCLVGraphics(CLVGroup &group, CLVLayer &layer, const std::vector<DXFGroupItem> &items)
{
    PositionMap positions;
    const CLVLayer::GraphicList &graphics = layer.graphics();
    positions.reserve(graphics.size());
    for (std::size_t i = 0; i < graphics.size(); ++i)
        positions.emplace(graphics[i].get(), Index(i));
    group.setGraphicLayer(&layer);
    std::vector<Index> taken;
    const Index first = fillGroup(group, layer, items, positions, &taken, 0);
    // The members left the layer's list in one pass; the group keeps them.
    std::sort(taken.begin(), taken.end());
    const std::vector<CLVLayer::PlacedGraphic> removed = layer.removeGraphicsAtPositions(taken);
    (void)removed;
    // Leaving the list cleared their layer; as members they are on it still.
    group.setGraphicLayer(&layer);
    return first;
}

std::vector<std::shared_ptr<CLVLayer>> dxfDocumentLayers(DXFDrawing &drawing, const std::vector<DXFLayer *> &records,
                                                         std::size_t tableRecords,
                                                         const std::vector<DXFEntity *> &entities,
                                                         const std::vector<DXFGroupObject *> &groups,
                                                         const std::function<void(std::size_t)> &release)
{
    DXFGraphicBuild &build = DXFGraphicBuild::current();
    std::vector<DXFEntity *> live = entities;
    const EntityLayerFacts facts(live);
    const bool releasing = release && groups.empty() && facts.associating.empty();
    const std::function<void(std::size_t)> noRelease;
    // Shared by every layer: each takes out the groups that meet it.
    std::vector<DXFGroupObject *> sharedGroups = groups;
    std::vector<std::shared_ptr<CLVLayer>> made;
    // The layers the file turns off or freezes, which a CAD program does not show.
    std::set<const CLVLayer *> hidden;
    QSet<QString> names;
    BlockLayerNames blockLayers;
    bool paperMade = false;
    bool firstMade = false;
    for (const DXFLayer *record : records) {
        if (!record || record->nameDXFLayer().isEmpty() || names.contains(record->nameDXFLayer()))
            continue;
        names.insert(record->nameDXFLayer());
        if (made.empty())
            firstMade = record == records.front();
        made.push_back(
            dxfDocumentLayer(record->nameDXFLayer(), live, facts, groups.empty() ? nullptr : &sharedGroups, blockLayers,
                             releasing ? release : noRelease));
        if (record->offDXFLayer() || record->frozenDXFLayer())
            hidden.insert(made.back().get());
        if (record->nameDXFLayer() == QLatin1String(kPaperLayerName))
            paperMade = true;
        if (build.exceeded())
            break;
    }
    // The layer of the last record comes first.
    std::reverse(made.begin(), made.end());
    if (tableRecords == 1 && made.size() == 1 && firstMade) {
        // The drawing's one layer is its paper, under the name the file gives it.
        made.front()->setLayerState(LayerState::Active);
    } else {
        if (!paperMade)
            made.push_back(CLVLayer::paperLayer());
        // The active layer is a shown one that holds graphics (a drawing program's empty
        // "Defpoints" comes first otherwise), so that a view of the active layer alone shows the
        // drawing. Layers the file turns off or freezes open turned off.
        const auto holding = std::find_if(made.begin(), made.end(), [&hidden](const std::shared_ptr<CLVLayer> &layer) {
            return !layer->graphics().empty() && !hidden.count(layer.get());
        });
        if (holding != made.end()) {
            for (const std::shared_ptr<CLVLayer> &layer : made)
                layer->setLayerState(layer == *holding ? LayerState::Active : LayerState::On);
        }
        for (const std::shared_ptr<CLVLayer> &layer : made) {
            if (hidden.count(layer.get()) && layer->layerState() != LayerState::Active)
                layer->setLayerState(LayerState::Off);
        }
    }
    // Once per entity, whatever the number of layers: a dimension is snapped, a fill moved once.
    if (!build.exceeded()) {
        for (const std::size_t index : facts.associating) {
            if (DXFEntity *entity = live[index])
                entity->establishAssociations(drawing);
        }
    }
    return made;
}

std::vector<std::shared_ptr<CLVLayer>> DXFDrawing::clvLayers()
{
    // One place per record, so that an entity's index is its record's (none for a record that is
    // no entity): those the crosslink found, while the section holds the records it walked.
    std::vector<DXFEntity *> entities = std::exchange(recordEntities_, {});
    // Whether any entity lies on the sheet, as the crosslink found: a model alone is not walked
    // again to ask each of its entities.
    bool onSheet = std::exchange(recordEntitiesOnSheet_, true);
    const auto *records = dxfEntities();
    if (!records || entities.size() != records->size()) {
        onSheet = true;
        entities.clear();
        if (records) {
            entities.reserve(records->size());
            for (const std::unique_ptr<DXFLinePairBase> &record : *records)
                entities.push_back(dynamic_cast<DXFEntity *>(record.get()));
        }
    }
    // The drawing opens as its model, as a CAD program opens it: the entities of the sheet of the
    // layout last shown (paper space, in the sheet's units and places) are left out, unless the
    // file holds nothing else.
    const auto modelled = [](const DXFEntity *entity) { return entity && !entity->inPaperSpace(); };
    if (onSheet && std::any_of(entities.begin(), entities.end(), modelled)) {
        for (DXFEntity *&entity : entities) {
            if (entity && entity->inPaperSpace())
                entity = nullptr;
        }
    }
    std::vector<DXFGroupObject *> groups;
    if (const DXFObjectSection *objects = dxfObjects()) {
        for (const std::unique_ptr<DXFObject> &object : objects->dxfGroups()) {
            if (auto *group = dynamic_cast<DXFGroupObject *>(object.get()))
                groups.push_back(group);
        }
    }
    // The table's records come first among the drawing's layers, then those entities name.
    std::size_t tableRecords = 0;
    for (const std::unique_ptr<DXFSection> &section : sections()) {
        if (section->sectionKind() != DXFSectionKind::Tables)
            continue;
        const DXFLayerTable *table = static_cast<DXFTablesSection *>(section.get())->dxfLayerTable();
        if (table && table->hasLayerArray()) {
            tableRecords = table->layerRecords().size();
            break;
        }
    }
    if (!buildOnly_)
        return dxfDocumentLayers(*this, dxfLayers(), tableRecords, entities, groups);
    DXFEntities *section = dxfEntitiesSection();
    const auto release = [section](std::size_t index) { section->releaseEntity(index); };
    return dxfDocumentLayers(*this, dxfLayers(), tableRecords, entities, groups, release);
}

} // namespace velloran
