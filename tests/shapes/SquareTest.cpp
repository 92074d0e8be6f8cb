// The square: its builder, box creation along the quadrant's diagonal with the guideline
// correction, the four resize modes, filled shapes, conversions and reports; and the
// rectangle's conversions into the square and the oval.
#include "model/shapes/ovals/CLVSquare.h"

#include "attributes/CLVLock.h"
#include "geometry/CLVMouseTrail.h"
#include "model/graphic/MeasurementReport.h"
#include "model/shapes/stellate/CLVEquilateralPolygon.h"
#include "model/shapes/ovals/CLVOval.h"
#include "platform/EventTracking.h"
#include "support/FakeGridPair.h"
#include "support/FakeViewHost.h"
#include "RoundShapeTestSupport.h"
#include "ShapeCreationTestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velloran {
namespace {

using test::roundShapeIn;

void expectRectNear(const Rect &actual, const Rect &expected)
{
    EXPECT_NEAR(actual.minX(), expected.minX(), 1e-9);
    EXPECT_NEAR(actual.minY(), expected.minY(), 1e-9);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

TEST(SquareOutline, theSideIsTheMeanAtTheAskedOrigin)
{
    // The side is (30 + 50) / 2 = 40. The asked origin stays, so the box is not centred on the
    // asked one.
    auto square = roundShapeIn<CLVSquare>({10, 20, 30, 50});
    EXPECT_EQ(square->definingRect(), (Rect{10, 20, 40, 40}));
    EXPECT_EQ(square->path().bounds(), (Rect{10, 20, 40, 40}));
    // Bits 1 and 8: two opposite corners, the same two knobs that the resize tests drag.
    EXPECT_EQ(square->knobMask(), 0x102u);
}

TEST(SquareCreation, fromThePivotTowardsTheMouseInEachQuadrant)
{
    // Each mouse point lies 50 from the pivot (100, 100), at offsets such as (30, 40). That
    // distance becomes the square's diagonal, which makes the side 50 / sqrt(2), about 35.36; the
    // signs of the offsets just choose the quadrant it lies in.
    const double s = 50 / std::numbers::sqrt2;
    const struct {
        const char *name;
        Point mouse;
        Rect expected;
    } rows[] = {
        {"right and down", {130, 140}, {100, 100, s, s}},
        {"left and down", {60, 130}, {100 - s, 100, s, s}},
        {"left and up", {70, 60}, {100 - s, 100 - s, s, s}},
        {"right and up", {140, 70}, {100, 100 - s, s, s}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        CLVSquare square;
        (void)square.firstPointBez({100, 100});
        square.movePointAtIndexForCreate(1, row.mouse);
        expectRectNear(square.definingRect(), row.expected);
    }
}

// A view whose only guide is the horizontal line y = 150, caught within 10.
class SquareGuideHost : public test::ShapeCreationTestHost {
public:
    // Moves y alone, so a snapped point can leave the diagonal through the press. The press at y =
    // 100 is 50 away from the guide and would stay put; the drag at 145 is caught.
    Point pointSnap(Point point, CLVGraphic &) override
    {
        return std::abs(point.y - 150) < 10 ? Point{point.x, 150} : point;
    }
    // Tells the creation loop whether guidelines are in force. pointSnap goes on snapping in both
    // cases, so the two runs differ in the correction alone.
    [[nodiscard]] bool snappingGuidelines() const override { return guides; }
    bool guides = true;
};

TEST(SquareCreation, theCreationLoopCorrectsAGuideSnappedDrag)
{
    for (const bool guides : {true, false}) {
        SCOPED_TRACE(guides ? "guidelines" : "no guidelines");
        SquareGuideHost host;
        host.guides = guides;
        host.drag({160, 145});
        host.release({160, 145});
        CLVSquare square;
        ASSERT_TRUE(test::createShape(square, host, {100, 100}));
        // With guidelines the corner lies where the diagonal through the press meets the guide.
        const double side = guides ? 50 : std::hypot(60, 50) / std::numbers::sqrt2;
        // Without guidelines the snapped point (160, 150) is used as it is: hypot(60, 50) is about
        // 78.10 and the side about 55.23, so the far corner at y = 155.23 misses the guide.
        expectRectNear(square.definingRect(), {100, 100, side, side});
    }
}

// When one coordinate was snapped, the correction keeps it and gives the other the same distance
// from the pivot with its own sign: (9.6, -20) snapped to (10, -20) becomes (10, -10). When both
// moved, the point is a grid point and stays; when neither moved, there is nothing to correct.
TEST(SquareCreation, guidelineCorrectionKeepsTheCornerOnTheGuideAndTheMouseSide)
{
    const struct {
        const char *name;
        Point unsnapped;
        Point snapped;
        Point corrected;
    } rows[] = {
        {"down-right, vertical guide", {9.6, 20}, {10, 20}, {10, 10}},
        {"up-left, vertical guide", {-9.6, -20}, {-10, -20}, {-10, -10}},
        {"up-right, vertical guide", {9.6, -20}, {10, -20}, {10, -10}},
        {"down-left, vertical guide", {-9.6, 20}, {-10, 20}, {-10, 10}},
        {"up-right, horizontal guide", {20, -9.6}, {20, -10}, {10, -10}},
        {"down-left, horizontal guide", {-20, 9.6}, {-20, 10}, {-10, 10}},
        {"both moved: a grid point", {9.6, 19.7}, {10, 20}, {10, 20}},
        {"nothing moved", {9.6, 19.7}, {9.6, 19.7}, {9.6, 19.7}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const Point corrected = CLVSquare::guidelineCorrectedCreationPoint({0, 0}, row.unsnapped, row.snapped);
        EXPECT_EQ(corrected, row.corrected);
        // The corrected point builds a square on the mouse's side with its far corner on it.
        CLVSquare square;
        (void)square.firstPointBez({0, 0});
        square.movePointAtIndexForCreate(1, corrected);
        const Rect r = square.definingRect();
        EXPECT_EQ(r.midX() > 0, row.unsnapped.x > 0);
        EXPECT_EQ(r.midY() > 0, row.unsnapped.y > 0);
    }
}

// GoogleTest makes a new fixture for each test, so grid switches set in one test do not reach the
// next. The grid and the view are declared before the controller that points at them and are
// therefore destroyed after it.
struct SquareResizeFixture : ::testing::Test {
    test::FakeGridPair grid;
    test::FakeViewHost view;
    test::FakeDocumentController controller{nullptr, &view};

    // The controller is given its grid here, before it is passed to the square. The centre lock is
    // set on a mutable lock, from which the square's const lock is made.
    std::shared_ptr<CLVSquare> attachedSquare(const Rect &box, bool centreLock)
    {
        auto square = roundShapeIn<CLVSquare>(box);
        CLVMutableLock lock;
        lock.setCenterLock(centreLock);
        square->setCLVLock(std::make_shared<const CLVLock>(lock));
        controller.grid = &grid;
        square->copyControllerTriad(&controller, nullptr);
        return square;
    }
};

TEST_F(SquareResizeFixture, plainAndAboutTheCentre)
{
    // A plain drag moves the corner by the mean of the two components: (10, 30) becomes (20, 20),
    // so the far corner gives a side of 120 and the origin corner a side of 80. About the centre
    // both corners move: (4, 6) counts as 6 without Command, a side of 100 + 2 * 6 = 112, and as 4
    // with it, a side of 108.
    const struct {
        const char *name;
        Rect box;
        bool centreLock;
        std::uint64_t flags;
        Index knob;
        Point vector;
        Rect expected;
        // What the drag leaves in the vector: the movement made in the plain rows, the asked one
        // in the rows about the centre.
        Point newVector;
        // The knob that now holds the dragged corner. In the third row the corner at 10 moves by
        // -30 to -20 and crosses the fixed origin, so it has become the origin corner, knob 1.
        Index answered;
    } rows[] = {
        {"plain far corner", {0, 0, 100, 100}, false, 0, 8, {10, 30}, {0, 0, 120, 120}, {20, 20}, 8},
        {"plain origin corner", {0, 0, 100, 100}, false, 0, 1, {10, 30}, {20, 20, 80, 80}, {20, 20}, 1},
        {"far corner through the origin", {0, 0, 10, 10}, false, 0, 8, {-30, -30}, {-20, -20, 20, 20}, {-30, -30}, 1},
        {"about the centre", {0, 0, 100, 100}, true, 0, 8, {4, 6}, {-6, -6, 112, 112}, {4, 6}, 8},
        {"about the centre with Command", {0, 0, 100, 100}, true, kCommandKeyModifierFlag, 8, {4, 6},
         {-4, -4, 108, 108}, {4, 6}, 8},
        {"Option turns the centre lock off", {0, 0, 100, 100}, true, kOptionKeyModifierFlag, 8, {10, 30},
         {0, 0, 120, 120}, {20, 20}, 8},
        {"origin corner about the centre", {0, 0, 100, 100}, true, 0, 1, {4, 6}, {6, 6, 88, 88}, {4, 6}, 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto square = attachedSquare(row.box, row.centreLock);
        Point vector = row.vector;
        EXPECT_EQ(square->resizeByMovingKnob(row.knob, vector, row.flags), row.answered);
        expectRectNear(square->hiddenBounds(), row.expected);
        EXPECT_EQ(vector, row.newVector);
    }
}

TEST_F(SquareResizeFixture, gridAndGuidelineSnapping)
{
    // Grid: the far corner is snapped along its diagonal (the fake's snap keeps points as they are).
    grid.snapToGrid = true;
    {
        auto square = attachedSquare({0, 0, 100, 100}, false);
        Point vector{10, 30};
        EXPECT_EQ(square->resizeByMovingKnob(8, vector, 0), 8);
        expectRectNear(square->hiddenBounds(), {0, 0, 120, 120});
    }
    grid.snapToGrid = false;
    grid.guidelines = true;
    grid.gridSpacing = 50;
    // The coordinate that snapped decides the size: with the far corner at x = 150 the first
    // square becomes 150 wide and high, and the vector (40, 7) comes back as (50, 50). About the
    // centre (50, 50) the same corner gives a half side of 100, hence a box from -50 to 150.
    const struct {
        const char *name;
        bool centreLock;
        Index knob;
        Point vector;
        Rect expected;
        Point newVector;
    } rows[] = {
        // The far corner (100, 100) + (40, 7) snaps to (150, 100): only x moved.
        {"plain, x snapped", false, 8, {40, 7}, {0, 0, 150, 150}, {50, 50}},
        // The origin (0, 0) + (0, 40) snaps to (0, 50): only y moved.
        {"plain, y snapped on the origin", false, 1, {0, 40}, {0, 50, 50, 50}, {0, 50}},
        // The centre stays; the vector is the far corner's move.
        {"about the centre, x snapped", true, 8, {40, 7}, {-50, -50, 200, 200}, {50, 50}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto square = attachedSquare({0, 0, 100, 100}, row.centreLock);
        Point vector = row.vector;
        (void)square->resizeByMovingKnob(row.knob, vector, 0);
        expectRectNear(square->hiddenBounds(), row.expected);
        EXPECT_EQ(vector, row.newVector);
    }
}

TEST(SquareFilledShapes, mitreGivesTwoSquaresRoundGivesNoPair)
{
    auto square = roundShapeIn<CLVSquare>({0, 0, 100, 100});
    square->setGraphicStyle(test::roundShapeStyle(true, 4, LineJoin::Miter));
    CLVGraphic::GraphicList shapes;
    square->convertToFilledShapes(shapes);
    ASSERT_EQ(shapes.size(), 2u);
    auto outer = std::dynamic_pointer_cast<CLVSquare>(shapes[0]);
    auto inner = std::dynamic_pointer_cast<CLVSquare>(shapes[1]);
    ASSERT_TRUE(outer && inner);
    EXPECT_EQ(outer->hiddenBounds(), (Rect{-2, -2, 104, 104}));
    EXPECT_EQ(outer->graphicStyle()->fillColor(), std::optional<Color>(Color::srgb(1, 0, 0)));
    EXPECT_FALSE(outer->graphicStyle()->drawsLine());
    EXPECT_EQ(inner->hiddenBounds(), (Rect{2, 2, 96, 96}));
    EXPECT_EQ(inner->graphicStyle()->fillColor(), std::optional<Color>(Color::srgb(0, 0, 1)));
    EXPECT_FALSE(inner->graphicStyle()->drawsLine());

    // A round join keeps its rounded corners: the square pair would square them off, so the
    // path's own stroke outline is made instead.
    square->setGraphicStyle(test::roundShapeStyle(true, 4, LineJoin::Round));
    CLVGraphic::GraphicList rounded;
    square->convertToFilledShapes(rounded);
    ASSERT_EQ(rounded.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<CLVSquare>(rounded[0]), nullptr);
}

TEST(SquareConversions, equilateralPolygonRectangleAndReports)
{
    auto square = roundShapeIn<CLVSquare>({0, 0, 100, 100});
    EXPECT_FALSE(square->acceptsConvertToClass(CLVSquare::staticGraphicClass()));
    ASSERT_TRUE(square->acceptsConvertToClass(CLVEquilateralPolygon::staticGraphicClass()));
    EXPECT_EQ(square->conversionClassForRotation(), &CLVEquilateralPolygon::staticGraphicClass());
    const CLVGraphic::GraphicList converted = square->convertToClass(CLVEquilateralPolygon::staticGraphicClass());
    ASSERT_EQ(converted.size(), 1u);
    auto polygon = std::dynamic_pointer_cast<CLVEquilateralPolygon>(converted[0]);
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->centerStellate(), (Point{50, 50}));
    // The radius is half the diagonal, 50 * sqrt(2) or about 70.71. With the first vertex at 45
    // degrees it lands on (50 + 50, 50 + 50), a corner of the square.
    EXPECT_NEAR(polygon->radiusStellate(), 50 * std::numbers::sqrt2, 1e-9);
    EXPECT_EQ(polygon->sidesStellate(), 4);
    EXPECT_DOUBLE_EQ(polygon->startAngleStellate(), std::numbers::pi / 4);
    // The same four corners.
    const Rect bounds = polygon->path().bounds();
    expectRectNear(bounds, {0, 0, 100, 100});

    const std::shared_ptr<CLVGraphic> stored = square->convertForLibrary();
    ASSERT_NE(stored, nullptr);
    // Classes are compared by the address of their descriptor, so a square would fail here: the
    // library form is a plain rectangle with the same box.
    EXPECT_EQ(&stored->graphicClass(), &CLVRectangle::staticGraphicClass());
    EXPECT_EQ(stored->hiddenBounds(), (Rect{0, 0, 100, 100}));

    auto small = roundShapeIn<CLVSquare>({0, 0, 30, 30});
    ASSERT_TRUE(small->supportsDimensionReport(kReportArea));
    const auto area = small->dimensionReport(kReportArea, 0, nullptr);
    ASSERT_TRUE(area && area->size() == 1);
    EXPECT_EQ((*area)[0].value(), 900);
    EXPECT_FALSE(small->acceptsFlipWithFlipSpec(1));
}

TEST(RectangleConversions, intoTheSquareAndTheOval)
{
    auto rectangle = roundShapeIn<CLVRectangle>({10, 20, 100, 60});
    ASSERT_TRUE(rectangle->acceptsConvertToClass(CLVSquare::staticGraphicClass()));
    const CLVGraphic::GraphicList squares = rectangle->convertToClass(CLVSquare::staticGraphicClass());
    ASSERT_EQ(squares.size(), 1u);
    EXPECT_EQ(&squares[0]->graphicClass(), &CLVSquare::staticGraphicClass());
    // (100 + 60) / 2 = 80 at the same origin, the rule the square's builder follows.
    EXPECT_EQ(squares[0]->hiddenBounds(), (Rect{10, 20, 80, 80}));

    ASSERT_TRUE(rectangle->acceptsConvertToClass(CLVOval::staticGraphicClass()));
    const CLVGraphic::GraphicList ovals = rectangle->convertToClass(CLVOval::staticGraphicClass());
    ASSERT_EQ(ovals.size(), 1u);
    auto oval = std::dynamic_pointer_cast<CLVOval>(ovals[0]);
    ASSERT_NE(oval, nullptr);
    EXPECT_EQ(oval->hiddenBounds(), (Rect{10, 20, 100, 60}));
    // The box alone would also fit a rectangle, so the outline itself is measured against the
    // ellipse inscribed in it.
    EXPECT_LT(test::ellipseRadialError(oval->path(), {10, 20, 100, 60}), 1e-5);
}

} // namespace
} // namespace velloran
