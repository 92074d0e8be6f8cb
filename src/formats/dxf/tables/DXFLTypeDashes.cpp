#include "formats/dxf/tables/DXFLTypeDashes.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// A length that would not show on screen or paper draws as one point.
constexpr double kDXFShortestElement = 0.2;
constexpr double kDXFShortElementDrawnAs = 1.0;
// Below this total the phase stays 0 rather than dividing by next to nothing.
constexpr double kDXFPhaseTotalFloor = 0.1;

} // namespace

std::shared_ptr<const CLVDashPattern> dashPatternFromDXFElements(const QString &name, std::span<const double> elements)
{
    const std::size_t count = elements.size();
    if (count < 2)
        return CLVDashPattern::sharedDefaultDefault();
    // Dash first: a gap-first pattern's (gap, dash) pairs are swapped (an odd last gap is
    // dropped), and it starts past its first dash, on the gap.
    const bool gapFirst = elements[0] < 0;
    std::vector<double> lengths(count, 0.0);
    for (std::size_t i = 0; i < count; ++i) {
        if (!gapFirst)
            lengths[i] = std::fabs(elements[i]);
        else if (i + 1 < count || i % 2 == 1)
            lengths[i] = std::fabs(elements[i % 2 == 0 ? i + 1 : i - 1]);
    }
    // Lengths too short to show draw a point long. A dash's point (a dot is a dash of no length)
    // comes out of the gap after it, so that a line type's pattern is as long as its elements
    // together, as CAD programs repeat it and as a drawing fitted to the pages keeps it; a gap
    // too short to show, or a last dash without a gap after it, is drawn a point long.
    for (std::size_t i = 0; i < count; i += 2) {
        const bool gapAfter = i + 1 < count;
        if (!gapAfter && gapFirst)
            break;
        if (gapAfter && lengths[i + 1] < kDXFShortestElement)
            lengths[i + 1] = kDXFShortElementDrawnAs;
        if (lengths[i] >= kDXFShortestElement)
            continue;
        const double room = kDXFShortElementDrawnAs - lengths[i];
        const double taken = gapAfter ? std::min(room, lengths[i + 1]) : room;
        lengths[i] += taken;
        if (gapAfter)
            lengths[i + 1] -= taken;
    }
    double total = 0;
    for (const double length : lengths)
        total += length;
    const double phase = gapFirst ? lengths[0] : 0;
    CLVMutableDashPattern pattern;
    pattern.setNameDash(name);
    pattern.setDash(true);
    pattern.setCountDash(Index(count));
    pattern.setPatternDash(std::move(lengths));
    if (total > kDXFPhaseTotalFloor)
        pattern.setPhaseDash(phase / total);
    return std::make_shared<const CLVDashPattern>(pattern);
}

DXFLTypeElements dxfElementsFromDashPattern(const CLVDashPattern &pattern,
                                               const std::function<double(double)> &toDrawingUnits)
{
    DXFLTypeElements result;
    const Index count = pattern.countDash();
    if (!pattern.dash() || count < 2 || Index(pattern.patternDash().size()) < count)
        return result;
    result.solid = false;
    const std::vector<double> &lengths = pattern.patternDash();
    for (Index i = 0; i + 1 < count; i += 2) {
        const double dash = std::fabs(toDrawingUnits(lengths[std::size_t(i)]));
        const double gap = std::fabs(toDrawingUnits(lengths[std::size_t(i + 1)]));
        result.elements.push_back(dash);
        result.elements.push_back(-gap);
        result.total += dash + gap;
    }
    return result;
}

} // namespace velloran
