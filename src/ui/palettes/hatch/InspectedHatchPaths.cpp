#include "ui/palettes/hatch/InspectedHatchPaths.h"

#include "attributes/CLVHatch.h"
#include "foundation/NumberText.h"

#include <QString>

#include <deque>

namespace velloran {

namespace {

struct InspectedHatchPathPair {
    std::shared_ptr<const CLVHatch> hatch;
    QString index;
};

struct InspectedHatchPathMemory {
    std::deque<InspectedHatchPathPair> pairs;
    Index last = 0;
};

InspectedHatchPathMemory &inspectedHatchPathMemory()
{
    static InspectedHatchPathMemory memory;
    return memory;
}

QString inspectedHatchPathText(Index index)
{
    return compactNumberString(kDefaultArchivePrecision, double(index));
}

} // namespace

Index inspectedHatchPathIndex(const CLVHatch *hatch)
{
    InspectedHatchPathMemory &memory = inspectedHatchPathMemory();
    for (const InspectedHatchPathPair &pair : memory.pairs) {
        if (pair.hatch.get() == hatch) {
            memory.last = Index(pair.index.toDouble());
            break;
        }
    }
    return memory.last;
}

void rememberInspectedHatchPath(Index index, const std::shared_ptr<const CLVHatch> &hatch)
{
    if (!hatch)
        return;
    InspectedHatchPathMemory &memory = inspectedHatchPathMemory();
    for (InspectedHatchPathPair &pair : memory.pairs) {
        if (pair.hatch == hatch) {
            pair.index = inspectedHatchPathText(index);
            return;
        }
    }
    memory.pairs.push_front({hatch, inspectedHatchPathText(index)});
    if (Index(memory.pairs.size()) > kInspectedHatchPathsKept)
        memory.pairs.pop_back();
}

Index lastInspectedHatchPath()
{
    return inspectedHatchPathMemory().last;
}

Index inspectedHatchPathCount()
{
    return Index(inspectedHatchPathMemory().pairs.size());
}

void resetInspectedHatchPaths()
{
    inspectedHatchPathMemory() = {};
}

} // namespace velloran
