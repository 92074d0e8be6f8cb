/*
 * Hands back the kept piece while the flag and, if synchronised, the length still match; `cut`
 * runs under the mutex, so simultaneous callers cut once and `cut` must not call piece() on the
 * same cache.
 */
#include "attributes/BrushCyclePieceCache.h"

#include <cmath>

namespace velloran {

BrushCyclePieceCache::Piece BrushCyclePieceCache::piece(bool sync, double hostLength,
                                                        const std::function<CLVBezSegmentList()> &cut) const
{
    const std::lock_guard lock(mutex_);
    if (piece_ && sync == cachedSync_ && (!sync || std::fabs(hostLength - cachedHostLength_) <= kCycleHostLengthSlack))
        return piece_;
    piece_ = std::make_shared<const CLVBezSegmentList>(cut());
    cachedSync_ = sync;
    cachedHostLength_ = hostLength;
    return piece_;
}

} // namespace velloran
