/*
 * Checks a set of ranges that stays sorted and merged while ranges are added, removed, loaded from
 * property lists and clipped to a text. Two helpers convert between plain range lists and the set,
 * so that rows can be compared as simple vectors. Highlight types are lost in that conversion and
 * are checked separately where they matter. The loading tests feed the same merging rules from
 * stored values, including malformed ones, and the results must keep non-negative bounds.
 */
#include "model/archive/CLVRangeArray.h"

#include <gtest/gtest.h>

#include <vector>

namespace velloran {
namespace {

// Adds the ranges one by one, so ranges that touch or overlap are already merged in the result,
// which can hold fewer than were passed in.
CLVRangeArray rangeSetOf(std::initializer_list<CLVRange> ranges)
{
    CLVRangeArray set;
    for (CLVRange range : ranges)
        set.addRange(range);
    return set;
}

// Keeps the set's own order, so comparing the result also checks the sorting.
std::vector<CLVRange> rangesIn(const CLVRangeArray &set)
{
    std::vector<CLVRange> ranges;
    for (const CLVHighlightRange &range : set.rangeArray())
        ranges.push_back(range.range);
    return ranges;
}

// Ranges are half open, which is why {0, 5} and {5, 5} touch and merge into {0, 10}. Adding {4,
// 18} covers 4 to 22: it overlaps the first range, swallows {10, 2} and ends inside the last,
// giving 0 to 25. Removing {5, 10} takes 5 to 15, so {0, 10} keeps its first five and {12, 10}
// keeps 15 to 22.
TEST(CLVRangeArray, addingMergesAndRemovingCuts)
{
    struct Row {
        const char *name;
        std::vector<CLVRange> start;
        bool add;
        CLVRange change;
        std::vector<CLVRange> expected;
    };
    const Row rows[] = {
        {"between two, apart", {{0, 5}, {20, 5}}, true, {10, 5}, {{0, 5}, {10, 5}, {20, 5}}},
        {"touching merges", {{0, 5}}, true, {5, 5}, {{0, 10}}},
        {"spanning three", {{0, 5}, {10, 2}, {20, 5}}, true, {4, 18}, {{0, 25}}},
        {"in front", {{10, 5}, {20, 5}}, true, {0, 3}, {{0, 3}, {10, 5}, {20, 5}}},
        {"removing from the middle splits", {{0, 10}}, false, {3, 4}, {{0, 3}, {7, 3}}},
        {"removing across two shortens both", {{0, 10}, {12, 10}}, false, {5, 10}, {{0, 5}, {15, 7}}},
        {"removing exactly deletes", {{0, 5}, {10, 5}}, false, {10, 5}, {{0, 5}}},
        {"removing nothing changes nothing", {{0, 5}}, false, {2, 0}, {{0, 5}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVRangeArray set;
        for (CLVRange range : row.start)
            set.addRange(range);
        if (row.add)
            set.addRange(row.change);
        else
            set.removeRange(row.change);
        EXPECT_EQ(rangesIn(set), row.expected);
    }
    const CLVRangeArray split = [] {
        CLVRangeArray set = rangeSetOf({{0, 10}});
        set.removeRange({3, 4});
        return set;
    }();
    // After a split the left piece keeps the type it was added with, while the piece to the right
    // of the cut is a plain one.
    EXPECT_EQ(split.clvRangeAtIndex(1).highlightType, kHighlightTypePlain);
    EXPECT_EQ(split.clvRangeAtIndex(0).highlightType, kHighlightTypeFromRange);
    // The cut took 3 to 7. Location 3 is the first one gone and 7 the first one kept, and an empty
    // range inside the gap meets nothing.
    EXPECT_EQ(split.rangeIntersectingRange({4, 0}), kNotFoundRange);
    EXPECT_FALSE(split.rangeContainingLocation(3));
    EXPECT_EQ(split.rangeContainingLocation(7), (CLVRange{7, 3}));
}

// A set without ranges has no stored form at all, so a caller must test the result before using
// it.
TEST(CLVRangeArray, storedFormsReadEveryVariantAndMerge)
{
    EXPECT_FALSE(CLVRangeArray().propertyListRepresentation());

    // Three element forms are read: a range string, a dictionary with separate location and
    // length, and a dictionary holding a range string. A number may be stored as text or as an
    // integer. The first two elements touch at 5, so loading merges them into {0, 10} and leaves
    // two ranges.
    PlistDictionary old;
    old.insert(QString::fromLatin1(kRangeLocationKey), PlistValue::string(QStringLiteral("5")));
    old.insert(QString::fromLatin1(kRangeLengthKey), PlistValue::integer(5));
    PlistDictionary highlight;
    highlight.insert(QString::fromLatin1(kHighLightRangeKey), PlistValue::string(QStringLiteral("{30, 2}")));
    PlistArray elements;
    elements.append(PlistValue::string(QStringLiteral("{0, 5}")));
    elements.append(PlistValue(old));
    elements.append(PlistValue(highlight));
    PlistDictionary stored;
    stored.insert(QString::fromLatin1(kRangesArrayKey), PlistValue(elements));

    CLVRangeArray set;
    set.loadPropertyListRepresentation(PlistValue(stored));
    EXPECT_EQ(rangesIn(set), (std::vector<CLVRange>{{0, 10}, {30, 2}}));
    EXPECT_EQ(set.clvRangeAtIndex(1).highlightType, kHighlightTypePlain);

    CLVRangeArray fromRange = rangeSetOf({{3, 4}});
    const auto written = fromRange.propertyListRepresentation();
    ASSERT_TRUE(written);
    const PlistDictionary &first = written->value(QString::fromLatin1(kRangesArrayKey)).toArray().at(0).toDictionary();
    // The type is written as a string, not as an integer.
    EXPECT_EQ(first.value(QString::fromLatin1(kHighlightTypeKey)).toString(), QStringLiteral("0"));
    CLVRangeArray back;
    back.loadPropertyListRepresentation(PlistValue(*written));
    EXPECT_EQ(back, fromRange);
}

// The first element has more digits than a 64-bit integer can hold, and the others are unreadable,
// of the wrong kind or negative. Whatever the loader keeps must have an end that can be computed
// without overflow.
TEST(CLVRangeArray, hostileStoredRangesStayBounded)
{
    PlistArray elements;
    elements.append(PlistValue::string(QStringLiteral("{99999999999999999999999, 99999999999999999999}")));
    elements.append(PlistValue::string(QStringLiteral("garbage")));
    elements.append(PlistValue::integer(7));
    elements.append(PlistValue::string(QStringLiteral("{-5, -3}")));
    PlistDictionary stored;
    stored.insert(QString::fromLatin1(kRangesArrayKey), PlistValue(elements));
    CLVRangeArray set;
    set.loadPropertyListRepresentation(PlistValue(stored));
    for (const CLVHighlightRange &range : set.rangeArray()) {
        EXPECT_GE(range.range.location, 0);
        EXPECT_GE(range.range.length, 0);
        EXPECT_GE(range.range.end(), range.range.location);  // no overflow
    }
    // Clipping to a text drops what starts past its end and cuts what runs over.
    EXPECT_TRUE(set.clipToLength(4));
    for (const CLVHighlightRange &range : set.rangeArray())
        EXPECT_LE(range.range.end(), 4);
    // A value that is no dictionary leaves the set empty; nothing from the earlier load survives.
    set.loadPropertyListRepresentation(PlistValue::string(QStringLiteral("not a dictionary")));
    EXPECT_EQ(set.count(), 0);
}

} // namespace
} // namespace velloran
