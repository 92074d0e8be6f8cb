// An open table of places (linear probing) for entries that their owner keeps in an array of its
// own, in the order it made them: a pool of a drawing's styles, a scope's dictionaries. A node per
// entry would cost an allocation apiece and, in a table of a hundred thousand, a walk of scattered
// nodes for every lookup and at the end.
//
// Each slot holds an entry's index + 1, 0 a free one. The table is a power of two long and at most
// half taken, so that every probe ends at a free slot; it grows by placing every entry again from
// its hash, which the owner answers, so that the owner keeps no table of its own. A probe starts
// at the high bits of the hash times a large odd number: the low bits of a combined hash, or of an
// address (the allocator's alignment), need not spread.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace velloran {

class OpenSlotTable {
public:
    // Where a probe ended: the first entry it met that matched, or none and the free slot that a
    // new entry of that hash goes in.
    struct Probe {
        std::optional<std::size_t> found;
        std::size_t freeSlot = 0;
    };

    // Makes room for one entry more than the owner's `entries`; hashOf(i) answers entry i's hash.
    template <typename HashOf>
    void makeRoomForOneMore(std::size_t entries, const HashOf &hashOf)
    {
        if ((entries + 1) * 2 <= slots_.size())
            return;
        slots_.assign(std::max<std::size_t>(64, slots_.size() * 2), 0);
        for (std::size_t i = 0; i < entries; ++i)
            slots_[probe(hashOf(i), [](std::size_t) { return false; }).freeSlot] = std::uint32_t(i + 1);
    }

    // The entries of the hash's probe, each asked matches(index) until one does. Only after
    // makeRoomForOneMore.
    template <typename Matches>
    [[nodiscard]] Probe probe(std::size_t hash, const Matches &matches) const
    {
        const std::size_t mask = slots_.size() - 1;
        std::size_t slot = std::size_t((std::uint64_t(hash) * 0x9e3779b97f4a7c15ULL) >> 32) & mask;
        for (; slots_[slot] != 0; slot = (slot + 1) & mask) {
            if (matches(std::size_t(slots_[slot] - 1)))
                return {std::size_t(slots_[slot] - 1), slot};
        }
        return {std::nullopt, slot};
    }

    // Puts the owner's entry `index` in the free slot a probe answered.
    void place(std::size_t freeSlot, std::size_t index) { slots_[freeSlot] = std::uint32_t(index + 1); }

private:
    std::vector<std::uint32_t> slots_;
};

} // namespace velloran
