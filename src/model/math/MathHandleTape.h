// What the tape queries of the limit, knee, bell and sinc curves share: a kind's handles tried
// after the frame's knobs, and the amplitude a point on the curve reads from a base line.
#pragma once

#include "model/math/CLVMathRotRect.h"

#include <functional>
#include <optional>

namespace velloran {

// Tries a kind's handles: answers whether one lies within the radius, with its point, mark and
// found code set.
using MathTapeHandleTest = std::function<bool(Point *, TapeMarkInfo *, std::int64_t *)>;
// Measures a point found on the curve (code 99329) against the pointer as first given.
using MathTapeCurveMeasure =
    std::function<void(Point found, TapeMarkInfo *, Point original, std::int64_t *, std::uint64_t flags)>;

// The query in order: nothing outside the hidden bounds grown by the radius; the curve first
// with Command; the frame's knobs (checkTapeSnapPoint), then the handles, then the curve; a point
// on the curve measured. Answers the place found, none when nothing is.
[[nodiscard]] std::optional<Point> mathHandleTapeQuery(CLVMathRotRect &curve, Point point, TapeMarkInfo *markInfo,
                                                       double radius, std::int64_t *found, std::uint64_t flags,
                                                       const MathTapeHandleTest &handles,
                                                       const MathTapeCurveMeasure &measure);

// The amplitude of a point found on the curve: when the pointer lies nearer the base line (b0 to
// b1) than the point, its distance from the line (value 1) and its foot there along the frame's
// angle (values 3-4), the reference (value 6; 0 with Shift) and code 99334. Value 5 is 0.
void mathAmplitudeTapeMeasure(Point foundPoint, TapeMarkInfo *markInfo, Point originalPoint, std::int64_t *found,
                              std::uint64_t flags, Point b0, Point b1, double angle, double reference);

// A handle within the radius of the point: the mark cleared and given its two values, the code.
[[nodiscard]] bool mathTapeHandleAt(Point handle, Point point, double radius, std::int64_t code, double value0,
                                    double value1, Point *at, TapeMarkInfo *markInfo, std::int64_t *found);

} // namespace velloran
