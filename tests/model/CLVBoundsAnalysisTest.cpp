// The DXF import analysis: the grid's size from the drawing's proportions, where each graphic is
// counted (from its own corner, thin ones widened), and the count shown for empty bins (holes
// inside the drawing filled by the weakest of four directions, bins open to a side left empty).
#include "model/document/CLVBoundsAnalysis.h"
#include "model/graphic/CLVGraphic.h"
#include "model/group/CLVGroup.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace velloran {
namespace {

// A graphic that stands where it is told.
class BoxGraphic final : public CLVGraphic {
public:
    explicit BoxGraphic(Rect bounds) : bounds_(bounds) {}
    Rect hiddenBounds() override { return bounds_; }

private:
    Rect bounds_;
};

std::shared_ptr<CLVGraphic> box(double x, double y, double w, double h)
{
    return std::make_shared<BoxGraphic>(Rect{x, y, w, h});
}

// The non-zero bins as (row, column, count).
std::vector<std::array<std::int64_t, 3>> countedBins(const CLVBoundsAnalysis &analysis)
{
    std::vector<std::array<std::int64_t, 3>> bins;
    for (std::int64_t r = 0; r < analysis.binsDown(); ++r) {
        for (std::int64_t c = 0; c < analysis.binsAcross(); ++c) {
            if (const std::uint64_t n = analysis.binCount(r, c))
                bins.push_back({r, c, std::int64_t(n)});
        }
    }
    return bins;
}

TEST(BoundsAnalysisGrid, theShorterSideHasFifteenBinsTheLongerFifteenToSeventyFive)
{
    struct Row {
        const char *name;
        Size size;
        std::int64_t across;
        std::int64_t down;
    };
    const Row rows[] = {
        {"wide 3:1", {300, 100}, 45, 15},
        {"tall 1:3", {100, 300}, 15, 45},
        {"very wide, clamped", {2000, 10}, 75, 15},
        {"flat, an infinite ratio", {300, 0}, 75, 15},
        {"a vertical line", {0, 300}, 15, 75},
        {"square", {100, 100}, 15, 15},
        {"nearly square truncates", {104, 100}, 15, 15},
        {"tiny longer side", {0.01, 0.001}, 15, 15},
        {"empty", {0, 0}, 15, 15},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const CLVBoundsAnalysis analysis({box(10, 20, row.size.width, row.size.height)});
        EXPECT_EQ(analysis.binsAcross(), row.across);
        EXPECT_EQ(analysis.binsDown(), row.down);
        EXPECT_EQ(analysis.fullEnclosingBounds(), (Rect{10, 20, row.size.width, row.size.height}));
    }
}

TEST(BoundsAnalysisGrid, noGraphicsGiveNoBins)
{
    const CLVBoundsAnalysis analysis({});
    EXPECT_EQ(analysis.binsAcross(), 0);
    EXPECT_EQ(analysis.binsDown(), 0);
    EXPECT_EQ(analysis.maxCount(), 0u);
    EXPECT_EQ(analysis.countAtDown(0, 0), 0u);
    EXPECT_EQ(analysis.fullEnclosingBounds(), kZeroRect);
    EXPECT_EQ(analysis.expandedGraphicCount(), 0u);
}

TEST(BoundsAnalysisCounting, eachGraphicIsSampledFromItsOwnCornerOneBinApart)
{
    // 150 x 150 over 15 x 15: bins of 10 x 10 from (0, 0); the frame graphic spans it all.
    const CLVBoundsAnalysis analysis({box(0, 0, 150, 150), box(0, 0, 0, 0), box(35, 42, 4, 4),
                                      box(58, 5, 4, 4), box(100, 100, 25, 5)});
    ASSERT_EQ(analysis.binsAcross(), 15);
    // The frame counts once in every bin.
    EXPECT_EQ(analysis.binCount(7, 7), 1u);
    EXPECT_EQ(analysis.binCount(14, 14), 1u);
    // A graphic of no size at the top left corner counts in row 0, column 0 only.
    EXPECT_EQ(analysis.binCount(0, 0), 2u);
    // A small one inside a bin counts there.
    EXPECT_EQ(analysis.binCount(4, 3), 2u);
    // One narrower than a bin that straddles a bin border counts in the bin of its left edge.
    EXPECT_EQ(analysis.binCount(0, 5), 2u);
    EXPECT_EQ(analysis.binCount(0, 6), 1u);
    // 25 wide from x = 100: samples at 100, 110, 120: three columns of row 10.
    EXPECT_EQ(analysis.binCount(10, 10), 2u);
    EXPECT_EQ(analysis.binCount(10, 11), 2u);
    EXPECT_EQ(analysis.binCount(10, 12), 2u);
    EXPECT_EQ(analysis.binCount(10, 13), 1u);
    EXPECT_EQ(analysis.maxCount(), 2u);
}

TEST(BoundsAnalysisCounting, groupsAreCountedByTheirMembersAndBadBoundsAreLeftOut)
{
    auto group = std::make_shared<CLVGroup>();
    group->groupAddGraphics({box(0, 0, 1, 1), box(99, 99, 1, 1)});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const CLVBoundsAnalysis analysis({group, box(nan, 0, 5, 5), box(50, 50, 1, 1)});
    EXPECT_EQ(analysis.expandedGraphicCount(), 4u);
    EXPECT_EQ(group->groupArray().front().use_count(), 1) << "the analysis keeps no graphic";
    EXPECT_EQ(analysis.fullEnclosingBounds(), (Rect{0, 0, 100, 100}));
    using Bin = std::array<std::int64_t, 3>;
    EXPECT_EQ(countedBins(analysis), (std::vector<Bin>{{0, 0, 1}, {7, 7, 1}, {14, 14, 1}}));
}

TEST(BoundsAnalysisCounting, aFlatDrawingCountsEachGraphicOnce)
{
    // Bins of no height: every graphic has one sample row, on row 0.
    const CLVBoundsAnalysis analysis({box(0, 10, 300, 0), box(150, 10, 0, 0)});
    ASSERT_EQ(analysis.binsAcross(), 75);
    ASSERT_EQ(analysis.binsDown(), 15);
    EXPECT_EQ(analysis.binCount(0, 0), 1u);
    EXPECT_EQ(analysis.binCount(0, 37), 2u);
    EXPECT_EQ(analysis.binCount(0, 74), 1u);
    EXPECT_EQ(analysis.binCount(1, 0), 0u);
    EXPECT_EQ(analysis.maxCount(), 2u);
}

TEST(BoundsAnalysisShownCounts, anEnclosedHoleShowsItsWeakestNeighbourAndAnOpenOneNothing)
{
    // Bins of 10 x 10 over 150 x 150; around the empty bin (7, 7): 4 to the left (column 5),
    // 9 to the right (column 10), 6 above (row 3), 2 below (row 12).
    CLVBoundsAnalysis::GraphicList graphics{box(0, 0, 1, 1), box(149, 149, 1, 1)};
    const auto put = [&](std::int64_t row, std::int64_t column, int count) {
        for (int i = 0; i < count; ++i)
            graphics.push_back(box(column * 10.0 + 2, row * 10.0 + 2, 1, 1));
    };
    put(7, 5, 4);
    put(7, 10, 9);
    put(3, 7, 6);
    put(12, 7, 2);
    const CLVBoundsAnalysis analysis(graphics);
    ASSERT_EQ(analysis.binsAcross(), 15);
    EXPECT_EQ(analysis.countAtDown(7, 7), 2u);
    EXPECT_EQ(analysis.countAtDown(7, 5), 4u) << "a counted bin shows its own count";
    // Nothing to the right of (7, 11): open, so empty.
    EXPECT_EQ(analysis.countAtDown(7, 11), 0u);
    EXPECT_EQ(analysis.countAtDown(0, 5), 0u);
    EXPECT_EQ(analysis.countAtDown(-1, 0), 0u);
    EXPECT_EQ(analysis.countAtDown(15, 0), 0u);
    EXPECT_EQ(analysis.countAtDown(0, 15), 0u);
    EXPECT_EQ(analysis.maxCount(), 9u);
}

} // namespace
} // namespace velloran
