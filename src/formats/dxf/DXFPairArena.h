// The store of a DXF drawing's pairs: one arena per drawing, allocating pairs in large blocks
// that never move, so that sections, tables and records share a pair by a plain pointer. The
// pairs live as long as the arena; nothing is freed before it goes.
#pragma once

#include "formats/dxf/DXFLinePair.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace velloran {

class DXFPairArena {
public:
    DXFPairArena() = default;
    DXFPairArena(const DXFPairArena &) = delete;
    DXFPairArena &operator=(const DXFPairArena &) = delete;

    // Moves the pair into the arena and answers where it now stands.
    DXFLinePair *add(DXFLinePair pair);

    [[nodiscard]] std::size_t pairCount() const { return count_; }
    // The bytes the arena's blocks take, without the pairs' texts.
    [[nodiscard]] std::size_t blockBytes() const { return blocks_.size() * kBlockPairs * sizeof(DXFLinePair); }

    static constexpr std::size_t kBlockPairs = 4096;

private:
    std::vector<std::unique_ptr<DXFLinePair[]>> blocks_;
    std::size_t count_ = 0;
};

} // namespace velloran
