// The DXF HATCH entity. On import it reads its boundary paths and the fill's parameters (solid
// colour, gradient or line pattern), builds the fill once the tables are known, turns the
// boundaries into one graphic (or a join of them) that carries the fill without a line, and, for
// an associative hatch of one boundary drawn from one other entity, moves the fill onto that
// entity's graphic instead. On export it is made from a graphic's solid colour, gradient or hatch
// and writes the HATCH record with the boundaries the exporter gives it.
#pragma once

#include "formats/dxf/entities/DXFEntity.h"
#include "formats/dxf/entities/DXFGradient.h"
#include "formats/dxf/entities/DXFHatchBoundaries.h"
#include "formats/dxf/entities/DXFHatchPattern.h"

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVHatch;

class DXFHatchEntity : public DXFEntity {
public:
    DXFHatchEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    // For export of a solid colour (or, with the setters, a gradient): name "SOLID", solid and
    // associative, style 0 for the even-odd rule else 2, pattern type 1, the colour's entity
    // colour (none without one).
    DXFHatchEntity(DXFPairArena &arena, std::shared_ptr<CLVGraphic> graphic, const std::optional<Color> &color,
                   WindingRule windingRule, const QString &handleString);
    // For export of a hatch: its families scaled by its own scale and turned by its angle, so that
    // the record's scale is 1 and its angle 0; one pattern line per family from the hatch's seed
    // point; not solid, associative, pattern type 0; the first family's colour.
    DXFHatchEntity(DXFPairArena &arena, std::shared_ptr<CLVGraphic> graphic, const CLVHatch &hatch,
                   WindingRule windingRule, const QString &handleString);
    ~DXFHatchEntity() override;

    [[nodiscard]] QString entityType() const override { return QStringLiteral("HATCH"); }
    [[nodiscard]] bool hasPosition() const override { return false; }
    void crosslink(const DXFCrosslinkContext &context) override;
    // The union of the boundaries' extents; the zero rectangle without boundaries.
    [[nodiscard]] Rect dxfBounds() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> clvGraphicWithZone() override;
    void loadEntityLinePairs() override;
    [[nodiscard]] bool hasAssociation(const std::vector<DXFDimAssocObject *> &associations) const override;
    // With the hatch associative, of exactly one boundary and one source handle: the fill moves
    // onto the source's graphic (searched from the last entity), which draws its stroke behind
    // the fill, and the hatch's own graphic leaves its layer.
    void establishAssociationsWithEntities(const std::vector<DXFEntity *> &entities) override;
    void establishAssociations(DXFDrawing &drawing) override;
    [[nodiscard]] bool establishesAssociations() const override { return true; }

    [[nodiscard]] const QString &hatchPatternName() const { return hatchPatternName_; }
    [[nodiscard]] bool solidFill() const { return solidFill_; }
    [[nodiscard]] bool associated() const { return associated_; }
    [[nodiscard]] std::int64_t hatchStyle() const { return hatchStyle_; }
    [[nodiscard]] std::int64_t hatchPatternType() const { return hatchPatternType_; }
    [[nodiscard]] double patternAngle() const { return patternAngle_; }
    [[nodiscard]] double patternScaleOrSpacing() const { return patternScaleOrSpacing_; }
    [[nodiscard]] std::int64_t patternDoubleFlag() const { return patternDoubleFlag_; }
    [[nodiscard]] std::int64_t nBoundaryPaths() const { return nBoundaryPaths_; }
    [[nodiscard]] std::vector<std::unique_ptr<DXFBoundaryPath>> &boundaries() { return boundaries_; }
    [[nodiscard]] const std::vector<std::unique_ptr<DXFBoundaryPath>> &boundaries() const { return boundaries_; }
    [[nodiscard]] const std::vector<QString> &referenceSourceBoundaryObjects() const { return referenceSourceBoundaryObjects_; }
    [[nodiscard]] const std::vector<std::unique_ptr<DXFPatternDefinitionLine>> &patternDefinitionLines() const { return patternDefinitionLines_; }
    [[nodiscard]] bool dxfGradientFillHatch() const { return dxfGradientFillHatch_; }
    [[nodiscard]] double radiansHatchGradient() const { return radiansHatchGradient_; }
    [[nodiscard]] double centeredValueHatchGradient() const { return centeredValueHatchGradient_; }
    [[nodiscard]] double shadeTintValueHatchGradient() const { return shadeTintValueHatchGradient_; }
    [[nodiscard]] std::int32_t nColorsHatchGradient() const { return nColorsHatchGradient_; }
    [[nodiscard]] std::int32_t shapeHatchGradient() const { return shapeHatchGradient_; }
    [[nodiscard]] const std::optional<DXFColor> &aHatchGradientDXFColor() const { return aHatchGradientDXFColor_; }
    [[nodiscard]] const std::optional<DXFColor> &bHatchGradientDXFColor() const { return bHatchGradientDXFColor_; }
    [[nodiscard]] const DXFGradient *dxfGradient() const { return dxfGradient_.get(); }
    [[nodiscard]] const DXFHatch *dxfHatch() const { return dxfHatch_.get(); }
    [[nodiscard]] bool dxfHatchFillHatch() const { return dxfHatchFillHatch_; }

    // The exporters' setters.
    void setAssociatedTagString(QString handle) { associatedTagString_ = std::move(handle); }
    [[nodiscard]] const QString &associatedTagString() const { return associatedTagString_; }
    void setHatchPatternName(QString name) { hatchPatternName_ = std::move(name); }
    void setDXFGradientFillHatch(bool flag) { dxfGradientFillHatch_ = flag; }
    void setRadiansHatchGradient(double radians) { radiansHatchGradient_ = radians; }
    void setCenteredValueHatchGradient(double value) { centeredValueHatchGradient_ = value; }
    void setaHatchGradientDXFColor(const DXFColor &color) { aHatchGradientDXFColor_ = color; }
    void setbHatchGradientDXFColor(const DXFColor &color) { bHatchGradientDXFColor_ = color; }
    void setShapeHatchGradient(std::int32_t shape) { shapeHatchGradient_ = shape; }

private:
    void initGradientWithStartingIndex(std::size_t index);
    [[nodiscard]] WindingRule importWindingRule() const;
    // The fill of the hatch put into a style and its graphic: gradient, colour or pattern.
    void applyFill(CLVGraphic &graphic, CLVMutableGraphicStyle &style) const;

    QString hatchPatternName_;
    bool solidFill_ = true;
    bool associated_ = false;
    std::int64_t hatchStyle_ = 0;
    // A boundary after the first is a text box's (bit 8 of its flags): its hole stays.
    bool hasTextBoxHole_ = false;
    std::int64_t hatchPatternType_ = 0;
    double patternAngle_ = 0;
    double patternScaleOrSpacing_ = 0;
    std::int64_t patternDoubleFlag_ = 0;
    std::int64_t nBoundaryPaths_ = 0;
    std::vector<std::unique_ptr<DXFBoundaryPath>> boundaries_;
    std::vector<QString> referenceSourceBoundaryObjects_;
    std::int64_t numberPatternDefinitionLines_ = 0;
    std::vector<std::unique_ptr<DXFPatternDefinitionLine>> patternDefinitionLines_;
    bool dxfGradientFillHatch_ = false;
    double radiansHatchGradient_ = 0;
    double centeredValueHatchGradient_ = 0;
    double shadeTintValueHatchGradient_ = 0;
    std::int32_t nColorsHatchGradient_ = kDXFGradientTwoColors;
    std::int32_t shapeHatchGradient_ = kDXFGradientLinear;
    std::optional<DXFColor> aHatchGradientDXFColor_;
    std::optional<DXFColor> bHatchGradientDXFColor_;
    std::unique_ptr<DXFGradient> dxfGradient_;
    std::unique_ptr<DXFHatch> dxfHatch_;
    bool dxfHatchFillHatch_ = false;
    QString associatedTagString_;
    Rect boundariesBounds_;
    bool hasEntityColor_ = true;
};

} // namespace velloran
