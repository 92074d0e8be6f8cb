/*
 * Follows tab settings from the area that holds them to the glyphs they move. A setting made with
 * one tab stop and a leader is given to an area, written to a property list and read into a second
 * area, whose paragraph styles must then carry the stops. The last test skips the property list:
 * it applies the settings to the paragraphs directly and asks the layout manager where a character
 * landed. The helpers build text of a single centred run, so differences between paragraphs seen
 * later come from the settings.
 */
#include "text/area/CLVTextArea.h"

#include "model/archive/CLVArchiveStore.h"
#include "platform/PropertyList.h"
#include "text/layout/TextContainer.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"

#include "support/TestFonts.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Centre alignment serves as a marker: it must still be there after tab stops have been put into
// the same paragraph style.
AttributedText tabsAreaText(const QString &text)
{
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = test::dejaVuSans(12);
    ParagraphStyle style;
    style.alignment = kTextAlignmentCenter;
    attributes->paragraphStyle = style;
    return {text, {{0, text.size(), attributes}}};
}

CLVTabs tabsAreaSetting(double position, CLVRange range, std::uint64_t type = kTabStopLeft)
{
    // The default setting supplies what is not set here; its own list of stops is replaced by the
    // single stop.
    CLVTabs tabs = CLVTabs::makeDefaultDefault();
    CLVTabStop stop;
    stop.setPositionTabStop(position);
    stop.setTypeTabStop(type);
    CLVTabLeader leader;
    // The leader is switched on so that anyTabLeaders can show, after a round trip, that it was
    // stored with its stop.
    leader.setOnLeader(true);
    stop.setLeaderTabStop(leader);
    tabs.setStopsTab(std::vector<CLVTabStop>{stop});
    tabs.setRangeTab(range);
    return tabs;
}

const ParagraphStyle &paragraphAt(const CLVTextArea &area, Index index)
{
    // A run covers its location up to, but not including, location plus length. A run without a
    // paragraph style is passed over and so ends in the failure below.
    for (const TextRun &run : area.clvAttributedContents().runs)
        if (index >= run.location && index < run.location + run.length && run.attributes->paragraphStyle)
            return *run.attributes->paragraphStyle;
    // A reference has to be returned even after a failure, and ADD_FAILURE does not stop the test,
    // so the empty style is static and outlives the call.
    static const ParagraphStyle none;
    ADD_FAILURE() << "no paragraph style at " << index;
    return none;
}

TEST(CLVTextAreaTabs, settingsComeBackThroughAnArchiveStoreAndReachTheParagraphs)
{
    CLVTextArea area;
    // The first paragraph takes characters 0 to 7 with its newline, the second 8 to 17, which
    // makes 18 in all.
    area.setCLVContents(tabsAreaText(QStringLiteral("one\ttwo\nthree\tfour")));
    // Out of order, and the last one running past the text: writing cleans the list.
    area.setTabs(std::vector<CLVTabs>{tabsAreaSetting(120, {8, 40}, kTabStopRight), tabsAreaSetting(60, {0, 8})});
    CLVArchiveStore store;
    // The writing and the reading area are given the same store, each before its property list is
    // made or loaded.
    area.setArchiveStoreRef(&store);
    const PlistDictionary written = area.propertyListRepresentation();
    ASSERT_EQ(written.value(QStringLiteral("Tabs")).toArray().count(), 2);

    CLVTextArea read;
    read.setArchiveStoreRef(&store);
    read.loadPropertyListRepresentation(written);
    ASSERT_TRUE(read.tabs());
    ASSERT_EQ(read.tabs()->size(), 2u);
    EXPECT_EQ((*read.tabs())[0].rangeTab(), (CLVRange{0, 8}));
    // The range was given as 8 with length 40, which would end at 48; the text ends at 18, so the
    // length is cut to 10.
    EXPECT_EQ((*read.tabs())[1].rangeTab(), (CLVRange{8, 10}));
    EXPECT_TRUE((*read.tabs())[1].anyTabLeaders());

    // Character 2 lies in "one" and character 12 in "three", so each lookup falls under a
    // different setting.
    const ParagraphStyle &first = paragraphAt(read, 2);
    ASSERT_EQ(first.tabStops.size(), 1u);
    EXPECT_EQ(first.tabStops[0].location, 60);
    EXPECT_EQ(first.alignment, kTextAlignmentCenter);  // the run keeps its own paragraph settings
    const ParagraphStyle &second = paragraphAt(read, 12);
    ASSERT_EQ(second.tabStops.size(), 1u);
    EXPECT_EQ(second.tabStops[0].location, 120);
    EXPECT_EQ(second.tabStops[0].alignment, kTextAlignmentRight);
}

TEST(CLVTextAreaTabs, aLoneDefaultSettingIsNotWritten)
{
    CLVTextArea area;
    area.setCLVContents(tabsAreaText(QStringLiteral("abc")));
    CLVTabs lone = CLVTabs::makeDefaultDefault();
    // The range covers the whole text with default values, so leaving the key out loses nothing.
    lone.setRangeTab({0, 3});
    area.setTabs(std::vector<CLVTabs>{lone});
    EXPECT_FALSE(area.propertyListRepresentation().contains(QStringLiteral("Tabs")));
}

TEST(CLVTextAreaTabs, aStoredSettingPastTheTextIsDroppedFromTheParagraphs)
{
    CLVTextArea source;
    source.setCLVContents(tabsAreaText(QStringLiteral("a\tb")));
    PlistDictionary stored = source.propertyListRepresentation();
    // The text has three characters and this range starts at 10, so no part of it can be kept by
    // shortening. It goes straight into the property list because setting it on an area would not
    // test the reading side.
    CLVTabs past = tabsAreaSetting(90, {10, 5});
    PlistArray tabs;
    tabs.append(past.propertyListRepresentation());
    stored.insert(QStringLiteral("Tabs"), PlistValue(tabs));

    CLVTextArea read;
    read.loadPropertyListRepresentation(stored);
    for (const TextTabStop &stop : paragraphAt(read, 1).tabStops)
        EXPECT_NE(stop.location, 90);
    // Not an array: an empty list, and the text as stored.
    stored.insert(QStringLiteral("Tabs"), PlistValue::string(QStringLiteral("tabs")));
    // The same area is loaded a second time, so the list from the first load must be replaced: the
    // optional is set, but holds nothing.
    read.loadPropertyListRepresentation(stored);
    ASSERT_TRUE(read.tabs());
    EXPECT_TRUE(read.tabs()->empty());
    EXPECT_EQ(read.clvContents(), QStringLiteral("a\tb"));
}

// The layout manager puts the text after a tab at the stop the area's setting gives.
TEST(CLVTextAreaTabs, layoutHonoursTheStopsOfTheSettings)
{
    struct Case {
        std::uint64_t type;
        QString text;
        Index measured;  // the character whose left edge (or right, for a right stop) is checked
        bool rightEdge;
    };
    // Character 5 is the final "e" of "wide", whose right edge meets a right stop; character 4 of
    // the last text is the point in "12.50".
    const Case cases[] = {
        {kTabStopLeft, QStringLiteral("a\tb"), 2, false},
        {kTabStopRight, QStringLiteral("a\twide"), 5, true},
        {kTabStopDecimal, QStringLiteral("a\t12.50"), 4, false},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.type);
        CLVTextArea area;
        area.setCLVContents(tabsAreaText(test.text));
        area.setTabs(std::vector<CLVTabs>{tabsAreaSetting(100, {0, test.text.size()}, test.type)});
        // The storage below is built from the area's runs, so the stops must be in their paragraph
        // styles before that.
        area.applyTabsToParagraphs();
        // Left aligned, so that only the stop places the text.
        TextStorage storage(area.clvAttributedContents());
        storage.addAttributes({0, storage.length()}, [](TextRunAttributes &attributes) {
            attributes.paragraphStyle->alignment = kTextAlignmentLeft;
        });
        TextLayoutManager manager;
        manager.setTextStorage(&storage);
        auto container = std::make_shared<TextContainer>(Size{300, 100});
        // With no padding a line starts at x = 0 of the container, so the stop's position can be
        // compared with the rectangle directly.
        container->setLineFragmentPadding(0);
        ASSERT_TRUE(manager.addTextContainer(container));
        const std::vector<Rect> rects = manager.rectsForCharacterRange({test.measured, 1}, *container);
        ASSERT_FALSE(rects.empty());
        // A decimal stop puts the point itself at the stop.
        const double edge = test.rightEdge ? rects.front().maxX() : rects.front().minX();
        EXPECT_NEAR(edge, 100, 1.0);
    }
}

} // namespace
} // namespace velloran
