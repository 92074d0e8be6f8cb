// Entries kept within a budget of bytes, the most recently used first: once together they take
// more than the budget, the least recently used go, though never the last one left. The caches
// of what drawing makes once and finds again (StrokeOutlineCache, PainterPathCache) keep theirs
// here and index them by what finds them; the entry's `bytes` is what it counts for.
//
// Beside them, SeenOnce: what those caches met once, so that they keep only what is asked for
// again.
//
// Used by: StrokeOutlineCache, PainterPathCache. One thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_set>
#include <utility>

namespace velloran {

template <class Entry>
class RecentlyUsedEntries {
public:
    using List = std::list<Entry>;
    using Iterator = typename List::iterator;

    explicit RecentlyUsedEntries(std::size_t budgetBytes) : budget_(budgetBytes) {}

    // The entry, now the most recently used.
    Entry &use(Iterator entry)
    {
        entries_.splice(entries_.begin(), entries_, entry);
        return entries_.front();
    }
    // Keeps the entry as the most recently used, and drops (telling `dropped` of each) what the
    // budget no longer holds; the entry stays, whatever it takes, until the next add.
    template <class Dropped>
    Iterator add(Entry entry, Dropped &&dropped)
    {
        entries_.push_front(std::move(entry));
        bytes_ += entries_.front().bytes;
        trim(dropped);
        return entries_.begin();
    }
    template <class Dropped>
    void setBudget(std::size_t bytes, Dropped &&dropped)
    {
        budget_ = bytes;
        trim(dropped);
    }
    void clear()
    {
        entries_.clear();
        bytes_ = 0;
    }

    [[nodiscard]] std::size_t bytes() const { return bytes_; }
    [[nodiscard]] std::size_t size() const { return entries_.size(); }

private:
    template <class Dropped>
    void trim(Dropped &dropped)
    {
        while (bytes_ > budget_ && entries_.size() > 1) {
            const Iterator last = std::prev(entries_.end());
            dropped(*last);
            bytes_ -= last->bytes;
            entries_.erase(last);
        }
    }

    std::size_t budget_;
    std::size_t bytes_ = 0;
    List entries_;  // the most recently used first
};

// The keys met once: a cache makes what it keeps the second time it is asked for it, so that what
// is drawn only once does not push out what is drawn again. Forgotten all at once past kMost
// keys (a few megabytes).
class SeenOnce {
public:
    static constexpr std::size_t kMost = std::size_t(1) << 16;

    // Whether the key is met for the first time; it is remembered from now on.
    bool firstTime(std::uint64_t key)
    {
        if (keys_.contains(key))
            return false;
        if (keys_.size() >= kMost)
            keys_.clear();
        keys_.insert(key);
        return true;
    }
    void forget(std::uint64_t key) { keys_.erase(key); }
    void clear() { keys_.clear(); }

private:
    std::unordered_set<std::uint64_t> keys_;
};

} // namespace velloran
