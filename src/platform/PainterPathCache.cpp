#include "platform/PainterPathCache.h"

#include "platform/BezierPath.h"

namespace velloran {

namespace {

// The entry, its list node and index slot, and Qt's shared path data.
constexpr std::size_t kEntryOverheadBytes = 200;
// An element in the path, and again in the form the raster engine fills (made lazily the first
// time the path is drawn on this thread).
constexpr std::size_t kElementBytes = sizeof(QPainterPath::Element) + 24;

} // namespace

const QPainterPath &PainterPathCache::pathFor(const BezierPath &path)
{
    const std::uint64_t stamp = path.contentStamp();
    if (const auto found = index_.find(stamp); found != index_.end()) {
        ++found_;
        entries_.splice(entries_.begin(), entries_, found->second);
        return entries_.front().path;
    }
    ++made_;
    if (seenOnce_.size() >= kMostSeen)
        seenOnce_.clear();
    if (seenOnce_.insert(stamp).second) {
        path.toQPainterPath(scratch_);
        return scratch_;
    }
    seenOnce_.erase(stamp);
    Entry entry;
    entry.stamp = stamp;
    path.toQPainterPath(entry.path);
    entry.bytes = kEntryOverheadBytes + std::size_t(entry.path.elementCount()) * kElementBytes;
    entries_.push_front(std::move(entry));
    index_.emplace(stamp, entries_.begin());
    bytes_ += entries_.front().bytes;
    // The path just made stays, whatever it takes, until the next call.
    trim();
    return entries_.front().path;
}

void PainterPathCache::trim()
{
    while (bytes_ > budget_ && entries_.size() > 1) {
        const auto last = std::prev(entries_.end());
        index_.erase(last->stamp);
        bytes_ -= last->bytes;
        entries_.erase(last);
    }
}

void PainterPathCache::clear()
{
    seenOnce_.clear();
    index_.clear();
    entries_.clear();
    bytes_ = 0;
}

void PainterPathCache::setBudget(std::size_t bytes)
{
    budget_ = bytes;
    trim();
}

} // namespace velloran
