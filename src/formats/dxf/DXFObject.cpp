/*
 * Copies one object's pair pointers out of a flat list, in order, and runs the writer's length and
 * byte passes over that same list.
 */
#include "formats/dxf/DXFObject.h"

namespace velloran {

DXFObject::DXFObject(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : arena_(&arena)
{
    // This tests the whole list, not what is left after *index; *index stays put, so a calling
    // loop must notice that.
    if (pairs.size() <= 2)
        return;
    std::size_t at = *index;
    if (at < pairs.size())
        linePairs_.push_back(pairs[at++]);
    for (; at < pairs.size() && pairs[at]->codeLinePair() != 0; ++at)
        linePairs_.push_back(pairs[at]);
    for (const DXFLinePair *pair : linePairs_) {
        if (pair->codeLinePair() == 5)
            handle_ = pair;
    }
    *index = at;
}

DXFObject::DXFObject(DXFPairArena &arena)
    : arena_(&arena)
{
}

DXFObject::~DXFObject() = default;

void DXFObject::computeExportContentLength(std::uint64_t *length) const
{
    addLinePairsExportLength(linePairs_, length);
}

void DXFObject::exportContent(DXFOutputBuffer &buffer) const
{
    exportLinePairs(linePairs_, buffer);
}

} // namespace velloran
