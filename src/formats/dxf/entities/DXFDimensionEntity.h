// The DIMENSION entity: a dimension's kind (the low three bits of 70), its definition points, its
// style with the overrides its extended data keeps (1001 "ACAD", 1000 "DSTYLE", then code and
// value pairs between 1002 "{" and "}"), its block and the text the user typed. Linear, aligned,
// angular (two-line and three-point), diameter and radius dimensions become dimension graphics
// when a DimensionGraphicMaker is installed; an ordinate dimension, and any whose graphic cannot
// be built (points that fit no kind, or degenerate ones), is shown through its block, the lines,
// arrows and text the file drew for it. A DIMASSOC object naming the dimension ties its graphic
// to the graphic of the entity its first end measures; without one a diameter dimension is tied
// to the circle it lies across.
#pragma once

#include "formats/dxf/entities/DXFEntity.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace velloran {

class DXFBlock;
class DXFDimension;
class DXFDimStyleRecord;

enum class DXFDimensionType : std::int32_t {
    Linear = 2180,
    Aligned = 2181,
    Angular = 2182,
    Diameter = 2183,
    Radius = 2184,
    AngularThreePoint = 2185,
    Ordinate = 2186,
    None = 2187,
};

class DXFDimensionEntity : public DXFEntity {
public:
    DXFDimensionEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    ~DXFDimensionEntity() override;

    [[nodiscard]] bool hasPosition() const override { return true; }
    [[nodiscard]] QString entityType() const override { return QStringLiteral("DIMENSION"); }
    void crosslinkInsertWithBlocks(DXFBlocksSection *blocks) override;
    void crosslink(const DXFCrosslinkContext &context) override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> clvGraphicWithZone() override;
    [[nodiscard]] Rect dxfBounds() const override;
    // Takes the targets of every association object naming this dimension (a later one
    // replacing an earlier); true when any names it.
    [[nodiscard]] bool hasAssociation(const std::vector<DXFDimAssocObject *> &associations) const override;
    void establishAssociationsWithEntities(const std::vector<DXFEntity *> &entities) override;
    // Finds the drawing's association objects and entities, and snaps the dimension's graphic.
    void establishAssociations(DXFDrawing &drawing) override;
    [[nodiscard]] bool establishesAssociations() const override { return true; }

    [[nodiscard]] DXFDimensionType dimensionType() const { return type_; }
    [[nodiscard]] bool textPositionedByUser() const { return textByUser_; }
    [[nodiscard]] bool xOrdinate() const { return xOrdinate_; }
    [[nodiscard]] const QString &userText() const { return userText_; }
    [[nodiscard]] const QString &dimensionStyleName() const { return styleName_; }
    [[nodiscard]] const QString &insertBlockName() const { return blockName_; }
    [[nodiscard]] DXFBlock *insertBlock() const { return block_; }
    // The style override pairs; none when the record has no DSTYLE data.
    [[nodiscard]] const std::optional<DXFPairList> &overrideDimStyleLinePairs() const { return overrides_; }
    // The dimension's own copy of its style, the overrides applied; none without a style.
    [[nodiscard]] const DXFDimStyleRecord *dimStyle() const { return style_.get(); }
    [[nodiscard]] const DXFDimension *dxfDimension() const { return dimension_.get(); }
    [[nodiscard]] bool hasAssociatedTargetA() const { return targetA_.has_value(); }
    [[nodiscard]] std::uint32_t handleAssociatedTargetA() const { return targetA_.value_or(0); }
    [[nodiscard]] bool hasAssociatedTargetB() const { return targetB_.has_value(); }
    [[nodiscard]] std::uint32_t handleAssociatedTargetB() const { return targetB_.value_or(0); }

private:
    struct DefinedPoint {
        bool defined = false;
        double x = 0;
        double y = 0;
        Point document;
    };
    bool loadPoint(DefinedPoint &point, std::int32_t xCode, bool required);
    void readOverrides();
    // The distance a linear or aligned dimension measures, in the file's units.
    [[nodiscard]] double measuredLength() const;
    [[nodiscard]] bool replacesMeasuredText() const;
    // Whether this is a diameter dimension across that entity, a circle.
    [[nodiscard]] bool measuresCircle(const DXFEntity *entity) const;
    // The builder of the dimension graphic of this kind; none for a kind no graphic stands for
    // or points missing.
    [[nodiscard]] std::unique_ptr<DXFDimension> makeDimension(DimensionGraphicMaker &maker,
                                                              const DXFCrosslinkContext &context) const;

    DXFDimensionType type_ = DXFDimensionType::None;
    bool textByUser_ = false;
    bool xOrdinate_ = false;
    bool position10Defined_ = false;
    QString userText_;
    QString blockName_;
    QString styleName_;
    DefinedPoint midText_;      // 11/21
    DefinedPoint clonePoint_;   // 12/22
    DefinedPoint leftExt_;      // 13/23
    DefinedPoint rightExt_;     // 14/24
    DefinedPoint onCircle_;     // 15/25
    DefinedPoint onArc_;        // 16/26
    double rotationAngle_ = 0;  // 50
    double obliqueAngle_ = 0;   // 52
    double leaderLength_ = 0;   // 40
    double userRotation_ = 0;   // 53
    double orthogonalAngle_ = 0; // 51
    std::optional<DXFPairList> overrides_;
    std::unique_ptr<DXFDimStyleRecord> style_;
    std::unique_ptr<DXFDimension> dimension_;
    // The line type of its own layer, which its block's entities on "0" take "by layer".
    DXFLType *layerLineType_ = nullptr;
    DXFBlock *block_ = nullptr;
    Point blockMove_;
    bool dimensionHandedOut_ = false;
    std::optional<DXFCrosslinkContext> laterBlockContext_;
    mutable std::optional<std::uint32_t> targetA_;
    mutable std::optional<std::uint32_t> targetB_;
    mutable bool associated_ = false;
};

} // namespace velloran
