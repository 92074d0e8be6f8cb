#include "formats/dxf/DXFPairArena.h"

namespace velloran {

DXFLinePair *DXFPairArena::add(DXFLinePair pair)
{
    const std::size_t slot = count_ % kBlockPairs;
    if (slot == 0)
        blocks_.push_back(std::make_unique<DXFLinePair[]>(kBlockPairs));
    DXFLinePair *place = &blocks_.back()[slot];
    *place = std::move(pair);
    ++count_;
    return place;
}

} // namespace velloran
