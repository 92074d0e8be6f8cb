// The graphics' side of DXF export: how each graphic of a drawing appends its DXF entities to the
// ENTITIES section. The writer (DXFDrawing) asks every graphic of the chosen layers, in painting
// order, through dxfWriteGraphicEntities: the graphic's own entities, then its arrow heads, then
// the text of its annotation. What each kind writes is its row in DXFExportRows.h.
//
// Positions leave the document through the layer that holds the graphic (DXFExportMapping.h).
// A graphic that writes several entities writes the first under its own tag and each further
// one under a new tag it takes for the moment, and has its own tag back when the call returns.
#pragma once

#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace velloran {

class CLVAnnotation;
class CLVArrow;
class CLVGraphic;
class DXFBoundaryPath;
class DXFEntity;
struct DXFFontServices;
class DXFGraphicHandles;
class DXFLTypeTable;
class DXFPairArena;
class DXFStyleTable;

using DXFEntityList = std::vector<std::unique_ptr<DXFEntity>>;
using DXFBoundaryList = std::vector<std::unique_ptr<DXFBoundaryPath>>;

// Where the entities go and what they consult, passed unchanged to every graphic of one export.
struct DXFEntityTarget {
    // The drawing's arena, in which every entity makes its pairs.
    DXFPairArena &arena;
    // Appended to only; the order of appending is the order in the file.
    DXFEntityList &entities;
    // Which handle each graphic's entities take (the writer reads it for the GROUP objects).
    DXFGraphicHandles &handles;
    // The text styles MTEXT names and the line types dashed outlines name; either may be none.
    DXFStyleTable *styleTable = nullptr;
    const DXFLTypeTable *lineTypeTable = nullptr;
    // The font maps and base font MTEXT codes its fonts through; the program's defaults when none.
    const DXFFontServices *fontServices = nullptr;
};

// The writer's call for one graphic: its entities; then, when it takes an arrow that is on, the
// arrow's heads with it as host; then, when it takes an annotation in use, its annotation's text.
void dxfWriteGraphicEntities(CLVGraphic &graphic, DXFEntityTarget &target);

// The graphic's own entities, by its row (a kind without one writes nothing).
void dxfEntitiesWithStyleTable(CLVGraphic &graphic, DXFEntityTarget &target);
// The arrow's heads and along-path shapes for the host graphic (a path graphic).
void dxfArrowEntitiesWithStyleTable(const CLVArrow &arrow, DXFEntityTarget &target, CLVGraphic &host);
// The annotation's text laid along the host path graphic, by the annotation's format.
void dxfAnnotationEntitiesWithStyleTable(CLVAnnotation &annotation, DXFEntityTarget &target, CLVGraphic &hostBezier);

// The fill boundaries of the graphic's HATCH for its outline entity, by its row; a missing list
// or an outline the row does not take adds nothing.
void loadBoundaries(CLVGraphic &graphic, DXFBoundaryList *boundaries, const DXFEntity *entity);
// Writes the graphic's fill as a HATCH bounded by its outline entity (none without an outline):
// a solid colour, a gradient or a hatch pattern; a pattern fill is never written. Also gives the
// outline the line colour when the graphic draws its line.
void dxfEntityLoadHatch(CLVGraphic &graphic, DXFEntity *outline, DXFEntityTarget &target);

} // namespace velloran
