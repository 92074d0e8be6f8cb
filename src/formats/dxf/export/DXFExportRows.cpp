#include "formats/dxf/export/DXFExportRows.h"

#include "formats/dxf/export/DXFBlendExport.h"
#include "formats/dxf/export/DXFDimensionExport.h"
#include "formats/dxf/export/DXFGroupExport.h"
#include "formats/dxf/export/DXFPathExport.h"
#include "formats/dxf/export/DXFShapeExport.h"
#include "formats/dxf/export/DXFTextExport.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"

#include <string_view>
#include <unordered_map>

namespace velloran {

namespace {

const DXFExportRow kBaseRow{};

// Kinds below a listed one take its row unless they are listed themselves. Every path kind keeps
// the path rule for fill boundaries, even one whose own entities are never filled: the arrow
// heads it hosts are written under it and fill within their outlines.
const DXFExportRow kRows[] = {
    // Paths, and every path kind without a row of its own (polygons, stars, walls, connectors,
    // chart shapes, the angle dimension).
    {"CLVBezier", &dxfPathEntities, &bezLoadBoundaries},
    {"CLVLine", &dxfLineEntities, &bezLoadBoundaries},
    // The rectangle family fills its hidden bounds; the turned rectangle kinds their outline.
    {"CLVRectangle", &dxfPathEntities, &rectangleLoadBoundaries},
    {"CLVRectGraphic", &dxfPathEntities, &bezLoadBoundaries},
    {"CLVOval", &dxfOvalEntities, &ovalLoadBoundaries},
    {"CLVCircle", &dxfCircleEntities, &circleLoadBoundaries},
    {"CLVRotatedOval", &dxfRotatedOvalEntities, &ovalLoadBoundaries},
    {"CLVArc", &dxfArcEntities, &bezLoadBoundaries},
    {"CLVPie", &dxfPieEntities, &bezLoadBoundaries},
    {"CLVSpiral", &dxfClosedCurveSplineEntities, &bezLoadBoundaries},
    {"CLVFootball", &dxfClosedCurveSplineEntities, &bezLoadBoundaries},
    {"CLVMathRotRect", &dxfFunctionCurveEntities, &bezLoadBoundaries},
    {"CLVCorner", &dxfCornerEntities, &bezLoadBoundaries},
    // Groups.
    {"CLVGroup", &dxfGroupEntities, nullptr},
    {"CLVBlend", &dxfBlendEntities, nullptr},
    {"CLVFreeTransformInteractive", &dxfFreeTransformGroupEntities, nullptr},
    {"CLVPivotInteractive", &dxfPivotGroupEntities, nullptr},
    // Text.
    {"CLVTextArea", &dxfTextAreaEntities, nullptr},
    {"CLVTextBubble", &dxfTextBubbleEntities, nullptr},
    // Dimensions, their text and heads written by the writer's later steps.
    {"CLVFullDimension", &dxfLineDimensionEntities, &bezLoadBoundaries},
    {"CLVExternalDimension", &dxfLineDimensionEntities, &bezLoadBoundaries},
    {"CLVAutoLine", &dxfLineDimensionEntities, &bezLoadBoundaries},
    {"CLVCenterDimension", &dxfCenterDimensionEntities, &bezLoadBoundaries},
    {"CLVDiameterDimension", &dxfCenterDimensionEntities, &bezLoadBoundaries},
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
