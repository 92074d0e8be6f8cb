// The geometry of the tab markers over a text area's box (y down): markers mh = 3.2 half
// handles tall in a strip of that height above the box, each a pointed tag with its tip on the
// box's top edge at the stop's position, 0.7 mh wide, its shoulders 0.4 mh above the tip; and
// where a drag leaves the stops. Pure functions, shared by the area and its tests.
#pragma once

#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace velloran {

// Rounds a dragged position as the tabs palette's units say (Shift held).
using TabPositionSnapper = std::function<double(double)>;

[[nodiscard]] double tabMarkerHeightForHalfHandle(double halfHandleWidth);
[[nodiscard]] Rect tabMarkersRectForBox(const Rect &box, double markerHeight);
// The marker of the stop at the position (from the box's left edge).
[[nodiscard]] Rect tabMarkerHitRect(const Rect &box, double position, double markerHeight);
[[nodiscard]] BezierPath tabMarkerPath(Point tip, double markerHeight);
// The positions once stop `index` is dragged to `to`: alone, at least 5 points from its
// neighbours (from 5 for the first, up to width − 5 for the last); with `option` (and stops after
// it) it and every later stop move by the same amount, as far as the previous stop and the box's
// right edge allow.
[[nodiscard]] std::vector<double> tabPositionsAfterDrag(std::vector<double> positions, std::size_t index, double to,
                                                        bool option, double boxWidth);

} // namespace velloran
