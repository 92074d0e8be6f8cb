// The piece a "Cycle" brush cuts from its first brush path, kept with the brush so that it is
// cut once rather than at every redraw. A brush is a shared value that the window and the
// exports (on their own threads) draw at the same time, so the kept piece sits behind a mutex
// and is handed out as a shared, unchanging list; the walks that lay it only read it.
//
// The key is the brush's synchronisation flag and, for a synchronised brush (whose piece is
// scaled to fit the host), the host's length: a length within kCycleHostLengthSlack of the kept
// one keeps the piece. Copying a brush copies no piece: the copy cuts its own.
#pragma once

#include "geometry/CLVBezSegment.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace velloran {

// A synchronised piece is cut again when the host's length changes by more than this.
inline constexpr double kCycleHostLengthSlack = 0.07;

class BrushCyclePieceCache {
public:
    using Piece = std::shared_ptr<const CLVBezSegmentList>;

    BrushCyclePieceCache() = default;
    BrushCyclePieceCache(const BrushCyclePieceCache &) {}
    BrushCyclePieceCache &operator=(const BrushCyclePieceCache &) { return *this; }

    // The kept piece when the key matches, else the one `cut` makes, kept under the new key
    // (an empty piece too: a brush that gives none is not cut again for the same key).
    [[nodiscard]] Piece piece(bool sync, double hostLength, const std::function<CLVBezSegmentList()> &cut) const;

    // True the first time it is asked only: a walk of the brush that stopped at its limit says
    // so once.
    [[nodiscard]] bool firstWalkLimitNotice() const { return !walkLimitNoticed_.exchange(true); }

private:
    mutable std::mutex mutex_;
    mutable Piece piece_;
    mutable bool cachedSync_ = false;
    mutable double cachedHostLength_ = 0;
    mutable std::atomic<bool> walkLimitNoticed_ = false;
};

} // namespace velloran
