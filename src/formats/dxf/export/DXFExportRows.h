// The table of what each graphic kind writes to DXF: one row per kind that writes something of
// its own, keyed by the kind's stored class name. A kind that has no row takes the row of its
// nearest ancestor that has one, and a kind with none in its line takes the base row, which
// writes nothing and adds no fill boundary (pictures, for one).
//
// Kinds whose model is not in the program yet (pies, spirals, footballs, function curves,
// corners, the dimension kinds) have rows that read them through the small roles of
// model/hosts/DxfExportRoles.h; a graphic of such a kind that answers no role writes nothing.
#pragma once

#include "formats/dxf/export/DXFEntityExport.h"

#include <span>

namespace velloran {

struct CLVGraphicClass;

struct DXFExportRow {
    // The stored class name of the kind; none for the base row.
    const char *className = nullptr;
    // Appends the graphic's entities.
    void (*writeEntities)(CLVGraphic &graphic, DXFEntityTarget &target) = nullptr;
    // Adds the fill boundary of the graphic's HATCH for its outline entity.
    void (*loadBoundaries)(CLVGraphic &graphic, DXFBoundaryList &boundaries, const DXFEntity &entity) = nullptr;
};

// The row of the class: its own, its nearest listed ancestor's, else the base row.
[[nodiscard]] const DXFExportRow &dxfExportRowForClass(const CLVGraphicClass &graphicClass);
[[nodiscard]] const DXFExportRow &dxfExportRowForGraphic(const CLVGraphic &graphic);
[[nodiscard]] const DXFExportRow &dxfBaseExportRow();
// Every listed row, in the table's order.
[[nodiscard]] std::span<const DXFExportRow> dxfExportRows();

} // namespace velloran
