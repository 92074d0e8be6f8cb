/*
 * Walks the object's pairs once in file order, keeping handles that parse; the others stay unset.
 */
#include "formats/dxf/DXFDimAssocObject.h"

#include "formats/dxf/DXFHandles.h"

namespace velloran {

DXFDimAssocObject::DXFDimAssocObject(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFObject(pairs, index, arena)
{
    for (const DXFLinePair *pair : linePairsObject()) {
        std::uint32_t handle = 0;
        if (pair->codeLinePair() == 330) {
            if (dxfHandleFromString(&handle, pair->stringLinePair()))
                handleDim_ = handle;
        } else if (pair->codeLinePair() == 331) {
            // Text that fails to parse uses up no target: an unreadable 331, then 2A and 2B, gives
            // A 2A and B 2B.
            if (targetB_ || !dxfHandleFromString(&handle, pair->stringLinePair()))
                continue;
            if (!targetA_)
                targetA_ = handle;
            else
                targetB_ = handle;
        }
    }
}

} // namespace velloran
