// One BLOCK of the BLOCKS section: its header (name, layer, handle, base point, flags) and its
// own entities, which inserts place into the drawing. The block's entities are crosslinked once,
// whichever insert comes first; an entity of colour BYBLOCK keeps that colour and takes, while an
// insert builds it, the colour of that insert, so that every insert shows in its own colour.
#pragma once

#include "formats/dxf/DXFColor.h"
#include "formats/dxf/DXFLinePair.h"
#include "platform/Geometry.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace velloran {

class CLVGraphic;
class DXFBlocksSection;
class DXFDimAssocObject;
class DXFEntity;
class DXFLinePairBase;
class DXFPairArena;
struct DXFCrosslinkContext;

class DXFBlock {
public:
    // Reads the block at its "BLOCK" pair at *index and leaves *index at the next "BLOCK" pair or
    // the end of the pairs.
    DXFBlock(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    ~DXFBlock();
    DXFBlock(const DXFBlock &) = delete;
    DXFBlock &operator=(const DXFBlock &) = delete;

    [[nodiscard]] const QString &nameBlock() const { return name_; }
    [[nodiscard]] const QString &layerBlock() const { return layer_; }
    [[nodiscard]] const QString &handleBlock() const { return handle_; }
    [[nodiscard]] double xBlock() const { return x_; }
    [[nodiscard]] double yBlock() const { return y_; }
    [[nodiscard]] std::uint64_t flagsBlock() const { return flags_; }
    [[nodiscard]] double rotationBlock() const { return rotation_; }
    // The block's own turn in the document, radians, worked out by the crosslink: 0 unless the
    // rotation exceeds 0.01 degrees.
    [[nodiscard]] double rotationBlockAngle() const { return rotationAngle_; }
    [[nodiscard]] const std::vector<std::unique_ptr<DXFLinePairBase>> &entitiesBlock() const { return entities_; }

    // Finds the blocks of the block's inserts, once.
    void crosslinkInsertWithBlocks(DXFBlocksSection *blocks);
    // Crosslinks the block's entities against the tables, the first time only.
    void crosslink(const DXFCrosslinkContext &context);
    void establishAssociationsWithEntities(const std::vector<DXFEntity *> &entities);
    [[nodiscard]] DXFEntity *entityWithHandle(std::uint32_t handle);
    [[nodiscard]] bool hasAssociation(const std::vector<DXFDimAssocObject *> &associations) const;
    // Appends the layer names the block's entities use (those of nested blocks too) that names
    // lacks; names are compared exactly and empty ones passed over.
    void dxfLayerNames(std::vector<QString> *names) const;
    // The union of the entities' bounds moved by the base point, in DXF units; worked out once
    // (nested inserts of one block are many). A block met again inside itself adds nothing.
    [[nodiscard]] Rect dxfBounds() const;

    // The graphic of the whole block (one entity's own graphic; several grouped, each tagged),
    // its BYBLOCK entities in blockColor, in the drawing's document coordinates as if the block
    // lay in the drawing; none for a block that builds nothing. Inserts enter the block on the
    // build's chain before they ask, so that the block's own inserts of it give nothing.
    [[nodiscard]] std::shared_ptr<CLVGraphic> clvGraphicWithZone(const DXFColor &blockColor);
    // The same with only the entities' parts on the layer (names compared exactly).
    [[nodiscard]] std::shared_ptr<CLVGraphic> clvGraphicWithZoneOnLayer(const QString &layerName, const DXFColor &blockColor);
    // How many graphics an insert of the block makes at most, nested inserts counted (saturating;
    // inserts the chain cuts count none).
    [[nodiscard]] std::uint64_t graphicCountEstimate();

private:
    [[nodiscard]] std::shared_ptr<CLVGraphic> buildGraphic(const QString *layerName, const DXFColor &blockColor);
    [[nodiscard]] std::uint64_t graphicCountEstimate(std::size_t depth);

    DXFPairList headerPairs_;
    DXFPairList entityPairs_;
    std::vector<std::unique_ptr<DXFLinePairBase>> entities_;
    // Per entity: its colour was BYBLOCK as read.
    std::vector<bool> byBlock_;
    // Each entity on "0" whose colour is "by layer": it takes the colour of the layer its insert
    // draws it on.
    std::vector<bool> byLayerOnZero_;
    // Likewise each entity on "0" whose line type is "by layer".
    std::vector<bool> lineByLayerOnZero_;
    QString handle_;
    QString name_;
    QString layer_;
    double x_ = 0;
    double y_ = 0;
    std::uint64_t flags_ = 0;
    double rotation_ = 0;
    double rotationAngle_ = 0;
    bool insertsCrosslinked_ = false;
    bool crosslinked_ = false;
    mutable bool bounding_ = false;
    mutable bool layerNamesKnown_ = false;
    mutable std::vector<QString> layerNames_;
    mutable bool boundsKnown_ = false;
    mutable Rect bounds_;
    bool estimating_ = false;
    bool estimateKnown_ = false;
    std::uint64_t estimate_ = 0;
};

} // namespace velloran
