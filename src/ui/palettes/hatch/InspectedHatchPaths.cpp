/*
 * Looks up and records the inspected index per hatch object, scanning the pairs from the front.
 */
#include "ui/palettes/hatch/InspectedHatchPaths.h"

#include "attributes/CLVHatch.h"
#include "foundation/NumberText.h"

namespace velloran {

namespace {

QString inspectedHatchPathText(Index index)
{
    return compactNumberString(kDefaultArchivePrecision, double(index));
}

} // namespace

Index InspectedHatchPaths::indexOf(const CLVHatch *hatch) const
{
    for (const Pair &pair : pairs_) {
        if (pair.hatch.get() == hatch) {
            // After a hit of 2, an unlisted hatch is also answered with 2.
            last_ = Index(pair.index.toDouble());
            break;
        }
    }
    return last_;
}

void InspectedHatchPaths::remember(Index index, const std::shared_ptr<const CLVHatch> &hatch)
{
    if (!hatch)
        return;
    for (Pair &pair : pairs_) {
        if (pair.hatch == hatch) {
            // The pair keeps its place, so a repeated record does not postpone its removal.
            pair.index = inspectedHatchPathText(index);
            return;
        }
    }
    pairs_.push_front({hatch, inspectedHatchPathText(index)});
    if (Index(pairs_.size()) > kInspectedHatchPathsKept)
        pairs_.pop_back();
}

} // namespace velloran
