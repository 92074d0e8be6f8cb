// The text area's colours: the text and highlight colour commands on their three paths, the
// touch bar's colour, the range writers beneath them, and the text's part in a layer's
// colour-space mapping.
#include "text/area/CLVTextArea.h"
#include "text/attributes/TextColorDictionariesValue.h"
#include "text/attributes/TextColorRangeEdits.h"

#include "model/layer/CLVLayer.h"
#include "model/document/LayerInspectorRecord.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "text/layout/TextStorage.h"
#include "text/tabs/CLVTabs.h"

#include "TextAttributeFixtures.h"
#include "TextEditingFixtures.h"

#include <gtest/gtest.h>

#include <limits>

namespace velloran {
namespace {

using test::dejaVuRuns;
using test::textAttributesAt;

// Colours a text area through its commands, the range functions and the colour-space mapping, and
// reads the result back character by character. The base fixture sets up an editing session,
// counts the colour-space posts of its document and closes the undo group before each question to
// the undo manager. The commands are run with no editor open, with a selection and with an
// insertion point, since each case ends differently. The mapping tests extend that fixture by
// adding the area to the document, so that it has a layer. Red and cyan differ in colour space as
// well as in colour, so an unwanted conversion shows up.
const Color kColorsTestRed = Color::srgb(1, 0, 0);
const Color kColorsTestCyan = Color::cmyk(1, 0, 0, 0);

// Makes the edit given as the third part of a run's description. The colour is captured by value,
// so the function can be kept after this call has returned.
std::function<void(TextRunAttributes &)> colorsTestFore(std::optional<Color> color)
{
    return [color](TextRunAttributes &attributes) { attributes.foreColor = color; };
}

// Empty means that the run carries no colour of its own, which is not the same as black. The undo
// checks depend on that difference.
std::optional<Color> foreColorAt(const CLVTextArea &area, Index index)
{
    return textAttributesAt(area.clvAttributedContents(), index).foreColor;
}

std::optional<Color> backColorAt(const CLVTextArea &area, Index index)
{
    return textAttributesAt(area.clvAttributedContents(), index).backColor;
}

// An area in a document whose view edits in place; it counts the "ColorSpaceChange" posts.
struct TextColorsFixture : test::EditingSessionFixture {
    explicit TextColorsFixture(const std::vector<test::TextRunSpec> &runs)
        : EditingSessionFixture(QString(), {{100, 100}, {300, 60}})
    {
        // The contents are set before the observer is added, so a post made by this setup would
        // not be counted.
        area->setCLVContents(dejaVuRuns(runs));
        NotificationCenter::defaultCenter().addObserver([this](const Notification &) { ++colorSpaceChanges; },
                                                        QStringLiteral("ColorSpaceChange"), &document, this);
    }
    // The registered function holds a pointer to this fixture while the notification centre is
    // shared, so the entry has to go before the fixture does.
    ~TextColorsFixture() { NotificationCenter::defaultCenter().removeObserver(this); }
    // The observer is tied to one object's address. A copy would have a counter that nothing
    // raises, so copying is ruled out.
    TextColorsFixture(const TextColorsFixture &) = delete;
    TextColorsFixture &operator=(const TextColorsFixture &) = delete;

    // The event's undo group closed, as the event loop closes it, then the step undone.
    bool undoLastStep()
    {
        document.undoManager().closeEventGroup();
        return document.undoManager().undo();
    }
    QString lastStepName()
    {
        document.undoManager().closeEventGroup();
        return document.undoManager().undoActionName();
    }
    bool canUndo()
    {
        document.undoManager().closeEventGroup();
        return document.undoManager().canUndo();
    }

    // The order matters: the selection belongs to the editor, so editing starts first, and the
    // undo stack is emptied last so that opening the editor leaves nothing for canUndo() to find.
    void editWithSelection(CLVRange selection)
    {
        area->startEditingAtPoint(std::nullopt, &view);
        view.editor.setSelectedRange(selection);
        document.undoManager().removeAllActions();
    }

    int colorSpaceChanges = 0;
};

TEST(CLVTextAreaColors, textColourOverTheWholeTextIsOneUndoStep)
{
    // "Hello" takes indices 0 to 4, so index 0 reads the red run and index 8 the run without a
    // colour.
    TextColorsFixture fixture({{"Hello", 12, colorsTestFore(kColorsTestRed)}, {" world", 12, {}}});
    fixture.area->changeTextColorWithUndo(std::optional<Color>(kColorsTestCyan));
    EXPECT_EQ(foreColorAt(*fixture.area, 0), kColorsTestCyan) << "the colour keeps its own space";
    EXPECT_EQ(foreColorAt(*fixture.area, 8), kColorsTestCyan);
    EXPECT_EQ(fixture.lastStepName(), QStringLiteral("Change Text Color"));
    // The command touches two runs but posts once.
    EXPECT_EQ(fixture.colorSpaceChanges, 1);

    ASSERT_TRUE(fixture.undoLastStep());
    EXPECT_EQ(foreColorAt(*fixture.area, 0), kColorsTestRed);
    EXPECT_FALSE(foreColorAt(*fixture.area, 8));
    // One undo restored both runs and emptied the stack; a step for each run would have left one
    // behind.
    EXPECT_FALSE(fixture.canUndo());

    // The canvas's form takes the colour as sRGB.
    fixture.area->changeTextColorWithUndo(GraphicsColor{0, 0, 1, 1});
    EXPECT_EQ(foreColorAt(*fixture.area, 3), Color::srgb(0, 0, 1));
}

TEST(CLVTextAreaColors, highlightFollowsTheSelectionAndNoneRemovesIt)
{
    TextColorsFixture fixture({{"Hello world", 12, {}}});
    // {6, 5} selects "world", indices 6 to 10. The space at 5 lies just outside and has to stay
    // without a highlight.
    fixture.editWithSelection({6, 5});
    fixture.area->changeTextBackgroundColorWithUndo(std::optional<Color>(Color::srgb(1, 1, 0)));
    EXPECT_FALSE(backColorAt(*fixture.area, 5));
    EXPECT_EQ(backColorAt(*fixture.area, 6), Color::srgb(1, 1, 0));
    EXPECT_EQ(backColorAt(*fixture.area, 10), Color::srgb(1, 1, 0));
    EXPECT_EQ(fixture.view.editor.selectedRange(), (CLVRange{6, 5}));
    EXPECT_EQ(fixture.lastStepName(), QStringLiteral("Change Text Background Color"));

    // The name read above closed the first command's group, so removing the highlight is a second
    // step and its undo brings back the yellow, not the bare text.
    fixture.area->changeTextBackgroundColorWithUndo(std::nullopt);
    EXPECT_FALSE(backColorAt(*fixture.area, 8));
    ASSERT_TRUE(fixture.undoLastStep());
    EXPECT_EQ(backColorAt(*fixture.area, 8), Color::srgb(1, 1, 0));
}

TEST(CLVTextAreaColors, commandsThatChangeNoCharacterLeaveNoUndoStep)
{
    {
        SCOPED_TRACE("an insertion point: only the typing attributes");
        TextColorsFixture fixture({{"Hello", 12, {}}});
        // The insertion point stands after the last letter and covers no character. The colour
        // goes to the typing attributes instead, and the "!" typed next picks it up at index 5.
        fixture.editWithSelection({5, 0});
        fixture.area->changeTextColorWithUndo(std::optional<Color>(kColorsTestRed));
        EXPECT_FALSE(fixture.canUndo());
        EXPECT_FALSE(foreColorAt(*fixture.area, 4));
        EXPECT_EQ(fixture.view.editor.typingAttributes()->foreColor, kColorsTestRed);
        fixture.type(QStringLiteral("!"));
        EXPECT_EQ(foreColorAt(*fixture.area, 5), kColorsTestRed);
    }
    {
        SCOPED_TRACE("the colour the text already has");
        TextColorsFixture fixture({{"Hello", 12, colorsTestFore(kColorsTestRed)}});
        fixture.area->changeTextColorWithUndo(std::optional<Color>(kColorsTestRed));
        // Taking away a highlight that the text does not have counts as no change either, so
        // neither command leaves a step or a post.
        fixture.area->changeTextBackgroundColorWithUndo(std::nullopt);
        EXPECT_FALSE(fixture.canUndo());
        EXPECT_EQ(fixture.colorSpaceChanges, 0);
    }
    {
        SCOPED_TRACE("an empty text");
        TextColorsFixture fixture({});
        fixture.area->changeTextColorWithUndo(std::optional<Color>(kColorsTestRed));
        EXPECT_FALSE(fixture.canUndo());
        EXPECT_TRUE(fixture.area->clvAttributedContents().text.isEmpty());
    }
}

TEST(CLVTextAreaColors, touchBarColourIsUndoableOnlyWhenAsked)
{
    TextColorsFixture fixture({{"ab", 12, colorsTestFore(kColorsTestRed)}, {"cd", 12, {}}});
    fixture.area->touchBarSetTextColorObject(kColorsTestCyan, true);
    // Green is laid over the cyan without a step of its own. The single step left is the cyan one,
    // and it holds the state before that call, so its undo goes straight to red and no colour and
    // never shows cyan.
    fixture.area->touchBarSetTextColorObject(Color::srgb(0, 1, 0), false);
    EXPECT_EQ(foreColorAt(*fixture.area, 0), Color::srgb(0, 1, 0));
    EXPECT_EQ(foreColorAt(*fixture.area, 3), Color::srgb(0, 1, 0));
    EXPECT_EQ(fixture.lastStepName(), QStringLiteral("Change Text Color"));
    ASSERT_TRUE(fixture.undoLastStep());
    EXPECT_EQ(foreColorAt(*fixture.area, 0), kColorsTestRed);
    EXPECT_FALSE(foreColorAt(*fixture.area, 3));
    EXPECT_FALSE(fixture.canUndo());
}

TEST(TextColorRangeEdits, theRangeIsClippedToTheText)
{
    // The column "changes" is the expected return value. The last two are inclusive, so 0 and -1
    // form a span that no index falls into.
    struct RangeRow {
        const char *name;
        Index location, length;
        bool changes;
        Index firstColoured, lastColoured;
    };
    // The text has indices 0 to 4, so {3, 100} is cut to 3 and 4. With the largest Index as
    // length, adding the location 2 would overflow, so the clipping must not depend on that sum. A
    // negative location refuses the whole range: {-1, 3} does not colour 0 and 1, although they
    // lie inside it.
    const RangeRow rows[] = {
        {"inside", 1, 2, true, 1, 2},
        {"running past the end", 3, 100, true, 3, 4},
        {"a huge length", 2, std::numeric_limits<Index>::max(), true, 2, 4},
        {"empty", 2, 0, false, 0, -1},
        {"past the end", 5, 3, false, 0, -1},
        {"before the start", -1, 3, false, 0, -1},
    };
    for (const RangeRow &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a new storage, so colours set by one row cannot show up in the next.
        TextStorage storage(dejaVuRuns({{"abcde", 12, {}}}));
        EXPECT_EQ(setForegroundColorInRange(kColorsTestRed, row.location, row.length, storage), row.changes);
        for (Index i = 0; i < 5; ++i) {
            const bool coloured = i >= row.firstColoured && i <= row.lastColoured;
            EXPECT_EQ(textAttributesAt(storage.attributedText(), i).foreColor.has_value(), coloured) << i;
        }
    }
}

// A layer's colour-space mapping reaches the text and nothing else of the area.
struct TextColorMappingFixture : TextColorsFixture {
    // Three runs in three states: indices 0 and 1 are sRGB red, 2 and 3 CMYK cyan, 4 and 5 without
    // a colour. The tests read one index from each.
    TextColorMappingFixture()
        : TextColorsFixture({{"ab", 12, colorsTestFore(kColorsTestRed)}, {"cd", 12, colorsTestFore(kColorsTestCyan)},
                             {"ef", 12, {}}})
    {
        document.addGraphic(area);
        // Comes after the area is added, so that adding it is not a step the tests could undo by
        // mistake.
        document.undoManager().removeAllActions();
    }
};

TEST(CLVTextAreaColors, mappingTheTextsColoursIsOneUndoStep)
{
    TextColorMappingFixture fixture;
    CLVTextArea &area = *fixture.area;
    // Red in sRGB beside cyan in CMYK leaves no single space to report.
    EXPECT_EQ(area.clvSupportedColorSpace(), CLVSupportedColorSpace::Various);
    // The mapping has two stages: this call returns one value holding the colours for the whole
    // text, and mapWithColorDictionaries() then puts that value on the area.
    const std::optional<CLVGraphic::AttributeList> mapped =
        area.mappedColorDictionariesWithSupportedColorSpace(CLVSupportedColorSpace::SRGB);
    ASSERT_TRUE(mapped);
    ASSERT_EQ(mapped->size(), 1u);
    ASSERT_TRUE(dynamic_cast<const TextColorDictionariesValue *>(mapped->front().get()));

    area.mapWithColorDictionaries(*mapped);
    EXPECT_EQ(area.clvSupportedColorSpace(), CLVSupportedColorSpace::SRGB);
    EXPECT_EQ(foreColorAt(area, 0), kColorsTestRed);
    // Only the space is compared, so this check does not depend on the exact numbers the
    // conversion gives for cyan.
    EXPECT_EQ(foreColorAt(area, 2)->space, CLVSupportedColorSpace::SRGB);
    EXPECT_EQ(foreColorAt(area, 5), Color::srgb(0, 0, 0)) << "a run without a colour takes black";

    ASSERT_TRUE(fixture.undoLastStep());
    EXPECT_FALSE(fixture.canUndo());
    EXPECT_EQ(foreColorAt(area, 2), kColorsTestCyan);
    EXPECT_FALSE(foreColorAt(area, 5));

    // Colours that are already in the space, or a list without text colours, change nothing.
    area.mapWithColorDictionaries(area.unmappedColorDictionaries());
    area.mapWithColorDictionaries({});
    EXPECT_FALSE(fixture.canUndo());
}

TEST(CLVTextAreaColors, aLayersMappingConvertsTheTextAndItsUndoRestoresItExactly)
{
    TextColorMappingFixture fixture;
    CLVTextArea &area = *fixture.area;
    // The mapping below starts from the layer and not from the area, so it needs the layer that
    // came with adding the area to the document.
    ASSERT_TRUE(area.graphicLayer());
    mapLayerToColorSpace(*area.graphicLayer(), CLVSupportedColorSpace::CMYK);
    EXPECT_EQ(area.clvSupportedColorSpace(), CLVSupportedColorSpace::CMYK);
    // The cyan was in CMYK from the start, so it has to come through unchanged.
    EXPECT_EQ(foreColorAt(area, 2), kColorsTestCyan);

    ASSERT_TRUE(fixture.undoLastStep());
    // Red had been turned into CMYK. Exact equality calls for the old colour to be put back as it
    // was, since converting it a second time could round it.
    EXPECT_EQ(foreColorAt(area, 0), kColorsTestRed);
    EXPECT_EQ(foreColorAt(area, 2), kColorsTestCyan);
    EXPECT_FALSE(foreColorAt(area, 5)) << "the run had no colour before the mapping";
    ASSERT_TRUE(fixture.document.undoManager().redo());
    fixture.document.undoManager().closeEventGroup();
    EXPECT_EQ(area.clvSupportedColorSpace(), CLVSupportedColorSpace::CMYK);
}

TEST(CLVTextAreaColors, aLayersMappingReachesTabLeadersWithColoursOfTheirOwn)
{
    TextColorMappingFixture fixture;
    CLVTextArea &area = *fixture.area;
    CLVTabs tabs = CLVTabs::makeDefaultDefault();
    CLVTabLeader leader;
    leader.setOnLeader(true);
    // The leader gets a red of its own here and no alternate colour, so there is exactly one
    // leader colour to follow through the mapping.
    leader.setColorFromTextLeader(false);
    leader.setColorLeader(kColorsTestRed);
    leader.setAlternateColorLeader(std::nullopt);
    // Relies on the default tabs holding at least one stop; front() on an empty list would be
    // undefined.
    tabs.stopsTab()->front().setLeaderTabStop(leader);
    tabs.setRangeTab({0, 6});
    area.setTabs(std::vector<CLVTabs>{tabs});
    // Looks the leader up again at each call, so no reference is kept to tabs that a mapping or an
    // undo may replace.
    const auto leaderColor = [&area] { return area.tabs()->front().stopsTab()->front().leaderTabStop()->colorLeader(); };

    ASSERT_TRUE(area.graphicLayer());
    mapLayerToColorSpace(*area.graphicLayer(), CLVSupportedColorSpace::CMYK);
    ASSERT_TRUE(leaderColor());
    EXPECT_EQ(leaderColor()->space, CLVSupportedColorSpace::CMYK);
    EXPECT_EQ(area.clvSupportedColorSpace(), CLVSupportedColorSpace::CMYK);

    ASSERT_TRUE(fixture.undoLastStep());
    EXPECT_EQ(leaderColor(), kColorsTestRed);
    // The same single undo brings back the text's colour, so text and leaders are mapped within
    // one step.
    EXPECT_EQ(foreColorAt(area, 0), kColorsTestRed);
}

} // namespace
} // namespace velloran
