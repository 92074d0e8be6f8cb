#include "formats/dxf/tables/DXFLTypeDashes.h"

#include <cmath>

namespace velloran {

namespace {

// A length that would not show on screen or paper draws as one point.
constexpr double kDXFShortestElement = 0.2;
constexpr double kDXFShortElementDrawnAs = 1.0;
// Below this total the phase stays 0 rather than dividing by next to nothing.
constexpr double kDXFPhaseTotalFloor = 0.1;

double visibleLength(double length)
{
    return length < kDXFShortestElement ? kDXFShortElementDrawnAs : length;
}

} // namespace

std::shared_ptr<const CLVDashPattern> dashPatternFromDXFElements(const QString &name, std::span<const double> elements)
{
    const std::size_t count = elements.size();
    if (count < 2)
        return CLVDashPattern::sharedDefaultDefault();
    std::vector<double> lengths(count, 0.0);
    double total = 0;
    double phase = 0;
    if (elements[0] >= 0) {
        for (std::size_t i = 0; i < count; ++i) {
            lengths[i] = visibleLength(std::fabs(elements[i]));
            total += lengths[i];
        }
    } else {
        // Each (gap, dash) pair becomes (dash, gap), each drawn at least one point long as in a
        // dash-first pattern (the dashes end square-free, so a dot of 0 would not show). The
        // pattern then starts past its first dash, on the gap.
        for (std::size_t i = 0; i + 1 < count; i += 2) {
            lengths[i] = visibleLength(std::fabs(elements[i + 1]));
            lengths[i + 1] = visibleLength(std::fabs(elements[i]));
            total += visibleLength(std::fabs(elements[i + 1])) + visibleLength(std::fabs(elements[i]));
        }
        phase = visibleLength(std::fabs(elements[1]));
    }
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
