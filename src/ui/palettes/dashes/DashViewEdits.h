// The pattern edits of the dash editor view, apart from the view so that each can be checked
// alone: moving the boundary between two lengths (merging when it passes a neighbour), duplicating
// or removing a pair, adding a pair and scaling every length. Each answers a new pattern; the
// view hands it to its host.
#pragma once

#include "attributes/CLVDashPattern.h"

#include <QByteArray>

#include <memory>
#include <optional>

namespace velloran {

struct DashHandleDrag {
    std::shared_ptr<const CLVDashPattern> pattern;
    // Three lengths became one: the drag ends.
    bool merged = false;
    // The move was cut at the end margin: the reference point stays where it was.
    bool limited = false;
};

// Moves the end of value `handle` by delta pattern units. endLimit (pattern units) is the least
// length the first and the last counted values keep. None when the pattern cannot be dragged
// (one value, the handle at the last value, a total of 0.001 or less).
[[nodiscard]] std::optional<DashHandleDrag> dashPatternDraggingHandle(const CLVDashPattern &pattern, Index handle,
                                                                      double delta, double endLimit);
// Shift: values handle and handle + 1 removed (none below four values); else they are inserted
// again after themselves. Only the counted values are kept.
[[nodiscard]] std::shared_ptr<const CLVDashPattern> dashPatternDoubleClickingHandle(const CLVDashPattern &pattern,
                                                                                 Index handle, bool shift);
// A pair of the given length appended to the counted values.
[[nodiscard]] std::shared_ptr<const CLVDashPattern> dashPatternWithAddedPair(const CLVDashPattern &pattern, double length);
// Every stored value (counted or not) multiplied by factor.
[[nodiscard]] std::shared_ptr<const CLVDashPattern> dashPatternScaledBy(const CLVDashPattern &pattern, double factor);
// Whether dropped dash data reads as a pattern with dashing on and more than one value.
[[nodiscard]] bool canDropWithDashesData(const QByteArray &data);

} // namespace velloran
