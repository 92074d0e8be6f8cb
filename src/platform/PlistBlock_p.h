// The storage behind PlistArray and PlistDictionary: one heap block per container, a small header
// (reference count, element count, capacity) followed by the elements themselves. A document tree
// holds about a million small containers; one allocation each, sized once when the reader knows
// the count, keeps opening a file off the allocator's slow path.
//
// Rules: a null block is an empty container; a block with one reference may be changed in place;
// a shared block is copied before its first change. The elements are only complete types inside
// PropertyList.cpp, so this header is private to it (and to the tests of the block itself).
#pragma once

#include "platform/Types.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <limits>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace velloran {

struct PlistBlockHeader {
    explicit PlistBlockHeader(Index room)
        : capacity(room)
    {
    }

    // Atomic: trees are built on the loading threads, handed to the main thread and copied there
    // while the loaders still hold theirs.
    std::atomic<std::size_t> refs{1};
    Index count = 0;
    Index capacity;
};

template<typename T>
class PlistBlock {
public:
    // What a change needs: the exact room asked for (reserve, replace, remove), or room to grow
    // by doubling (append, insert).
    enum class Room : std::uint8_t { Exact, Grow };

    static_assert(sizeof(PlistBlockHeader) % alignof(T) == 0, "elements follow the header unpadded");
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "operator new must align the elements");
    // Growing and shifting move elements between slots; a move that could throw would leave a
    // half-moved block behind.
    static_assert(std::is_nothrow_move_constructible_v<T> && std::is_nothrow_move_assignable_v<T>);

    static T *elements(PlistBlockHeader *block) noexcept { return reinterpret_cast<T *>(block + 1); }
    static const T *elements(const PlistBlockHeader *block) noexcept { return reinterpret_cast<const T *>(block + 1); }

    static std::span<const T> span(const PlistBlockHeader *block) noexcept
    {
        if (!block)
            return {};
        return {elements(block), std::size_t(block->count)};
    }

    static void retain(PlistBlockHeader *block) noexcept { block->refs.fetch_add(1, std::memory_order_relaxed); }

    static void release(PlistBlockHeader *block) noexcept
    {
        // acq_rel: the last owner must see every other owner's reads finished before it frees.
        if (block->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            destroy(block);
    }

    // Leaves `block` the only owner of a block with room for `needed` elements. Strong guarantee:
    // when an allocation or a copy throws, `block` is as it was.
    static void prepare(PlistBlockHeader *&block, Index needed, Room room)
    {
        if (!block) {
            block = allocate(room == Room::Grow ? grownCapacity(needed, 0) : needed);
            return;
        }
        const bool shared = block->refs.load(std::memory_order_acquire) != 1;
        if (!shared && block->capacity >= needed)
            return;
        // A shared block is copied at its size, not its capacity: most copies never grow again.
        const Index from = shared ? block->count : block->capacity;
        const Index capacity = room == Room::Grow ? grownCapacity(needed, from) : std::max(needed, block->count);
        if (shared) {
            PlistBlockHeader *copy = copied(block, capacity);
            release(block);
            block = copy;
        } else {
            block = moved(block, capacity);
        }
    }

    // The element at index of a block made the only owner's; index must be in range.
    static T &mutableAt(PlistBlockHeader *&block, Index index)
    {
        prepare(block, block->count, Room::Exact);
        return elements(block)[index];
    }

    // index in 0...count.
    static void insertAt(PlistBlockHeader *&block, Index index, T &&value)
    {
        const Index count = block ? block->count : 0;
        prepare(block, count + 1, Room::Grow);
        T *first = elements(block);
        if (index == count) {
            ::new (static_cast<void *>(first + count)) T(std::move(value));
        } else {
            ::new (static_cast<void *>(first + count)) T(std::move(first[count - 1]));
            std::move_backward(first + index, first + count - 1, first + count);
            first[index] = std::move(value);
        }
        ++block->count;
    }

    // index in 0..<count.
    static void eraseAt(PlistBlockHeader *&block, Index index)
    {
        prepare(block, block->count, Room::Exact);
        T *first = elements(block);
        const Index count = block->count;
        std::move(first + index + 1, first + count, first + index);
        std::destroy_at(first + count - 1);
        --block->count;
    }

    static void reserve(PlistBlockHeader *&block, Index capacity)
    {
        if (capacity > 0)
            prepare(block, capacity, Room::Exact);
    }

    static bool equal(const PlistBlockHeader *a, const PlistBlockHeader *b)
    {
        if (a == b)
            return true;
        const std::span<const T> first = span(a);
        const std::span<const T> second = span(b);
        return std::equal(first.begin(), first.end(), second.begin(), second.end());
    }

private:
    // Beyond this the byte count of the block would overflow; std::vector throws the same way.
    static constexpr Index kMaxCapacity = Index((std::size_t(std::numeric_limits<std::ptrdiff_t>::max()) - sizeof(PlistBlockHeader)) / sizeof(T));
    // A container filled without a reserve starts with room for one entry: many such containers
    // stay in the document with one or two entries, where a larger first block costs memory.
    static constexpr Index kFirstGrowth = 1;

    static std::size_t bytesFor(Index capacity) { return sizeof(PlistBlockHeader) + std::size_t(capacity) * sizeof(T); }

    static Index grownCapacity(Index needed, Index capacity)
    {
        if (capacity > kMaxCapacity / 2)
            return std::max(needed, kMaxCapacity);
        return std::max({needed, 2 * capacity, kFirstGrowth});
    }

    static PlistBlockHeader *allocate(Index capacity)
    {
        if (capacity < 0 || capacity > kMaxCapacity)
            throw std::length_error("property-list container too large");
        return ::new (::operator new(bytesFor(capacity))) PlistBlockHeader(capacity);
    }

    // Unsized: clang declares the sized operator delete only with -fsized-deallocation.
    static void deallocate(PlistBlockHeader *block) noexcept
    {
        block->~PlistBlockHeader();
        ::operator delete(static_cast<void *>(block));
    }

    static void destroy(PlistBlockHeader *block) noexcept
    {
        std::destroy_n(elements(block), block->count);
        deallocate(block);
    }

    // A new block holding copies of from's elements. A copy that throws leaves nothing behind:
    // uninitialized_copy_n destroys what it made, and the new block is freed before anyone sees it.
    static PlistBlockHeader *copied(const PlistBlockHeader *from, Index capacity)
    {
        PlistBlockHeader *block = allocate(capacity);
        try {
            std::uninitialized_copy_n(elements(from), from->count, elements(block));
        } catch (...) {
            deallocate(block);
            throw;
        }
        block->count = from->count;
        return block;
    }

    // A new block that takes over from's elements; from, which must be unshared, is freed.
    static PlistBlockHeader *moved(PlistBlockHeader *from, Index capacity)
    {
        PlistBlockHeader *block = allocate(capacity);
        std::uninitialized_move_n(elements(from), from->count, elements(block));
        block->count = from->count;
        destroy(from);
        return block;
    }
};

} // namespace velloran
