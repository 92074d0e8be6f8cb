#include "application/WindowFrontOrder.h"

#include "foundation/LocalizedStrings.h"

#include <algorithm>

namespace velloran {

namespace {

std::int64_t frontOrderPosition(std::int64_t window, std::span<const std::int64_t> order)
{
    const auto found = std::find(order.begin(), order.end(), window);
    return found == order.end() ? -1 : std::int64_t(found - order.begin());
}

} // namespace

int compareWindowsByFrontOrder(std::int64_t windowA, std::int64_t windowB, std::span<const std::int64_t> frontToBackOrder)
{
    const std::int64_t a = frontOrderPosition(windowA, frontToBackOrder);
    const std::int64_t b = frontOrderPosition(windowB, frontToBackOrder);
    return a < b ? -1 : (a > b ? 1 : 0);
}

QString freezeMenuTitle()
{
    return clvLocalizedString(QStringLiteral("Freeze Menu"));
}

QString clearMenuTitle()
{
    return clvLocalizedString(QStringLiteral("Clear Menu"));
}

} // namespace velloran
