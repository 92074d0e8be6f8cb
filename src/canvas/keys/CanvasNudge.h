// The arithmetic of arrow-key nudging, apart from the view: the step of one arrow press from the
// grids, the snapping switches and the modifier keys; whether a snapped step must be refused; and
// the scroll that an arrow makes with nothing selected.
//
// The step (h is the half handle width at the current zoom):
// - a snapping grid without Control: the grid's spacing, at least h, per axis; twice with Shift;
// - Control, no snapping grid, a graphic: a jump to the next line of the minor grid (major with
//   Shift), found by snapping a trial of 0.51 spacings along the arrow's axis; the other axis
//   stays 0, and the grid stops snapping again;
// - otherwise the free step: h, 5h with Shift, h / 5 with Command, h / 15 with Option.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>

namespace velloran {

class CLVGraphic;
class GridPairHost;

// The character is one of the four arrow keys.
[[nodiscard]] bool isArrowKeyCharacter(char16_t character);

// The step of one press of the arrow key, in document points (y grows downwards). The grid pair
// and the graphic may be absent; referencePoint is the graphic's point that snaps.
[[nodiscard]] Point nudgeWithArrowKey(char16_t arrowKey, std::uint64_t modifierFlags, GridPairHost *gridPair,
                                      CLVGraphic *graphic, double halfHandleWidth, Point referencePoint);

// A snapped step is refused (the plain step is used) when it differs from the step by more than
// 0.05 and it either nearly vanishes or turns a component against the step.
[[nodiscard]] bool snappedNudgeRefused(Point step, Point snapped);

// The scroll of an arrow press with nothing selected: the autoscroll edge code of the arrow's
// side and the fraction of the visible area. Shift's 95 whole widths jump to the edge.
[[nodiscard]] int nudgeScrollEdgeCode(char16_t arrowKey);
[[nodiscard]] double nudgeScrollFraction(std::uint64_t modifierFlags);

} // namespace velloran
