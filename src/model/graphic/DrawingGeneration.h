// A count of the changes that can alter which graphics a drawing holds or where they lie: a
// graphic's bounds invalidated (their flag cleared included), set anew or moved, a member added
// to, removed from or moved in a group or a layer. Whatever keeps a picture or an index of graphics by their bounds (the canvas's
// index of the leaves its tiles draw, canvas/drawing/CanvasLeafIndex.h) compares the count it was
// built at with the present one and builds afresh when they differ. One count for the program:
// every document's changes move it, which only makes an index build once more than it must.
#pragma once

#include <atomic>
#include <cstdint>

namespace velloran {

namespace detail {
inline std::atomic<std::uint64_t> gDrawingGeneration{0};
} // namespace detail

[[nodiscard]] inline std::uint64_t drawingGeneration()
{
    return detail::gDrawingGeneration.load(std::memory_order_relaxed);
}

inline void noteDrawingChanged()
{
    detail::gDrawingGeneration.fetch_add(1, std::memory_order_relaxed);
}

} // namespace velloran
