// Sorting graphics by edges, centres, pages and painting order, and the spread of centres.
#include "ModelTestSupport.h"

#include "model/graphic/GraphicOrder.h"
#include "model/page/CLVPagesSpec.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velloran {
namespace {

using test::graphicWithBounds;
using test::ShownDocument;

using Member = int (CLVGraphic::*)(CLVGraphic &);

// Checks comparators through their sign: -1 puts the receiver or first argument before the other,
// 1 puts it after, and 0 is a tie. Rectangles are x, y, width, height, and a bottom is y plus
// height. The plain comparators run from a table of EdgeCase rows, while the broad, by-page and
// painting ones are checked pair by pair, with TwoPages supplying page numbers. The last tests
// pass comparators to sortGraphics and measure the spread of centres.
struct EdgeCase {
    const char *name;
    Member compare;
    Rect ours;
    Rect other;
    int expected;
};

// Ties differ in the other dimensions on purpose, to show that one coordinate decides. For centres
// across, 0 to 10 has its centre at 5: {4, 9, 2, 2} also gives 5 and ties, while {0, 0, 12, 1}
// gives 6 and answers -1.
TEST(GraphicCompare, edgeAndCentreComparatorsIncludingTies)
{
    const Rect a(0, 0, 10, 10);
    const EdgeCase cases[] = {
        {"left less", &CLVGraphic::compareLeftEdges, a, {5, 0, 1, 1}, -1},
        {"left tie", &CLVGraphic::compareLeftEdges, a, {0, 50, 30, 2}, 0},
        {"left more", &CLVGraphic::compareLeftEdges, {6, 0, 1, 1}, a, 1},
        {"centre across tie", &CLVGraphic::compareCentersAcross, a, {4, 9, 2, 2}, 0},
        {"centre across more", &CLVGraphic::compareCentersAcross, a, {-10, 0, 20, 1}, 1},
        {"centre across less", &CLVGraphic::compareCentersAcross, a, {0, 0, 12, 1}, -1},
        {"right more", &CLVGraphic::compareRightEdges, a, {-5, 0, 12, 1}, 1},
        {"right tie", &CLVGraphic::compareRightEdges, a, {9, 0, 1, 1}, 0},
        {"top less", &CLVGraphic::compareTops, a, {0, 1, 1, 1}, -1},
        {"top tie", &CLVGraphic::compareTops, a, {40, 0, 1, 1}, 0},
        {"centre down more", &CLVGraphic::compareCentersDown, {0, 2, 10, 10}, a, 1},
        {"bottom less", &CLVGraphic::compareBottoms, a, {0, 0, 1, 11}, -1},
        {"bottom tie", &CLVGraphic::compareBottoms, a, {0, 9, 1, 1}, 0},
    };
    for (const EdgeCase &c : cases) {
        auto ours = graphicWithBounds(c.ours);
        auto other = graphicWithBounds(c.other);
        // The inner parentheses are required, because a call binds tighter than the member pointer
        // operator.
        EXPECT_EQ(((*ours).*c.compare)(*other), c.expected) << c.name;
    }
}

// The cases fit one rule: an end of the first rectangle must lie within the second. The wide one's
// ends, 0 and 100, both miss 10 to 15, so it answers false, while 10 and 15 lie within 0 to 100.
TEST(GraphicCompare, overlapTestsAreNotSymmetric)
{
    const Rect wide(0, 0, 100, 10);
    const Rect inside(10, 20, 5, 5);
    EXPECT_FALSE(CLVGraphic::xOverlapWithRect(wide, inside));
    EXPECT_TRUE(CLVGraphic::xOverlapWithRect(inside, wide));
    // Ends count as within.
    EXPECT_TRUE(CLVGraphic::xOverlapWithRect({100, 0, 5, 5}, wide));
    EXPECT_FALSE(CLVGraphic::xOverlapWithRect({100.5, 0, 5, 5}, wide));
    // Runs from -5 to 0 vertically, so it touches the wide rectangle at 0 alone, and that is
    // enough.
    EXPECT_TRUE(CLVGraphic::yOverlapWithRect({0, -5, 1, 5}, wide));
    EXPECT_FALSE(CLVGraphic::yOverlapWithRect(inside, wide));
}

TEST(GraphicCompare, broadComparatorsOrderAColumnTopToBottom)
{
    // One column: the lower graphic stands further left but overlaps horizontally.
    auto upper = graphicWithBounds({10, 0, 20, 10});
    // Spans 5 to 25 against 10 to 30, so the two overlap and their tops decide: 0 before 50. The
    // plain comparison sees 10 against 5 and answers the other way.
    auto lower = graphicWithBounds({5, 50, 20, 10});
    EXPECT_EQ(upper->broadCompareLeftEdges(*lower), -1);
    EXPECT_EQ(lower->broadCompareLeftEdges(*upper), 1);
    EXPECT_EQ(upper->compareLeftEdges(*lower), 1);

    // The larger graphic spans the smaller: as receiver it compares left edges, the smaller
    // compares tops.
    auto large = graphicWithBounds({0, 100, 100, 10});
    auto small = graphicWithBounds({10, 0, 5, 5});
    // Both directions answer -1, so each graphic claims to come first. The broad comparators are
    // therefore no strict ordering, and a standard sort must not be given them.
    EXPECT_EQ(large->broadCompareLeftEdges(*small), -1);
    EXPECT_EQ(small->broadCompareLeftEdges(*large), -1);

    // Rows: overlapping vertically, ordered left to right whatever the tops.
    auto left = graphicWithBounds({0, 10, 10, 10});
    // Spans 5 to 15 vertically against 10 to 20, which overlaps, so the left edges 0 and 50 decide
    // although this one's top is higher.
    auto right = graphicWithBounds({50, 5, 10, 10});
    EXPECT_EQ(left->broadCompareTops(*right), -1);
    EXPECT_EQ(right->broadCompareTops(*left), 1);
    EXPECT_EQ(left->broadCompareBottoms(*right), -1);
    // Not overlapping: by the bottoms themselves.
    auto far = graphicWithBounds({50, 100, 10, 10});
    // 100 to 110 does not meet 10 to 20, so the bottoms decide: 110 after 20.
    EXPECT_EQ(far->broadCompareBottoms(*left), 1);
}

// Two pages side by side, 100 points wide and high, numbered across first unless told.
struct TwoPages {
    explicit TwoPages(bool across = true)
    {
        // The direction of numbering makes a difference only when there is more than one page both
        // across and down.
        spec.setPagesAcross(2);
        spec.setPagesDown(2);
        // Without a margin the first column ends at x = 100, which the positions in the tests rely
        // on.
        spec.setCanvasMargin(0);
        spec.setNumberAcrossFirst(across);
    }
    CLVPagesSpec spec = CLVPagesSpec::makeDefaultDefault();
    // The returned numbering calls back into this object through the captured pointer, so it must
    // not be used after the TwoPages is gone.
    [[nodiscard]] PageNumbering pages() const
    {
        return {[this](Point point) { return spec.pageNumberOfPoint(point, {100, 100}); }, spec.numberAcrossFirst()};
    }
};

TEST(GraphicCompare, pagesComeFirstWhateverThePositions)
{
    TwoPages two;
    const PageNumbering pages = two.pages();
    auto onPageTwo = graphicWithBounds({110, 0, 10, 10});
    auto onPageOne = graphicWithBounds({80, 90, 10, 10});
    EXPECT_EQ(compareLeftEdgesByPage(*onPageTwo, *onPageOne, pages), 1);
    // The telling case: by tops alone 0 comes before 90 and would answer -1, but page 2 comes
    // after page 1.
    EXPECT_EQ(compareTopsByPage(*onPageTwo, *onPageOne, pages), 1);
    EXPECT_EQ(compareTopsByPage(*onPageOne, *onPageTwo, pages), -1);
    EXPECT_EQ(broadCompareLeftEdgesByPage(*onPageTwo, *onPageOne, pages), 1);
    // The page point is the compared edge: this one's left edge is on page 1, its right on 2.
    auto straddling = graphicWithBounds({90, 0, 20, 10});
    // Its edges are 95 and 96, both on page 1. Left edges compare 90 with 95 on the same page,
    // giving -1; the straddling right edge at 110 falls on page 2, giving 1.
    auto onPageOneLeft = graphicWithBounds({95, 50, 1, 1});
    EXPECT_EQ(compareLeftEdgesByPage(*straddling, *onPageOneLeft, pages), -1);
    EXPECT_EQ(compareRightEdgesByPage(*straddling, *onPageOneLeft, pages), 1);
    // Same page: the plain comparison.
    auto alsoOne = graphicWithBounds({10, 10, 5, 5});
    EXPECT_EQ(compareLeftEdgesByPage(*alsoOne, *onPageOne, pages), -1);
    // Equal values on the same page tie, even though the points differ: the points serve to find
    // the pages.
    EXPECT_EQ(compareOursByPage(3, 3, {1, 1}, {2, 2}, pages), 0);
}

TEST(GraphicCompare, originsOnTheDocumentFollowThePageNumbering)
{
    auto upper = graphicWithBounds({0, 0, 10, 10});
    auto lowerLeft = graphicWithBounds({-5, 30, 10, 10});
    auto sameLeftLower = graphicWithBounds({0, 30, 10, 10});
    TwoPages across(true);
    TwoPages down(false);
    // Across-first numbering compares tops, 0 before 30. Down-first compares left edges, 0 after
    // -5, so the same pair turns round.
    EXPECT_EQ(compareOrginsOnDocument(*upper, *lowerLeft, across.pages()), -1);
    EXPECT_EQ(compareOrginsOnDocument(*upper, *lowerLeft, down.pages()), 1);
    // Equal left edges: down-first numbering decides by the tops.
    EXPECT_EQ(compareOrginsOnDocument(*sameLeftLower, *upper, down.pages()), 1);
    EXPECT_EQ(compareOrginsOnDocument(*upper, *upper, down.pages()), 0);
}

TEST(GraphicCompare, paintingOrderWithinAndAcrossLayers)
{
    ShownDocument doc;
    auto first = doc.add(graphicWithBounds({0, 0, 1, 1}));
    auto second = doc.add(graphicWithBounds({0, 0, 1, 1}));
    EXPECT_EQ(first->comparePaintingOrder(second.get()), -1);
    EXPECT_EQ(second->comparePaintingOrder(first.get()), 1);
    // A graphic compared with itself gives 0, unlike two different graphics at equal positions,
    // which give 1 below.
    EXPECT_EQ(first->comparePaintingOrder(first.get()), 0);
    EXPECT_EQ(first->comparePaintingOrder(nullptr), 0);

    // Equal positions answer +1; a position not found answers 0.
    const Index secondIndex = second->graphicLayerIndex();
    second->setGraphicLayerIndex(first->graphicLayerIndex());
    EXPECT_EQ(first->comparePaintingOrder(second.get()), 1);
    second->setGraphicLayerIndex(kNotFound);
    EXPECT_EQ(first->comparePaintingOrder(second.get()), 0);
    second->setGraphicLayerIndex(secondIndex);

    // The layer later in the document's list paints first.
    auto upperLayer = std::make_shared<CLVLayer>();
    doc.document.insertLayer(upperLayer, 1);
    auto onTop = graphicWithBounds({0, 0, 1, 1});
    upperLayer->insertGraphic(onTop, 0);
    EXPECT_EQ(onTop->comparePaintingOrder(first.get()), -1);
    EXPECT_EQ(first->comparePaintingOrder(onTop.get()), 1);

    // By page: the page of the origin first.
    TwoPages two;
    // Moves the origin to x = 150, on page 2. The graphic still paints earlier within its layer,
    // so an answer of 1 can come only from the page.
    first->setHiddenBounds({150, 0, 1, 1});
    EXPECT_EQ(comparePaintingOrderByPage(*first, *second, two.pages()), 1);
    EXPECT_EQ(comparePaintingOrderByPage(*second, *first, two.pages()), -1);
}

TEST(GraphicCompare, sortingTerminatesWithNonTransitiveComparisons)
{
    // The second graphic spans 0 to 100 and so covers the others: it claims to come before them by
    // left edge, and they claim to come before it by top. std::sort has undefined behaviour with
    // such answers.
    CLVGraphic::GraphicList graphics{graphicWithBounds({30, 0, 5, 5}), graphicWithBounds({0, 50, 100, 5}),
                                     graphicWithBounds({10, 20, 5, 5}), graphicWithBounds({12, 0, 5, 5})};
    std::vector<CLVGraphic *> before;
    for (const auto &g : graphics)
        before.push_back(g.get());
    int comparisons = 0;
    sortGraphics(graphics, [&comparisons](CLVGraphic &a, CLVGraphic &b) {
        ++comparisons;
        return a.broadCompareLeftEdges(b);
    });
    // Four graphics form 4 * 3 / 2 = 6 pairs, so the limit allows one comparison for each pair.
    EXPECT_LE(comparisons, 6);
    std::vector<CLVGraphic *> after;
    for (const auto &g : graphics)
        after.push_back(g.get());
    // No particular order is expected from contradictory answers, just that no graphic is lost or
    // repeated.
    EXPECT_TRUE(std::is_permutation(before.begin(), before.end(), after.begin()));

    // A transitive comparator sorts, ties keeping their order.
    CLVGraphic::GraphicList row{graphicWithBounds({30, 0, 5, 5}), graphicWithBounds({0, 9, 5, 5}),
                                graphicWithBounds({30, 3, 5, 5})};
    // Held before sorting to identify it afterwards. Left edges 30, 0, 30 become 0, 30, 30, and of
    // the two at 30 this one must stay ahead.
    auto tieFirst = row[0];
    sortGraphics(row, [](CLVGraphic &a, CLVGraphic &b) { return a.compareLeftEdges(b); });
    EXPECT_EQ(row[0]->hiddenBounds().minX(), 0);
    EXPECT_EQ(row[1], tieFirst);
}

TEST(GraphicCompare, spreadOfCentres)
{
    // No graphics means no centre to start from, and the answer is the zero rectangle.
    EXPECT_EQ(allNativeCentersBounds({}), kZeroRect);
    EXPECT_EQ(nativeCentersBounds({}), kZeroRect);
    const CLVGraphic::GraphicList one{graphicWithBounds({0, 0, 10, 20})};
    EXPECT_EQ(nativeCentersBounds(one), Rect(5, 10, 0, 0));

    const CLVGraphic::GraphicList line{graphicWithBounds({0, 0, 10, 10}), graphicWithBounds({40, 0, 10, 10}),
                                       graphicWithBounds({-20, 0, 10, 10})};
    // The centres lie at x = 5, 45 and -15, so the spread starts at -15 and is 60 wide. The height
    // stays 0, so the quick form has no reason to stop before the third.
    EXPECT_EQ(nativeCentersBounds(line), Rect(-15, 5, 60, 0));

    // The quick form stops once the centres are spread both ways; the full one goes on.
    const CLVGraphic::GraphicList spread{graphicWithBounds({0, 0, 10, 10}), graphicWithBounds({40, 40, 10, 10}),
                                         graphicWithBounds({100, 100, 10, 10})};
    // Centres are at 5, 45 and 105 on both axes. After the second the spread is already 40 by 40,
    // so the third is left out here, while the full form reaches 105 - 5 = 100.
    EXPECT_EQ(nativeCentersBounds(spread), Rect(5, 5, 40, 40));
    EXPECT_EQ(allNativeCentersBounds(spread), Rect(5, 5, 100, 100));
}

} // namespace
} // namespace velloran
