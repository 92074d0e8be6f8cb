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
        return entries_.use(found->second).path;
    }
    ++made_;
    if (seenOnce_.firstTime(stamp)) {
        path.toQPainterPath(scratch_);
        return scratch_;
    }
    seenOnce_.forget(stamp);
    Entry entry;
    entry.stamp = stamp;
    path.toQPainterPath(entry.path);
    entry.bytes = kEntryOverheadBytes + std::size_t(entry.path.elementCount()) * kElementBytes;
    // The path just made stays, whatever it takes, until the next call.
    const Entries::Iterator kept = entries_.add(std::move(entry), [this](const Entry &dropped) { index_.erase(dropped.stamp); });
    index_.emplace(stamp, kept);
    return kept->path;
}

void PainterPathCache::clear()
{
    seenOnce_.clear();
    index_.clear();
    entries_.clear();
}

void PainterPathCache::setBudget(std::size_t bytes)
{
    entries_.setBudget(bytes, [this](const Entry &dropped) { index_.erase(dropped.stamp); });
}

} // namespace velloran
