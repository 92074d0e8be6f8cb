// Distribute Along: equal lengths along the first selected graphic's path, open and closed, the
// order settings with their ties, a move-locked graphic that keeps its place but uses it up, the
// orientation, and a first graphic whose path gives no segment.
#include "CanvasTestFixture.h"
#include "GestureTestFixture.h"
#include "ToolGraphicsTestSupport.h"

#include "canvas/arrange/CanvasAlign.h"
#include "canvas/commands/ArrangeGeometry.h"
#include "canvas/commands/CanvasCommandSettings.h"
#include "canvas/commands/DistributeAlongPath.h"
#include "model/line/CLVLine.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/CLVRectangle.h"
#include "text/area/CLVTextArea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran::test {
namespace {

// Lays small squares or lines out along a path graphic and compares where they end up with places
// worked out by hand. Apart from the last test, which calls nextToDistribute directly, the tests
// set the order and orientation in the fixture's settings, select the path ahead of the graphics
// to be moved, and run the command on the view's context. The selection's order matters twice: its
// first graphic supplies the path, and it settles ties. Places are lengths along that path, and
// how many there are depends on the number selected and on whether the path is closed.
constexpr double kAlongTolerance = 1e-6;

// Answers the command's questions from plain fields. They are read at the time of the call, so a
// test may change them at any point before it runs the command.
struct FixedDistributeSettings : CanvasCommandSettings {
    int order = kDistributeAlongNearest;
    int orient = kDistributeAlongNoOrient;
    int distributeAlongOrder() const override { return order; }
    int distributeAlongOrient() const override { return orient; }
};

struct DistributeAlongFixture : GestureFixture {
    DistributeAlongFixture() { view->setCommandSettings(&settings); }
    // The view holds only a pointer to the settings member, which is destroyed before the base
    // fixture, so the pointer is cleared first.
    ~DistributeAlongFixture() { view->setCommandSettings(nullptr); }

    // Takes the centre, not the corner: square({20, 60}) covers 15 to 25 across and 55 to 65 down.
    // The tests can then compare centres with points on the path directly.
    std::shared_ptr<CLVRectangle> square(Point center)
    {
        auto square = addGraphicWithoutHistory(*document, std::make_shared<CLVRectangle>());
        square->bezCreateWithRect({{center.x - 5, center.y - 5}, {10, 10}});
        square->invalidateBounds();
        return square;
    }
    // Works for any kind that accepts a path, so the same helper makes open lines and closed
    // outlines.
    template <class Kind>
    std::shared_ptr<Kind> pathGraphic(BezierPath path)
    {
        auto graphic = addGraphicWithoutHistory(*document, std::make_shared<Kind>());
        graphic->setBezPath(std::move(path));
        graphic->invalidateBounds();
        return graphic;
    }
    // Selects one by one to fix the order, after clearing what was selected before.
    void select(const CLVDocumentView::GraphicList &graphics)
    {
        view->selection().clearSelection();
        for (const auto &graphic : graphics)
            view->selection().selectGraphic(graphic);
        // Emptied last, so that adding, shaping and selecting leave no step behind. Checks on undo
        // then speak of the command alone.
        document->undoManager().removeAllActions();
    }
    static Point centerOf(CLVGraphic &graphic) { return graphic.alignmentBounds().center(); }

    FixedDistributeSettings settings;
};

// Starts at the origin and runs 300 to the right, so a length along it is simply the x of the
// place.
BezierPath alongOpenLine()
{
    BezierPath path;
    path.moveTo({0, 0});
    path.lineTo({300, 0});
    return path;
}

// Places come from floating-point lengths along a path, so each coordinate is compared within the
// tolerance and not for equality.
void expectPoint(Point actual, Point expected)
{
    EXPECT_NEAR(actual.x, expected.x, kAlongTolerance);
    EXPECT_NEAR(actual.y, expected.y, kAlongTolerance);
}

// The squares are selected as right, left, middle, and their x values of 500, 20 and 200 must
// decide the order instead. They also start at different heights, and all have to end on y = 0.
TEST(DistributeAlong, openLineSpacesByCountLessTwoLeftToRight)
{
    DistributeAlongFixture fixture;
    fixture.settings.order = kDistributeAlongLeftRight;
    auto line = fixture.pathGraphic<CLVLine>(alongOpenLine());
    auto right = fixture.square({500, 80});
    auto left = fixture.square({20, 60});
    auto middle = fixture.square({200, 90});
    fixture.select({line, right, left, middle});
    distributeAlongWithDistributeReference(canvasContextOf(*fixture.view), kReferenceCenter);
    // 300 / (4 - 2) = 150; the leftmost square takes the path's start.
    expectPoint(DistributeAlongFixture::centerOf(*left), {0, 0});
    expectPoint(DistributeAlongFixture::centerOf(*middle), {150, 0});
    expectPoint(DistributeAlongFixture::centerOf(*right), {300, 0});
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Distribute Along"));
    fixture.endStep();
    // One undo takes the whole move back; the left square stands for the others.
    ASSERT_TRUE(fixture.document->undoManager().undo());
    expectPoint(DistributeAlongFixture::centerOf(*left), {20, 60});
}

// On a closed path the end is the start again. Dividing as for an open one would give 600 / 3 =
// 200 and the lengths 0, 200, 400 and 600, with the last square on top of the first.
TEST(DistributeAlong, closedOutlineStopsOneSpacingShortOfTheStart)
{
    DistributeAlongFixture fixture;
    fixture.settings.order = kDistributeAlongUpDown;
    BezierPath outline;
    outline.moveTo({0, 0});
    outline.lineTo({150, 0});
    outline.lineTo({150, 150});
    outline.lineTo({0, 150});
    outline.closePath();
    auto path = fixture.pathGraphic<CLVBezier>(std::move(outline));
    CLVDocumentView::GraphicList squares;
    // Made from the lowest to the topmost, so squares[3] is the one the up-to-down order takes
    // first.
    for (double y : {400.0, 300.0, 200.0, 100.0})
        squares.push_back(fixture.square({500, y}));
    CLVDocumentView::GraphicList selection{path};
    selection.insert(selection.end(), squares.begin(), squares.end());
    fixture.select(selection);
    distributeAlongWithDistributeReference(canvasContextOf(*fixture.view), kReferenceCenter);
    // 600 / (5 - 1) = 150: lengths 0, 150, 300 and 450, the topmost square first.
    expectPoint(DistributeAlongFixture::centerOf(*squares[3]), {0, 0});
    expectPoint(DistributeAlongFixture::centerOf(*squares[2]), {150, 0});
    expectPoint(DistributeAlongFixture::centerOf(*squares[1]), {150, 150});
    expectPoint(DistributeAlongFixture::centerOf(*squares[0]), {0, 150});
}

// A text area has no outline set here, so its bounds serve as a closed path, 100 to 300 across and
// 100 to 200 down. For the third place, 400 along, the top takes 200 and the right side 100, which
// leaves 100 of the bottom edge.
TEST(DistributeAlong, textAreaGivesItsBoundsFromTheTopLeftClockwise)
{
    DistributeAlongFixture fixture;
    fixture.settings.order = kDistributeAlongLeftRight;
    auto area = addGraphicWithoutHistory(*fixture.document, std::make_shared<CLVTextArea>());
    area->setHiddenBounds({{100, 100}, {200, 100}});
    // Marks the bounds just given as current, so that they are used as they are.
    area->setHiddenBoundsValid(true);
    auto a = fixture.square({0, 500});
    auto b = fixture.square({10, 500});
    auto c = fixture.square({20, 500});
    fixture.select({area, a, b, c});
    // With this reference it is a square's top-left corner that lands on the place, so the checks
    // read the origin and not the centre.
    distributeAlongWithDistributeReference(canvasContextOf(*fixture.view), kReferenceTopLeft);
    // Perimeter 600 over three places: the top-left corner, then 200 along (the top-right
    // corner), then 400 along (the bottom edge's middle, going left).
    expectPoint(a->alignmentBounds().origin, {100, 100});
    expectPoint(b->alignmentBounds().origin, {300, 100});
    expectPoint(c->alignmentBounds().origin, {200, 200});
}

// The places are 0, 150 and 300. After the tie at the start, the place at 150 is about 158 from
// the remaining free square and 250 from the locked one, so the free square takes it.
TEST(DistributeAlong, nearestTieGoesToTheEarlierAndALockedGraphicUsesUpItsPlace)
{
    DistributeAlongFixture fixture;
    auto line = fixture.pathGraphic<CLVLine>(alongOpenLine());
    // Both 50 from the start; the first selected of them takes it.
    auto later = fixture.square({0, 50});
    // Created after the other but selected before it, so the tie shows that selection order counts
    // and not the order in the layer.
    auto earlier = fixture.square({0, -50});
    auto locked = fixture.square({400, 0});
    GestureFixture::setMoveLock(*locked);
    fixture.select({line, earlier, later, locked});
    distributeAlongWithDistributeReference(canvasContextOf(*fixture.view), kReferenceCenter);
    expectPoint(DistributeAlongFixture::centerOf(*earlier), {0, 0});
    // The locked square is nearest to the end: it stays, and the end is not given to another.
    expectPoint(DistributeAlongFixture::centerOf(*locked), {400, 0});
    // The locked square still counts towards the spacing. Left out, it would make the spacing 300
    // / (3 - 2) = 300 and send this square to the far end.
    expectPoint(DistributeAlongFixture::centerOf(*later), {150, 0});
}

// The path climbs from (0, 300) to (300, 0), and y grows downwards, so its direction is 7pi/4 and
// not pi/4. Two of the lines start at angle 0 and have to be turned.
TEST(DistributeAlong, parallelTurnsLinesToThePathsDirectionOnce)
{
    DistributeAlongFixture fixture;
    fixture.settings.order = kDistributeAlongLeftRight;
    fixture.settings.orient = kDistributeAlongParallel;
    BezierPath upward;
    upward.moveTo({0, 300});
    upward.lineTo({300, 0});
    auto path = fixture.pathGraphic<CLVLine>(std::move(upward));
    auto lineAt = [&](Point from, double direction) {
        BezierPath segment;
        segment.moveTo(from);
        segment.lineTo({from.x + 20 * std::cos(direction), from.y + 20 * std::sin(direction)});
        return fixture.pathGraphic<CLVLine>(std::move(segment));
    };
    // Up and to the right on screen is 7pi/4 in the canvas convention: the second line already
    // points there.
    const double upRight = 7 * std::numbers::pi / 4;
    auto flat = lineAt({100, 500}, 0);
    auto already = lineAt({200, 500}, upRight);
    auto third = lineAt({300, 500}, 0);
    fixture.select({path, flat, already, third});
    distributeAlongWithDistributeReference(canvasContextOf(*fixture.view), kReferenceCenter);
    // Turned lines may stand in for the old ones: every line but the path now points that way.
    int lines = 0;
    for (const auto &graphic : fixture.document->layers()[0]->graphics()) {
        // The path is a CLVLine too, so it is left out by identity before the type is checked.
        if (graphic == path || !dynamic_cast<CLVLine *>(graphic.get()))
            continue;
        ++lines;
        EXPECT_NEAR(graphic->orientationGraphic(), upRight, 1e-6);
    }
    // Guards the loop: with no lines found it would pass without checking anything. It also shows
    // that a turned line did not leave its old self behind.
    EXPECT_EQ(lines, 3);
    // The path was added first and flat second, so flat stood at index 1. Another object there
    // means the turned line took over its place in the layer.
    EXPECT_NE(fixture.document->layers()[0]->graphics()[1], flat);
    // The line already pointing up was not turned, so it is not added to the selection twice.
    const auto &selection = fixture.view->selection().selectedGraphics();
    EXPECT_EQ(std::count(selection.begin(), selection.end(), already), 1);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Distribute Along"));
}

// A lone moveTo gives no segment and so no length to share out. The command has to stop before it
// moves anything or opens a named step.
TEST(DistributeAlong, aPathWithoutSegmentsMovesNothingAndNamesNoStep)
{
    DistributeAlongFixture fixture;
    BezierPath point;
    point.moveTo({40, 40});
    auto empty = fixture.pathGraphic<CLVBezier>(std::move(point));
    auto a = fixture.square({100, 100});
    auto b = fixture.square({200, 200});
    fixture.select({empty, a, b});
    distributeAlongWithDistributeReference(canvasContextOf(*fixture.view), kReferenceCenter);
    expectPoint(DistributeAlongFixture::centerOf(*a), {100, 100});
    expectPoint(DistributeAlongFixture::centerOf(*b), {200, 200});
    fixture.endStep();
    EXPECT_FALSE(fixture.document->undoManager().canUndo());

    // Two graphics are too few.
    auto line = fixture.pathGraphic<CLVLine>(alongOpenLine());
    // With two graphics, the open path's divisor of count less two would be zero.
    fixture.select({line, a});
    distributeAlongWithDistributeReference(canvasContextOf(*fixture.view), kReferenceCenter);
    expectPoint(DistributeAlongFixture::centerOf(*a), {100, 100});
}

// Calls the choice of the next source directly. The second call gets the same list and must return
// the other tied source, which works only because the first call marked the one it took.
TEST(DistributeAlong, orderChoicesMarkTheirSourceAndBreakTiesLow)
{
    struct Case {
        int order;
        std::size_t first;
        std::size_t second;
    };
    // Points: (5, 1), (1, 9), (5, 9), (1, 1).
    const Case cases[] = {
        {kDistributeAlongLeftRight, 1, 3},
        {kDistributeAlongRightLeft, 0, 2},
        {kDistributeAlongUpDown, 0, 3},
        {kDistributeAlongDownUp, 1, 2},
    };
    for (const Case &entry : cases) {
        SCOPED_TRACE(entry.order);
        // Built anew for each case, since the calls mark the points they use up.
        std::vector<Point> sources{{5, 1}, {1, 9}, {5, 9}, {1, 1}};
        Point chosen;
        EXPECT_EQ(nextToDistribute(entry.order, {}, sources, &chosen), entry.first);
        EXPECT_EQ(nextToDistribute(entry.order, {}, sources, &chosen), entry.second);
    }
    std::vector<Point> sources{{1, 1}};
    Point untouched{7, 7};
    // For this order value the result is 0 and the output point keeps its (7, 7). The index alone
    // therefore does not show that a source was chosen.
    EXPECT_EQ(nextToDistribute(1234, {}, sources, &untouched), 0u);
    expectPoint(untouched, {7, 7});
}

} // namespace
} // namespace velloran::test
