#include "formats/dxf/entities/DXFBlock.h"

#include "formats/dxf/DXFEntities.h"
#include "formats/dxf/entities/DXFEntity.h"
#include "formats/dxf/entities/DXFGraphicBuild.h"
#include "formats/dxf/entities/DXFInsertEntity.h"
#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "model/group/CLVGroup.h"

#include <algorithm>
#include <unordered_map>
#include <vector>
#include <cmath>
#include <limits>

namespace velloran {

namespace {

// How deep the walks through nested blocks (their inserts found, their bounds) go on this thread:
// beyond the deepest chain the build allows, a block adds nothing.
thread_local std::size_t blockWalkDepth = 0;

class BlockWalk {
public:
    BlockWalk() { ++blockWalkDepth; }
    ~BlockWalk() { --blockWalkDepth; }
    BlockWalk(const BlockWalk &) = delete;
    BlockWalk &operator=(const BlockWalk &) = delete;
    [[nodiscard]] bool tooDeep() const { return blockWalkDepth > kDXFMaximumInsertDepth; }
};

std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b)
{
    return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

// Builds the entity's graphic with the colour it takes from its insert when it is BYBLOCK, or
// from the layer the insert draws it on when it lies on "0" by layer, and likewise that layer's
// line type when it lies on "0" with its line type by layer.
std::shared_ptr<CLVGraphic> buildInColor(DXFEntity &entity, bool byBlock, bool byLayerOnZero, bool lineByLayerOnZero,
                                         const DXFColor &blockColor, const QString *layerName)
{
    const bool inherits = DXFInsertLayerScope::currentColor() != nullptr;
    if (lineByLayerOnZero && inherits) {
        DXFLType *own = entity.lineType();
        entity.setNameAndLineType(DXFInsertLayerScope::currentLineType());
        std::shared_ptr<CLVGraphic> graphic = buildInColor(entity, byBlock, byLayerOnZero, false, blockColor, layerName);
        entity.setNameAndLineType(own);
        return graphic;
    }
    const DXFColor *layerColor = byLayerOnZero ? DXFInsertLayerScope::currentColor() : nullptr;
    if (!byBlock && !layerColor)
        return layerName ? entity.clvGraphicWithZoneOnLayer(*layerName) : entity.clvGraphicWithZone();
    const DXFColor own = entity.dxfColor();
    entity.setDXFColor(byBlock ? blockColor : *layerColor);
    std::shared_ptr<CLVGraphic> graphic = layerName ? entity.clvGraphicWithZoneOnLayer(*layerName) : entity.clvGraphicWithZone();
    entity.setDXFColor(own);
    return graphic;
}

} // namespace

DXFBlock::DXFBlock(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
{
    std::size_t i = *index + 1;
    while (i < pairs.size() && pairs[i]->codeLinePair() != 0) {
        const DXFLinePair *pair = pairs[i];
        headerPairs_.push_back(pair);
        ++i;
        switch (pair->codeLinePair()) {
        case 2:
        case 3:
            name_ = pair->stringLinePair();
            break;
        case 8:
            layer_ = pair->stringLinePair();
            break;
        case 5:
            handle_ = pair->stringLinePair();
            break;
        case 10:
            x_ = pair->floatLinePair();
            break;
        case 20:
            y_ = pair->floatLinePair();
            break;
        case 70:
            flags_ = std::uint64_t(pair->integerLinePair());
            break;
        case 50:
            rotation_ = pair->floatLinePair();
            break;
        default:
            break;
        }
    }
    while (i < pairs.size() && !pairs[i]->isSeparator(DXFSeparator::Block)) {
        entityPairs_.push_back(pairs[i]);
        ++i;
    }
    *index = i;
    readDXFEntityRecords(entityPairs_, arena, &entities_);
    byBlock_.reserve(entities_.size());
    byLayerOnZero_.reserve(entities_.size());
    lineByLayerOnZero_.reserve(entities_.size());
    for (const std::unique_ptr<DXFLinePairBase> &record : entities_) {
        const auto *entity = dynamic_cast<const DXFEntity *>(record.get());
        byBlock_.push_back(entity && entity->dxfColor().indexPresent() && entity->dxfColor().colorIndex() == 0);
        const bool onZero = entity && entity->entityLayerName() == QLatin1String("0");
        byLayerOnZero_.push_back(onZero && !entity->dxfColor().trueColorPresent() && DXFEntity::colorByLayer(entity->dxfColor()));
        lineByLayerOnZero_.push_back(onZero && entity->lineTypeByLayer());
    }
}

DXFBlock::~DXFBlock() = default;

void DXFBlock::crosslinkInsertWithBlocks(DXFBlocksSection *blocks)
{
    const BlockWalk walk;
    if (insertsCrosslinked_ || walk.tooDeep())
        return;
    insertsCrosslinked_ = true;
    DXFInsertAttributeLayers attributes;
    for (const std::unique_ptr<DXFLinePairBase> &record : entities_) {
        if (auto *entity = dynamic_cast<DXFEntity *>(record.get())) {
            attributes.meet(*entity);
            entity->crosslinkInsertWithBlocks(blocks);
        }
    }
}

void DXFBlock::crosslink(const DXFCrosslinkContext &context)
{
    // Once for the block, whichever insert comes first: a second crosslink would swap black
    // and white again, and the colours BYBLOCK entities take come with each insert's build.
    const BlockWalk walk;
    if (crosslinked_ || walk.tooDeep())
        return;
    crosslinked_ = true;
    for (const std::unique_ptr<DXFLinePairBase> &record : entities_) {
        if (auto *entity = dynamic_cast<DXFEntity *>(record.get()))
            entity->crosslink(context);
    }
    if (std::abs(rotation_) > 0.01)
        rotationAngle_ = reverseAngle(normalizeAngle(radiansFromDegrees(rotation_)));
}

void DXFBlock::establishAssociationsWithEntities(const std::vector<DXFEntity *> &entities)
{
    for (const std::unique_ptr<DXFLinePairBase> &record : entities_) {
        if (auto *entity = dynamic_cast<DXFEntity *>(record.get()))
            entity->establishAssociationsWithEntities(entities);
    }
}

namespace {

// One handle search on this thread: the blocks it is inside, innermost last, and the blocks it has
// searched without finding the handle, each with the shallowest depth it was searched at.
struct HandleSearch {
    std::vector<const DXFBlock *> path;
    std::unordered_map<const DXFBlock *, std::size_t> searchedAt;
};
thread_local HandleSearch handleSearch;

} // namespace

DXFEntity *DXFBlock::entityWithHandle(std::uint32_t handle)
{
    // A block that inserts itself, directly or through others, is searched once along the way,
    // and no deeper than inserts are built: the search must not recurse without end.
    std::vector<const DXFBlock *> &path = handleSearch.path;
    if (path.empty())
        handleSearch.searchedAt.clear();
    const std::size_t depth = path.size();
    if (depth >= kDXFMaximumInsertDepth || std::find(path.begin(), path.end(), this) != path.end())
        return nullptr;
    // A block inserted many times over, at every level of a deep fan-out, is searched once: what
    // it holds is the same however it is reached. Met again at a shallower depth it is searched
    // again, as the depth limit may have cut the first search short.
    if (const auto searched = handleSearch.searchedAt.find(this);
        searched != handleSearch.searchedAt.end() && searched->second <= depth)
        return nullptr;
    path.push_back(this);
    DXFEntity *found = nullptr;
    for (const std::unique_ptr<DXFLinePairBase> &record : entities_) {
        if (auto *entity = dynamic_cast<DXFEntity *>(record.get())) {
            found = entity->entityWithHandle(handle);
            if (found)
                break;
        }
    }
    path.pop_back();
    if (!found)
        handleSearch.searchedAt[this] = depth;
    return found;
}

bool DXFBlock::hasAssociation(const std::vector<DXFDimAssocObject *> &associations) const
{
    for (const std::unique_ptr<DXFLinePairBase> &record : entities_) {
        if (const auto *entity = dynamic_cast<const DXFEntity *>(record.get()); entity && entity->hasAssociation(associations))
            return true;
    }
    return false;
}

void DXFBlock::dxfLayerNames(std::vector<QString> *names) const
{
    // Worked out once: a block inserted many times, or nested, is walked one time.
    if (!layerNamesKnown_) {
        const BlockWalk walk;
        if (bounding_ || walk.tooDeep())
            return; // a block met again inside itself adds nothing more
        bounding_ = true;
        for (const std::unique_ptr<DXFLinePairBase> &record : entities_) {
            const auto *entity = dynamic_cast<const DXFEntity *>(record.get());
            if (!entity)
                continue;
            const QString &name = entity->entityLayerName();
            if (!name.isEmpty() && std::find(layerNames_.begin(), layerNames_.end(), name) == layerNames_.end())
                layerNames_.push_back(name);
            if (const auto *insert = dynamic_cast<const DXFInsertEntity *>(entity); insert && insert->insertBlock())
                insert->insertBlock()->dxfLayerNames(&layerNames_);
        }
        bounding_ = false;
        layerNamesKnown_ = true;
    }
    for (const QString &name : layerNames_) {
        if (std::find(names->begin(), names->end(), name) == names->end())
            names->push_back(name);
    }
}

Rect DXFBlock::dxfBounds() const
{
    if (boundsKnown_)
        return bounds_;
    const BlockWalk walk;
    if (bounding_ || walk.tooDeep())
        return {};
    bounding_ = true;
    Rect bounds;
    bool first = true;
    for (const std::unique_ptr<DXFLinePairBase> &record : entities_) {
        const Rect entityBounds = record ? record->dxfBounds() : Rect();
        bounds = first ? entityBounds : unionRectWithLines(bounds, entityBounds);
        first = false;
    }
    bounds.origin.x += x_;
    bounds.origin.y += y_;
    bounding_ = false;
    boundsKnown_ = true;
    bounds_ = bounds;
    return bounds;
}

std::shared_ptr<CLVGraphic> DXFBlock::clvGraphicWithZone(const DXFColor &blockColor)
{
    return buildGraphic(nullptr, blockColor);
}

std::shared_ptr<CLVGraphic> DXFBlock::clvGraphicWithZoneOnLayer(const QString &layerName, const DXFColor &blockColor)
{
    return buildGraphic(&layerName, blockColor);
}

std::shared_ptr<CLVGraphic> DXFBlock::buildGraphic(const QString *layerName, const DXFColor &blockColor)
{
    DXFGraphicBuild &build = DXFGraphicBuild::current();
    if (entities_.empty())
        return nullptr;
    if (entities_.size() == 1) {
        auto *entity = dynamic_cast<DXFEntity *>(entities_.front().get());
        return entity ? buildInColor(*entity, byBlock_.front(), byLayerOnZero_.front(), lineByLayerOnZero_.front(), blockColor, layerName) : nullptr;
    }
    std::shared_ptr<CLVGroup> group;
    for (std::size_t i = 0; i < entities_.size(); ++i) {
        auto *entity = dynamic_cast<DXFEntity *>(entities_[i].get());
        if (!entity)
            continue;
        std::shared_ptr<CLVGraphic> graphic = buildInColor(*entity, byBlock_[i], byLayerOnZero_[i], lineByLayerOnZero_[i], blockColor, layerName);
        if (build.exceeded())
            return nullptr;
        if (!graphic)
            continue;
        if (!group)
            group = std::make_shared<CLVGroup>();
        build.chargeGraphics(1);
        build.tagGraphic(*graphic);
        group->groupAddGraphic(graphic);
    }
    if (group)
        group->invalidateBounds();
    return group;
}

std::uint64_t DXFBlock::graphicCountEstimate()
{
    return graphicCountEstimate(0);
}

std::uint64_t DXFBlock::graphicCountEstimate(std::size_t depth)
{
    if (estimateKnown_)
        return estimate_;
    // A block met again on its own chain, or past the deepest chain, is cut there and builds none.
    if (estimating_ || depth >= kDXFMaximumInsertDepth)
        return 0;
    estimating_ = true;
    std::uint64_t count = 1;
    for (const std::unique_ptr<DXFLinePairBase> &record : entities_) {
        if (auto *insert = dynamic_cast<DXFInsertEntity *>(record.get())) {
            if (DXFBlock *inner = insert->insertBlock())
                count = saturatingAdd(count, inner->graphicCountEstimate(depth + 1));
        } else {
            count = saturatingAdd(count, 1);
        }
    }
    estimating_ = false;
    estimate_ = count;
    estimateKnown_ = true;
    return count;
}

} // namespace velloran
