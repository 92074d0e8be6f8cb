// The document's page geometry over its canvas, the print range, union bounds and visibility.
#include "GroupTestFixture.h"
#include "ModelTestSupport.h"
#include "PagesTestSupport.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::PageTiling;
using test::TestBoxGraphic;

TEST(DocumentPages, pageRectanglesAndNumbersInBothOrders)
{
    struct Row {
        const char *name;
        bool acrossFirst;
        Point point;
        // Page numbers count from 1 while indexes count from 0, so the page numbered 5 is the one
        // at index 4.
        Index pageOfPoint;
        Index index;
        Rect pageBounds;
    };
    // The expected values follow from a margin of 36 and pages of 612 by 792. Point (700, 900)
    // lies in column (700 - 36) / 612 = 1 and row (900 - 36) / 792 = 1, so across first gives 1 *
    // 3 + 1 + 1 = 5 and down first gives 1 * 2 + 1 + 1 = 4. Points off the pages are not clamped:
    // row -1 gives -1 * 3 + 0 + 1 = -2, and column 3 of row 0 gives 4, a number the second row's
    // first page has too.
    const Row rows[] = {
        {"across first", true, {700, 900}, 5, 4, {648, 828, 612, 792}},
        {"down first", false, {700, 900}, 4, 4, {1260, 36, 612, 792}},
        {"above the first row, across first", true, {100, 10}, -2, 0, {36, 36, 612, 792}},
        {"right of the last column is no page of the first row", true, {36 + 3 * 612 + 5, 100}, 4, 2,
         {1260, 36, 612, 792}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVDocument document;
        test::layOutPages(document, {.across = 3, .down = 2, .acrossFirst = row.acrossFirst});
        EXPECT_EQ(document.pageNumberOfPoint(row.point), row.pageOfPoint);
        EXPECT_EQ(document.boundsOfPage(row.index), row.pageBounds);
        EXPECT_EQ(document.printPageCount(), 6);
        EXPECT_EQ(document.documentSize(), (Size{3 * 612, 2 * 792}));
        EXPECT_EQ(document.canvasSize(), (Size{3 * 612 + 72, 2 * 792 + 72}));
    }
}

TEST(DocumentPages, pagesInUseAndSpreadOverPages)
{
    test::ShownDocument shown;
    test::layOutPages(shown.document, {.page = {100, 100}, .across = 1, .down = 1, .margin = 0});
    shown.add(TestBoxGraphic::make({10, 10, 50, 50}));
    EXPECT_EQ(shown.document.printPageCount(), 1);
    EXPECT_FALSE(shown.document.moreThanOnePageWithVisibleGraphics());
    EXPECT_EQ(shown.document.numberOfPagesWithGraphics(), 1);

    test::layOutPages(shown.document, {.page = {100, 100}, .across = 3, .down = 2, .margin = 0});
    EXPECT_FALSE(shown.document.moreThanOnePageWithVisibleGraphics());
    EXPECT_EQ(shown.document.numberOfPagesWithGraphics(), 1);
    // Starts with values no page has, so the check below proves that the rectangle is written even
    // when the page holds no graphics.
    Rect pageBounds{-1, -1, -1, -1};
    auto onSecond = shown.document.graphicsForPage(1, &pageBounds);
    EXPECT_FALSE(onSecond.has_value());
    EXPECT_EQ(pageBounds, (Rect{100, 0, 100, 100}));

    // Crosses from page 1 into page 5 (second row, second column).
    auto spanning = shown.add(TestBoxGraphic::make({80, 80, 50, 50}));
    EXPECT_TRUE(shown.document.moreThanOnePageWithVisibleGraphics());
    // The new box reaches from 80 to 130 both ways and touches pages 1, 2, 4 and 5. The result is
    // 5 rather than 4, because it is the highest page number in use and not a count of the pages
    // touched.
    EXPECT_EQ(shown.document.numberOfPagesWithGraphics(), 5);
    auto onFifth = shown.document.graphicsForPage(4, &pageBounds);
    ASSERT_TRUE(onFifth.has_value());
    // The first box ends at 60, before this page begins at 100, so only the spanning box is
    // listed.
    ASSERT_EQ(onFifth->size(), 1u);
    EXPECT_EQ(onFifth->front(), spanning);
}

TEST(DocumentPages, graphicsForPageLeavesTheRectangleAloneForAnEmptyDrawing)
{
    CLVDocument document;
    document.setDocLoadPhase(kDocLoadPhaseLoaded);
    // Recognisable values show that nothing is written here, unlike the call for an empty page of
    // a drawing that has graphics.
    Rect pageBounds{1, 2, 3, 4};
    EXPECT_FALSE(document.graphicsForPage(0, &pageBounds).has_value());
    EXPECT_EQ(pageBounds, (Rect{1, 2, 3, 4}));
}

TEST(DocumentPages, printRangeIsClampedToThePages)
{
    struct Row {
        const char *name;
        std::int64_t first;
        std::int64_t last;
        bool allPages;
        std::int64_t clampedFirst;
        std::int64_t clampedLast;
    };
    // The layout has two pages. When the whole range is replaced by every page, the numbers become
    // 1 and -1. Otherwise each end is treated on its own: 9 drops to 2, and a first page of 0
    // rises to 1 while a last page of 0 stays as it is.
    const Row rows[] = {
        {"3 to 2 becomes every page", 3, 2, true, 1, -1},
        {"1 to 9 ends at the last page", 1, 9, false, 1, 2},
        {"0 to 0 starts at page 1", 0, 0, false, 1, 0},
        {"a first page past the end is every page", 5, 6, true, 1, -1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVDocument document;
        test::layOutPages(document, {.across = 2, .down = 1});
        CLVPrintInfo printInfo = document.clvPrintInfo();
        // Cleared first, so a true value afterwards can only come from the clamping.
        printInfo.setPrintAllPages(false);
        printInfo.setFirstPage(row.first);
        printInfo.setLastPage(row.last);
        document.setCLVPrintInfo(printInfo);
        document.clampPrintPageRange();
        EXPECT_EQ(document.clvPrintInfo().printAllPages(), row.allPages);
        EXPECT_EQ(document.clvPrintInfo().firstPage(), row.clampedFirst);
        EXPECT_EQ(document.clvPrintInfo().lastPage(), row.clampedLast);
    }
}

TEST(DocumentPages, unionsAreCutToTheCanvas)
{
    test::ShownDocument shown;
    test::layOutPages(shown.document, {.page = {100, 100}, .margin = 10});
    // The canvas is 100 + 2 * 10 = 120 wide, so one box ends left of it at -30 and the other
    // begins right of it at 200.
    const CLVDocument::GraphicList outside = {test::boxWithBounds({-50, 40, 20, 20}),
                                              test::boxWithBounds({200, 40, 20, 20})};
    EXPECT_TRUE(shown.document.visibleBoundsForGraphics(outside).isEmpty());
    // The union is formed before it is cut: -50 to 220 becomes 0 to 120. Cutting each box first
    // would leave nothing.
    EXPECT_EQ(shown.document.drawingBoundsForGraphics(outside), (Rect{0, 40, 120, 20}));
    EXPECT_EQ(shown.document.hiddenBoundsForGraphics(outside, false), (Rect{-50, 40, 270, 20}));
    EXPECT_EQ(shown.document.boundsOfDrawing(), (Rect{10, 10, 100, 100}));

    CLVDocument windowless;
    test::layOutPages(windowless, {.page = {100, 100}, .margin = 10});
    // Without a window these bounds are empty, but passing false below still gives the full uncut
    // union, and the page area needs no window either.
    EXPECT_EQ(windowless.drawingBoundsForGraphics(outside), Rect{});
    EXPECT_EQ(windowless.hiddenBoundsForGraphics(outside), Rect{});
    EXPECT_EQ(windowless.hiddenBoundsForGraphics(outside, false), (Rect{-50, 40, 270, 20}));
    EXPECT_EQ(windowless.boundsOfDrawing(), (Rect{10, 10, 100, 100}));
}

TEST(DocumentPages, aLineIsVisibleAndAPointIsNot)
{
    test::ShownDocument shown;
    shown.view.visibleRect = {0, 0, 500, 400};
    // One side may be zero, as for a horizontal or vertical line, but not both. The last rectangle
    // fails only because it starts at 600, past the right edge at 500.
    EXPECT_TRUE(shown.document.rectVisible({10, 100, 50, 0}));
    EXPECT_TRUE(shown.document.rectVisible({10, 100, 0, 50}));
    EXPECT_FALSE(shown.document.rectVisible({10, 100, 0, 0}));
    EXPECT_FALSE(shown.document.rectVisible({600, 100, 50, 0}));
    CLVDocument windowless;
    EXPECT_FALSE(windowless.rectVisible({10, 100, 50, 10}));
}

} // namespace
} // namespace velloran
