// The rows of the shape kinds that write entities of their own rather than their outline path:
// lines, circles, ovals, turned ovals, arcs and pies; spirals, footballs and function curves as
// closed or open splines; corners as a quarter ellipse where they are one. Kinds not yet in the
// program are read through their roles (model/hosts/DxfExportRoles.h).
#pragma once

#include "formats/dxf/export/DXFEntityExport.h"

namespace velloran {

void dxfLineEntities(CLVGraphic &graphic, DXFEntityTarget &target);
void dxfCircleEntities(CLVGraphic &graphic, DXFEntityTarget &target);
void dxfOvalEntities(CLVGraphic &graphic, DXFEntityTarget &target);
void dxfRotatedOvalEntities(CLVGraphic &graphic, DXFEntityTarget &target);
void dxfArcEntities(CLVGraphic &graphic, DXFEntityTarget &target);
void dxfPieEntities(CLVGraphic &graphic, DXFEntityTarget &target);
void dxfClosedCurveSplineEntities(CLVGraphic &graphic, DXFEntityTarget &target);
void dxfFunctionCurveEntities(CLVGraphic &graphic, DXFEntityTarget &target);
void dxfCornerEntities(CLVGraphic &graphic, DXFEntityTarget &target);

// Fill boundaries of the shapes: the rectangle's hidden bounds; a circle's and an oval's own
// entity.
void rectangleLoadBoundaries(CLVGraphic &graphic, DXFBoundaryList &boundaries, const DXFEntity &entity);
void circleLoadBoundaries(CLVGraphic &graphic, DXFBoundaryList &boundaries, const DXFEntity &entity);
void ovalLoadBoundaries(CLVGraphic &graphic, DXFBoundaryList &boundaries, const DXFEntity &entity);

} // namespace velloran
