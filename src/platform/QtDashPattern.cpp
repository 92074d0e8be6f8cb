/*
 * Turns a dash pattern into the list of dash and gap lengths a Qt pen takes, or nullopt when the
 * line should be drawn solid.
 */
#include "platform/QtDashPattern.h"

#include <cmath>

namespace velloran {

std::optional<QList<qreal>> qtDashesOfPattern(const std::vector<double> &pattern, double unit,
                                              const std::function<double()> &lineLength, double maxRepetitions)
{
    if (pattern.empty())
        return std::nullopt;
    double period = 0;
    for (const double length : pattern) {
        if (!std::isfinite(length) || length < 0)
            return std::nullopt;
        period += length;
    }
    if (!(period > 0))
        return std::nullopt;
    // Qt pairs each dash with a gap: 3, 1, 2 becomes 3, 1, 2, 3, 1, 2, and the period grows from 6
    // to 12.
    const std::size_t count = pattern.size() % 2 == 0 ? pattern.size() : pattern.size() * 2;
    if (pattern.size() % 2 != 0)
        period *= 2;
    if (lineLength() / period > maxRepetitions)
        return std::nullopt;
    QList<qreal> dashes;
    dashes.reserve(static_cast<qsizetype>(count));
    for (std::size_t i = 0; i < count; ++i)
        dashes.append(pattern[i % pattern.size()] / unit);
    return dashes;
}

} // namespace velloran
