// The dash elements of a DXF line type (group 49: positive a dash, negative a gap, 0 a dot) and
// the program's dash pattern, both ways.
//
// The program's patterns start with a dash and keep their phase as a fraction of the pattern's
// length; DXF patterns may start with a gap. A gap-first pattern is turned into a dash-first one
// by swapping each (gap, dash) pair and starting the pattern past its first dash. Elements
// shorter than 0.2 points draw as 1 point, so dots stay visible; a dash's point comes out of the
// gap after it, so that the pattern keeps the length of its elements together.
#pragma once

#include "attributes/CLVDashPattern.h"

#include <QString>

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace velloran {

// The program's pattern for elements in points, named `name`; the shared default pattern (no
// dashes) for fewer than 2 elements.
[[nodiscard]] std::shared_ptr<const CLVDashPattern> dashPatternFromDXFElements(const QString &name,
                                                                                std::span<const double> elements);

struct DXFLTypeElements {
    bool solid = true;
    // Dash then gap, in drawing units: +dash, −gap for each whole pair (an odd last length is
    // dropped).
    std::vector<double> elements;
    // The sum of their sizes.
    double total = 0;
};

// The elements a line type is written with for a program pattern, each length converted by
// `toDrawingUnits` (points to the drawing scale's units). Solid, with no elements, unless the
// pattern is on and holds at least 2 lengths.
[[nodiscard]] DXFLTypeElements dxfElementsFromDashPattern(const CLVDashPattern &pattern,
                                                             const std::function<double(double)> &toDrawingUnits);

} // namespace velloran
