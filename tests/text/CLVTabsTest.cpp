/*
 * Checks how a set of tab stops survives being written to a property list and read back, compared,
 * exchanged with a paragraph style and cleaned against a text length. Small builders make stops, a
 * leader far from its defaults and whole sets, and the tests then vary one thing at a time.
 * Writing goes either straight into a dictionary or through an archive store, which leaves an
 * index to be resolved by a reader attached to the same store. Damaged dictionaries are built key
 * by key, and the last tests treat both reading and range cleaning as operations that must settle
 * after one pass.
 */
#include "text/tabs/CLVTabs.h"

#include "attributes/CLVDashPattern.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/archive/CLVArchiveStore.h"
#include "platform/PropertyList.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace velloran {
namespace {

// Accepts a pointer known only at run time, which QStringLiteral cannot, so a table of cases can
// carry its keys as plain C strings.
QString tabsTestKey(const char *key)
{
    return QString::fromLatin1(key);
}

CLVTabStop tabsTestStop(double position, std::uint64_t type)
{
    CLVTabStop stop;
    stop.setPositionTabStop(position);
    stop.setTypeTabStop(type);
    return stop;
}

// Type, colour source, shift and weight all differ from a new leader's values, so a setting lost
// on the way through an archive cannot pass for one that came back. Each call makes its own dash
// pattern object, so two results never share that pointer.
CLVTabLeader dottedRedLeader()
{
    CLVTabLeader leader;
    leader.setOnLeader(true);
    leader.setTypeLeader(kTabLeaderDots);
    leader.setColorFromTextLeader(false);
    leader.setColorLeader(Color::srgb(1, 0, 0));
    leader.setUseAlternateColorLeader(true);
    leader.setAlternateColorLeader(Color::srgb(0, 0, 1));
    leader.setShiftLeader(0.25);
    leader.setWeightLeader(0.2);
    auto dash = std::make_shared<CLVMutableDashPattern>();
    dash->setDash(true);
    // The count matches the number of entries in the pattern that follows, here 3 on and 1 off.
    dash->setCountDash(2);
    dash->setPatternDash({3, 1});
    leader.setDashPatternLeader(dash);
    return leader;
}

// Starts from the factory set and replaces its stops, range and default length. Passing {} for the
// stops gives a list that is present but empty, which is not the same as a set with no list at
// all.
CLVTabs tabsWithStops(std::vector<CLVTabStop> stops, CLVRange range = {}, double defaultLength = 36)
{
    CLVTabs tabs = CLVTabs::makeDefaultDefault();
    tabs.setStopsTab(std::move(stops));
    tabs.setRangeTab(range);
    tabs.setDefaultLengthTab(defaultLength);
    return tabs;
}

TEST(CLVTabs, factoryDefaultsWriteTheShortForm)
{
    CLVTabs tabs = CLVTabs::makeDefaultDefault();
    const PlistDictionary written = tabs.propertyListRepresentation().toDictionary();
    // Only the default length and the stops are written; the factory set's range gets no key.
    EXPECT_EQ(written.count(), 2);
    EXPECT_EQ(written.value(tabsTestKey("DefaultLengthTab")).toString(), QStringLiteral("36"));
    const PlistArray stops = written.value(tabsTestKey("StopsTab")).toArray();
    ASSERT_EQ(stops.count(), 1);
    const PlistDictionary stop = stops.at(0).toDictionary();
    // Position and type are the whole stop, so no LeaderTab key appears.
    EXPECT_EQ(stop.count(), 2);
    EXPECT_EQ(stop.value(tabsTestKey("PositionTabStop")).toString(), QStringLiteral("36"));
    EXPECT_EQ(stop.value(tabsTestKey("TypeTabStop")).toString(), QStringLiteral("Left"));

    // The leader is written directly here because a stop leaves out a leader that is off, and a
    // new leader is off.
    const PlistDictionary leader = CLVTabLeader().propertyListRepresentationWithArichiveStore(nullptr);
    EXPECT_EQ(leader.value(tabsTestKey("TypeLeader")).toString(), QStringLiteral("Solid"));
    EXPECT_EQ(leader.value(tabsTestKey("OnLeader")).toString(), QStringLiteral("NO"));
    EXPECT_EQ(leader.value(tabsTestKey("ColorFromText")).toString(), QStringLiteral("YES"));
    EXPECT_EQ(leader.value(tabsTestKey("ArrowHeightFraction")).toString(), QStringLiteral("0.75"));
    EXPECT_EQ(leader.value(tabsTestKey("WeightLeader")).toString(), QStringLiteral("0.083333333333"));
    // While the colour comes from the text, neither of the leader's own colours is written.
    EXPECT_FALSE(leader.contains(tabsTestKey("ColorLeader")));
    EXPECT_FALSE(leader.contains(tabsTestKey("AlternateColorLeader")));
}

// Runs the same set through both ways of writing, inline and through a store, and expects the same
// settings from each.
TEST(CLVTabs, everySettingComesBackWithAndWithoutAStore)
{
    CLVTabStop dotted = tabsTestStop(100.5, kTabStopDecimal);
    dotted.setLeaderTabStop(dottedRedLeader());
    CLVTabStop offLeader = tabsTestStop(150, kTabStopCenter);
    offLeader.setLeaderTabStop(CLVTabLeader());
    CLVTabs tabs = tabsWithStops({tabsTestStop(20, kTabStopRight), dotted, offLeader}, {3, 9}, 24);

    for (const bool withStore : {false, true}) {
        SCOPED_TRACE(withStore);
        CLVArchiveStore store;
        tabs.setTabsArchiveStoreRef(withStore ? &store : nullptr);
        const PlistValue written = tabs.propertyListRepresentation();
        // The store lives for one pass of the loop but tabs outlives it, so the pointer must be
        // cleared before the pass ends.
        tabs.setTabsArchiveStoreRef(nullptr);
        // Through a store the set is a reference that keeps its range beside the index.
        ASSERT_TRUE(written.isDictionary());
        EXPECT_EQ(written.toDictionary().contains(tabsTestKey("index")), withStore);
        EXPECT_EQ(written.toDictionary().value(tabsTestKey("RangeTab")).toString(), QStringLiteral("{3, 9}"));

        CLVTabs read = CLVTabs::makeDefaultDefault();
        // An index means something only in the store that issued it, so the reader gets the same
        // store as the writer.
        read.setTabsArchiveStoreRef(withStore ? &store : nullptr);
        read.loadPropertyListRepresentation(written);
        // This comparison is loose: it accepts a default length half a point off and positions
        // less than a point apart. The exact checks below catch what it lets through.
        EXPECT_TRUE(read.isEqualToTabs(tabs));
        EXPECT_EQ(read.rangeTab(), (CLVRange{3, 9}));
        EXPECT_EQ(read.defaultLengthTab(), 24);
        ASSERT_EQ(read.stopsTab()->size(), 3u);
        const CLVTabStop &readDotted = (*read.stopsTab())[1];
        EXPECT_EQ(readDotted.typeTabStop(), kTabStopDecimal);
        EXPECT_EQ(readDotted.positionTabStop(), 100.5);
        ASSERT_TRUE(readDotted.leaderTabStop());
        const CLVTabLeader &leader = *readDotted.leaderTabStop();
        EXPECT_TRUE(leader.isEqualToTabLeader(dottedRedLeader()));
        EXPECT_EQ(leader.colorLeader(), Color::srgb(1, 0, 0));
        EXPECT_EQ(leader.alternateColorLeader(), Color::srgb(0, 0, 1));
        ASSERT_TRUE(leader.dashPatternLeader());
        EXPECT_EQ(leader.dashPatternLeader()->countDash(), 2);
        // A leader that is off is not written: the stop reads back without one, and equal.
        EXPECT_FALSE((*read.stopsTab())[2].leaderTabStop());
        EXPECT_TRUE((*read.stopsTab())[2].isEqualToTabStop(offLeader));
    }
}

// What the store shares is the settings; the range stays in each reference, so two stretches of
// text can point at one entry.
TEST(CLVTabs, settingsThatDifferOnlyInRangeShareOneStoredCopy)
{
    CLVArchiveStore store;
    CLVTabs first = tabsWithStops({tabsTestStop(50, kTabStopLeft)}, {0, 4});
    // Positions 50 and 50.4 are less than a point apart, so the store treats the two sets as the
    // same and returns the first one's index.
    CLVTabs second = tabsWithStops({tabsTestStop(50.4, kTabStopLeft)}, {4, 6});
    first.setTabsArchiveStoreRef(&store);
    second.setTabsArchiveStoreRef(&store);
    const PlistDictionary a = first.propertyListRepresentation().toDictionary();
    const PlistDictionary b = second.propertyListRepresentation().toDictionary();
    EXPECT_EQ(a.value(tabsTestKey("index")), b.value(tabsTestKey("index")));
    EXPECT_EQ(b.value(tabsTestKey("RangeTab")).toString(), QStringLiteral("{4, 6}"));

    // Without the store the reference cannot be resolved: only its own keys are read.
    CLVTabs orphan = CLVTabs::makeDefaultDefault();
    orphan.loadPropertyListRepresentation(PlistValue(b));
    EXPECT_EQ(orphan.rangeTab(), (CLVRange{4, 6}));
    // The factory set began with a stop, so its absence shows that reading a dictionary without
    // StopsTab clears the list instead of keeping the old one.
    EXPECT_FALSE(orphan.stopsTab());
}

// Pins the tolerances from both sides, so a change to any limit fails here.
TEST(CLVTabs, equalityToleratesLessThanAPoint)
{
    // The limit itself is excluded: a difference of 0.9 is equal, a difference of exactly 1 is
    // not. The type has no tolerance.
    EXPECT_TRUE(tabsTestStop(36, 0).isEqualToTabStop(tabsTestStop(36.9, 0)));
    EXPECT_FALSE(tabsTestStop(36, 0).isEqualToTabStop(tabsTestStop(37, 0)));
    EXPECT_FALSE(tabsTestStop(36, 0).isEqualToTabStop(tabsTestStop(36, 1)));

    const CLVTabs base = tabsWithStops({tabsTestStop(36, 0)}, {}, 36);
    // Differs from base in range as well as by 0.05 in default length, and still matches, so
    // targetMatches does not look at the range.
    const CLVTabs near = tabsWithStops({tabsTestStop(36, 0)}, {5, 5}, 36.05);
    const CLVTabs farther = tabsWithStops({tabsTestStop(36, 0)}, {}, 36.5);
    EXPECT_TRUE(base.targetMatches(near));
    // The two comparisons differ in strictness: half a point of default length passes
    // isEqualToTabs but fails targetMatches.
    EXPECT_TRUE(base.isEqualToTabs(farther));
    EXPECT_FALSE(base.targetMatches(farther));
    EXPECT_FALSE(base.isEqualToTabs(tabsWithStops({}, {}, 36)));

    // Leaders that are both off match whatever else they hold; on, their colours count.
    CLVTabLeader offA, offB = dottedRedLeader();
    offB.setOnLeader(false);
    EXPECT_TRUE(offA.isEqualToTabLeader(offB));
    CLVTabLeader blue = dottedRedLeader();
    blue.setColorLeader(Color::srgb(0, 0, 1));
    EXPECT_FALSE(blue.isEqualToTabLeader(dottedRedLeader()));
}

// A dictionary made by hand, as other writers and older versions leave them.
TEST(CLVTabs, handMadeAndHostileDictionariesReadSafely)
{
    PlistDictionary leader;
    // This name is not rejected; it reads as a solid line, as checked below.
    leader.insert(tabsTestKey("TypeLeader"), PlistValue::string(QStringLiteral("Dashes")));
    leader.insert(tabsTestKey("OnLeader"), PlistValue::string(QStringLiteral("YES")));
    leader.insert(tabsTestKey("WeightLeader"), PlistValue::string(QStringLiteral("nan")));
    leader.insert(tabsTestKey("ShiftLeader"), PlistValue(PlistArray()));
    leader.insert(tabsTestKey("DashPatternLeader"), PlistValue::integer(7));
    PlistArray stops;
    PlistDictionary justified;
    justified.insert(tabsTestKey("PositionTabStop"), PlistValue::string(QStringLiteral("72")));
    // A type name that reads as a left stop, while the position and leader beside it are still
    // taken.
    justified.insert(tabsTestKey("TypeTabStop"), PlistValue::string(QStringLiteral("Justified")));
    justified.insert(tabsTestKey("LeaderTab"), PlistValue(leader));
    stops.append(PlistValue(justified));
    // The first is too large for a double, the second is finite but far too large for a position,
    // and the third is an ordinary negative number.
    for (const char *position : {"-1e999", "1e300", "-40"}) {
        PlistDictionary hostile;
        hostile.insert(tabsTestKey("PositionTabStop"), PlistValue::string(QString::fromLatin1(position)));
        // A number stands where a type name is written, and it reads back as left.
        hostile.insert(tabsTestKey("TypeTabStop"), PlistValue::integer(2));
        stops.append(PlistValue(hostile));
    }
    stops.append(PlistValue::string(QStringLiteral("not a stop")));
    PlistDictionary set;
    // Two forms of the range are given at once. The separate location wins over RangeTab, and with
    // no separate length the result is {10, 0}, not {2, 3}.
    set.insert(tabsTestKey("RangeLocationTab"), PlistValue::integer(10));
    set.insert(tabsTestKey("RangeTab"), PlistValue::string(QStringLiteral("{2, 3}")));
    set.insert(tabsTestKey("DefaultLengthTab"), PlistValue::string(QStringLiteral("inf")));
    set.insert(tabsTestKey("StopsTab"), PlistValue(stops));

    CLVTabs read = CLVTabs::makeDefaultDefault();
    read.loadPropertyListRepresentation(PlistValue(set));
    EXPECT_EQ(read.rangeTab(), (CLVRange{10, 0}));
    EXPECT_EQ(read.defaultLengthTab(), 36);
    // One justified stop, three with odd positions and the plain string make 5: an entry that is
    // no dictionary still becomes a stop, so later stops keep their index.
    ASSERT_EQ(read.stopsTab()->size(), 5u);
    const CLVTabStop &first = (*read.stopsTab())[0];
    EXPECT_EQ(first.typeTabStop(), kTabStopLeft);
    EXPECT_EQ(first.positionTabStop(), 72);
    // The leader stays on although its weight, shift and dash pattern are unusable; each of those
    // falls back by itself.
    ASSERT_TRUE(first.hasLeaderOn());
    EXPECT_EQ(first.leaderTabStop()->typeLeader(), kTabLeaderSolid);
    EXPECT_EQ(first.leaderTabStop()->weightLeader(), kDefaultLeaderWeight);
    EXPECT_EQ(first.leaderTabStop()->shiftLeader(), 0);
    EXPECT_FALSE(first.leaderTabStop()->dashPatternLeader());
    // Non-finite and absurd positions keep the default; a negative one is a number like any.
    EXPECT_EQ((*read.stopsTab())[1].positionTabStop(), kDefaultTabStopPosition);
    EXPECT_EQ((*read.stopsTab())[2].positionTabStop(), kDefaultTabStopPosition);
    EXPECT_EQ((*read.stopsTab())[3].positionTabStop(), -40);
    EXPECT_EQ((*read.stopsTab())[3].typeTabStop(), kTabStopLeft);

    // Ranges beyond any text stop at a cap instead of overflowing; wrong kinds read as empty.
    PlistDictionary huge;
    huge.insert(tabsTestKey("RangeTab"), PlistValue::string(QStringLiteral("{-5, 99999999999999999999999999}")));
    huge.insert(tabsTestKey("StopsTab"), PlistValue::string(QStringLiteral("[]")));
    read.loadPropertyListRepresentation(PlistValue(huge));
    // The location -5 must not survive, and an end beyond the location shows that adding the huge
    // length did not wrap round to a negative number.
    EXPECT_GE(read.rangeTab().location, 0);
    EXPECT_GT(read.rangeTab().end(), read.rangeTab().location);
    // A StopsTab of the wrong kind gives a list that is present but empty; the integer read next
    // gives no list at all.
    EXPECT_TRUE(read.stopsTab() && read.stopsTab()->empty());
    // The same object is reused, so this also shows that a value that is no dictionary resets the
    // range left by the previous read.
    read.loadPropertyListRepresentation(PlistValue::integer(3));
    EXPECT_EQ(read.rangeTab(), (CLVRange{}));
    EXPECT_FALSE(read.stopsTab());
}

// Whatever a damaged set holds, what a read of it writes reads back and writes the same: reading
// is a fixed point, so a drawing saved twice does not drift.
TEST(CLVTabs, aDamagedSetWritesBackTheSameAfterTwoReads)
{
    // Each call reads into a new factory set, so nothing carries over between passes. The dynamic
    // properties go into the same dictionary, so the comparison covers the keys from both steps.
    const auto rewritten = [](const PlistValue &written) {
        CLVTabs read = CLVTabs::makeDefaultDefault();
        read.loadPropertyListRepresentation(written);
        PlistDictionary reply = read.propertyListRepresentation().toDictionary();
        read.addDynamicProperties(reply, ArchiveWriting{});
        return PlistValue(reply);
    };
    PlistDictionary leader;
    leader.insert(tabsTestKey("TypeLeader"), PlistValue::string(QStringLiteral("Dashes")));
    leader.insert(tabsTestKey("OnLeader"), PlistValue::string(QStringLiteral("YES")));
    leader.insert(tabsTestKey("WeightLeader"), PlistValue::string(QStringLiteral("nan")));
    leader.insert(tabsTestKey("ShiftLeader"), PlistValue(PlistArray()));
    leader.insert(tabsTestKey("ColorLeader"), PlistValue::string(QStringLiteral("red")));
    leader.insert(tabsTestKey("DashPatternLeader"), PlistValue::integer(7));
    PlistDictionary stop;
    stop.insert(tabsTestKey("PositionTabStop"), PlistValue::string(QStringLiteral("1e300")));
    stop.insert(tabsTestKey("TypeTabStop"), PlistValue::string(QStringLiteral("Sideways")));
    stop.insert(tabsTestKey("LeaderTab"), PlistValue(leader));
    PlistArray damagedStops;
    damagedStops.append(PlistValue(stop));
    damagedStops.append(PlistValue::string(QStringLiteral("x")));
    struct Case {
        const char *name;
        const char *key;
        PlistValue value;
    };
    const Case cases[] = {
        {"huge range", "RangeTab", PlistValue::string(QStringLiteral("{-5, 99999999999999999999999999}"))},
        {"range location alone", "RangeLocationTab", PlistValue::integer(10)},
        {"range location past the cap", "RangeLocationTab", PlistValue::string(QStringLiteral("1e30"))},
        {"stops not a list", "StopsTab", PlistValue::string(QStringLiteral("[]"))},
        {"a damaged stop", "StopsTab", PlistValue(damagedStops)},
        {"default length not finite", "DefaultLengthTab", PlistValue::string(QStringLiteral("inf"))},
        {"negative default length", "DefaultLengthTab", PlistValue::string(QStringLiteral("-12"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlistDictionary set;
        set.insert(tabsTestKey(c.key), c.value);
        // The first pass may change the damaged input, so its result is compared with a second
        // pass and not with what was put in.
        const PlistValue once = rewritten(PlistValue(set));
        EXPECT_EQ(rewritten(once), once);
    }
}

// A paragraph style's stops here carry position and alignment but no leader, so loading one must
// keep the leaders the set already has, matched by place in the list.
TEST(CLVTabs, paragraphStylesExchangeStopsKeepingLeadersByIndex)
{
    CLVTabStop withLeader = tabsTestStop(10, kTabStopLeft);
    withLeader.setLeaderTabStop(dottedRedLeader());
    CLVTabs tabs = tabsWithStops({withLeader, tabsTestStop(20, 0), tabsTestStop(30, 0), tabsTestStop(40, 0)});
    ParagraphStyle style;
    style.defaultTabInterval = 50;
    style.tabStops = {{15, kTextAlignmentRight}, {25, kTextAlignmentCenter}};
    // Four stops shrink to the style's two. The first moves from 10 to 15 and turns from left to
    // right, yet keeps its leader because it is still at index 0.
    tabs.loadFromNSParagraphStyle(style);
    ASSERT_EQ(tabs.stopsTab()->size(), 2u);
    EXPECT_EQ((*tabs.stopsTab())[0].positionTabStop(), 15);
    EXPECT_EQ((*tabs.stopsTab())[0].typeTabStop(), kTabStopRight);
    EXPECT_TRUE((*tabs.stopsTab())[0].hasLeaderOn());
    EXPECT_EQ((*tabs.stopsTab())[1].typeTabStop(), kTabStopCenter);
    EXPECT_EQ(tabs.defaultLengthTab(), 50);
    // A set made from the style alone has no earlier stops to take leaders from.
    EXPECT_FALSE(CLVTabs::makeWithParagraphStyle(&style).anyTabLeaders());

    CLVTabs decimal = tabsWithStops({tabsTestStop(60, kTabStopDecimal)}, {}, 12);
    decimal.loadToParagraphStyle(style);
    // The style held two stops before this call; a count of one shows that they are replaced, not
    // added to.
    ASSERT_EQ(style.tabStops.size(), 1u);
    EXPECT_TRUE(style.tabStops[0].decimal);
    EXPECT_EQ(style.defaultTabInterval, 12);
    // An empty list clears the style's stops, and the default interval is still written.
    tabsWithStops({}, {}, 30).loadToParagraphStyle(style);
    EXPECT_TRUE(style.tabStops.empty());
    EXPECT_EQ(style.defaultTabInterval, 30);
}

// Ranges come out in order, without overlap and within the text.
TEST(CLVTabs, normalizingCleansRangesForTheText)
{
    struct Case {
        Index textLength;
        std::vector<CLVRange> ranges;
        std::vector<CLVRange> expected;
        // When set, all the settings in a case get the same stop, so ranges that touch may join.
        bool sameSettings = false;
    };
    // With length 20, {15, 10} is cut to 5, {20, 4} stays as an empty range at the very end, and
    // {21, 3} and the empty {3, 0} are dropped. Where {0, 10} and {5, 10} overlap, the later one
    // loses its first 5 and becomes {10, 5}. A nested range goes, and of two with the same start
    // the longer stays. Touching ranges with equal settings join: 5 + 5 + 3 = 13. A negative start
    // drops the range whole.
    const Case cases[] = {
        {20, {{15, 10}}, {{15, 5}}},
        {20, {{20, 4}}, {{20, 0}}},
        {20, {{21, 3}, {3, 0}}, {}},
        {30, {{5, 10}, {0, 10}}, {{0, 10}, {10, 5}}},
        {30, {{0, 10}, {2, 3}}, {{0, 10}}},
        {30, {{0, 5}, {0, 8}}, {{0, 8}}},
        {30, {{0, 5}, {5, 5}}, {{0, 5}, {5, 5}}},
        {30, {{0, 5}, {5, 5}, {10, 3}}, {{0, 13}}, true},
        // Lengths near the largest number are cut to the text before they are added.
        {30, {{5, std::numeric_limits<Index>::max() - 2}, {0, 10}}, {{0, 10}, {10, 20}}},
        {30, {{0, std::numeric_limits<Index>::max()}, {4, std::numeric_limits<Index>::max()}}, {{0, 30}}},
        {30, {{-4, 10}, {2, 3}}, {{2, 3}}},
    };
    for (const Case &test : cases) {
        std::vector<CLVTabs> tabs;
        // Unless the settings are to be alike, each stop lands 10 further on, at 50, 60 and so on.
        // That is well past the one-point tolerance, so those settings never count as equal.
        double position = 40;
        for (const CLVRange range : test.ranges)
            tabs.push_back(tabsWithStops({tabsTestStop(test.sameSettings ? 40 : position += 10, 0)}, range));
        // Works in place and may both reorder and shorten the vector, so the ranges are collected
        // again afterwards.
        normalizeTabRanges(tabs, test.textLength);
        std::vector<CLVRange> ranges;
        for (const CLVTabs &setting : tabs)
            ranges.push_back(setting.rangeTab());
        EXPECT_EQ(ranges, test.expected) << "text length " << test.textLength;
    }
}

// Cleaning settings already cleaned changes nothing, whatever ranges a damaged file gave: a
// seeded random set of overlapping, nested, empty and out-of-text ranges, some settings alike.
TEST(CLVTabs, normalizingTwiceChangesNothing)
{
    // The fixed seed gives the same sequence on each run, so a failing round number can be
    // reproduced.
    std::mt19937 random(152);
    for (int round = 0; round < 2000; ++round) {
        // From 0 to 39, so empty texts occur too.
        const Index textLength = Index(random() % 40);
        std::vector<CLVTabs> tabs;
        const int count = 1 + int(random() % 6);
        for (int k = 0; k < count; ++k) {
            // Locations run from -5 to 44 and lengths from -2 to 27. The conversion to Index comes
            // before the subtraction, because the generator's unsigned result would otherwise wrap
            // instead of going negative.
            const CLVRange range{Index(random() % 50) - 5, Index(random() % 30) - 2};
            // Only three positions are possible, 40, 50 and 60, so neighbours are often alike and
            // joining is exercised as well as cutting.
            tabs.push_back(tabsWithStops({tabsTestStop(40 + 10 * double(random() % 3), 0)}, range));
        }
        normalizeTabRanges(tabs, textLength);
        // The second cleaning works on a copy, which leaves the first result to compare against.
        std::vector<CLVTabs> again = tabs;
        normalizeTabRanges(again, textLength);
        std::vector<CLVRange> once;
        std::vector<CLVRange> twice;
        for (const CLVTabs &setting : tabs)
            once.push_back(setting.rangeTab());
        for (const CLVTabs &setting : again)
            twice.push_back(setting.rangeTab());
        ASSERT_EQ(twice, once) << "round " << round;
    }
}

} // namespace
} // namespace velloran
