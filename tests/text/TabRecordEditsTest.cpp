// Tab records following edits and being replaced over a range, and the area's undoable setter.
#include "text/area/CLVTextArea.h"
#include "text/tabs/TabRecordEdits.h"

#include "model/document/CLVDocument.h"
#include "platform/UndoManager.h"
#include "support/FakeViewHost.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Checks how a list of tab records keeps pace with its text: edits shift, grow, shrink or drop
// records, and setting tabs over a range splits them. The helpers build records with one stop
// each, so a stop's position shows which record a piece came from. In the expected results the
// records stay in order and adjoin without a gap. The last test goes through a text area and its
// document's undo manager, where setting equal tabs must leave nothing to undo.
CLVTabs tabRecordAt(Index location, Index length, double stop)
{
    CLVTabs tabs = CLVTabs::makeDefaultDefault();
    CLVTabStop tabStop;
    tabStop.setPositionTabStop(stop);
    tabs.setStopsTab(std::vector<CLVTabStop>{tabStop});
    tabs.setRangeTab({location, length});
    return tabs;
}

// Keeps the ranges alone, so a comparison says nothing about stops; tests that care about them
// check them separately.
std::vector<CLVRange> recordRanges(const std::vector<CLVTabs> &records)
{
    std::vector<CLVRange> ranges;
    for (const CLVTabs &record : records)
        ranges.push_back(record.rangeTab());
    return ranges;
}

// Three records: [0, 10), [10, 20), [20, 30).
std::vector<CLVTabs> threeTabRecords()
{
    return {tabRecordAt(0, 10, 40), tabRecordAt(10, 10, 80), tabRecordAt(20, 10, 120)};
}

TEST(TabRecordEdits, recordsFollowInsertionsAndDeletionsBeforeInsideAndOverThem)
{
    struct Row {
        const char *name;
        bool insert;
        CLVRange edit;
        std::vector<CLVRange> expected;
    };
    // In the last row, deleting 15 to 22 takes five from the second record and three from the
    // third, which leaves {10, 5} and {15, 7}.
    const Row rows[] = {
        {"three inserted inside the first: it grows, the others move", true, {4, 3}, {{0, 13}, {13, 10}, {23, 10}}},
        {"inserted at the second's start: the first grows at its end", true, {10, 2}, {{0, 12}, {12, 10}, {22, 10}}},
        {"inserted inside the last: earlier records stay", true, {25, 1}, {{0, 10}, {10, 10}, {20, 11}}},
        {"the first's last two deleted", false, {8, 2}, {{0, 8}, {8, 10}, {18, 10}}},
        {"deleted wholly before the last two", false, {2, 3}, {{0, 7}, {7, 10}, {17, 10}}},
        {"the whole second deleted", false, {10, 10}, {{0, 10}, {10, 10}}},
        {"cut from the left of the third", false, {15, 8}, {{0, 10}, {10, 5}, {15, 7}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Built anew for each row, since both functions change the list in place.
        std::vector<CLVTabs> records = threeTabRecords();
        if (row.insert)
            tabRecordsInsertingRange(records, row.edit);
        else
            tabRecordsDeletingRange(records, row.edit);
        EXPECT_EQ(recordRanges(records), row.expected);
    }
}

TEST(TabRecordEdits, settingTheMiddleThirdSplitsTheWholeTextsRecordAndTheSameTabsChangeNothing)
{
    const std::vector<CLVTabs> whole{tabRecordAt(0, 30, 40)};
    // The new tabs carry the range {0, 0}, but the range argument decides where they go, so the
    // middle record becomes {10, 10}. The pieces on both sides keep the old stop at 40.
    const std::optional<std::vector<CLVTabs>> split = tabRecordsSettingRange(whole, tabRecordAt(0, 0, 100), {10, 10}, 30);
    ASSERT_TRUE(split);
    EXPECT_EQ(recordRanges(*split), (std::vector<CLVRange>{{0, 10}, {10, 10}, {20, 10}}));
    EXPECT_EQ((*split)[1].stopsTab()->front().positionTabStop(), 100);
    EXPECT_EQ((*split)[2].stopsTab()->front().positionTabStop(), 40);

    // Equal tabs over the same range give no result, so the caller knows that there is nothing to
    // store.
    EXPECT_FALSE(tabRecordsSettingRange(*split, tabRecordAt(0, 0, 100), {10, 10}, 30));
    // Over two records: the first keeps its head, the second its tail.
    const std::optional<std::vector<CLVTabs>> over = tabRecordsSettingRange(threeTabRecords(), tabRecordAt(0, 0, 60), {5, 10}, 30);
    ASSERT_TRUE(over);
    // The range 5 to 14 cuts the first record to {0, 5} and leaves {15, 5} of the second; the
    // third is untouched.
    EXPECT_EQ(recordRanges(*over), (std::vector<CLVRange>{{0, 5}, {5, 10}, {15, 5}, {20, 10}}));
}

TEST(TabRecordEdits, anAreaSettingTheSameTabsAgainLeavesNoUndoStep)
{
    CLVDocument document;
    test::FakeViewHost view;
    test::FakeDocumentController controller{&document, &view};
    auto area = std::make_shared<CLVTextArea>();
    area->setCLVContents({QString(30, QLatin1Char('x')), {}});
    // The area is not added to the document, so this controller is its link to it.
    area->copyControllerTriad(&controller, nullptr);
    UndoManager &undo = document.undoManager();
    // Groups are opened and closed by hand, so the two settings cannot merge into one step.
    undo.setGroupsByEvent(false);
    undo.beginUndoGrouping();
    area->fullRangeSetGraphicTabs(tabRecordAt(0, 30, 40));
    undo.endUndoGrouping();
    undo.beginUndoGrouping();
    area->setGraphicTabsWithRange(tabRecordAt(0, 0, 40), {0, 30});
    undo.endUndoGrouping();
    // Had the second setting recorded a step, this undo would take back that one and the tabs
    // would still be there.
    ASSERT_TRUE(undo.undo());
    EXPECT_FALSE(area->tabs().has_value()) << "the only step was the first setting";
    EXPECT_FALSE(undo.canUndo());
    EXPECT_FALSE(area->anyTabs());
}

} // namespace
} // namespace velloran
