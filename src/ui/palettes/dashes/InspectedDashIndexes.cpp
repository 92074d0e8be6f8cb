/*
 * Searches a short list by object address; remember() alone changes the list and indexOf() alone
 * moves last_.
 */
#include "ui/palettes/dashes/InspectedDashIndexes.h"

#include <algorithm>

namespace velloran {

void InspectedDashIndexes::remember(Index index, const std::shared_ptr<const CLVDashPattern> &pattern)
{
    if (!pattern)
        return;
    const auto found = std::find_if(inspected_.begin(), inspected_.end(),
                                    [&pattern](const auto &pair) { return pair.first == pattern; });
    if (found != inspected_.end()) {
        // A pattern recorded again keeps its place in the list, so it can still be the next one
        // dropped when a tenth pattern arrives.
        found->second = index;
        return;
    }
    inspected_.insert(inspected_.begin(), {pattern, index});
    if (Index(inspected_.size()) > kInspectedDashPairsKept)
        inspected_.pop_back();
}

Index InspectedDashIndexes::indexOf(const CLVDashPattern *pattern) const
{
    const auto found = std::find_if(inspected_.begin(), inspected_.end(),
                                    [pattern](const auto &pair) { return pair.first.get() == pattern; });
    // remember() refuses null, so a null pattern falls through to last_.
    if (pattern && found != inspected_.end())
        last_ = found->second;
    return last_;
}

} // namespace velloran
