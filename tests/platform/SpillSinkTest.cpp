/*
 * Writes pieces of known bytes into a SpillSink, copies them into a recording sink and compares
 * the result with the bytes written. The memory limit given at construction is chosen against the
 * amount written, so the same checks reach both storage paths. The tests also write again after a
 * copy, copy into a sink that fails, and restart a sink that has already spilled.
 */
#include "platform/SpillSink.h"

#include "support/RecordingByteSink.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velloran {
namespace {

// Pieces of distinct bytes, so that a piece out of order or lost shows in the copy.
QByteArray piece(std::size_t size, char first)
{
    // The buffer starts uninitialised, which holds up only because the loop below sets every byte.
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    // The pattern repeats after 23 bytes. Pieces started one letter apart therefore differ at
    // equal offsets, so swapped pieces of equal size are noticed.
    for (std::size_t k = 0; k < size; ++k)
        bytes[qsizetype(k)] = char(first + char(k % 23));
    return bytes;
}

TEST(SpillSink, EveryByteComesBackInOrderWhetherItStayedInMemoryOrWentToTheFile)
{
    struct Case {
        const char *name;
        std::size_t memoryBytes;
        std::vector<std::size_t> pieces;
        bool spills;
    };
    // The limit is inclusive: 32 + 32 = 64 bytes stay in memory under a limit of 64, while 32 + 33
    // = 65 spill.
    const std::vector<Case> cases{
        {"all in memory", 64, {10, 20, 30}, false},
        {"exactly the limit stays", 64, {32, 32}, false},
        {"one past the limit spills", 64, {32, 33}, true},
        {"a piece larger than the limit", 16, {5, 100, 3}, true},
        {"many small pieces past a tiny limit", 1, {1, 1, 2, 1, 3, 1}, true},
        {"copied back in several reads", 1024, {1 << 20, (1 << 20) + 7, 9}, true},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        SpillSink spill(test.memoryBytes);
        QByteArray expected;
        char first = 'a';
        for (const std::size_t size : test.pieces) {
            const QByteArray bytes = piece(size, first++);
            ASSERT_TRUE(spill.write(bytes.constData(), std::size_t(bytes.size())));
            expected += bytes;
        }
        EXPECT_EQ(spill.spilled(), test.spills);
        EXPECT_EQ(spill.length(), std::uint64_t(expected.size()));
        test::RecordingByteSink out(4096);
        ASSERT_TRUE(spill.copyInto(out));
        EXPECT_TRUE(out.bytes == expected);
    }
}

TEST(SpillSink, WhatIsWrittenAfterACopyFollowsWhatWasCopied)
{
    // The first 40 bytes already exceed the limit of 8, so the second write follows a copy of
    // spilled data. Had that copy moved the place where writing continues, the 52 bytes expected
    // below would not come out whole and in order.
    SpillSink spill(8);
    const QByteArray first = piece(40, 'a');
    const QByteArray second = piece(12, 'k');
    ASSERT_TRUE(spill.write(first.constData(), std::size_t(first.size())));
    test::RecordingByteSink once(4096);
    ASSERT_TRUE(spill.copyInto(once));
    ASSERT_TRUE(spill.write(second.constData(), std::size_t(second.size())));
    test::RecordingByteSink twice(4096);
    ASSERT_TRUE(spill.copyInto(twice));
    EXPECT_TRUE(twice.bytes == first + second);
}

TEST(SpillSink, ARefusingDestinationFailsTheCopy)
{
    // With 100 bytes written, the limit of 4 makes the copy come from the file and the limit of 1
    // << 20 makes it come from memory. The failure must be passed on from both.
    for (const std::size_t memoryBytes : {std::size_t(4), std::size_t(1 << 20)}) {
        SCOPED_TRACE(memoryBytes);
        SpillSink spill(memoryBytes);
        const QByteArray bytes = piece(100, 'a');
        ASSERT_TRUE(spill.write(bytes.constData(), std::size_t(bytes.size())));
        test::RecordingByteSink full(4096, 50);
        EXPECT_FALSE(spill.copyInto(full));
        EXPECT_TRUE(full.failed());
    }
}

TEST(SpillSink, StartingOverForgetsTheSpilledBytes)
{
    // The 30 old bytes exceed the limit and the 3 fresh ones do not, so a restart that kept old
    // bytes or their count would show up in the copy.
    SpillSink spill(4);
    const QByteArray old = piece(30, 'a');
    const QByteArray fresh = piece(3, 'x');
    ASSERT_TRUE(spill.write(old.constData(), std::size_t(old.size())));
    ASSERT_TRUE(spill.restart());
    ASSERT_TRUE(spill.write(fresh.constData(), std::size_t(fresh.size())));
    test::RecordingByteSink out(4096);
    ASSERT_TRUE(spill.copyInto(out));
    EXPECT_TRUE(out.bytes == fresh);
}

} // namespace
} // namespace velloran
