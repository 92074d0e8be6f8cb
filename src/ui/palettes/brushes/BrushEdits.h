// The brushes palette's edits as values: each takes the shown brush and the control's value and
// answers the next brush, or none when the edit does not apply to the brush's type, the value did
// not change by more than the field's tolerance, or it is refused. The palette applies what they
// answer to the selection as one undo step (CLVBrushesPanel.h); keeping them here keeps the gates
// and clamps testable without a window.
#pragma once

#include "attributes/CLVBrush.h"
#include "platform/AffineTransform.h"

#include <memory>

namespace velloran {

using BrushPtr = std::shared_ptr<const CLVBrush>;

// A percentage re-entered within this of the shown value changes nothing.
inline constexpr double kBrushPercentTolerance = 0.01;
// An interval of this or less is refused (the palette beeps).
inline constexpr double kBrushSmallestTypedInterval = 0.1;

[[nodiscard]] BrushPtr brushWithType(const CLVBrush &brush, BrushType type);
[[nodiscard]] BrushPtr brushWithStyle(const CLVBrush &brush, BrushStyle style);
// An empty name clears it.
[[nodiscard]] BrushPtr brushWithName(const CLVBrush &brush, const QString &name);
// "Stretch Between": the guides typed in percent (with the tolerance) or dragged as fractions.
[[nodiscard]] BrushPtr brushWithStartBetweenPercent(const CLVBrush &brush, double percent);
[[nodiscard]] BrushPtr brushWithEndBetweenPercent(const CLVBrush &brush, double percent);
[[nodiscard]] BrushPtr brushWithStartBetweenFraction(const CLVBrush &brush, double fraction);
[[nodiscard]] BrushPtr brushWithEndBetweenFraction(const CLVBrush &brush, double fraction);
// The rigid types ("Interval" to "Cycle").
[[nodiscard]] BrushPtr brushWithPhasePercent(const CLVBrush &brush, double percent);
[[nodiscard]] BrushPtr brushWithPhaseFraction(const CLVBrush &brush, double fraction);
// The interval field: for "Cycle" the value in percent is the y scale; for the others the
// interval, given in points beside the typed value the refusal is judged on.
[[nodiscard]] BrushPtr brushWithIntervalValue(const CLVBrush &brush, double typedValue, double intervalPoints);
// The sequence types.
[[nodiscard]] BrushPtr brushWithCount(const CLVBrush &brush, int count);
// Types "Artistic" to "Proportional".
[[nodiscard]] BrushPtr brushWithCurveLinear(const CLVBrush &brush, bool on);
// "Cycle".
[[nodiscard]] BrushPtr brushWithSyncCycle(const CLVBrush &brush, bool on);
[[nodiscard]] BrushPtr brushWithXScalePercent(const CLVBrush &brush, double percent);
[[nodiscard]] BrushPtr brushWithStartCycleFraction(const CLVBrush &brush, double fraction);
[[nodiscard]] BrushPtr brushWithEndCycleFraction(const CLVBrush &brush, double fraction);
[[nodiscard]] BrushPtr brushWithYScaleCycleFraction(const CLVBrush &brush, double fraction);
// The transform sheet's edit: the sequence transform or the brush transform.
[[nodiscard]] BrushPtr brushWithTransform(const CLVBrush &brush, const AffineTransform &transform, bool sequence);
// The brush laying another path set (the saved set moved into the shown brush).
[[nodiscard]] BrushPtr brushWithPaths(const CLVBrush &brush, CLVBrushPathsPtr paths);

} // namespace velloran
