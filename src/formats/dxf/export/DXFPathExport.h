// Path graphics as DXF: each subpath of the drawn outline once, as an LWPOLYLINE when all its
// segments are straight, else as a SPLINE, with its fill as a HATCH before or after it as the
// stroke position says; and the centre mark's six dashes. The writers also serve other kinds
// that hand them a path of their own making: they use the receiving graphic's style, dashes,
// fill and tag with the path given.
#pragma once

#include "formats/dxf/export/DXFEntityExport.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <functional>
#include <memory>

namespace velloran {

class DXFGraphicTagScope;

// The path row: the drawn outline (relieved under arrow heads when the arrow is on), one entity
// per subpath, the first under the graphic's tag and each later one under a new tag.
void dxfPathEntities(CLVGraphic &graphic, DXFEntityTarget &target);
// A path graphic whose crossovers change what is drawn, written as drawn: the line broken or
// jumped where it crosses (a filled outline bounds its fill unstroked, the line stroked apart),
// or writeWhole's own outline where the line stays whole, then the marks filled in the line
// colour. False, writing nothing, when the crossovers change nothing.
[[nodiscard]] bool dxfCrossedPathEntities(CLVGraphic &graphic, const BezierPath &drawn, DXFEntityTarget &target,
                                          const std::function<void()> &writeWhole);
// The subpaths of a path, each written once by the writer its segments ask for; tags as above
// through the scope.
void dxfWritePathSubpaths(CLVGraphic &graphic, const BezierPath &path, DXFGraphicTagScope &tags, DXFEntityTarget &target);

// One LWPOLYLINE of the subpath starting at the move element fromIndex: the move's point and
// each later element's end point (curves as their chords), then its outline tail. Nothing when
// fromIndex is no move or fewer than two vertices follow.
void dxfLinearLWPolylineWithPath(CLVGraphic &graphic, const BezierPath &path, bool closed, Index fromIndex,
                                 DXFEntityTarget &target);
// One SPLINE of the subpath starting at fromIndex, after redundant points are cleaned and lines
// raised to cubics; then its outline tail. The spline closes only as far as its elements return
// to the start.
void dxfSplineWithPath(CLVGraphic &graphic, const BezierPath &path, bool closed, Index fromIndex,
                       DXFEntityTarget &target);
// Six LINE dashes crossing at the centre, arm length L, each under a new tag, in the line colour.
void dxfCenterMarkAtPoint(CLVGraphic &graphic, Point center, double length, DXFEntityTarget &target);

// The outline tail of an entity: its line type when dashed; appended before the fill when the
// stroke is behind it and the line is drawn, after it when in front; the fill as a HATCH bounded
// by it. The entity still bounds the fill when the line is off.
void dxfOutlineTail(CLVGraphic &graphic, std::unique_ptr<DXFEntity> entity, DXFEntityTarget &target);
// One LINE between two document points under the graphic's current tag, in its line colour
// and dashes; appended whether or not the style draws its line.
void dxfAppendOutlineLine(CLVGraphic &graphic, Point from, Point to, DXFEntityTarget &target);
// The on-path point an element ends on (its last point); the zero point for a close.
[[nodiscard]] Point dxfElementEndPoint(PathElement kind, const Point points[3]);
// Gives an outline entity the line type of the graphic's dash pattern when it dashes.
void dxfSetDashLineType(const CLVGraphic &graphic, DXFEntity &entity, const DXFEntityTarget &target);
// Gives an entity the line colour when the style draws its line and has one.
void dxfSetLineColor(const CLVGraphic &graphic, DXFEntity &entity);

// The path rule for fill boundaries: an LWPOLYLINE or SPLINE outline bounds the fill.
void bezLoadBoundaries(CLVGraphic &graphic, DXFBoundaryList &boundaries, const DXFEntity &entity);

} // namespace velloran
