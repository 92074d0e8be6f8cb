// The DIMSTYLE table: the named dimension styles of a drawing. A record starts from its own
// defaults, reads the dimension variables the program uses (a later pair replacing an earlier
// value) and, crosslinked, turns them into the settings the dimension builders read: lengths in
// document units, the form, units and precision of the measured value, text height and font,
// colours, the text before and after the value, and the arrow of its arrow blocks. A DIMENSION's
// style overrides act on a copy of the record made for that dimension, never on the shared one.
#pragma once

#include "formats/dxf/DXFColor.h"
#include "formats/dxf/tables/DXFStyleTable.h"
#include "formats/dxf/tables/DXFTable.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace velloran {

class DXFArrow;
class DXFSymbolTable;
struct DXFCrosslinkContext;

// DIMATFIT and DIMTIX as one fit option: 0 unset, 1 arrows out first, 2 text out first, 3 best
// fit, 4 the text forced inside.
inline constexpr std::int32_t kDXFDimFitTextOutFirst = 2;
inline constexpr std::int32_t kDXFDimFitTextInside = 4;

class DXFDimStyleRecord : public DXFStyleRecord {
public:
    // Reads the record at its "DIMSTYLE" pair and leaves *index on the next code-0 pair.
    DXFDimStyleRecord(const DXFPairList &pairs, std::size_t *index);
    ~DXFDimStyleRecord() override;

    // A record of the same name and variables, for one dimension's overrides.
    [[nodiscard]] std::unique_ptr<DXFDimStyleRecord> copyForDimension() const;

    // Applies the dimension variables of the pairs, each read from its text.
    void overlayWithLinePairs(const DXFPairList &pairs);
    void overlayWithCodeTexts(const std::vector<std::pair<std::int32_t, QString>> &codeTexts);
    // A DIMENSION's override pairs, taken two at a time: the first text a group code, the second
    // its value; a last single pair is ignored.
    void overrideDimStyleWithLinePairs(const DXFPairList &pairs);
    // Works out the document settings and the arrow from the current variables.
    void crosslink(const DXFCrosslinkContext &context);

    [[nodiscard]] DXFFontStyleRecord *dimFontStyle() const { return fontStyle_; }
    [[nodiscard]] bool lineThicknessSet() const { return v_.lineThicknessSet; }
    [[nodiscard]] double lineThicknessCLV() const { return lineThicknessCLV_; }
    [[nodiscard]] double dimOverhangCLV() const { return overhangCLV_; }
    [[nodiscard]] double dimStandOffCLV() const { return standOffCLV_; }
    [[nodiscard]] double arrowSizeCLV() const { return arrowSizeCLV_; }
    [[nodiscard]] bool hasTextBoxSpec() const { return v_.hasTextBoxSpec; }
    [[nodiscard]] bool hasTextHeight() const { return v_.hasTextHeight; }
    [[nodiscard]] double dxfTextHeight() const { return v_.textHeight; }
    [[nodiscard]] double clvPointSize() const { return pointSize_; }
    [[nodiscard]] bool hasPrecision() const { return hasPrecision_; }
    [[nodiscard]] std::int64_t nDecimalPoints() const { return decimals_; }
    // The decimals of angles (DIMADEC, 0 unless the style says; -1 takes the length decimals, 4
    // when the style gives none).
    [[nodiscard]] std::int64_t nAngularDecimalPoints() const { return angularDecimals_; }
    [[nodiscard]] bool hasUnitFormat() const { return v_.hasUnitFormat; }
    [[nodiscard]] std::int64_t unitFormat() const { return v_.unitFormat; }
    [[nodiscard]] std::int32_t clvDimensionForm() const { return form_; }
    [[nodiscard]] std::int32_t clvDimensionUnits() const { return units_; }
    // DIMCLRE and DIMCLRT as colours; none when the style gives none.
    [[nodiscard]] const std::optional<DXFColor> &dxfColorDimension() const { return lineColor_; }
    [[nodiscard]] const std::optional<DXFColor> &dxfTextColorDimension() const { return textColor_; }
    // The style's arrow; none before the crosslink.
    [[nodiscard]] const DXFArrow *dxfArrow() const { return arrow_.get(); }
    [[nodiscard]] const QString &dxfTypedText() const { return v_.typedText; }
    [[nodiscard]] const QString &clvPrefixText() const { return prefix_; }
    [[nodiscard]] const QString &clvSuffixText() const { return suffix_; }
    [[nodiscard]] std::int64_t dxfDisplayAlternateUnits() const { return v_.alternateUnits; }
    [[nodiscard]] bool wantsAlongDimension() const { return v_.wantsAlongDimension; }
    [[nodiscard]] std::int32_t dxfFitOption() const { return v_.fitOption; }
    [[nodiscard]] bool suppressArrowsIfTheyDontFit() const { return v_.suppressArrows; }
    [[nodiscard]] bool placeTextManually() const { return v_.placeTextManually; }
    [[nodiscard]] bool hasFirstArrow() const { return v_.hasFirstArrow; }
    [[nodiscard]] std::uint32_t firstArrowHandle() const { return v_.firstArrowHandle; }
    [[nodiscard]] bool hasSecondArrow() const { return v_.hasSecondArrow; }
    [[nodiscard]] std::uint32_t secondArrowHandle() const { return v_.secondArrowHandle; }
    // The arrow block names the crosslink found through the BLOCK_RECORD handles.
    [[nodiscard]] const std::optional<QString> &firstArrowName() const { return firstArrowName_; }
    [[nodiscard]] const std::optional<QString> &secondArrowName() const { return secondArrowName_; }

private:
    // The dimension variables as read (DXF units), which overrides change.
    struct Variables {
        bool hasDimTextStyle = false;
        std::uint32_t textStyleHandle = 0;
        double extendBeyondDimLine = 0.18; // DIMEXE
        double offsetFromOrigin = 0.0625;  // DIMEXO
        double arrowSize = 0;              // DIMASZ
        double lineWeight = 0;             // DIMLWD, hundredths of a millimetre
        bool lineThicknessSet = false;
        bool hasUnitFormat = false;
        std::int64_t unitFormat = 0;
        bool hasPrecision = false;
        std::int64_t decimals = 0;
        std::int64_t angularDecimals = 0; // DIMADEC
        bool hasTextHeight = false;
        double textHeight = 0;
        bool hasLineColor = false;
        std::int64_t lineColor = 0;
        bool hasTextColor = false;
        std::int64_t textColor = 0;
        bool hasFirstArrow = false;
        std::uint32_t firstArrowHandle = 0;
        bool hasSecondArrow = false;
        std::uint32_t secondArrowHandle = 0;
        QString typedText;
        bool wantsAlongDimension = false;
        double textBoxBorder = 0;
        bool hasTextBoxSpec = false;
        std::int64_t alternateUnits = 0;
        std::int32_t fitOption = 0;
        bool suppressArrows = false;
        bool placeTextManually = false;
    };

    DXFDimStyleRecord() = default;
    void overlay(std::int32_t code, const QString &text);

    Variables v_;
    DXFFontStyleRecord *fontStyle_ = nullptr;
    double overhangCLV_ = 0;
    double standOffCLV_ = 0;
    double arrowSizeCLV_ = 0;
    double lineThicknessCLV_ = 0;
    double pointSize_ = 0;
    bool hasPrecision_ = false;
    std::int64_t decimals_ = 0;
    std::int64_t angularDecimals_ = 0;
    std::int32_t form_ = 0;
    std::int32_t units_ = 0;
    std::optional<DXFColor> lineColor_;
    std::optional<DXFColor> textColor_;
    QString prefix_;
    QString suffix_;
    std::optional<QString> firstArrowName_;
    std::optional<QString> secondArrowName_;
    std::shared_ptr<const DXFArrow> arrow_;
};

class DXFDimStyleTable : public DXFTable {
public:
    DXFDimStyleTable(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    ~DXFDimStyleTable() override;

    [[nodiscard]] const std::vector<std::unique_ptr<DXFDimStyleRecord>> &dimStyleRecords() const { return records_; }
    // The first record named exactly so; none for no name.
    [[nodiscard]] DXFDimStyleRecord *dimStyleRecordWithName(const std::optional<QString> &name) const;

private:
    std::vector<std::unique_ptr<DXFDimStyleRecord>> records_;
};

} // namespace velloran
