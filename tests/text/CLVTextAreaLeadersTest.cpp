#include "text/area/CLVTextArea.h"

#include "platform/GraphicsContext.h"
#include "text/layout/TextContainer.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"

#include "support/TestFonts.h"

#include <gtest/gtest.h>

#include <QImage>

namespace velloran {
namespace {

constexpr double kLeaderAreaStop = 150;
constexpr Point kLeaderAreaOrigin{10, 20};

// "ab<tab>cd" and a second line "x<tab>y": DejaVu Sans 12 in blue, one left stop at 150; the
// area's box starts at (10, 20).
struct LeaderAreaFixture {
    CLVTextArea area;
    TextStorage storage;
    TextLayoutManager manager;
    std::shared_ptr<TextContainer> container = std::make_shared<TextContainer>(Size{300, 200});
    QImage image{340, 120, QImage::Format_ARGB32_Premultiplied};

    explicit LeaderAreaFixture(bool leaderOn, CLVRange settingRange = {0, 8})
    {
        auto attributes = std::make_shared<TextRunAttributes>();
        attributes->font = test::dejaVuSans(12);
        attributes->foreColor = Color::srgb(0, 0, 1);
        attributes->paragraphStyle = ParagraphStyle{};
        area.setCLVContents({QStringLiteral("ab\tcd\nx\ty"), {{0, 9, attributes}}});
        CLVTabs tabs = CLVTabs::makeDefaultDefault();
        CLVTabStop stop;
        stop.setPositionTabStop(kLeaderAreaStop);
        CLVTabLeader leader;
        leader.setOnLeader(leaderOn);
        leader.setTypeLeader(kTabLeaderSolid);
        stop.setLeaderTabStop(leader);
        tabs.setStopsTab(std::vector<CLVTabStop>{stop});
        tabs.setRangeTab(settingRange);
        area.setTabs(std::vector<CLVTabs>{tabs});
        area.applyTabsToParagraphs();
        area.setHiddenBounds({kLeaderAreaOrigin.x, kLeaderAreaOrigin.y, 300, 200});
        storage.setAttributedText(area.clvAttributedContents());
        manager.setTextStorage(&storage);
        manager.addTextContainer(container);
        image.fill(Qt::transparent);
        GraphicsContext context(image, 1);
        area.drawLeadersWithLayoutManager(context, manager, {0, storage.length()}, *container, nullptr);
    }

    // Covered pixels in the band of the line that holds the character, between two x values of
    // the container.
    int coveredInLine(Index character, double fromX, double toX)
    {
        const Rect line = manager.lineFragmentRectForGlyphAtIndex(character);
        int covered = 0;
        for (int y = int(kLeaderAreaOrigin.y + line.minY()); y < int(kLeaderAreaOrigin.y + line.maxY()); ++y)
            for (int x = int(kLeaderAreaOrigin.x + fromX); x < int(kLeaderAreaOrigin.x + toX); ++x)
                covered += qAlpha(image.pixel(x, y)) > 0;
        return covered;
    }
};

TEST(CLVTextAreaLeaders, aLeaderFillsTheTabBetweenTheTextAndTheStopInTheTextColour)
{
    LeaderAreaFixture fixture(true);
    // The tab after "ab" runs to the stop at 150; the leader lies within it on the first line.
    const double tabStart = fixture.manager.locationForGlyphAtIndex(2)->x;
    EXPECT_GT(fixture.coveredInLine(2, tabStart + 6, kLeaderAreaStop - 8), 100);
    EXPECT_EQ(fixture.coveredInLine(2, 0, tabStart), 0);
    // The stop counts from the line's padding: the leader ends short of it.
    EXPECT_EQ(fixture.coveredInLine(2, kLeaderAreaStop + kDefaultLineFragmentPadding, 300), 0);
    // The second line's tab is covered by the setting too.
    EXPECT_GT(fixture.coveredInLine(7, 30, kLeaderAreaStop - 8), 100);
    // In the text's colour.
    const Rect line = fixture.manager.lineFragmentRectForGlyphAtIndex(2);
    bool blue = false;
    for (int y = int(kLeaderAreaOrigin.y + line.minY()); y < int(kLeaderAreaOrigin.y + line.maxY()); ++y) {
        const QRgb pixel = fixture.image.pixel(int(kLeaderAreaOrigin.x + 100), y);
        blue = blue || (qAlpha(pixel) > 100 && qBlue(pixel) > 100 && qRed(pixel) == 0 && qGreen(pixel) == 0);
    }
    EXPECT_TRUE(blue);
}

TEST(CLVTextAreaLeaders, noLeaderIsDrawnWhenItIsOffOrTheTabLiesOutsideTheSetting)
{
    LeaderAreaFixture off(false);
    EXPECT_EQ(off.coveredInLine(2, 0, 300), 0);
    // The setting covers the first line only.
    LeaderAreaFixture firstLine(true, {0, 5});
    EXPECT_GT(firstLine.coveredInLine(2, 30, kLeaderAreaStop - 8), 100);
    EXPECT_EQ(firstLine.coveredInLine(7, 0, 300), 0);
}

TEST(CLVTextAreaLeaders, theStopIsTheFirstRightOfTheTabsGlyph)
{
    LeaderAreaFixture fixture(true);
    std::vector<CLVTabStop> stops(3);
    stops[0].setPositionTabStop(5);
    stops[1].setPositionTabStop(80);
    stops[2].setPositionTabStop(200);
    // The tab after "ab" starts near 14: the stop at 80; the one after "x" likewise.
    EXPECT_EQ(CLVTextArea::locateTabStopWithTabStops(stops, fixture.manager, 2), 1);
    stops[1].setPositionTabStop(10);
    EXPECT_EQ(CLVTextArea::locateTabStopWithTabStops(stops, fixture.manager, 2), 2);
    stops.pop_back();
    EXPECT_FALSE(CLVTextArea::locateTabStopWithTabStops(stops, fixture.manager, 2).has_value());
}

} // namespace
} // namespace velloran
