/*
 * Exercises a reference-counted block, reached through a header pointer, with an element type that
 * counts its live instances, so a leaked or doubly destroyed element shows as a wrong total.
 * Helpers fill a block with known numbers and read them back. The tests then check growth,
 * detaching from a shared block, a copy that fails midway, and counting across threads. The live
 * count is static and shared by the tests, so each one releases its blocks and expects zero at its
 * end.
 */
#include "platform/PlistBlock_p.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace velloran;

namespace {

// An element that counts the live instances and can be told to fail its next copy, the way a
// string copy fails when memory runs out.
struct PlistBlockProbe {
    static inline int live = 0;
    // At -1 copies succeed without limit, a positive number lets that many succeed, and at 0 a
    // copy throws. It stays at 0 after throwing, so a test has to set it back to -1.
    static inline int copiesBeforeFailure = -1;

    explicit PlistBlockProbe(int number)
        : value(number)
    {
        ++live;
    }
    PlistBlockProbe(const PlistBlockProbe &other)
        : value(other.value)
    {
        // Thrown before the count goes up: a constructor that throws gets no destructor call to
        // take it down again.
        if (copiesBeforeFailure == 0)
            throw std::bad_alloc();
        if (copiesBeforeFailure > 0)
            --copiesBeforeFailure;
        ++live;
    }
    PlistBlockProbe(PlistBlockProbe &&other) noexcept
        : value(other.value)
    {
        // The moved-from element is still destroyed later, so both objects have to be counted.
        ++live;
    }
    PlistBlockProbe &operator=(const PlistBlockProbe &) = default;
    PlistBlockProbe &operator=(PlistBlockProbe &&) noexcept = default;
    ~PlistBlockProbe() { --live; }

    int value;
};

using PlistProbeBlock = PlistBlock<PlistBlockProbe>;

std::vector<int> plistProbeValues(const PlistBlockHeader *block)
{
    std::vector<int> values;
    for (const PlistBlockProbe &probe : PlistProbeBlock::span(block))
        values.push_back(probe.value);
    return values;
}

PlistBlockHeader *plistProbeBlockOf(int count)
{
    PlistBlockHeader *block = nullptr;
    for (int i = 0; i < count; ++i)
        PlistProbeBlock::insertAt(block, i, PlistBlockProbe(i));
    return block;
}

} // namespace

TEST(PlistBlock, GrowingMovingAndErasingLeaveNoElementBehind)
{
    PlistBlockHeader *block = plistProbeBlockOf(9); // grows 1, 2, 4, 8, 16
    EXPECT_EQ(block->capacity, 16);
    PlistProbeBlock::insertAt(block, 3, PlistBlockProbe(90));
    PlistProbeBlock::eraseAt(block, 0);
    PlistProbeBlock::eraseAt(block, block->count - 1);
    // The nine numbers 0 to 8 with 90 at index 3 make ten; dropping the first and the last takes 0
    // and 8 away.
    EXPECT_EQ(plistProbeValues(block), (std::vector<int>{1, 2, 90, 3, 4, 5, 6, 7}));
    EXPECT_EQ(PlistBlockProbe::live, 8);

    PlistProbeBlock::retain(block);
    PlistBlockHeader *copy = block;
    PlistProbeBlock::insertAt(copy, 0, PlistBlockProbe(-1)); // detaches into a block of its own
    EXPECT_NE(copy, block);
    EXPECT_EQ(block->refs.load(), 1u);
    // Eight elements in the old block and nine in the detached one.
    EXPECT_EQ(PlistBlockProbe::live, 17);
    PlistProbeBlock::release(copy);
    PlistProbeBlock::release(block);
    EXPECT_EQ(PlistBlockProbe::live, 0);
}

// A copy that fails while a shared block detaches frees the half-built block and leaves both
// holders with the block they had.
TEST(PlistBlock, AFailedCopyLeavesTheSharedBlockAsItWas)
{
    PlistBlockHeader *block = plistProbeBlockOf(5);
    PlistProbeBlock::retain(block);
    PlistBlockHeader *copy = block;

    struct Edit {
        const char *name;
        void (*edit)(PlistBlockHeader *&);
    };
    const Edit edits[] = {
        {"insert", [](PlistBlockHeader *&b) { PlistProbeBlock::insertAt(b, 2, PlistBlockProbe(9)); }},
        {"erase", [](PlistBlockHeader *&b) { PlistProbeBlock::eraseAt(b, 2); }},
        {"change in place", [](PlistBlockHeader *&b) { PlistProbeBlock::mutableAt(b, 2).value = 9; }},
        {"reserve", [](PlistBlockHeader *&b) { PlistProbeBlock::reserve(b, 32); }},
    };
    for (const Edit &edit : edits) {
        SCOPED_TRACE(edit.name);
        // Three copies succeed and the fourth throws, so the five-element block is partly copied
        // at that moment.
        PlistBlockProbe::copiesBeforeFailure = 3;
        EXPECT_THROW(edit.edit(copy), std::bad_alloc);
        PlistBlockProbe::copiesBeforeFailure = -1;
        EXPECT_EQ(copy, block);
        EXPECT_EQ(block->refs.load(), 2u);
        EXPECT_EQ(plistProbeValues(block), (std::vector<int>{0, 1, 2, 3, 4}));
        EXPECT_EQ(PlistBlockProbe::live, 5);
    }

    // At four bytes an element this asks for 2^64 bytes, which wraps to zero in a 64-bit size.
    EXPECT_THROW(PlistProbeBlock::reserve(copy, Index(1) << 62), std::length_error);
    EXPECT_EQ(copy, block);
    PlistProbeBlock::release(copy);
    PlistProbeBlock::release(block);
    EXPECT_EQ(PlistBlockProbe::live, 0);
}

// Copies of one tree are taken and dropped on several threads at once: no count may be lost.
TEST(PlistBlock, ReferenceCountsStayExactAcrossThreads)
{
    PlistBlockHeader *block = plistProbeBlockOf(3);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([block] {
            for (int round = 0; round < 100000; ++round) {
                // The test's own reference keeps the count between 1 and 17, so no thread can free
                // the block.
                PlistProbeBlock::retain(block);
                PlistProbeBlock::retain(block);
                PlistProbeBlock::release(block);
                PlistProbeBlock::release(block);
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(block->refs.load(), 1u);
    PlistProbeBlock::release(block);
    EXPECT_EQ(PlistBlockProbe::live, 0);
}
