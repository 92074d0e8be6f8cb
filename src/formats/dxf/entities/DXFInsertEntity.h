// The INSERT entity: places a block at its insertion point, scaled by its x and y scale factors
// (a negative one mirrors) and turned by its rotation about that point, as the DXF format means.
// An insert of a block already being inserted (a block that inserts itself) and inserts nested
// deeper than the build allows give no graphic. A clipped insert shows its block only inside its
// spatial filter's boundary (DXFBlockClip.h).
#pragma once

#include "formats/dxf/entities/DXFEntity.h"

#include <vector>

namespace velloran {

class DXFBlock;

class DXFInsertEntity : public DXFEntity {
public:
    DXFInsertEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    [[nodiscard]] bool hasPosition() const override { return true; }
    void crosslinkInsertWithBlocks(DXFBlocksSection *blocks) override;
    void crosslink(const DXFCrosslinkContext &context) override;
    [[nodiscard]] Rect dxfBounds() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> clvGraphicWithZone() override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> clvGraphicWithZoneOnLayer(const QString &layerName) override;
    [[nodiscard]] bool hasAssociation(const std::vector<DXFDimAssocObject *> &associations) const override;
    void establishAssociationsWithEntities(const std::vector<DXFEntity *> &entities) override;
    [[nodiscard]] DXFEntity *entityWithHandle(std::uint32_t handle) override;

    [[nodiscard]] DXFBlock *insertBlock() const { return block_; }
    [[nodiscard]] const QString &insertBlockName() const { return blockName_; }
    [[nodiscard]] double rotationInsert() const { return rotation_; }
    // The turn in the document, radians: 0 unless the rotation exceeds 0.01 degrees.
    [[nodiscard]] double rotationAngleInsert() const { return rotationAngle_; }
    [[nodiscard]] double xScale() const { return xScale_; }
    [[nodiscard]] double yScale() const { return yScale_; }
    // The block's layer name, none without a block.
    [[nodiscard]] QString blockLayerName() const;
    // The clip boundary in the block's DXF coordinates; empty for an insert that is not clipped.
    [[nodiscard]] const std::vector<Point> &clipBoundary() const { return clipBoundary_; }

protected:
    // A block reference that names its block (2) and insertion point only, unscaled and unturned:
    // the codes an INSERT reads for its scales and rotation mean other things in such a record.
    struct PlacedUnscaled {};
    DXFInsertEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena, PlacedUnscaled);

private:
    [[nodiscard]] std::shared_ptr<CLVGraphic> place(std::shared_ptr<CLVGraphic> graphic);
    [[nodiscard]] std::shared_ptr<CLVGraphic> build(const QString *layerName);

    // The line type of its own layer, which its block's entities on "0" take "by layer".
    DXFLType *layerLineType_ = nullptr;
    DXFBlock *block_ = nullptr;
    QString blockName_;
    double rotation_ = 0;
    double rotationAngle_ = 0;
    double xScale_ = 1;
    double yScale_ = 1;
    // The insertion and base points in document coordinates, set by the crosslink.
    Point insertionPt_;
    Point basePt_;
    std::vector<Point> clipBoundary_;
    bool clipInverted_ = false;
    // The clip boundary in document coordinates, where the block's graphic is built.
    std::vector<Point> clipPoints_;
};

// ACAD_TABLE: a table drawn, as CAD programs draw it, from the anonymous block ("*T...") its
// writer made of its cells' lines and texts, placed at the table's insertion point.
class DXFTableEntity : public DXFInsertEntity {
public:
    DXFTableEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
        : DXFInsertEntity(pairs, index, arena, PlacedUnscaled{})
    {
    }
};

} // namespace velloran
