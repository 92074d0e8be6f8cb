#include "platform/HeapGrowth.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace velloran {

namespace {

constexpr std::uintptr_t kLargePageBytes = std::uintptr_t(2) << 20;
// The heap grows at least this much at a time, so that growing is rare.
constexpr int kHeapGrowthBytes = 64 << 20;
// Free memory at the top of the heap is given back only past this: a drawing read after another
// one reuses its pages instead of faulting them in again.
constexpr int kHeapKeptBytes = 256 << 20;
// Blocks from this size get pages of their own, given back when freed; smaller ones come from the
// heap (the library's default moves between 128 KB and this as blocks are freed).
constexpr int kOwnPagesBytes = 32 << 20;
static_assert(kHeapLargePagesFromBytes % kLargePageBytes == 0);

std::atomic<bool> gAdvising{false};
// The heap below this (its end at tuning time, rounded up to a large page) is left as it is.
std::atomic<std::uintptr_t> gAdviceFloor{0};
// The end of the heap that has its advice.
std::atomic<std::uintptr_t> gAdvisedEnd{0};

std::uintptr_t heapEnd() { return reinterpret_cast<std::uintptr_t>(sbrk(0)); }

// A thread other than the main one takes its blocks from an arena of its own: regions the C
// library maps at this size and alignment on 64-bit systems, grown inside as they fill, a new
// region once one is full. Their memory comes fresh from the system, a small page at a time.
constexpr std::uintptr_t kArenaRegionBytes = std::uintptr_t(64) << 20;
static_assert(kArenaRegionBytes % kLargePageBytes == 0);
// The arena region this thread last gave the advice to.
thread_local std::uintptr_t tAdvisedArenaRegion = 0;

// The advice for the region the calling thread's small blocks come from, once. A block of the
// main heap (below its end: the system maps other regions above it) asks nothing here.
void adviseLargePagesForThreadArena()
{
    void *probe = std::malloc(1);
    const auto address = reinterpret_cast<std::uintptr_t>(probe);
    std::free(probe);
    if (probe == nullptr || address < heapEnd())
        return;
    const std::uintptr_t region = address & ~(kArenaRegionBytes - 1);
    if (region == tAdvisedArenaRegion)
        return;
    tAdvisedArenaRegion = region;
    // Part of a region may be unmapped yet; the mapped parts take the advice all the same.
    madvise(reinterpret_cast<void *>(region), kArenaRegionBytes, MADV_HUGEPAGE);
}

} // namespace

void tuneHeapForLargeDrawings()
{
    mallopt(M_TOP_PAD, kHeapGrowthBytes);
    mallopt(M_TRIM_THRESHOLD, kHeapKeptBytes);
    mallopt(M_MMAP_THRESHOLD, kOwnPagesBytes);
    const std::uintptr_t floor =
        ((heapEnd() + kLargePageBytes - 1) & ~(kLargePageBytes - 1)) + kHeapLargePagesFromBytes;
    gAdviceFloor.store(floor);
    gAdvisedEnd.store(floor);
    gAdvising.store(true);
    adviseLargePagesForHeapGrowth();
}

void adviseLargePagesForHeapGrowth()
{
    if (!gAdvising.load(std::memory_order_relaxed))
        return;
    // Whole large pages only: the heap's last partial one gets its advice once the heap passes it.
    const std::uintptr_t end = std::max(heapEnd() & ~(kLargePageBytes - 1), gAdviceFloor.load(std::memory_order_relaxed));
    // The drawing is large: the other threads' arenas, which grow with it, take the advice too.
    if (heapEnd() > gAdviceFloor.load(std::memory_order_relaxed))
        adviseLargePagesForThreadArena();
    std::uintptr_t advised = gAdvisedEnd.load(std::memory_order_relaxed);
    if (end < advised) {
        // The heap gave memory back: what grows there again needs the advice again.
        gAdvisedEnd.compare_exchange_strong(advised, end);
        return;
    }
    if (end == advised || !gAdvisedEnd.compare_exchange_strong(advised, end))
        return;
    // A system without large pages refuses the advice: then it is never asked again.
    if (madvise(reinterpret_cast<void *>(advised), end - advised, MADV_HUGEPAGE) != 0)
        gAdvising.store(false);
}

} // namespace velloran
