/*
 * Keeps a short list of fills with their inspected index, in one static object that both public
 * functions share. Remembering writes to the list and to the fill itself, while only a successful
 * lookup moves the last used index.
 */
#include "attributes/GradientInspectedIntermediate.h"

#include "attributes/CLVGradientFill.h"

#include <algorithm>
#include <deque>
#include <utility>

namespace velloran {

namespace {

struct InspectedIntermediateMemory {
    // Holding the fill keeps its address from being reused, so comparing pointers cannot match a
    // newer fill by accident.
    std::deque<std::pair<std::shared_ptr<const CLVGradientFill>, std::size_t>> pairs;
    std::size_t lastUsed = 0;
};

InspectedIntermediateMemory &inspectedIntermediateMemory()
{
    static InspectedIntermediateMemory memory;
    return memory;
}

auto findInspectedPair(InspectedIntermediateMemory &memory, const CLVGradientFill *fill)
{
    return std::find_if(memory.pairs.begin(), memory.pairs.end(),
                        [fill](const auto &pair) { return pair.first.get() == fill; });
}

} // namespace

std::size_t inspectedIntermediateIndex(const std::shared_ptr<const CLVGradientFill> &fill)
{
    InspectedIntermediateMemory &memory = inspectedIntermediateMemory();
    // The null check matters because a null fill must fall through to the last used index.
    if (const auto pair = findInspectedPair(memory, fill.get()); fill && pair != memory.pairs.end())
        memory.lastUsed = pair->second;
    return memory.lastUsed;
}

void rememberInspectedIntermediateIndex(std::size_t index, const std::shared_ptr<const CLVGradientFill> &fill)
{
    if (!fill)
        return;
    fill->setInspectedIntermediateIndex(index);
    InspectedIntermediateMemory &memory = inspectedIntermediateMemory();
    if (const auto pair = findInspectedPair(memory, fill.get()); pair != memory.pairs.end()) {
        // The pair keeps its place, so updating a fill does not delay its removal.
        pair->second = index;
        return;
    }
    memory.pairs.emplace_front(fill, index);
    while (memory.pairs.size() > kInspectedIntermediateMemory)
        memory.pairs.pop_back();
}

} // namespace velloran
