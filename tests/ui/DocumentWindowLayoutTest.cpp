/*
 * Feeds plain numbers to the window layout functions and compares the rectangles and sizes they
 * return, so no widget or window is made. In the first test one input is laid out several times
 * with single fields changed in between, so its later checks build on the earlier state. The
 * others cover the smallest content size, the room an opening drawer needs and the place of the
 * zoom strip.
 */
#include "ui/context/DocumentWindowLayout.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

TEST(DocumentWindowLayout, drawersTakeTheirStripsAndTheScrollViewTheRest)
{
    WindowContentInput input;
    input.content = {1000, 700};
    input.attributesBarShown = true;
    input.attributesBarHeight = 26;
    input.layers = {DrawerState::Open, DrawerEdge::Left, 266};
    input.details = {DrawerState::Open, DrawerEdge::Right, 260};
    const WindowContentFrames frames = layOutWindowContent(input);
    // The bar spans the whole top; the drawers stand below it.
    EXPECT_EQ(frames.attributesBar, (Rect{{0, 0}, {1000, 26}}));
    EXPECT_EQ(frames.layersDrawer, (Rect{{0, 26}, {266, 674}}));
    EXPECT_EQ(frames.detailsDrawer, (Rect{{740, 26}, {260, 674}}));
    // The scroll view gets what is left: 1000 - 266 - 260 = 474 wide and 700 - 26 = 674 high.
    EXPECT_EQ(frames.scrollView, (Rect{{266, 26}, {474, 674}}));

    input.attributesBarShown = false;
    input.layers.state = DrawerState::Closed;
    const WindowContentFrames closed = layOutWindowContent(input);
    EXPECT_FALSE(closed.layersDrawer);
    EXPECT_EQ(closed.detailsDrawer, (Rect{{740, 0}, {260, 700}}));
    EXPECT_EQ(closed.scrollView, (Rect{{0, 0}, {740, 700}}));

    // Drawers wider than the window never give a negative scroll view.
    input.details.width = 5000;
    EXPECT_EQ(layOutWindowContent(input).scrollView.width(), 0);
    // A clip width of 3 is raised to 10, while the height of 400 passes unchanged.
    EXPECT_EQ(clipViewSize({3, 400}), (Size{10, 400}));
}

TEST(DocumentWindowLayout, minimumSizeAndRoomForOpeningDrawers)
{
    const DrawerSlot closed{};
    const DrawerSlot layersOpen{DrawerState::Open, DrawerEdge::Left, 266};
    const DrawerSlot detailsOpen{DrawerState::Open, DrawerEdge::Right, 260};
    // A closed drawer still reserves 150 beside the canvas's 110; an open one reserves its width
    // plus 100, as 266 + 100 = 366 on the next line.
    EXPECT_EQ(minimumContentSizeForDrawers(closed, closed), (Size{110 + 150 + 150, 310}));
    EXPECT_EQ(minimumContentSizeForDrawers(layersOpen, detailsOpen), (Size{110 + 366 + 360, 310}));
    // Opening the layers drawer beside an open details drawer.
    EXPECT_EQ(contentSizeForOpeningDrawer({400, 200}, 266, detailsOpen), (Size{110 + 260 + 266, 310}));
    // A larger window keeps its size.
    EXPECT_EQ(contentSizeForOpeningDrawer({1200, 900}, 266, closed), (Size{1200, 900}));
}

TEST(DocumentWindowLayout, theZoomStripStandsUnderALeftDrawerOrBesideTheScrollBar)
{
    EXPECT_EQ(placeZoomStrip(266, false).place, ZoomStripPlace::UnderLeftDrawer);
    EXPECT_EQ(placeZoomStrip(266, true).width, 266);
    EXPECT_EQ(placeZoomStrip(0, false).place, ZoomStripPlace::BesideScrollBar);
    EXPECT_EQ(placeZoomStrip(0, false).width, 200);
    EXPECT_EQ(placeZoomStrip(0, true).place, ZoomStripPlace::Hidden);
}

} // namespace
} // namespace velloran
