// The arithmetic under the arranging commands: alignment vectors, even spacing, make-same-size
// scaling, reference points, flip complements, the turn that a flip can stand in for, and grid
// references carried through a flip.
#include "canvas/commands/ArrangeGeometry.h"

#include "foundation/Angles.h"
#include "model/graphic/CLVGridRef.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran::test {
namespace {

// Checks the arranging arithmetic on plain rectangles, points and numbers, without a canvas or a
// document. Several tests lay out a table of inputs with expected results, run each row through
// one function and print the row's input on failure, so a broken case can be told from its
// neighbours. Coordinates grow to the right and down: a bottom edge is the larger y, and a
// clockwise turn takes right to down.
TEST(ArrangeGeometry, alignmentMovesOnlyTheAlignedCoordinate)
{
    const Rect reference{{10, 20}, {30, 40}};
    const Rect other{{100, 200}, {50, 60}};
    struct Row {
        AlignKind kind;
        Point vector;
    };
    // The reference spans 10 to 40 across and 20 to 60 down, the other 100 to 150 and 200 to 260.
    // Each vector is reference minus other: right edges give 40 - 150 = -110, centres 25 - 125 =
    // -100.
    const Row rows[] = {
        {AlignKind::LeftEdges, {-90, 0}},         {AlignKind::RightEdges, {-110, 0}},
        {AlignKind::TopEdges, {0, -180}},         {AlignKind::BottomEdges, {0, -200}},
        {AlignKind::HorizontalCenters, {-100, 0}}, {AlignKind::VerticalCenters, {0, -190}},
        {AlignKind::Centers, {-100, -190}},
    };
    for (const Row &row : rows) {
        const Point v = alignmentVector(row.kind, reference, reference.center(), other, other.center());
        EXPECT_DOUBLE_EQ(v.x, row.vector.x) << int(row.kind);
        EXPECT_DOUBLE_EQ(v.y, row.vector.y) << int(row.kind);
    }
}

TEST(ArrangeGeometry, evenDistributionSpacesTheInnerKeysBetweenTheOuterOnes)
{
    // The outer keys count among the number given, so three keys make two gaps: 100 * 1 / 2 = 50.
    // Four keys make three: 90 * 2 / 3 = 60.
    EXPECT_DOUBLE_EQ(evenDistributionKey(0, 100, 3, 1), 50);
    EXPECT_DOUBLE_EQ(evenDistributionKey(0, 90, 4, 2), 60);
    // A centre key places the graphic by its own half size; a right key by its width.
    const Rect wide{{10, 0}, {40, 10}};
    // Half the width is 20, so a centre at 50 needs a left edge at 30, which is 20 on from the
    // present 10.
    EXPECT_DOUBLE_EQ(distributionVector(DistributeKind::CentersAcross, wide, 50).x, 20);
    EXPECT_DOUBLE_EQ(distributionVector(DistributeKind::RightEdges, wide, 50).x, 0);
    EXPECT_DOUBLE_EQ(distributionVector(DistributeKind::Bottoms, wide, 50).y, 40);
    EXPECT_DOUBLE_EQ(distributionVector(DistributeKind::Bottoms, wide, 50).x, 0);
    EXPECT_FALSE(chainSortKind(kChainSortPaintingOrder));
    EXPECT_FALSE(chainSortKind(4));
    EXPECT_EQ(chainSortKind(kChainSortTops), DistributeKind::Tops);
    // Only the downward direction is chained: y becomes the previous bottom 20 plus the gap 7, and
    // x keeps the graphic's own 100.
    const Point chained = chainOrigin({{0, 0}, {30, 20}}, {{100, 100}, {5, 5}}, false, true, 0, 7);
    EXPECT_DOUBLE_EQ(chained.x, 100);
    EXPECT_DOUBLE_EQ(chained.y, 27);
}

TEST(ArrangeGeometry, sameSizeScalesOneAxisOrUniformlyAndSkipsZeroAndEqualSizes)
{
    struct Row {
        double reference, own;
        bool scaling, uniform;
        SameSizeScaling::Kind kind;
        double factor;
    };
    // With both switches on, one axis wins over uniform. An own size of 0 allows no quotient, and
    // a difference of 1e-7 counts as equal; both give factor 1, which changes nothing.
    const Row rows[] = {
        {80, 40, true, true, SameSizeScaling::Kind::OneAxis, 2},
        {80, 40, false, true, SameSizeScaling::Kind::Uniform, 2},
        {80, 40, false, false, SameSizeScaling::Kind::None, 1},
        {80, 0, true, true, SameSizeScaling::Kind::None, 1},
        {80, 80 + 1e-7, true, true, SameSizeScaling::Kind::None, 1},
    };
    for (const Row &row : rows) {
        const SameSizeScaling s = sameSizeScaling(row.reference, row.own, row.scaling, row.uniform);
        EXPECT_EQ(s.kind, row.kind) << row.own;
        EXPECT_DOUBLE_EQ(s.factor, row.factor) << row.own;
    }
}

TEST(ArrangeGeometry, referenceCodesNameThePointsOfTheRectangle)
{
    const Rect r{{10, 20}, {100, 50}};
    // The right edge is 10 + 100 = 110 and the bottom 20 + 50 = 70. The last code names no point
    // and falls back to the origin.
    const std::pair<int, Point> rows[] = {
        {2212, {60, 45}},  {2213, {10, 20}}, {2214, {110, 20}}, {2215, {110, 70}}, {2216, {10, 70}},
        {2217, {110, 45}}, {2218, {10, 45}}, {2219, {60, 20}},  {2220, {60, 70}},  {1234, {10, 20}},
    };
    for (const auto &[code, point] : rows) {
        EXPECT_EQ(referencePointOfRect(code, r), point) << code;
    }
    const CLVGridRef centre(GridRefPosition::Center, {});
    EXPECT_EQ(gridReferencePointOfRect(&centre, r), (Point{60, 45}));
}

TEST(ArrangeGeometry, flipsAndTurns)
{
    // Codes 3 and 4 are opposite quarter turns and undo each other; the others undo themselves.
    const std::pair<int, int> complements[] = {{1, 1}, {2, 2}, {3, 4}, {4, 3}, {5, 5}};
    for (const auto &[spec, complement] : complements)
        EXPECT_EQ(complimentFlipSpec(spec), complement) << spec;

    // "30 degrees" counts counter-clockwise: 330 on the canvas.
    EXPECT_NEAR(degreesFromRadians(canvasRadiansForCounterClockwiseDegrees(30)), 330, 1e-9);

    struct Row {
        double angle, orientation;
        std::optional<int> spec;
    };
    // A half turn becomes flip 1 on a graphic lying at 0 or 180 degrees, flip 2 at 90 or 270, and
    // no flip at 45. An error of 0.0009 radians is still accepted, 0.002 is not.
    const Row rows[] = {
        {0.0005, 0, std::nullopt},         {kPi / 2 + 0.0009, 0, 3},      {3 * kPi / 2, 1.0, 4},
        {kPi, 0.0004, 1},                  {kPi, kPi, 1},                 {kPi, kPi / 2, 2},
        {kPi, 3 * kPi / 2, 2},             {kPi, kPi / 4, std::nullopt},  {kPi / 2 + 0.002, 0, std::nullopt},
        {1.0, 0, std::nullopt},
    };
    for (const Row &row : rows)
        EXPECT_EQ(orientFlipSpec(row.angle, row.orientation), row.spec) << row.angle << " " << row.orientation;

    // A quarter turn clockwise on screen takes right to down.
    const Point turned = turnAboutPivot({10, 0}, {0, 0}, kPi / 2);
    EXPECT_NEAR(turned.x, 0, 1e-12);
    EXPECT_NEAR(turned.y, 10, 1e-12);
    const Point viaTransform = rotationAboutPivot(kPi / 2, {5, 5}).transformPoint({15, 5});
    EXPECT_NEAR(viaTransform.x, 5, 1e-9);
    EXPECT_NEAR(viaTransform.y, 15, 1e-9);
    EXPECT_TRUE(rotationAboutPivot(1, {}).purePivotRotation());
}

TEST(ArrangeGeometry, gridReferencesFollowTheFlip)
{
    const Rect bounds{{0, 0}, {100, 50}};
    struct Row {
        GridRefPosition from;
        int spec;
        GridRefPosition to;
    };
    // A named corner follows turns as well as mirrors: a clockwise quarter turn takes top left to
    // top right. FirstPoint names no corner of the box, so it is kept.
    const Row rows[] = {
        {GridRefPosition::TopLeft, 1, GridRefPosition::TopRight},
        {GridRefPosition::TopLeft, 2, GridRefPosition::BottomLeft},
        {GridRefPosition::TopLeft, 3, GridRefPosition::TopRight},
        {GridRefPosition::TopLeft, 4, GridRefPosition::BottomLeft},
        {GridRefPosition::TopLeft, 5, GridRefPosition::BottomRight},
        {GridRefPosition::Center, 3, GridRefPosition::Center},
        {GridRefPosition::FirstPoint, 1, GridRefPosition::FirstPoint},
    };
    for (const Row &row : rows) {
        const auto from = std::make_shared<const CLVGridRef>(row.from, Point{});
        const auto to = from->transformGridRef(flipTransformAboutRect(row.spec, bounds), bounds);
        ASSERT_TRUE(to);
        EXPECT_EQ(to->gridRefPosition(), row.to) << int(row.from) << " " << row.spec;
    }
    // A user-defined reference is a fraction of the box: 0.25 of 100 is x = 25, mirrored to 75,
    // which is 0.75.
    const auto user = std::make_shared<const CLVGridRef>(GridRefPosition::UserDefined, Point{0.25, 0});
    const auto flipped = user->transformGridRef(flipTransformAboutRect(1, bounds), bounds);
    EXPECT_NEAR(flipped->gridRefPoint().x, 0.75, 1e-12);
    EXPECT_NEAR(flipped->gridRefPoint().y, 0, 1e-12);
}

} // namespace
} // namespace velloran::test
