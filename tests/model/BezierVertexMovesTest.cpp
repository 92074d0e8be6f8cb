/*
 * Drags vertices and control points of small paths attached to a fake window and checks where the
 * points land, what the drag vector becomes and when elements are added. The fixture's drag helper
 * first asks the path for a replacement, attaches it if there is one, and then moves a knob of
 * whichever path it now holds. Other tests call the move methods directly, with a vector that the
 * move may rewrite. One grid pair per test records snapping calls, so its switches and spacing
 * have to be set before the move they should affect. Expected points are worked out by hand or
 * measured without the path code.
 */
#include "model/path/CLVBezier.h"

#include "BezierTestSupport.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/PathQueries.h"
#include "model/hosts/PathSnapping.h"
#include "platform/EventTracking.h"
#include "support/FakeGridPair.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velloran {
namespace {


// A grid pair that also holds Shift drags on their direction: it snaps along the constraint
// segment to the nearest multiple of the grid spacing from the segment's middle.
class AngleSnapGridPair : public test::FakeGridPair, public AngleConstrainedSnapping {
public:
    [[nodiscard]] double snapRadius() const override { return 5; }
    void clearSnaps() override { ++clears; }
    // Returns a point, not a vector. With the segment's middle at (0, 0) and the drag reaching
    // (37, 0), the distance 37 rounds to 40 and the result is (40, 0). The direction from the
    // middle is kept, so snapping cannot turn the drag off its angle.
    Point snapExtendAngleConstrainedToPath(Point vector, Point fromPoint, const CLVBezSegment &segment,
                                           CLVGraphic &) override
    {
        constraint = {segment.start(), segment.end()};
        const Point middle = (segment.start() + segment.end()) * 0.5;
        const Point target = fromPoint + vector;
        const double along = pointDistance(middle, target);
        const double snapped = std::round(along / 10) * 10;
        // A target exactly on the middle has no direction and would divide by zero, so it is
        // returned as it is.
        return along > 0 ? middle + (target - middle) * (snapped / along) : target;
    }
    // Snaps only while the grid switch is on, as a real grid pair does.
    void snapVectorPointer(Point *vector, Point fromPoint, CLVGraphic &graphic, std::uint64_t modifierFlags) override
    {
        // Returning here leaves the vector untouched and skips the base class, so a suppressed
        // snap also adds no recorded call.
        if (followSwitch && !snapToGrid)
            return;
        FakeGridPair::snapVectorPointer(vector, fromPoint, graphic, modifierFlags);
    }
    // Off by default, so a test that sets a grid spacing gets snapping without also having to turn
    // the grid switch on.
    bool followSwitch = false;
    int clears = 0;
    // The ends of the segment last passed in for a constrained drag.
    std::pair<Point, Point> constraint;
};

struct VertexMoveFixture : ::testing::Test {
    // Declared before the window, so it is destroyed after the window whose controller points at
    // it.
    AngleSnapGridPair grid;
    test::BezierTestWindow window;

    std::shared_ptr<CLVBezier> attached(const char *svg)
    {
        return attachedPath(test::bezierTestPath(svg));
    }
    std::shared_ptr<CLVBezier> attachedPath(BezierPath path)
    {
        // The path is set before the controller is attached, so building it does not pass through
        // the fake grid. The controller keeps a plain pointer to the fixture's grid, and paths
        // made in the same test therefore share its switches and call records.
        auto bezier = std::make_shared<CLVBezier>();
        bezier->setBezPath(std::move(path));
        window.controller.grid = &grid;
        window.attach(*bezier);
        return bezier;
    }
    // The canvas's knob drag: replacement (if any), then one step.
    std::shared_ptr<CLVBezier> drag(std::shared_ptr<CLVBezier> bezier, Index knob, Point vector, std::uint64_t flags)
    {
        // Clearing the mode first means that a mode found after the drag was set by this drag and
        // not left by an earlier one.
        bezier->setTrackingMode(kBezierTrackingNone);
        // The knob is passed by address because inserting an element can shift the vertex numbers.
        // A null result means the original path is dragged. A replacement is a separate object and
        // needs its own link to the window before it moves.
        if (auto replacement = std::dynamic_pointer_cast<CLVBezier>(bezier->requireReplaceAndPrepareForTrackingKnob(&knob, flags))) {
            window.attach(*replacement);
            bezier = replacement;
        }
        // Uses the knob as the preparation left it, which may differ from the one the caller
        // named. The path that was really moved is returned, so callers can compare it with the
        // original.
        bezier->resizeByMovingKnob(knob, vector, flags);
        return bezier;
    }
};

// Direction from p to q in radians, measured here without the code under test.
double vertexMoveTestDirection(Point p, Point q)
{
    return std::atan2(q.y - p.y, q.x - p.x);
}

Point vertexAt(const CLVBezier &bezier, Index index)
{
    return bezier.screenPointAtIndex(index);
}

TEST_F(VertexMoveFixture, snappingChangesTheVectorInPlaceAndTheMoveIsWhatWasApplied)
{
    grid.gridSpacing = 10;
    auto bezier = attached("M0 0 L50 0 L50 50");
    Point vector{13, 4};
    bezier->movePointAtIndex(1, &vector, 0);
    // 13 rounds to 10 and 4 rounds to 0. The caller sees the snapped vector, and adding it to the
    // old vertex (50, 0) gives the (60, 0) checked next.
    EXPECT_EQ(vector, (Point{10, 0}));
    EXPECT_EQ(vertexAt(*bezier, 1), (Point{60, 0}));
    ASSERT_EQ(grid.calls.size(), 1u);
    EXPECT_EQ(grid.calls[0].snapRequest, 1);
    EXPECT_EQ(bezier->referenceOrientSnap(), (Point{0, 0}));
}

TEST_F(VertexMoveFixture, optionAndCommandDragsOfEndsAndMiddleVerticesAddSegments)
{
    struct Row {
        const char *name;
        const char *svg;
        Index knob;
        std::uint64_t flags;
        Index expectedCount;
        Index movedVertex;
        Point movedFrom;
        std::uint32_t mode;
    };
    // Knobs 9 and 10 are vertices 0 and 1. A pulled end gains a vertex after the last one, so
    // index 2 moves; a pulled start gets a new vertex 0. At a middle vertex the two keys differ in
    // side: Option puts the moving vertex at index 1 and pushes the old one to 2, while Command
    // leaves the old one at 1 and moves index 2.
    const Row rows[] = {
        {"Command on a line end appends a line", "M0 0 L100 0", 10, kCommandKeyModifierFlag, 3, 2, {100, 0}, kBezierTrackingNone},
        {"Command on a cubic end appends a straight cubic", "M0 0 C30 -40 70 -40 100 0", 10, kCommandKeyModifierFlag,
         3, 2, {100, 0}, kBezierTrackingStraight},
        {"Option on a cubic end appends a smooth cubic", "M0 0 C30 -40 70 -40 100 0", 10, kOptionKeyModifierFlag, 3,
         2, {100, 0}, kBezierTrackingSmooth},
        {"Option on the start inserts a segment before it", "M0 0 L100 0", 9, kOptionKeyModifierFlag, 3, 0,
         {0, 0}, kBezierTrackingSmooth},
        {"Option on a middle line vertex drags a new vertex before it", "M0 0 L100 0 L100 100", 10,
         kOptionKeyModifierFlag, 4, 1, {100, 0}, kBezierTrackingNone},
        {"Command on a middle line vertex drags a new vertex after it", "M0 0 L100 0 L100 100", 10,
         kCommandKeyModifierFlag, 4, 2, {100, 0}, kBezierTrackingNone},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto original = attached(row.svg);
        const BezierPath before = original->path();
        auto dragged = drag(original, row.knob, {0, 30}, row.flags);
        // The insertion must happen on another object. The next check confirms that the original
        // path keeps its elements and points even after the drag.
        ASSERT_NE(dragged, original);
        EXPECT_EQ(original->path(), before);
        EXPECT_EQ(dragged->path().elementCount(), row.expectedCount);
        EXPECT_EQ(dragged->trackingMode(), row.mode);
        // The new vertex starts on top of the pulled one, so its final place is that vertex plus
        // the drag vector (0, 30).
        EXPECT_EQ(vertexAt(*dragged, row.movedVertex), (row.movedFrom + Point{0, 30}));
    }
}

TEST_F(VertexMoveFixture, aSegmentPulledFromACubicEndIsStraightOrContinuesTheTangent)
{
    // Command: controls at the thirds.
    auto straight = drag(attached("M0 0 C30 -40 70 -40 100 0"), 10, {60, 0}, kCommandKeyModifierFlag);
    // Element 2 is the added cubic from (100, 0) to (160, 0). Its points are the two controls
    // followed by the end, so a straight one has them 20 and 40 along its length of 60.
    auto pulled = straight->path().elementPoints(2);
    EXPECT_EQ(pulled[0], (Point{120, 0}));
    EXPECT_EQ(pulled[1], (Point{140, 0}));
    // Option, longer than 3 half handles: the first control leaves along the old curve's tangent
    // (from its second control (70, -40) through the end).
    auto smooth = drag(attached("M0 0 C30 -40 70 -40 100 0"), 10, {60, 0}, kOptionKeyModifierFlag);
    // The old curve arrives along (30, 40), which has length 50. One third of the 60 point drag is
    // 20, so the control sits at about (112, 16), off the straight line to the new end.
    const Point c1 = smooth->path().elementPoints(2)[0];
    const double tangent = vertexMoveTestDirection({70, -40}, {100, 0});
    EXPECT_NEAR(vertexMoveTestDirection({100, 0}, c1), tangent, 1e-9);
    EXPECT_NEAR(pointDistance({100, 0}, c1), 20, 1e-9);
    // Shorter than 3 half handles (12): straight.
    auto shortDrag = drag(attached("M0 0 C30 -40 70 -40 100 0"), 10, {9, 0}, kOptionKeyModifierFlag);
    // A drag of 9 is under the limit of 12, so the control falls back to a third of the way along
    // the straight line, at 103.
    EXPECT_EQ(shortDrag->path().elementPoints(2)[0], (Point{103, 0}));
    // The start pulled with Option: the new first segment reaches the old start along the first
    // curve's tangent there, so its second control lies back along that tangent.
    auto start = drag(attached("M0 0 C30 -40 70 -40 100 0"), 9, {-60, 0}, kOptionKeyModifierFlag);
    ASSERT_EQ(start->path().elementCount(), 3);
    EXPECT_EQ(vertexAt(*start, 0), (Point{-60, 0}));
    // Element 1 now runs from (-60, 0) to the old start, and its second control is the one next to
    // that start. The first curve leaves toward (30, -40), so the control lies the opposite way,
    // 20 out at about (-12, 16).
    const Point nearOldStart = start->path().elementPoints(1)[1];
    EXPECT_NEAR(vertexMoveTestDirection({0, 0}, nearOldStart), vertexMoveTestDirection({30, -40}, {0, 0}), 1e-9);
    EXPECT_NEAR(pointDistance({0, 0}, nearOldStart), 20, 1e-9);
}

TEST_F(VertexMoveFixture, middleVertexInsertsLeaveOtherSubpathsInPlace)
{
    // The second outline is there to catch an insertion that shifts or moves elements beyond the
    // edited outline.
    auto original = attached("M0 0 L100 0 L100 100 Z M200 200 L300 200 L300 300 Z");
    const BezierPath before = original->path();
    auto dragged = drag(original, 10, {10, -20}, kOptionKeyModifierFlag);
    const BezierPath &after = dragged->path();
    ASSERT_EQ(after.elementCount(), before.elementCount() + 1);
    EXPECT_EQ(pointAtBezierIndex(after, 1), (Point{110, -20}));
    EXPECT_EQ(pointAtBezierIndex(after, 2), (Point{100, 0}));
    // From index 3 on, each element must equal the one that was a place earlier before the
    // insertion, in kind and in position. Index 3 is compared with the old index 2.
    for (Index i = 3; i < after.elementCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after.elementAt(i), before.elementAt(i - 1));
        EXPECT_EQ(pointAtBezierIndex(after, i), pointAtBezierIndex(before, i - 1));
    }
}

TEST_F(VertexMoveFixture, theClosingVertexFollowsTheStartUnlessControlIsHeld)
{
    // Our closed outline: move, lines, a line back to the start, close, move to the start.
    auto follows = attached("M0 0 L100 0 L100 100 L0 0 Z");
    Point vector{5, 5};
    follows->movePointAtIndex(0, &vector, 0);
    // Taken after the move. The last element is the move-to that follows the close, and it has to
    // land on the start as well, or a subpath continued from there would begin at the old place.
    const Index n = follows->path().elementCount();
    EXPECT_EQ(vertexAt(*follows, 0), (Point{5, 5}));
    EXPECT_EQ(vertexAt(*follows, 3), (Point{5, 5}));
    EXPECT_EQ(follows->path().elementAt(n - 1), PathElement::MoveTo);
    EXPECT_EQ(vertexAt(*follows, n - 1), (Point{5, 5}));

    auto stays = attached("M0 0 L100 0 L100 100 L0 0 Z");
    // Set again because the earlier move had write access to the vector.
    vector = {5, 5};
    // With Control held, the last line's end stays at (0, 0) while the start goes to (5, 5), so
    // the two points that coincided come apart.
    stays->movePointAtIndex(0, &vector, kControlKeyModifierFlag);
    EXPECT_EQ(vertexAt(*stays, 0), (Point{5, 5}));
    EXPECT_EQ(vertexAt(*stays, 3), (Point{0, 0}));
}

TEST_F(VertexMoveFixture, shiftHoldsALineVertexOn15DegreeDirections)
{
    auto bezier = attached("M0 0 L100 0");
    Point vector{0, 30};
    bezier->movePointAtIndex(1, &vector, kShiftKeyModifierFlag);
    // (100, 30) turned about (0, 0) to 15 degrees, at its distance.
    const double r = std::hypot(100, 30);
    EXPECT_NEAR(vertexAt(*bezier, 1).x, r * std::cos(std::numbers::pi / 12), 1e-9);
    EXPECT_NEAR(vertexAt(*bezier, 1).y, r * std::sin(std::numbers::pi / 12), 1e-9);
    EXPECT_EQ(vertexAt(*bezier, 1), (Point{100, 0} + vector));
    // End snapping is still off here, so the turn to 15 degrees must not touch the grid pair's
    // marks.
    EXPECT_EQ(grid.clears, 0);

    // The start turns about the next vertex; with end snapping on, the grid pair snaps along the
    // constraint segment, which is cleared of old marks first.
    grid.ends = true;
    auto start = attached("M0 0 L100 0");
    vector = {3, 48};
    // Seen from (100, 0), the dragged start (3, 48) lies at about 153.7 degrees, so the nearest
    // allowed direction is 150.
    start->movePointAtIndex(0, &vector, kShiftKeyModifierFlag);
    EXPECT_EQ(grid.clears, 1);
    const Point moved = vertexAt(*start, 0);
    const double degrees = vertexMoveTestDirection({100, 0}, moved) * 180 / std::numbers::pi;
    // The remainder is the signed distance to the nearest multiple of 15, so this holds whichever
    // multiple was chosen and however far along that direction the grid moved the point.
    EXPECT_NEAR(std::remainder(degrees, 15.0), 0, 1e-6);
    EXPECT_EQ(moved, (Point{0, 0} + vector));
}

TEST_F(VertexMoveFixture, commandMovesAQuadraticsControlAndACubicsSecondControlWithTheirEnds)
{
    grid.gridSpacing = 10;
    BezierPath quadPath;
    quadPath.moveTo({0, 0});
    quadPath.quadraticCurveTo({100, 0}, {50, -50});
    auto quad = attachedPath(quadPath);
    Point vector{21, 19};
    // The vector (21, 19) snaps to (20, 20), and the control must move by that snapped amount:
    // from (50, -50) to (70, -30). Moving it by the raw vector would change the curve's shape
    // relative to its end.
    quad->movePointAtIndex(1, &vector, kCommandKeyModifierFlag);
    EXPECT_EQ(vector, (Point{20, 20}));
    EXPECT_EQ(quad->path().elementPoints(1)[1], (Point{120, 20}));
    EXPECT_EQ(quad->path().elementPoints(1)[0], (Point{70, -30}));

    grid.gridSpacing = 0;
    auto cubic = attached("M0 0 C30 -40 70 -40 100 0");
    // Knob 9 + 2n + 1: the second control of element 1; control points are never snapped.
    Point step{3, 7};
    // The knob number comes back unchanged, since no element was added. Dragging this control with
    // Command also carries the curve's end from (100, 0) to (103, 7), by the same unsnapped step.
    EXPECT_EQ(cubic->resizeByMovingKnob(9 + 4 + 1, step, kCommandKeyModifierFlag), 14);
    EXPECT_EQ(cubic->path().elementPoints(1)[1], (Point{73, -33}));
    EXPECT_EQ(cubic->path().elementPoints(1)[2], (Point{103, 7}));
    EXPECT_EQ(cubic->lastTickledVertex(), 1);
    // The grid is shared with the quadratic above, whose snap may already be recorded. A second
    // call would mean that dragging the control had asked for snapping too.
    EXPECT_TRUE(grid.calls.empty() || grid.calls.size() == 1u);
}

TEST_F(VertexMoveFixture, aLeftoverSmoothModeKeepsAQuadraticStraight)
{
    BezierPath quadPath;
    quadPath.moveTo({0, 0});
    quadPath.lineTo({40, 0});
    quadPath.quadraticCurveTo({100, 0}, {70, -50});
    auto quad = attachedPath(quadPath);
    // The mode is set by hand to stand for one that an earlier drag left behind; a quadratic has a
    // single control and cannot take the two a smooth cubic needs.
    quad->setTrackingMode(kBezierTrackingSmooth);
    Point vector{0, 40};
    quad->movePointAtIndex(2, &vector, 0);
    // The curve starts at (40, 0) and now ends at (100, 40), so the control at (70, 20) is the
    // midpoint and the segment is straight.
    EXPECT_EQ(quad->path().elementPoints(2)[0], (Point{70, 20}));
    EXPECT_EQ(quad->path().elementPoints(2)[1], (Point{100, 40}));
}

TEST_F(VertexMoveFixture, aCloseElementMovesTheStartOfItsSubpath)
{
    auto bezier = attached("M0 0 L100 0 L100 100 Z M200 0 L300 0 L300 100 L200 0 Z");
    Index secondClose = -1;
    // Searching from the end finds the second outline's close without relying on how many elements
    // the parser makes for each outline.
    for (Index i = bezier->path().elementCount() - 1; i >= 0; --i) {
        if (bezier->path().elementAt(i) == PathElement::ClosePath) {
            secondClose = i;
            break;
        }
    }
    ASSERT_GT(secondClose, 0);
    // A close has no point of its own, so moving it is taken as moving the start of its subpath.
    // The line back to (200, 0) follows, while the first outline's start stays at (0, 0).
    bezier->movePointAtIndexToPoint(secondClose, {210, 10});
    EXPECT_EQ(vertexAt(*bezier, 0), (Point{0, 0}));
    EXPECT_EQ(vertexAt(*bezier, secondClose - 1), (Point{210, 10}));
    Index secondMove = secondClose - 1;
    // The nearest move-to before the close begins its subpath; searching from the front would find
    // the first outline instead.
    while (bezier->path().elementAt(secondMove) != PathElement::MoveTo)
        --secondMove;
    EXPECT_EQ(vertexAt(*bezier, secondMove), (Point{210, 10}));
    // Outside the path nothing moves.
    const BezierPath before = bezier->path();
    bezier->movePointAtIndexToPoint(999, {1, 1});
    bezier->movePointAtIndexToPoint(-1, {1, 1});
    EXPECT_EQ(bezier->path(), before);
}

TEST_F(VertexMoveFixture, swapPointMovesWithSnappingOffAndPutsSnappingBack)
{
    grid.gridSpacing = 10;
    // Makes the fake obey the grid switch. Without it the fake would snap even with the switch
    // off, and the exact landing point below would prove nothing.
    grid.followSwitch = true;
    grid.snapToGrid = true;
    grid.ends = true;
    auto bezier = attached("M0 0 L100 0");
    // The step from (100, 0) is (3, 7), which a spacing of 10 would turn into (0, 10). Landing on
    // (103, 7) shows that snapping was off during the move.
    bezier->swapPoint({103, 7}, 1, {100, 0});
    EXPECT_EQ(vertexAt(*bezier, 1), (Point{103, 7}));
    // One clear matched by one restore, with both switches on again afterwards, shows that the
    // caller's snapping state survives the move.
    EXPECT_EQ(grid.snapStateClears, 1);
    EXPECT_EQ(grid.snapStateRestores, 1);
    EXPECT_TRUE(grid.snapToGrid);
    EXPECT_TRUE(grid.ends);
}

TEST_F(VertexMoveFixture, replacementIsRefusedWhereNoElementCanBeAdded)
{
    struct Row {
        const char *name;
        const char *svg;
        Index knob;
        std::uint64_t flags;
    };
    // Each row fails for a different reason: nothing asks for an insertion, there is no segment to
    // extend, knob 11 lies past the two vertices, or a curve ends at the middle vertex.
    const Row rows[] = {
        {"no modifier", "M0 0 L100 0", 10, 0},
        {"a lone move-to", "M0 0", 9, kCommandKeyModifierFlag},
        {"a control knob", "M0 0 L100 0", 11, kCommandKeyModifierFlag},
        {"a middle cubic vertex", "M0 0 C10 10 20 10 30 0 L60 0", 10, kOptionKeyModifierFlag},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto bezier = attached(row.svg);
        Index knob = row.knob;
        EXPECT_EQ(bezier->requireReplaceAndPrepareForTrackingKnob(&knob, row.flags), nullptr);
        // The knob is passed by address, so a refusal must also leave its number alone; the caller
        // goes on to drag the original path with it.
        EXPECT_EQ(knob, row.knob);
    }
    SCOPED_TRACE("a quadratic end");
    BezierPath quadPath;
    quadPath.moveTo({0, 0});
    // The end point comes first and the control second. Vertex 1 is a path end that Command would
    // extend on a line or a cubic, but not on a quadratic.
    quadPath.quadraticCurveTo({100, 0}, {50, 50});
    Index knob = 10;
    EXPECT_EQ(attachedPath(quadPath)->requireReplaceAndPrepareForTrackingKnob(&knob, kCommandKeyModifierFlag), nullptr);
    EXPECT_EQ(knob, 10);
}

} // namespace
} // namespace velloran
