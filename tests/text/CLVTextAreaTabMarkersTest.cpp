// The tab markers of an area being edited: their geometry, where drags leave the stops, the
// Command-click that adds or removes a stop, and the contextual menu's alignment and leader
// items; and the paragraph settings the paragraph palette reads and applies.
#include "TextEditingFixtures.h"

#include "attributes/CLVDashPattern.h"
#include "platform/ModifierFlags.h"
#include "text/area/CLVTextAreaTabMarkers.h"
#include "text/tabs/CLVTabStop.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Positions count from the box's left edge, so on a box at x 100 a stop at 36 has its marker
// centred at 136. The stops are handed on in the order given, and the tests pass them ascending.
CLVTabs tabsAt(std::initializer_list<double> positions)
{
    CLVTabs tabs = CLVTabs::makeDefaultDefault();
    std::vector<CLVTabStop> stops;
    for (double position : positions) {
        CLVTabStop stop;
        stop.setPositionTabStop(position);
        stops.push_back(stop);
    }
    tabs.setStopsTab(stops);
    return tabs;
}

// A missing record and a record without stops both give an empty list, so a test that expects
// positions fails on the comparison instead of dereferencing an empty optional.
std::vector<double> stopPositions(const std::optional<CLVTabs> &tabs)
{
    std::vector<double> positions;
    if (tabs && tabs->stopsTab())
        for (const CLVTabStop &stop : *tabs->stopsTab())
            positions.push_back(stop.positionTabStop());
    return positions;
}

TEST(TabMarkerGeometry, aStopAt72OnABoxAt100IsHitFrom168_64To175_36)
{
    const double markerHeight = tabMarkerHeightForHalfHandle(3);
    EXPECT_DOUBLE_EQ(markerHeight, 9.6);
    const Rect box{{100, 50}, {150, 40}};
    // The zone is centred at the box's left edge plus the stop's position, 100 + 72 = 172, and
    // reaches 3.36 to either side, which is 0.35 of the 9.6 marker height.
    const Rect hit = tabMarkerHitRect(box, 72, markerHeight);
    EXPECT_DOUBLE_EQ(hit.minX(), 168.64);
    EXPECT_DOUBLE_EQ(hit.maxX(), 175.36);
    EXPECT_DOUBLE_EQ(hit.minY(), 40.4);
    // The strip rests on the box's top edge and is as wide as the box: it runs from 50 - 9.6 =
    // 40.4 down to 50, the same top as the hit rectangle's.
    const Rect strip = tabMarkersRectForBox(box, markerHeight);
    EXPECT_DOUBLE_EQ(strip.minY(), 40.4);
    EXPECT_DOUBLE_EQ(strip.maxY(), 50);
    EXPECT_DOUBLE_EQ(strip.size.width, 150);
}

TEST(TabMarkerGeometry, dragsKeepTheStopsApartAndInsideTheBox)
{
    struct DragRow {
        const char *name;
        std::vector<double> start;
        std::size_t index;
        double to;
        bool option;
        std::vector<double> expected;
    };
    // The box is 150 wide, so the last stop may reach 145. With Option one limited shift applies
    // to the dragged stop and those after it, which keeps their spacing. Dragging 102 to 112 asks
    // for +10, but 138 + 10 would pass 145, so both move by 7 to 109 and 145. Dragging 72 to 20 is
    // held at 36 + 5 = 41, a shift of -31, which takes 108 to 77.
    const DragRow rows[] = {
        {"the first stop stops 5 before the second", {36, 72, 108}, 0, 80, false, {67, 72, 108}},
        {"the first stop stays at 5 or more", {36, 72, 108}, 0, -20, false, {5, 72, 108}},
        {"the last stop stays 5 inside the box", {36, 72, 108}, 2, 170, false, {36, 72, 145}},
        {"Option moves the stops after it too", {36, 72, 108}, 1, 102, true, {36, 102, 138}},
        {"until the last stop reaches the edge", {36, 102, 138}, 1, 112, true, {36, 109, 145}},
        {"Option on the last stop moves it alone", {36, 72, 108}, 2, 120, true, {36, 72, 120}},
        {"Option left stops 5 after the previous stop", {36, 72, 108}, 1, 20, true, {36, 41, 77}},
    };
    for (const DragRow &row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<double> moved = tabPositionsAfterDrag(row.start, row.index, row.to, row.option, 150);
        // The sizes must agree before the loop, which indexes the expected list by the moved one's
        // count.
        ASSERT_EQ(moved.size(), row.expected.size());
        for (std::size_t i = 0; i < moved.size(); ++i)
            EXPECT_NEAR(moved[i], row.expected[i], 1e-9);
    }
}

// An area being edited with its whole text selected, its paragraph style holding stops at 36, 72
// and 108, and a half handle of 3.
struct TabMarkersFixture : EditingSessionFixture {
    TabMarkersFixture() : EditingSessionFixture(QStringLiteral("a\tb\tc"), {{100, 50}, {150, 40}})
    {
        // A half handle of 3 makes the markers 9.6 high, the height that the y from markerY relies
        // on.
        controller.halfHandleWidth = 3;
        // The attributes sit behind a shared pointer, so the stops go into a copy and the run that
        // was there first keeps its own.
        auto attributes = std::make_shared<TextRunAttributes>(*area->clvAttributedContents().runs.front().attributes);
        ParagraphStyle style;
        tabsAt({36, 72, 108}).loadToParagraphStyle(style);
        attributes->paragraphStyle = style;
        // The single run covers the five characters, counting each tab as one. The contents are
        // set before editing starts, so the session begins with the stops in place.
        area->setCLVContents({QStringLiteral("a\tb\tc"), {TextRun{0, 5, attributes}}});
        area->startEditingAtPoint(std::nullopt, &view);
    }

    // Half a marker height above the box's top edge at 50, which is the middle of the strip from
    // 40.4 to 50.
    double markerY() const { return 50 - 4.8; }
};

TEST(CLVTextAreaTabMarkers, markerDragsMoveTheStopsOfTheText)
{
    TabMarkersFixture fixture;
    ASSERT_EQ(stopPositions(fixture.area->graphicTabs()), (std::vector<double>{36, 72, 108}));
    std::optional<TabMarkerGrab> grab;
    // With no modifier the press changes no stop but fills in the grab that the later drags work
    // from. The x of 172 is the centre of the stop at 72, which has index 1.
    EXPECT_TRUE(fixture.area->checkTabAdjustAtPoint({172, fixture.markerY()}, 0, false, &grab));
    ASSERT_TRUE(grab);
    EXPECT_EQ(grab->stop, 1u);
    // Within the dead zone of the last position nothing moves; then the stop alone, then with
    // Option the later ones along.
    const double left = grab->box.origin.x;
    EXPECT_FALSE(fixture.area->dragTabStop(*grab, 172.5 - left, false));
    EXPECT_TRUE(fixture.area->dragTabStop(*grab, 190 - left, false));
    EXPECT_EQ(stopPositions(fixture.area->graphicTabs()), (std::vector<double>{36, 90, 108}));
    // The shift counts from where the previous drag left the stop: 202 - 100 = 102 is 12 past 90,
    // so the stop at 108 goes to 120. Counted from the original 72 it would have been 30. The next
    // call, half a point further on, falls in the dead zone again.
    EXPECT_TRUE(fixture.area->dragTabStop(*grab, 202 - left, true));
    EXPECT_FALSE(fixture.area->dragTabStop(*grab, 202.5 - left, true));
    EXPECT_EQ(stopPositions(fixture.area->graphicTabs()), (std::vector<double>{36, 102, 120}));
    // The text's paragraph style carries the stops, as one undoable change.
    const ParagraphStyle &style = *fixture.area->clvAttributedContents().runs.front().attributes->paragraphStyle;
    ASSERT_EQ(style.tabStops.size(), 3u);
    EXPECT_EQ(style.tabStops[1].location, 102);
}

TEST(CLVTextAreaTabMarkers, commandClicksRemoveAndAddStops)
{
    TabMarkersFixture fixture;
    EXPECT_TRUE(fixture.area->checkTabAdjustAtPoint({172, fixture.markerY()}, kCommandKeyModifierFlag, false, nullptr));
    EXPECT_EQ(stopPositions(fixture.area->graphicTabs()), (std::vector<double>{36, 108}));
    // Here x 150 is position 50, clear of the remaining markers, whose zones end at 139.36 and
    // begin at 204.64. The click therefore adds a stop, and it is filed between its neighbours in
    // ascending order.
    EXPECT_TRUE(fixture.area->checkTabAdjustAtPoint({150, fixture.markerY()}, kCommandKeyModifierFlag, false, nullptr));
    EXPECT_EQ(stopPositions(fixture.area->graphicTabs()), (std::vector<double>{36, 50, 108}));
    // Outside the strip the press is not the markers'.
    EXPECT_FALSE(fixture.area->checkTabAdjustAtPoint({150, 70}, kCommandKeyModifierFlag, false, nullptr));
}

TEST(CLVTextAreaTabMarkers, aPressWithTheCaretIsUsedButChangesNothing)
{
    TabMarkersFixture fixture;
    // A range of length 0 is a caret, which disables the markers. The press in the strip still
    // returns true, so a caller must not take true to mean that a stop changed.
    fixture.view.editor.setSelectedRange({1, 0});
    EXPECT_FALSE(fixture.area->tabMarkersEnabled());
    EXPECT_TRUE(fixture.area->checkTabAdjustAtPoint({172, fixture.markerY()}, kCommandKeyModifierFlag, false, nullptr));
    fixture.view.editor.selectAll();
    EXPECT_EQ(stopPositions(fixture.area->graphicTabs()), (std::vector<double>{36, 72, 108}));
}

TEST(CLVTextAreaTabMarkers, theContextualMenuChecksTheStopsAlignmentAndOffersItsLeaders)
{
    TabMarkersFixture fixture;
    auto dashed = std::make_shared<CLVMutableDashPattern>();
    dashed->setNameDash(QStringLiteral("Fine"));
    const std::vector<std::shared_ptr<const CLVDashPattern>> named{dashed};
    std::vector<EditTextMenuItem> menu = fixture.area->tabsContextualMenu({172, fixture.markerY()}, named);
    // The count comes from the list of type names, so the indexes below follow it if an alignment
    // is added.
    const int alignments = CLVTabStop::typeTabStopNameStrings().size();
    // The alignments, a separator, then "Leader" with its submenu.
    ASSERT_EQ(static_cast<int>(menu.size()), alignments + 2);
    int checked = 0;
    for (int i = 0; i < alignments; ++i)
        checked += menu[i].checked;
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(menu[alignments].separator);
    EXPECT_EQ(menu[alignments + 1].title, QStringLiteral("Leader"));
    EXPECT_TRUE(fixture.area->tabsContextualMenu({20, 20}).empty());
    // Choosing the second alignment changes the stop's type.
    menu[1].action();
    // The expected type is read back from the chosen item's title, so the check holds whatever
    // alignment stands second. Index 1 is the stop at 72, the one under the click.
    EXPECT_EQ(fixture.area->graphicTabs()->stopsTab()->at(1).typeTabStop(),
              CLVTabStop::typeTabStopFromString(menu[1].title, true));

    // The menu is built anew on every call because the check marks are fixed when it is built; an
    // older copy would still show the previous choice.
    const auto leaderItems = [&] {
        return fixture.area->tabsContextualMenu({172, fixture.markerY()}, named).back().submenu;
    };
    const auto titlesOf = [](const std::vector<EditTextMenuItem> &items) {
        QStringList titles;
        for (const EditTextMenuItem &item : items)
            titles << (item.separator ? QStringLiteral("-") : item.title + (item.checked ? QStringLiteral("*") : QString()));
        return titles;
    };
    const auto leaderOfStop = [&] { return fixture.area->graphicTabs()->stopsTab()->at(1).leaderTabStop(); };
    std::vector<EditTextMenuItem> leaders = leaderItems();
    EXPECT_EQ(titlesOf(leaders), (QStringList{QStringLiteral("None*"), QStringLiteral("-"), QStringLiteral("Solid"),
                                              QStringLiteral("Dots"), QStringLiteral("-"), QStringLiteral("Fine")}));
    leaders[3].action(); // Dots
    ASSERT_TRUE(leaderOfStop() && leaderOfStop()->onLeader());
    EXPECT_EQ(leaderOfStop()->typeLeader(), kTabLeaderDots);
    EXPECT_EQ(titlesOf(leaderItems())[3], QStringLiteral("Dots*"));
    // Choosing a named pattern also turns the type from dots back to solid, and the check mark
    // then stands on the pattern, not on Solid.
    leaderItems()[5].action(); // the named pattern: a solid leader dashed so
    ASSERT_TRUE(leaderOfStop() && leaderOfStop()->onLeader());
    EXPECT_EQ(leaderOfStop()->typeLeader(), kTabLeaderSolid);
    ASSERT_NE(leaderOfStop()->dashPatternLeader(), nullptr);
    EXPECT_EQ(leaderOfStop()->dashPatternLeader()->nameDash(), QStringLiteral("Fine"));
    EXPECT_EQ(titlesOf(leaderItems()), (QStringList{QStringLiteral("None"), QStringLiteral("-"), QStringLiteral("Solid"),
                                                    QStringLiteral("Dots"), QStringLiteral("-"), QStringLiteral("Fine*")}));
    leaderItems()[0].action(); // None: off, and the pattern dropped
    ASSERT_TRUE(leaderOfStop().has_value());
    EXPECT_FALSE(leaderOfStop()->onLeader());
    EXPECT_EQ(leaderOfStop()->dashPatternLeader(), nullptr);
    // The named patterns' pictures share one scale, the longest pattern filling the 40 pixels; a
    // pattern that does not dash is drawn solid.
    auto wide = std::make_shared<CLVMutableDashPattern>();
    wide->setNameDash(QStringLiteral("Wide"));
    wide->setDash(true);
    wide->setPatternDash({10, 10});
    wide->setCountDash(2);
    auto fine = std::make_shared<CLVMutableDashPattern>(*wide);
    // The copy keeps dashing on and a count of 2, so the third length, 99, is left out of both the
    // picture and the scale.
    fine->setNameDash(QStringLiteral("Fine"));
    fine->setPatternDash({2, 3, 99});
    const std::vector<EditTextMenuItem> pictured =
        fixture.area->tabsContextualMenu({172, fixture.markerY()}, {wide, fine, dashed}).back().submenu;
    ASSERT_EQ(pictured.size(), 8u);
    EXPECT_FALSE(pictured[2].dashPicture.has_value()) << "Solid has no picture";
    // The longest counted pattern is 10 + 10 = 20, so the shared scale is 40 / 20 = 2. The finer
    // one becomes 2 x 2 = 4 and 3 x 2 = 6.
    EXPECT_EQ(pictured[5].dashPicture, (std::vector<double>{20, 20}));
    EXPECT_EQ(pictured[6].dashPicture, (std::vector<double>{4, 6})) << "only the counted lengths";
    // An empty picture differs from no picture: the optional holds a list without lengths, while
    // the Solid item has no value at all.
    EXPECT_EQ(pictured[7].dashPicture, std::vector<double>{});
    // A stop index past the record's stops changes nothing.
    fixture.area->tabTypeLeaderAction(99, kTabLeaderSolid);
    EXPECT_FALSE(leaderOfStop()->onLeader());
}

TEST(CLVTextAreaParagraph, theCurrentParagraphAndWhatApplyingOneKeeps)
{
    TabMarkersFixture fixture;
    fixture.area->setLineFragmentPadding(7);
    EXPECT_EQ(fixture.area->graphicParagraph().lineFragmentPadding(), 7);
    // Editing with the whole text selected: the selection reaches the end.
    EXPECT_FALSE(fixture.area->anyParagraph());
    // Two characters from the start stop short of the end of the five, unlike the full selection
    // before.
    fixture.view.editor.setSelectedRange({0, 2});
    EXPECT_TRUE(fixture.area->anyParagraph());

    CLVParagraph centred;
    centred.setCLVTextAlignment(kTextAlignmentCenter);
    fixture.view.editor.selectAll();
    // Applying the paragraph this way takes its alignment but keeps the three stops already in the
    // text, although the paragraph brings none.
    fixture.area->setRespectingTabsGraphicParagraph(centred);
    const auto styleOfText = [&fixture] {
        return *fixture.area->clvAttributedContents().runs.front().attributes->paragraphStyle;
    };
    EXPECT_EQ(styleOfText().alignment, kTextAlignmentCenter);
    EXPECT_EQ(styleOfText().tabStops.size(), 3u);
    // The reader's form takes the paragraph's own style, without the text's stops.
    fixture.area->setGraphicParagraph(centred);
    EXPECT_TRUE(styleOfText().tabStops.empty());
    EXPECT_EQ(fixture.view.editor.string(), QStringLiteral("a\tb\tc"));

    fixture.area->endEditingInView(&fixture.view);
    EXPECT_FALSE(fixture.area->anyParagraph());
    // Position 5 is just past the last character, so there is no paragraph style to read there.
    EXPECT_FALSE(fixture.area->paragraphDataForRange({5, 0}).has_value());
    const std::optional<QByteArray> data = fixture.area->paragraphDataForRange({0, 1});
    ASSERT_TRUE(data.has_value());
    // A binary property list begins with these letters.
    EXPECT_TRUE(data->startsWith("bplist"));
}

TEST(CLVTextAreaMeasurements, theFirstGlyphAfterBlanksAndTheFirstLineOfAnEmptyArea)
{
    DrawnTextAreaFixture blanks(dejaVuText(QStringLiteral("  W and more"), 24, Color::gray(0)), {{0, 0}, {300, 60}});
    DrawnTextAreaFixture plain(dejaVuText(QStringLiteral("W"), 24, Color::gray(0)), {{0, 0}, {300, 60}});
    Size afterBlanks;
    Size alone;
    // Starting from -1 shows that the call really wrote the padding. The second call passes null
    // for it, which is allowed.
    double padding = -1;
    ASSERT_TRUE(blanks.area->firstGlyphSize(&afterBlanks, &padding));
    ASSERT_TRUE(plain.area->firstGlyphSize(&alone, nullptr));
    EXPECT_NEAR(afterBlanks.width, alone.width, 0.01);
    // The match alone would also hold if both widths were zero, so a lower bound is checked too.
    EXPECT_GT(afterBlanks.width, 15);
    EXPECT_EQ(padding, blanks.area->lineFragmentPadding());

    DrawnTextAreaFixture empty(AttributedText{}, {{0, 0}, {300, 60}});
    const std::optional<TextFirstLineMetrics> metrics = empty.area->firstLineMetrics();
    ASSERT_TRUE(metrics.has_value());
    // An area without text has no lines, yet it still reports a line height and a baseline.
    EXPECT_EQ(metrics->lineCount, 0);
    EXPECT_GT(metrics->lineHeight, 0);
    EXPECT_GT(metrics->firstBaseline, metrics->ascent * 0.5);
    const std::optional<TextFirstLineMetrics> lines = blanks.area->firstLineMetrics();
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(lines->lineCount, 1);
}

} // namespace
} // namespace velloran::test
