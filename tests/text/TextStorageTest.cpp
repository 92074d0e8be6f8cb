/*
 * Checks that the text storage keeps its attribute runs in order, without gaps or overlaps, and
 * that its observers hear the right ranges. Runs are mended when text is set, split and merged as
 * attributes change, and stretched when characters are inserted. Inside a TextStorageEditing
 * scope, attribute changes are gathered into one report, sent when the outermost scope ends or
 * just before characters are replaced.
 */
#include "text/layout/TextStorage.h"

#include <gtest/gtest.h>

#include <memory>

namespace velloran {
namespace {

// Keeps each report as the range in the text before the edit and the length that took its place,
// so a deletion of two characters at 7 is recorded as {7, 2} and 0.
struct RecordingStorageObserver : TextStorageObserver {
    void textStorageEdited(TextStorage &, CLVRange edited, Index newLength) override
    {
        edits.push_back({edited, newLength});
    }
    void textStorageWillBeDestroyed(TextStorage &) override { ++destroyed; }
    std::vector<std::pair<CLVRange, Index>> edits;
    int destroyed = 0;
};

// Comparing shared pointers compares addresses, so the tests can check that a run holds the very
// object it was given and not just equal values.
std::shared_ptr<const TextRunAttributes> storageTestKern(double kern)
{
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->kern = kern;
    return attributes;
}

TEST(TextStorage, mendsHostileRunsSoTheyCoverTheTextInOrder)
{
    const auto a = storageTestKern(1);
    const auto b = storageTestKern(2);
    // Overlapping, out of order, past the end, negative, without attributes, leaving a gap.
    const AttributedText hostile{QStringLiteral("abcdefghij"),
                                 {{6, 1000, b}, {0, 4, a}, {2, 3, b}, {-5, 2, a}, {9, 1, nullptr}, {kNotFound, 5, a}}};
    TextStorage storage(hostile);
    // Each run must begin where the one before ended, so a gap, an overlap or an empty run fails
    // the walk, and the total must reach all 10 characters.
    Index covered = 0;
    for (const TextRun &run : storage.runs()) {
        EXPECT_EQ(run.location, covered);
        EXPECT_GT(run.length, 0);
        ASSERT_NE(run.attributes, nullptr);
        covered += run.length;
    }
    EXPECT_EQ(covered, 10);
    // The run at 2 covers 2 to 4, but a already holds 0 to 3, so b gets only 4. No run covers 5,
    // which therefore has empty attributes. The run at 6 is cut to the end of the text and so
    // covers 9. Indexes 10 and -1 lie outside the text and also give the empty attributes.
    EXPECT_EQ(storage.attributesAtIndex(1), a);
    EXPECT_EQ(storage.attributesAtIndex(4), b);  // the gap after "abcd" goes to the next run
    EXPECT_EQ(storage.attributesAtIndex(5), emptyTextRunAttributes());
    EXPECT_EQ(storage.attributesAtIndex(9), b);
    EXPECT_EQ(storage.attributesAtIndex(10), emptyTextRunAttributes());
    EXPECT_EQ(storage.attributesAtIndex(-1), emptyTextRunAttributes());
}

TEST(TextStorage, insertedCharactersTakeTheAttributesBeforeThemAndObserversHear)
{
    const auto a = storageTestKern(1);
    const auto b = storageTestKern(2);
    TextStorage storage(AttributedText{QStringLiteral("aaabbb"), {{0, 3, a}, {3, 3, b}}});
    RecordingStorageObserver observer;
    storage.addObserver(&observer);

    // Position 3 is the border between a and b. The new characters join the run before them, so a
    // grows from 3 to 5 characters.
    storage.replaceCharacters({3, 0}, QStringLiteral("xx"));
    EXPECT_EQ(storage.string(), QStringLiteral("aaaxxbbb"));
    CLVRange effective;
    EXPECT_EQ(storage.attributesAtIndex(4, &effective), a);
    EXPECT_EQ(effective, (CLVRange{0, 5}));

    // With no character before position 0, the insertion takes the attributes of the text that
    // follows.
    storage.replaceCharacters({0, 0}, QStringLiteral("y"));
    EXPECT_EQ(storage.attributesAtIndex(0), a);

    // A range past the end is cut to the text.
    storage.replaceCharacters({7, 1000}, QString());
    EXPECT_EQ(storage.string(), QStringLiteral("yaaaxxb"));
    ASSERT_EQ(observer.edits.size(), 3u);
    // Observers get the range after cutting: the text had 9 characters, so from 7 only 2 were left
    // to remove.
    EXPECT_EQ(observer.edits[2].first, (CLVRange{7, 2}));
    EXPECT_EQ(observer.edits[2].second, 0);
    // The observer is destroyed before the storage, which tells its observers when it ends, so it
    // has to be removed first.
    storage.removeObserver(&observer);
}

TEST(TextStorage, setAddAndRemoveAttributesSplitAndMergeRuns)
{
    TextStorage storage(AttributedText{QStringLiteral("0123456789"), {}});
    // Text given without runs still gets one run over its whole length.
    ASSERT_EQ(storage.runs().size(), 1u);
    storage.addAttributes({2, 3}, [](TextRunAttributes &attributes) { attributes.underline = 1; });
    // Underlining 2 to 4 splits the single run into 0 to 1, 2 to 4 and 5 to 9.
    ASSERT_EQ(storage.runs().size(), 3u);
    EXPECT_EQ(storage.attributesAtIndex(2)->underline, 1);
    EXPECT_EQ(storage.attributesAtIndex(5)->underline, 0);

    const auto plain = storageTestKern(0);
    storage.setAttributes({0, 10}, plain);
    ASSERT_EQ(storage.runs().size(), 1u);
    EXPECT_EQ(storage.runs().front().attributes, plain);

    storage.addAttributes({4, 2}, [](TextRunAttributes &attributes) { attributes.kern = 3; });
    // The range reaches past the 10 characters and takes in runs with and without the kern;
    // removal puts the value back to 0.
    storage.removeAttribute({0, 100}, TextAttributeKey::Kern);
    for (const TextRun &run : storage.runs())
        EXPECT_EQ(run.attributes->kern, 0);
}

TEST(TextStorage, anEditChangesRunByRunAndMergesAndTellsOnceAtItsEnd)
{
    const auto a = storageTestKern(1);
    const auto b = storageTestKern(2);
    const auto c = storageTestKern(3);
    TextStorage storage(AttributedText{QStringLiteral("aaabbbcccddd"), {{0, 3, a}, {3, 3, b}, {6, 3, a}, {9, 3, b}}});
    RecordingStorageObserver observer;
    storage.addObserver(&observer);
    {
        const TextStorageEditing outer(storage);
        {
            const TextStorageEditing inner(storage);
            storage.setAttributes({3, 3}, c);
            storage.setAttributes({6, 3}, c);
        }
        // Nested: nothing is told until the outermost edit ends.
        EXPECT_TRUE(observer.edits.empty());
        storage.addAttributes({1, 1}, [](TextRunAttributes &attributes) { attributes.underline = 1; });
        EXPECT_TRUE(observer.edits.empty());
    }
    ASSERT_EQ(observer.edits.size(), 1u);
    // The report spans all three changes: the underline at 1 and the two c ranges from 3 to 8 give
    // location 1 and length 8. Attributes leave the text's length alone, so the new length is 8
    // too.
    EXPECT_EQ(observer.edits[0].first.location, 1);
    EXPECT_EQ(observer.edits[0].first.length, 8);
    EXPECT_EQ(observer.edits[0].second, 8);
    // The two runs given c became one.
    ASSERT_EQ(storage.runs().size(), 5u);
    // The five runs start at 0, 1, 2, 3 and 9: the underline splits the first a into three, and c
    // follows as the fourth.
    EXPECT_EQ(storage.runs()[3].attributes, c);
    EXPECT_EQ(storage.runs()[3].location, 3);
    EXPECT_EQ(storage.runs()[3].length, 6);

    // Characters replaced inside an edit first tell what was pending, then themselves.
    observer.edits.clear();
    {
        const TextStorageEditing editing(storage);
        storage.setAttributes({0, 1}, b);
        storage.replaceCharacters({11, 1}, QStringLiteral("xy"));
        ASSERT_EQ(observer.edits.size(), 2u);
        EXPECT_EQ(observer.edits[0].first.location, 0);
        EXPECT_EQ(observer.edits[1].second, 2);
    }
    // The attribute change was already told before the replacement, so the end of the scope adds
    // no third report. The length goes from 12 to 13, one character out and two in.
    EXPECT_EQ(observer.edits.size(), 2u);
    EXPECT_EQ(storage.length(), 13);
    storage.removeObserver(&observer);
}

TEST(TextStorage, observersHearOfTheStoragesEnd)
{
    // Declared outside the block so that it outlives the storage and can be told of its end, once,
    // without having been removed.
    RecordingStorageObserver observer;
    {
        TextStorage storage;
        storage.addObserver(&observer);
    }
    EXPECT_EQ(observer.destroyed, 1);
}

} // namespace
} // namespace velloran
