#include "DetailsPointActionsFixture.h"

#include "foundation/PlaneGeometry.h"
#include "ui/details/DetailsFieldAction.h"
#include "ui/details/paths/DetailsPathActions.h"
#include "ui/details/paths/DetailsShapeRoleActions.h"

#include <cmath>

namespace velloran::test {
namespace {

TEST(DetailsSelectionNumbers, clampWrapOrTruncateAsEachFieldSays)
{
    struct Case {
        const char *field;
        double typed;
        Index count;
        Index expected;
    };
    // Path segments of a path of 5 elements, polygon sides of a 4-sided polygon, orthogonal
    // corners of 5 elements, cubic segments.
    const Case cases[] = {
        {"segment", 0, 5, 4},   {"segment", -3, 5, 4},   {"segment", 1, 5, 1},    {"segment", 4.9, 5, 4},
        {"segment", 5, 5, 1},   {"segment", 99, 5, 1},   {"side", 0, 4, 1},       {"side", -2, 4, 1},
        {"side", 3, 4, 3},      {"side", 4, 4, 4},       {"side", 9, 4, 4},       {"corner", -1, 5, 4},
        {"corner", 0, 5, 0},    {"corner", 4, 5, 4},     {"corner", 5, 5, 0},     {"cubic", 1.9, 0, 1},
        {"cubic", 0, 0, 1},     {"cubic", -7, 0, 1},     {"cubic", 2.5, 0, 2},    {"cubic", 5000, 0, 1000},
        {"cubic", NAN, 0, 1},
    };
    for (const Case &c : cases) {
        const QString field = QString::fromLatin1(c.field);
        const Index got = field == "segment" ? pathSegmentNumberForEntry(c.typed, c.count)
                          : field == "side"  ? polygonSideNumberForEntry(c.typed, c.count)
                          : field == "corner" ? orthogonalCornerForEntry(c.typed, c.count)
                                              : mathCubicSegmentsForEntry(c.typed);
        EXPECT_EQ(got, c.expected) << c.field << " " << c.typed;
    }
}

TEST_F(PointActions, aSegmentNumberChoosesTheSegmentAsAStepOfItsOwnAndItsEndsEditIt)
{
    auto path = addPath<CLVPath>({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, false);
    showQuietly(path, 2);
    ASSERT_EQ(shownPage(), "Path");
    type("pSegNumTextField", "0");
    EXPECT_EQ(path->lastTickledVertex(), 3);
    EXPECT_EQ(stepName(), "Change Selected Segment");
    EXPECT_EQ(text("pSegNumTextField"), "3");
    // Segment 3 runs from element 2 to element 3.
    type("pSegXEndTextField", typedAcross(-50));
    expectNear(pointOf(*path, 3), {-50, 100});
    EXPECT_EQ(stepName(), "Change Curve Point");
    type("pSegLengthTextField", "20");
    expectNear(pointOf(*path, 3), {80, 100});
    EXPECT_EQ(stepName(), "Change Segment Length");
    // A length of nothing gives the smallest segment, in the segment's direction.
    type("pSegLengthTextField", "-4");
    const double smallest = controller->graphicHalfHandleWidth() / 2;
    expectNear(pointOf(*path, 3), {100 - smallest, 100});
    undo();
    undo();
    undo();
    expectNear(pointOf(*path, 3), {0, 100});
    undo();
    EXPECT_EQ(path->lastTickledVertex(), 2);
    redo();
    EXPECT_EQ(path->lastTickledVertex(), 3);
}

TEST_F(PointActions, movingAClosedPolygonsStartMovesItsClosingCopiesAndOnlyThose)
{
    // Move, three lines (the last back onto the start), close, move: the last line and the move
    // after the close are copies of the start.
    auto polygon = addPath<CLVPolygon>({{0, 0}, {100, 0}, {50, 80}, {0.03, 0}}, true);
    ASSERT_EQ(polygon->path().elementCount(), 6);
    showQuietly(polygon, 0);
    ASSERT_EQ(shownPage(), "Polygon");
    type("polygonSideXStartTextField", typedAcross(10));
    EXPECT_EQ(stepName(), "Change Curve Point");
    expectNear(pointOf(*polygon, 0), {10, 0});
    expectNear(pointOf(*polygon, 3), {10, 0});
    expectNear(pointOf(*polygon, 5), {10, 0});
    expectNear(pointOf(*polygon, 1), {100, 0});
    // Undo runs the same edit back to the old start: the copies follow it there.
    undo();
    expectNear(pointOf(*polygon, 0), {0, 0});
    expectNear(pointOf(*polygon, 3), {0, 0});
    expectNear(pointOf(*polygon, 5), {0, 0});

    // A vertex farther than 0.05 points from the start is no copy of it.
    auto far = addPath<CLVPolygon>({{0, 0}, {100, 0}, {50, 80}, {0.2, 0}}, true);
    showQuietly(far, 0);
    type("polygonSideYStartTextField", typedDown(7));
    expectNear(pointOf(*far, 0), {0, 7});
    expectNear(pointOf(*far, 3), {0.2, 0});
}

TEST_F(PointActions, aPolygonsLastSideMovesItsFirstVertexWithBothItsCopies)
{
    auto triangle = addPath<CLVPolygon>({{0, 0}, {100, 0}, {100, 100}}, true);
    const Index count = triangle->path().elementCount();
    ASSERT_EQ(count, 5);
    showQuietly(triangle, 2);
    ASSERT_EQ(text("polygonSideNumTextField"), "3");
    // Side 3 runs from (100, 100) to the first vertex; at 50 points long it ends half-way.
    const Point mid{50, 50};
    type("polygonSideLengthTextField", QString::number(50 * std::sqrt(2.0), 'f', 12));
    EXPECT_EQ(stepName(), "Change Side Length");
    expectNear(pointOf(*triangle, 0), mid);
    expectNear(pointOf(*triangle, count - 1), mid);
    expectNear(pointOf(*triangle, 2), {100, 100});
    undo();
    expectNear(pointOf(*triangle, 0), {0, 0});
    expectNear(pointOf(*triangle, count - 1), {0, 0});

    type("polygonSideAngleTextField", "0");
    EXPECT_EQ(stepName(), "Change Side Angle");
    expectNear(pointOf(*triangle, 0), {100 + 100 * std::sqrt(2.0), 100});
    expectNear(pointOf(*triangle, count - 1), pointOf(*triangle, 0));

    // The side's end (the first vertex again) typed within the tolerance is still applied, as no
    // step of its own.
    undo();
    undoManager().removeAllActions();
    const double tiny = layer().clvScale().inputChangeLimit() / 2;
    polygonSideXEndTextFieldAction(drawer(), DetailsFieldInput{tiny, tiny});
    EXPECT_FALSE(stepMade());
    EXPECT_DOUBLE_EQ(pointOf(*triangle, 0).x, tiny);
}

TEST_F(PointActions, theSideNumberClampsWithoutWrappingAndIsUndone)
{
    auto square = addPath<CLVPolygon>({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true);
    showQuietly(square, 1);
    type("polygonSideNumTextField", "9");
    EXPECT_EQ(square->lastTickledVertex(), 3);
    EXPECT_EQ(text("polygonSideNumTextField"), "4");
    EXPECT_EQ(stepName(), "Change Selected Side");
    // The side already chosen changes nothing.
    undoManager().removeAllActions();
    type("polygonSideNumTextField", "12");
    EXPECT_FALSE(stepMade());
    type("polygonSideNumTextField", "0");
    EXPECT_EQ(square->lastTickledVertex(), 0);
    undo();
    EXPECT_EQ(square->lastTickledVertex(), 3);
}

TEST_F(PointActions, aPointPastThePathsEndOrAClosingCloseChangesNothing)
{
    auto path = addPath<CLVPath>({{0, 0}, {100, 0}, {100, 100}}, true);
    showQuietly(path, 1);
    const BezierPath before = path->path();
    const Index count = before.elementCount();
    for (Index element : {count, count + 7, Index(-1)})
        pathSetCoordinate(drawer(), DetailsAxis::X, element, 0, DetailsFieldInput{42.0, std::nullopt},
                          pSegXEndTextFieldAction);
    EXPECT_FALSE(stepMade());
    for (Index i = 0; i < count; ++i)
        if (before.elementAt(i) != PathElement::ClosePath)
            expectNear(pointOf(*path, i), detailsElementPoint(before, i));
    // A close with a move after it stands for the subpath's start: the start and that move move.
    ASSERT_EQ(path->path().elementAt(3), PathElement::ClosePath);
    pathSetCoordinate(drawer(), DetailsAxis::Y, 3, 0, DetailsFieldInput{typedDown(-20), std::nullopt}, pSegYEndTextFieldAction);
    expectNear(pointOf(*path, 0), {0, -20});
    expectNear(pointOf(*path, 4), {0, -20});
    EXPECT_TRUE(stepMade());
}

} // namespace
} // namespace velloran::test
