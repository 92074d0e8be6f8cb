// A dash pattern in the terms of Qt's pens and path strokers, which both the drawing context's
// strokes and the stroked outlines use.
#pragma once

#include <QList>

#include <functional>
#include <optional>
#include <vector>

namespace velloran {

// Each length in units of `unit`, an odd pattern spelled out twice (it alternates its meaning on
// each repetition); none for no pattern, a negative or non-finite length, a period of nothing, or
// a line (its length asked only of a sound pattern) that would repeat it more than
// maxRepetitions times: the caller then strokes solid.
[[nodiscard]] std::optional<QList<qreal>> qtDashesOfPattern(const std::vector<double> &pattern, double unit,
                                                            const std::function<double()> &lineLength,
                                                            double maxRepetitions);

} // namespace velloran
