// One record of a DXF file's LTYPE table: a named pattern of dash elements (group 49: positive a
// dash, negative a gap, 0 a dot). An imported record gives entities that name it the program's
// dash pattern (DXFLTypeDashes.h); a record made for export stands for one dash pattern of the
// exported graphics and is written after the template's own line types.
#pragma once

#include "formats/dxf/DXFLinePairBase.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace velloran {

class CLVDashPattern;
class CLVLayer;

class DXFLType : public DXFLinePairBase {
public:
    // Reads the record at *index (a code-0 pair "LTYPE"). With group 40 the elements are read
    // (group 73 their count, required); without it the record is solid whatever else it holds.
    DXFLType(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    // For export: a new handle, and for a pattern that is on with at least 2 lengths the pairs
    // +dash, −gap in the master layer's drawing units (points when there is no layer).
    DXFLType(DXFPairArena &arena, std::shared_ptr<const CLVDashPattern> pattern, const CLVLayer *masterLayer);

    [[nodiscard]] const QString &nameLineTypeStr() const { return name_; }
    void setNameLineTypeStr(QString name) { name_ = std::move(name); }
    [[nodiscard]] const QString &descriptionLineTypeStr() const { return description_; }
    [[nodiscard]] bool solidLineType() const { return solid_; }
    [[nodiscard]] std::uint32_t nDashesLineType() const { return nDashes_; }
    [[nodiscard]] const std::vector<double> &dashLengthsLineType() const { return dashLengths_; }
    [[nodiscard]] double totalDashPatternLength() const { return totalLength_; }
    [[nodiscard]] bool loadOnExport() const { return loadOnExport_; }
    // The pattern an export record was made from; the shared default for template records that
    // the export set aside (so they match no graphic); none otherwise.
    [[nodiscard]] const std::shared_ptr<const CLVDashPattern> &clvDashPattern() const { return clvDashPattern_; }
    void setCLVDashPattern(std::shared_ptr<const CLVDashPattern> pattern) { clvDashPattern_ = std::move(pattern); }

    // Scales the elements by the header's points per drawing unit; a solid record of fewer than
    // 2 elements is left alone. The reader's crosslink calls it once, before entities ask.
    void crosslinkLineTypeWithUnitScale(double pointsPerUnit);
    // The program pattern of an imported record, built once; the shared default (no dashes) for
    // a solid record or one of fewer than 2 elements.
    // The line type's dashes, each length times scale (the drawing's and the entity's line-type
    // scales); entities of one scale share one pattern.
    [[nodiscard]] std::shared_ptr<const CLVDashPattern> rtnDashPatternLType(double scale = 1) const;
    // The record's pattern matches the other, phase included; false without a pattern.
    [[nodiscard]] bool matchesCLVDash(const CLVDashPattern &pattern) const;

    // Appends the export pairs (only for a named record): 0 LTYPE, the handle, 330 the table's
    // handle, the two subclass markers, 2 the name, 70 0, 3 the description, 72 65, 73 the count,
    // 40 the total, then 49 and 74 0 for each element.
    void loadLineTypeLinePairs(DXFPairList &pairs, std::uint32_t tableHandle) const;

private:
    QString name_;
    QString description_;
    bool solid_ = true;
    std::uint32_t nDashes_ = 0;
    std::vector<double> dashLengths_;
    double totalLength_ = 0;
    std::shared_ptr<const CLVDashPattern> clvDashPattern_;
    mutable std::shared_ptr<const CLVDashPattern> importedPattern_;
    mutable std::vector<std::pair<double, std::shared_ptr<const CLVDashPattern>>> scaledPatterns_;
    bool loadOnExport_ = false;
};

} // namespace velloran
