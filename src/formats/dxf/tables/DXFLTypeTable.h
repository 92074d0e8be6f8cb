// The LTYPE table: one DXFLType per record in file order, then the records added for export, one
// per distinct dash pattern of the exported graphics (named "Dash_" and the first such graphic's
// tag string). Entity writers ask the table for the record matching a graphic's pattern.
#pragma once

#include "formats/dxf/tables/DXFLType.h"
#include "formats/dxf/tables/DXFTable.h"

#include <memory>
#include <vector>

namespace velloran {

class CLVDashPattern;
class CLVGraphic;
class CLVLayer;

class DXFLTypeTable : public DXFTable {
public:
    DXFLTypeTable(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    ~DXFLTypeTable() override;

    [[nodiscard]] const std::vector<std::unique_ptr<DXFLType>> &dxfLineTypes() const { return lineTypes_; }
    // The records as the crosslink takes them.
    [[nodiscard]] std::vector<DXFLType *> lineTypeRecords() const;
    // Scales every record's elements to points (the reader's crosslink, before any entity).
    void crosslinkLineTypesWithUnitScale(double pointsPerUnit);
    // The first record whose pattern matches, phase included; none.
    [[nodiscard]] DXFLType *lineTypeWithCLVDash(const CLVDashPattern &pattern) const;
    // Adds an export record for each distinct dash pattern that is on among the graphics that
    // take dashes; the template's dashed records are set aside first (they match no graphic,
    // and their names are not given again).
    void loadForExportWithGraphics(const std::vector<std::shared_ptr<CLVGraphic>> &graphics,
                                   const CLVLayer *masterLayer);
    // Appends the pairs of every export record to the table's pairs.
    void exportDXFLineTypes();

private:
    std::vector<std::unique_ptr<DXFLType>> lineTypes_;
};

} // namespace velloran
