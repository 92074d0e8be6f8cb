/*
 * Computes edited dash patterns without touching the pattern passed in: each edit copies the
 * lengths out, changes the copy and wraps it in a new shared pattern through
 * dashPatternWithValues. The counted values are the first countDash() entries, and the stored ones
 * may run on past them. Dragging and scaling keep that uncounted tail, while double-clicking a
 * handle and adding a pair drop it.
 */
#include "ui/palettes/dashes/DashViewEdits.h"

#include "platform/PropertyList.h"

#include <algorithm>

namespace velloran {

namespace {

// The count is clamped to what is stored: {16, 4, 4} with count 2 gives {16, 4}, with count 9 all
// three values, and with a negative count none.
std::vector<double> countedDashValues(const CLVDashPattern &pattern)
{
    const std::vector<double> &stored = pattern.patternDash();
    const auto count = std::size_t(std::clamp<Index>(pattern.countDash(), 0, Index(stored.size())));
    return {stored.begin(), stored.begin() + std::ptrdiff_t(count)};
}

std::shared_ptr<const CLVDashPattern> dashPatternWithValues(const CLVDashPattern &pattern, std::vector<double> values,
                                                            Index count)
{
    CLVMutableDashPattern edited(pattern);
    edited.setPatternDash(std::move(values));
    edited.setCountDash(count);
    return std::make_shared<const CLVDashPattern>(edited);
}

} // namespace

std::optional<DashHandleDrag> dashPatternDraggingHandle(const CLVDashPattern &pattern, Index handle, double delta,
                                                        double endLimit)
{
    std::vector<double> values = pattern.patternDash();
    const Index count = std::min<Index>(pattern.countDash(), Index(values.size()));
    // Both values[a] and values[a + 1] must be counted, so the last value has no handle. An empty
    // pattern is refused here too.
    if (count == 1 || handle < 0 || handle >= count - 1 || !(pattern.totalDashLength() > kDashMinimumLength))
        return std::nullopt;
    const auto a = std::size_t(handle);
    DashHandleDrag drag;
    Index newCount = count;
    if (delta > 0) {
        if (handle + 1 == count - 1) {
            const double most = values[a + 1] - endLimit;
            if (delta > most) {
                delta = std::max(most, 0.0);
                drag.limited = true;
            }
        } else if (delta > values[a + 1]) {
            // Passing the next length swallows it: {16, 4, 4, 16} with handle 0 moved by 5 becomes
            // {24, 16}. values[a + 2] is still counted because a handle before the last value took
            // the branch above.
            values[a] += values[a + 1] + values[a + 2];
            values.erase(values.begin() + std::ptrdiff_t(a + 1), values.begin() + std::ptrdiff_t(a + 3));
            newCount -= 2;
            drag.merged = true;
        }
    } else if (handle == 0) {
        // A first length of 16 with an end limit of 2 gives -14, the furthest move left. If the
        // length is already below the limit, the move becomes 0 instead of changing direction.
        const double least = endLimit - values[0];
        if (delta < least) {
            delta = std::min(least, 0.0);
            drag.limited = true;
        }
    } else if (values[a] < -delta) {
        values[a - 1] += values[a] + values[a + 1];
        values.erase(values.begin() + std::ptrdiff_t(a), values.begin() + std::ptrdiff_t(a + 2));
        newCount -= 2;
        drag.merged = true;
    }
    if (!drag.merged) {
        // What one side gains the other loses, so the total length stays the same; both merges
        // keep it as well.
        values[a] += delta;
        values[a + 1] -= delta;
    }
    drag.pattern = dashPatternWithValues(pattern, std::move(values), newCount);
    return drag;
}

std::shared_ptr<const CLVDashPattern> dashPatternDoubleClickingHandle(const CLVDashPattern &pattern, Index handle,
                                                                     bool shift)
{
    std::vector<double> values = countedDashValues(pattern);
    const Index count = Index(values.size());
    if (handle < 0 || handle + 1 >= count || (shift && count < 4))
        return nullptr;
    const auto at = values.begin() + std::ptrdiff_t(handle);
    if (shift) {
        values.erase(at, at + 2);
    } else {
        // Handle 1 of {16, 4, 4, 8} gives {16, 4, 4, 4, 4, 8}; the count stays even or odd as it
        // was.
        const double first = *at;
        const double second = *(at + 1);
        values.insert(at + 2, {first, second});
    }
    const Index newCount = Index(values.size());
    return dashPatternWithValues(pattern, std::move(values), newCount);
}

std::shared_ptr<const CLVDashPattern> dashPatternWithAddedPair(const CLVDashPattern &pattern, double length)
{
    std::vector<double> values = countedDashValues(pattern);
    values.push_back(length);
    values.push_back(length);
    const Index count = Index(values.size());
    return dashPatternWithValues(pattern, std::move(values), count);
}

std::shared_ptr<const CLVDashPattern> dashPatternScaledBy(const CLVDashPattern &pattern, double factor)
{
    std::vector<double> values = pattern.patternDash();
    for (double &value : values)
        value *= factor;
    return dashPatternWithValues(pattern, std::move(values), pattern.countDash());
}

bool canDropWithDashesData(const QByteArray &data)
{
    const PlistValue value = plistFromData(data);
    if (!value.isDictionary())
        return false;
    const CLVDashPattern pattern(value.toDictionary());
    return pattern.dash() && pattern.countDash() > 1;
}

} // namespace velloran
