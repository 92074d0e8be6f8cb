// The rigid copies of the interval and sequence brushes: where they sit, how the sequence
// transform runs, and where the walk stops.
#include "model/path/brush/BrushCopies.h"

#include "support/GeometryAssertions.h"
#include "support/PathFixtures.h"

#include <gtest/gtest.h>

#include <vector>

using namespace velloran;
using test::polylinePath;

namespace {

// A 10 by 10 square whose frame centre is (5, 5).
const std::vector<BezierPath> kSquare = {polylinePath({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true)};
const Rect kSquareFrame(0, 0, 10, 10);

struct LaidCopies {
    std::vector<Rect> bounds;
    BrushWalkResult walk;
};

LaidCopies layCopies(const BezierPath &hostPath, const BrushCopySpacing &spacing, const BrushCopyTransforms &transforms = {},
                     BrushWalkForm form = BrushWalkForm::Drawing, const std::vector<BezierPath> &paths = kSquare)
{
    LaidCopies laid;
    const BrushHostPath host(hostPath);
    laid.walk = walkBrushCopies(paths, kSquareFrame, transforms, host, spacing, form,
                                [&](const BezierPath &copy, std::size_t) {
                                    laid.bounds.push_back(copy.bounds());
                                    return true;
                                });
    return laid;
}

std::vector<double> centreXs(const LaidCopies &laid)
{
    std::vector<double> xs;
    for (const Rect &r : laid.bounds)
        xs.push_back(r.midX());
    return xs;
}

std::vector<double> widths(const LaidCopies &laid)
{
    std::vector<double> result;
    for (const Rect &r : laid.bounds)
        result.push_back(std::round(r.width() * 1000) / 1000);
    return result;
}

const BezierPath kLine100 = polylinePath({{0, 0}, {100, 0}});

} // namespace

TEST(BrushCopies, copiesCentreTheFrameOnTheHostFromThePhaseOn)
{
    // "Sequence" of four on 100 points: a spacing of 25.
    EXPECT_EQ(centreXs(layCopies(kLine100, {25, 0})), (std::vector<double>{0, 25, 50, 75}));
    EXPECT_EQ(centreXs(layCopies(kLine100, {25, 0.5})), (std::vector<double>{12.5, 37.5, 62.5, 87.5}));
    // The first copy sticks out before the host's start by half the frame.
    EXPECT_EQ(layCopies(kLine100, {25, 0}).bounds.front().minX(), -5);
}

TEST(BrushCopies, copiesTurnWithTheHost)
{
    const std::vector<BezierPath> bar = {polylinePath({{0, 4}, {10, 4}, {10, 6}, {0, 6}}, true)};
    const LaidCopies laid =
        layCopies(polylinePath({{0, 0}, {0, 100}}), {50, 0}, {}, BrushWalkForm::Drawing, bar);
    ASSERT_EQ(laid.bounds.size(), 2u);
    test::expectRectNear(laid.bounds[1], Rect(-1, 45, 2, 10), 1e-9);
}

TEST(BrushCopies, nothingIsLaidWithoutSpacingHostOrPaths)
{
    struct Row {
        const char *name;
        BezierPath host;
        BrushCopySpacing spacing;
        std::vector<BezierPath> paths;
    };
    const Row rows[] = {
        {"spacing 0", kLine100, {0, 0}, kSquare},
        {"negative spacing", kLine100, {-10, 0}, kSquare},
        {"NaN spacing", kLine100, {std::nan(""), 0}, kSquare},
        {"host of 0.004", polylinePath({{0, 0}, {0.004, 0}}), {1, 0}, kSquare},
        {"phase beyond the host", kLine100, {10, 11}, kSquare},
        {"no brush paths", kLine100, {10, 0}, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const LaidCopies laid = layCopies(row.host, row.spacing, {}, BrushWalkForm::Drawing, row.paths);
        EXPECT_TRUE(laid.bounds.empty());
        EXPECT_FALSE(laid.walk.stoppedAtLimit);
    }
}

TEST(BrushCopies, theSequenceTransformRepeatsOrReflectsAfterItsCount)
{
    const BezierPath host = polylinePath({{0, 0}, {800, 0}});
    const BrushCopyTransforms doubling{std::nullopt, AffineTransform::scaling(2, 2)};
    struct Row {
        const char *name;
        BrushCopySpacing spacing;
        BrushCopyTransforms transforms;
        std::vector<double> widths;
    };
    const Row rows[] = {
        {"interval", {100, 0}, {}, {10, 10, 10, 10, 10, 10, 10, 10}},
        {"sequence without restart", {100, 0, 0}, doubling, {10, 20, 40, 80, 160, 320, 640, 1280}},
        {"repeat of 3", {100, 0, 3}, doubling, {10, 20, 40, 10, 20, 40, 10, 20}},
        {"reflect of 3", {100, 0, 3, true}, doubling, {10, 20, 40, 80, 40, 20, 10, 20}},
        {"identity step is an interval", {100, 0, 3, true}, {std::nullopt, AffineTransform::identity()},
         {10, 10, 10, 10, 10, 10, 10, 10}},
        {"brush transform first, restarted to", {100, 0, 2}, {AffineTransform::scaling(0.5, 0.5), AffineTransform::scaling(2, 2)},
         {5, 10, 5, 10, 5, 10, 5, 10}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(widths(layCopies(host, row.spacing, row.transforms)), row.widths);
    }
}

TEST(BrushCopies, aHitStopsTheWalkAtOnce)
{
    int visited = 0;
    const BrushHostPath host(kLine100);
    (void)walkBrushCopies(kSquare, kSquareFrame, {}, host, {10, 0}, BrushWalkForm::HitTest,
                          [&](const BezierPath &, std::size_t) { return ++visited < 3; });
    EXPECT_EQ(visited, 3);
}

TEST(BrushCopies, theWalkStopsAtItsLimitAndTheBoundsWalkBeyondFiveThousandCopies)
{
    const LaidCopies tiny = layCopies(kLine100, {1e-6, 0});
    EXPECT_EQ(std::int64_t(tiny.bounds.size()), kBrushWalkStepLimit);
    EXPECT_TRUE(tiny.walk.stoppedAtLimit);

    const LaidCopies atLimit = layCopies(kLine100, {0.001, 0});
    EXPECT_NEAR(double(atLimit.bounds.size()), 99995, 2);
    EXPECT_FALSE(atLimit.walk.stoppedAtLimit);

    EXPECT_TRUE(layCopies(kLine100, {0.02, 0}, {}, BrushWalkForm::Bounds).bounds.empty());
    EXPECT_NEAR(double(layCopies(kLine100, {0.021, 0}, {}, BrushWalkForm::Bounds).bounds.size()), 4762, 1);
}
