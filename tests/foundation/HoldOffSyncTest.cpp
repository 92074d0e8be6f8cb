#include "foundation/HoldOffSync.h"

#include <gtest/gtest.h>

using namespace velloran;
using namespace std::chrono_literals;

TEST(HoldOffSync, LevelsAnswerTheirQueries)
{
    const auto t0 = HoldOffSync::Clock::now();
    const struct {
        HoldOffLevel level;
        bool attributes, size, any;
    } cases[] = {
        {HoldOffLevel::Attributes, true, false, true},
        {HoldOffLevel::Size, false, true, true},
        {HoldOffLevel::Full, true, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.level));
        HoldOffSync holds;
        EXPECT_FALSE(holds.anyHoldOffSync(t0));
        holds.push(c.level, t0);
        EXPECT_EQ(holds.attributesHoldOffSync(t0), c.attributes);
        EXPECT_EQ(holds.sizeHoldOffSync(t0), c.size);
        EXPECT_EQ(holds.anyHoldOffSync(t0), c.any);
    }
}

TEST(HoldOffSync, NestedHoldsAndTheBottomEntry)
{
    const auto t0 = HoldOffSync::Clock::now();
    HoldOffSync holds;
    holds.push(HoldOffLevel::Attributes, t0);
    holds.push(HoldOffLevel::Size, t0);
    EXPECT_EQ(holds.level(t0), HoldOffLevel::Size);
    holds.pop();
    EXPECT_EQ(holds.level(t0), HoldOffLevel::Attributes);
    holds.pop();
    holds.pop(); // one pop too many leaves the bottom entry
    EXPECT_EQ(holds.level(t0), HoldOffLevel::None);
    holds.push(HoldOffLevel::Full, t0);
    EXPECT_EQ(holds.level(t0), HoldOffLevel::Full);
}

TEST(HoldOffSync, AHoldOlderThanTwoSecondsIsIgnored)
{
    const auto t0 = HoldOffSync::Clock::now();
    HoldOffSync holds;
    holds.push(HoldOffLevel::Full, t0);
    EXPECT_TRUE(holds.anyHoldOffSync(t0 + 2s));
    EXPECT_FALSE(holds.anyHoldOffSync(t0 + 2001ms));
    // A fresh hold on top governs again.
    holds.push(HoldOffLevel::Size, t0 + 3s);
    EXPECT_TRUE(holds.sizeHoldOffSync(t0 + 4s));
    holds.pop();
    EXPECT_FALSE(holds.anyHoldOffSync(t0 + 4s));
}
