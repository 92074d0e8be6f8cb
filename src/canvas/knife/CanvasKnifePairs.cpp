/*
 * Pairs the marks that share a pair-taking graphic in a first pass, then lists in a second pass
 * the marks that cut, with their partners.
 */
#include "canvas/knife/CanvasKnifePairs.h"

#include <algorithm>

namespace velloran {

std::vector<KnifeCutStep> knifeCutSteps(const std::vector<KnifeMarkFacts> &marks)
{
    const std::size_t count = marks.size();
    std::vector<Index> partner(count, kNotFound);
    std::vector<bool> closesPair(count, false);
    for (std::size_t j = 0; j < count; ++j) {
        if (closesPair[j] || !marks[j].acceptsPair)
            continue;
        // Only the next mark on the same graphic becomes the partner. Marks on A, B, A, A, where A
        // takes pairs, give the steps 0 with 2, 1 alone and 3 alone.
        for (std::size_t k = j + 1; k < count; ++k) {
            if (marks[k].graphic != marks[j].graphic)
                continue;
            partner[j] = static_cast<Index>(k);
            closesPair[k] = true;
            break;
        }
    }
    const auto selectedCount = std::count_if(marks.begin(), marks.end(), [](const KnifeMarkFacts &m) { return m.selected; });
    // False when none or all of the marks are selected; the selection then leaves nothing out.
    const bool onlySelected = selectedCount > 0 && static_cast<std::size_t>(selectedCount) < count;

    std::vector<KnifeCutStep> steps;
    for (std::size_t j = 0; j < count; ++j) {
        if (closesPair[j] || (onlySelected && !marks[j].selected))
            continue;
        steps.push_back({static_cast<Index>(j), partner[j]});
    }
    return steps;
}

} // namespace velloran
