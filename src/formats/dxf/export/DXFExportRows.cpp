#include "formats/dxf/export/DXFExportRows.h"

#include "formats/dxf/export/DXFPathExport.h"
#include "formats/dxf/export/DXFShapeExport.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"

#include <string_view>
#include <unordered_map>

namespace velloran {

namespace {

const DXFExportRow kBaseRow{};

// Kinds below a listed one take its row unless they are listed themselves.
const DXFExportRow kRows[] = {
    {"CLVBezier", &dxfPathEntities, &bezLoadBoundaries},
    {"CLVLine", &dxfLineEntities, nullptr},
};

const std::unordered_map<std::string_view, const DXFExportRow *> &rowsByName()
{
    static const std::unordered_map<std::string_view, const DXFExportRow *> rows = [] {
        std::unordered_map<std::string_view, const DXFExportRow *> made;
        for (const DXFExportRow &row : kRows)
            made.emplace(row.className, &row);
        return made;
    }();
    return rows;
}

} // namespace

const DXFExportRow &dxfExportRowForClass(const CLVGraphicClass &graphicClass)
{
    const auto &rows = rowsByName();
    // Class chains are short; the depth cap guards a chain that loops.
    int depth = 0;
    for (const CLVGraphicClass *kind = &graphicClass; kind && depth < 64; kind = kind->superclass, ++depth) {
        if (!kind->name)
            continue;
        if (const auto found = rows.find(kind->name); found != rows.end())
            return *found->second;
    }
    return kBaseRow;
}

const DXFExportRow &dxfExportRowForGraphic(const CLVGraphic &graphic)
{
    return dxfExportRowForClass(graphic.graphicClass());
}

const DXFExportRow &dxfBaseExportRow()
{
    return kBaseRow;
}

std::span<const DXFExportRow> dxfExportRows()
{
    return kRows;
}

} // namespace velloran
