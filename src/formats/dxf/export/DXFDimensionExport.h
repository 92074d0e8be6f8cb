// The rows of the dimension kinds, read through their roles (model/hosts/DxfExportRoles.h): the
// dimension line (broken round a "Dimension" text that sits on it) and its extension lines as
// LINEs; a centre dimension's pointer as an LWPOLYLINE and the centre mark; a diameter
// dimension's pointer and its diameter line with a head at each end. Heads and text follow
// through the writer's arrow and annotation steps. No DIMENSION entity is written.
#pragma once

#include "formats/dxf/export/DXFEntityExport.h"

#include <optional>
#include <utility>

namespace velloran {

class DxfCenterDimensionExportRole;

void dxfLineDimensionEntities(CLVGraphic &graphic, DXFEntityTarget &target);
void dxfCenterDimensionEntities(CLVGraphic &graphic, DXFEntityTarget &target);

// Where the segment from `from` to `to` crosses the rectangle's outline, when it does exactly
// twice, in the segment's order.
[[nodiscard]] std::optional<std::pair<Point, Point>> dxfSegmentCrossingsWithRect(Point from, Point to, const Rect &rect);

// The pointer of a centre dimension: from where it leaves the measured outline, to the hinge
// and on to the arm's tip, when the outline holds the measured centre and not the hinge; else
// the dimension's drawn path. What its arrow heads are placed along too.
[[nodiscard]] BezierPath dxfCenterDimensionLeader(CLVGraphic &graphic, DxfCenterDimensionExportRole &dimension);

} // namespace velloran
