/*
 * Checks that the overlines of a text area stay on their characters while the field editor changes
 * the text, and that the overline command edits them undoably. Overlines are read from a range
 * array on the area, apart from the attributed text, so every insertion and deletion has to shift,
 * resize, join or drop ranges to match. Ranges are written as location and length. Undo and redo
 * must bring back text and ranges together.
 */
#include "text/area/CLVTextArea.h"

#include "TextEditingFixtures.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// A missing array and an empty one both give an empty list here, so a test that must tell them
// apart asks overlines() itself.
std::vector<CLVRange> overlineRangesOf(const CLVTextArea &area)
{
    std::vector<CLVRange> ranges;
    if (area.overlines())
        for (const CLVHighlightRange &range : area.overlines()->rangeArray())
            ranges.push_back(range.range);
    return ranges;
}

// Overlines are set before editing starts, and the event group is closed last, so that the first
// undo of a test meets its own edit and not this setup.
struct OverlineFixture : test::EditingSessionFixture {
    OverlineFixture(const QString &text, std::vector<CLVRange> ranges)
        : EditingSessionFixture(text, {{100, 100}, {400, 60}})
    {
        CLVRangeArray overlines;
        for (CLVRange range : ranges)
            overlines.addRange(range);
        area->setOverlines(overlines);
        area->startEditingAtPoint(std::nullopt, &view);
        document.undoManager().closeEventGroup();
    }
};

TEST(CLVTextAreaOverlineRanges, theFieldEditorKeepsOverlinesOnTheirCharacters)
{
    struct EditRow {
        const char *name;
        std::vector<CLVRange> before;
        std::function<void(OverlineFixture &)> edit;
        std::vector<CLVRange> after;
    };
    // The helpers return the edit instead of doing it, as each row's fixture does not exist until
    // the loop runs.
    const auto typeAt = [](Index at, const QString &text) {
        return [at, text](OverlineFixture &f) {
            f.view.editor.setSelectedRange({at, 0});
            f.view.editor.insertText(text);
        };
    };
    const auto backspaceAt = [](Index at) {
        return [at](OverlineFixture &f) {
            f.view.editor.setSelectedRange({at, 0});
            f.view.editor.deleteBackward();
        };
    };
    // With a selection that is not empty, deleting backward removes the selection and not the
    // character before it.
    const auto deleteSpan = [](CLVRange span) {
        return [span](OverlineFixture &f) {
            f.view.editor.setSelectedRange(span);
            f.view.editor.deleteBackward();
        };
    };
    // The range {2, 4} covers characters 2 to 5. An insertion at 4 is inside and grows it; at 2 it
    // lands before the first covered character and pushes the range right; at 6 it is past the
    // end. In the joining row, deleting 3 to 6 leaves 1 to 2 of the first range and 7 to 8 of the
    // second; the latter move to 3 to 4, and the touching pieces become {1, 4}.
    const EditRow rows[] = {
        {"typing inside grows the range", {{2, 4}}, typeAt(4, QStringLiteral("x")), {{2, 5}}},
        {"typing at the first character moves it", {{2, 4}}, typeAt(2, QStringLiteral("x")), {{3, 4}}},
        {"typing just after the last leaves it", {{2, 4}}, typeAt(6, QStringLiteral("x")), {{2, 4}}},
        {"ten characters pasted at 0", {{3, 2}, {7, 2}}, typeAt(0, QStringLiteral("0123456789")), {{13, 2}, {17, 2}}},
        {"backspace inside shortens", {{2, 4}}, backspaceAt(4), {{2, 3}}},
        {"backspace at 0 changes nothing", {{2, 4}}, backspaceAt(0), {{2, 4}}},
        {"deleting before moves left", {{5, 2}, {9, 2}}, deleteSpan({0, 3}), {{2, 2}, {6, 2}}},
        {"remnants either side join", {{1, 3}, {6, 3}}, deleteSpan({3, 4}), {{1, 4}}},
        {"a range wholly deleted goes", {{2, 2}, {8, 2}}, deleteSpan({1, 4}), {{4, 2}}},
        {"typing over a selection deletes then inserts", {{2, 4}}, [](OverlineFixture &f) {
             // Deleting 3 to 4 leaves {2, 2}; the insertion at 3 is then inside it, and three
             // characters make it {2, 5}.
             f.view.editor.setSelectedRange({3, 2});
             f.view.editor.insertText(QStringLiteral("xyz"));
         }, {{2, 5}}},
    };
    for (const EditRow &row : rows) {
        SCOPED_TRACE(row.name);
        OverlineFixture fixture(QStringLiteral("abcdefghijkl"), row.before);
        row.edit(fixture);
        EXPECT_EQ(overlineRangesOf(*fixture.area), row.after);
    }
}

TEST(CLVTextAreaOverlineRanges, typingAndItsOverlineChangeUndoTogether)
{
    OverlineFixture fixture(QStringLiteral("abcdefgh"), {{2, 4}});
    fixture.view.editor.setSelectedRange({4, 0});
    fixture.type(QStringLiteral("x"));
    EXPECT_EQ(overlineRangesOf(*fixture.area), (std::vector<CLVRange>{{2, 5}}));
    // A single undo must restore both the text and the range; a separate step for the overline
    // would leave one of them behind.
    ASSERT_TRUE(fixture.document.undoManager().undo());
    EXPECT_EQ(fixture.area->clvContents(), QStringLiteral("abcdefgh"));
    EXPECT_EQ(overlineRangesOf(*fixture.area), (std::vector<CLVRange>{{2, 4}}));
    ASSERT_TRUE(fixture.document.undoManager().redo());
    EXPECT_EQ(fixture.area->clvContents(), QStringLiteral("abcdxefgh"));
    EXPECT_EQ(overlineRangesOf(*fixture.area), (std::vector<CLVRange>{{2, 5}}));
}

TEST(CLVTextAreaOverlineRanges, theCommandAddsRemovesAndNamesItsStep)
{
    // The plain session fixture is used because the area must begin with no overline array, which
    // the last check returns to.
    test::EditingSessionFixture fixture(QStringLiteral("abcdefgh"), {{100, 100}, {400, 60}});
    UndoManager &undo = fixture.document.undoManager();
    undo.closeEventGroup();
    fixture.area->applyOverline(false);
    EXPECT_FALSE(undo.canUndo()) << "no overlines: nothing recorded";

    fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
    fixture.view.editor.setSelectedRange({2, 3});
    undo.closeEventGroup();
    fixture.area->applyOverline(true);
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Add Overline"));
    EXPECT_EQ(overlineRangesOf(*fixture.area), (std::vector<CLVRange>{{2, 3}}));
    undo.closeEventGroup();

    fixture.view.editor.setSelectedRange({6, 2});
    // The selection lies outside the overlined characters, so the ranges stay the same, yet a
    // named step is recorded because the area does have overlines.
    fixture.area->applyOverline(false);
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Remove Overline"));
    EXPECT_EQ(overlineRangesOf(*fixture.area), (std::vector<CLVRange>{{2, 3}}));
    undo.closeEventGroup();

    // Character 3 is the middle of {2, 3}, so removing its overline splits the range in two.
    fixture.view.editor.setSelectedRange({3, 1});
    fixture.area->applyOverline(false);
    EXPECT_EQ(overlineRangesOf(*fixture.area), (std::vector<CLVRange>{{2, 1}, {4, 1}}));
    undo.closeEventGroup();

    // Three undos match the three recorded steps, including the removal that changed no range.
    ASSERT_TRUE(undo.undo());
    ASSERT_TRUE(undo.undo());
    ASSERT_TRUE(undo.undo());
    EXPECT_FALSE(fixture.area->overlines()) << "back to no overline ranges at all";
}

} // namespace
} // namespace velloran
