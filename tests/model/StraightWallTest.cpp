// The straight wall: its two outlines for each corner shape at both ends (and the arrowhead, the
// short-wall square, the empty wall), vertex drags that keep it parallel to an axis, the mates
// and joints of touching ends with their undo, freeing the walls joined to a deleted wall, the
// conversions, cuts, doubling and reversal, and a stored wall read back.
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVMutableArrow.h"
#include "attributes/CLVGraphicStyle.h"
#include "model/document/CLVDocument.h"
#include "model/hosts/KnifeRoles.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVPath.h"
#include "model/walls/CLVWallLine.h"
#include "platform/UndoManager.h"
#include "support/FakeViewHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

// A path as text: "M x,y", "L x,y", "C ...", "Z", points rounded to 1e-6.
std::string pathText(const BezierPath &path)
{
    // Each element of the path gives one item of text, so a doubled point or a MoveTo after a
    // close shows up in the expected strings. "Z M0,-2" at the end of a fill is such a MoveTo,
    // standing after the close.
    std::string text;
    for (Index i = 0; i < path.elementCount(); ++i) {
        if (!text.empty())
            text += ' ';
        switch (path.elementAt(i)) {
        case PathElement::MoveTo:
            text += 'M';
            break;
        case PathElement::LineTo:
            text += 'L';
            break;
        case PathElement::CurveTo:
            text += 'C';
            break;
        case PathElement::QuadraticCurveTo:
            text += 'Q';
            break;
        case PathElement::ClosePath:
            text += 'Z';
            // This continue belongs to the for loop, not to the switch. A close therefore never
            // reaches the point loop below, and Z stands alone without coordinates.
            continue;
        }
        bool first = true;
        for (const Point &p : path.elementPoints(i)) {
            const auto round = [](double v) {
                const double r = std::round(v * 1e6) / 1e6;
                // A tiny negative value such as -1e-9 rounds to negative zero, which %g prints as
                // "-0". Returning a plain 0.0 keeps such noise from failing a text comparison.
                return r == 0 ? 0.0 : r;
            };
            char buffer[64];
            // %g keeps six significant digits, so 123.4567 comes out as "123.457" however finely
            // it was rounded above. Two such numbers and their separators stay well inside 64
            // characters.
            std::snprintf(buffer, sizeof buffer, "%s%g,%g", first ? "" : " ", round(p.x), round(p.y));
            text += buffer;
            first = false;
        }
    }
    return text;
}

// The thickness is the full width of the wall and its faces lie half of it to each side. The
// default 4 along y = 0 puts them at y = -2 and y = 2, which most of the expected points below
// start from.
std::shared_ptr<CLVWallLine> straightWall(Point start, Point end, double thickness = 4)
{
    auto wall = std::make_shared<CLVWallLine>();
    BezierPath line;
    line.moveTo(start);
    line.lineTo(end);
    wall->setBezPath(std::move(line));
    CLVWallSpec spec;
    spec.setWallThickness(thickness);
    wall->setWallSpec(spec);
    wall->invalidateBounds();
    return wall;
}

// Gives the four corners one shape, writing through the reference to the wall's own spec.
// didChange comes once, after the last write, because the tests read an outline, change the shapes
// and read again from the same wall.
void setAllCorners(CLVWallLine &wall, std::uint32_t shape)
{
    CLVWallSpec &spec = wall.mutableWallSpec();
    spec.setStartLeftWallCornerShape(shape);
    spec.setEndLeftWallCornerShape(shape);
    spec.setEndRightWallCornerShape(shape);
    spec.setStartRightWallCornerShape(shape);
    wall.didChange();
}

TEST(StraightWallOutlines, eachCornerShapeShapesBothEnds)
{
    // Along (0, 0) -> (10, 0), half thickness 2: the left face at y = -2, the right at y = 2.
    struct Case {
        std::uint32_t shape;
        const char *stroke;
        const char *fill;
    };
    // With half thickness 2, relief stops each face 2 short (x from 2 to 8) and its fill reaches
    // back to the centre line at (10, 0) and (0, 0). Extend runs 2 past both ends (-2 to 12), and
    // miter puts a point 2 beyond each end on the centre line. The repeated points, such as the
    // second L12,-2, are part of what is expected.
    const Case cases[] = {
        {kWallCornerOpen, "M0,-2 L10,-2 M10,2 L0,2", "M0,-2 L10,-2 L10,2 L0,2 Z M0,-2"},
        {kWallCornerButt, "M0,0 L0,-2 L10,-2 L10,0 M10,0 L10,2 L0,2 L0,0",
         "M0,0 L0,-2 L10,-2 L10,0 L10,0 L10,2 L0,2 L0,0 Z M0,0"},
        {kWallCornerRelief, "M2,-2 L8,-2 M8,2 L2,2", "M2,-2 L8,-2 L10,0 L8,2 L2,2 L0,0 Z M2,-2"},
        {kWallCornerExtend, "M-2,-2 L12,-2 L12,-2 M12,2 L-2,2", "M-2,-2 L12,-2 L12,-2 L12,2 L-2,2 L-2,2 Z M-2,-2"},
        {kWallCornerMiter, "M-2,0 L0,-2 L10,-2 L12,0 M12,0 L10,2 L0,2 L-2,0",
         "M-2,0 L0,-2 L10,-2 L12,0 L12,0 L10,2 L0,2 L-2,0"},
        // A shape outside the codes adds nothing at all.
        {66300, "", ""},
    };
    for (const Case &c : cases) {
        // The cases differ in nothing but the shape code and its outlines, so a failure names the
        // code it came from.
        SCOPED_TRACE(c.shape);
        auto wall = straightWall({0, 0}, {10, 0});
        setAllCorners(*wall, c.shape);
        EXPECT_EQ(pathText(wall->wallStrokePath()), c.stroke);
        EXPECT_EQ(pathText(wall->wallFillPath()), c.fill);
    }
}

TEST(StraightWallOutlines, joinedCornersMeetTheMatchPoints)
{
    auto wall = straightWall({0, 0}, {10, 0});
    // Joined corners take their outer points from the spec instead of working them out from the
    // thickness. The points are set before setAllCorners, so its didChange covers them as well as
    // the shapes.
    CLVWallSpec &spec = wall->mutableWallSpec();
    spec.setStartLeftWallMatchPoint({-2, -2});
    spec.setEndLeftWallMatchPoint({12, -2});
    spec.setEndRightWallMatchPoint({12, 2});
    spec.setStartRightWallMatchPoint({-2, 2});
    setAllCorners(*wall, kWallCornerJoinedMiter);
    // At the start the joined miter goes from the match point (-2, -2) to the plain face corner
    // (0, -2). The fill follows the same faces but also passes through the wall's own ends, (10,
    // 0) and (0, 0).
    EXPECT_EQ(pathText(wall->wallStrokePath()), "M-2,-2 L0,-2 L12,-2 L12,-2 M12,2 L10,2 L-2,2 L-2,2");
    EXPECT_EQ(pathText(wall->wallFillPath()), "M-2,-2 L0,-2 L12,-2 L12,-2 L10,0 L12,2 L-2,2 L-2,2 L0,0 Z M-2,-2");
    setAllCorners(*wall, kWallCornerJoinedRelief);
    EXPECT_EQ(pathText(wall->wallStrokePath()), "M-2,-2 L12,-2 M12,2 L-2,2");
    // The path point is the corner as drawn, here the match point. The raw point is the face's
    // corner square to the wall's end, (0, -2), whatever the corner shape does with it.
    EXPECT_EQ(wall->startLeftWallPathPoint(), (Point{-2, -2}));
    EXPECT_EQ(wall->rawStartLeftWallPathPoint(), (Point{0, -2}));
    // The match points are still in the spec, but a plain relief does not use them: the end right
    // corner is 10 - 2 = 8 along the right face, not (12, 2).
    setAllCorners(*wall, kWallCornerRelief);
    EXPECT_EQ(wall->endRightWallPathPoint(), (Point{8, 2}));
}

TEST(StraightWallOutlines, anArrowIsDrawnAsOneLineThroughItsTip)
{
    auto wall = straightWall({0, 0}, {100, 0});
    auto arrow = std::make_shared<CLVMutableArrow>();
    arrow->setArrowForm(1);
    arrow->setArrowAtFrontEnd(true);
    wall->setArrow(arrow);
    // The arrow overrides the shape used for drawing at the front end, which is the wall's start,
    // and that end then counts as closed.
    EXPECT_EQ(wall->drawFormStartLeftWallCornerShape(), kWallCornerOpenArrow);
    EXPECT_TRUE(wall->closedStartWallPath());
    const BezierPath &stroke = wall->wallStrokePath();
    // An assertion, not an expectation, because the lines below index from the end of the path and
    // would reach before its first element if it were too short.
    ASSERT_GT(stroke.elementCount(), 3);
    // The run starts and ends halfway along the tip-to-left-wing edge.
    const Point first = stroke.elementPoints(0).front();
    const Point last = stroke.elementPoints(stroke.elementCount() - 1).back();
    EXPECT_NEAR(first.x, last.x, 1e-9);
    EXPECT_NEAR(first.y, last.y, 1e-9);
    const double A = wall->arrowSize();
    EXPECT_GT(A, 0);
    // The wall runs towards positive x from (0, 0), so an arrow at its start points the other way
    // and its tip lies one arrow size beyond the start, at (-A, 0).
    const Point tip = stroke.elementPoints(stroke.elementCount() - 2).back();
    EXPECT_NEAR(tip.x, -A, 1e-9);
    EXPECT_NEAR(tip.y, 0, 1e-9);
    // A form walls do not take becomes the open one.
    auto curved = std::make_shared<CLVMutableArrow>(*arrow);
    curved->setArrowForm(2);
    wall->setArrow(curved);
    EXPECT_EQ(wall->arrow()->arrowForm(), 1);
}

TEST(StraightWallOutlines, aVeryShortWallStrokesASquareAndAnEmptyOneNothing)
{
    // The wall is 0.1 long and 4 thick. Its stroke shrinks to a square reaching 0.4 to each side
    // of the start (5, 5), hence 4.6 to 5.4, while the fill has a corner a full half thickness
    // away, at 5 - 2 = 3.
    auto shortWall = straightWall({5, 5}, {5.1, 5});
    EXPECT_EQ(pathText(shortWall->wallStrokePath()), "M4.6,4.6 L5.4,4.6 L5.4,5.4 L4.6,5.4 Z M4.6,4.6");
    EXPECT_NE(pathText(shortWall->wallFillPath()).find("M3,3"), std::string::npos);
    CLVWallLine empty;
    EXPECT_TRUE(empty.wallStrokePath().isEmpty());
    EXPECT_TRUE(empty.wallFillPath().isEmpty());
    // An empty outline is a finished result and is marked valid like any other. Whether a path is
    // empty therefore does not tell whether it has been worked out; the flag does.
    EXPECT_TRUE(empty.cachedWallStrokePathValid());
    EXPECT_TRUE(empty.cachedWallFillPathValid());
    // A wall shorter than a tenth of its gradient height has no gradient guides.
    BezierPath left;
    BezierPath right;
    // The gradient height equals the thickness 4, so the limit is 0.4: this wall of 0.1 falls
    // below it, and the one of length 10 further down is well above.
    shortWall->constructGradientPaths(left, right);
    EXPECT_TRUE(left.isEmpty());
    auto wall = straightWall({0, 0}, {10, 0});
    setAllCorners(*wall, kWallCornerOpen);
    wall->constructGradientPaths(left, right);
    // Open corners reach the guides half a thickness past either end.
    EXPECT_EQ(pathText(left), "M-2,-2 L12,-2 L12,-2");
    EXPECT_EQ(pathText(right), "M-2,2 L12,2 L12,2");
}

TEST(StraightWall, aVertexDragKeepsTheWallParallelToAnAxis)
{
    struct Case {
        std::uint64_t modifiers;
        Point start;
        Point end;
    };
    // Vertex 1 is the end. Without modifiers the start follows the drag, so the whole wall shifts
    // down by 30 and stays horizontal; with 0x20000 the same drag, square to the wall, moves
    // neither end.
    for (const Case &c : {Case{0, {0, 30}, {100, 30}}, Case{0x20000, {0, 0}, {100, 0}}}) {
        auto wall = straightWall({0, 0}, {100, 0});
        Point vector{0, 30};
        wall->movePointAtIndex(1, &vector, c.modifiers);
        EXPECT_EQ(wall->startWallPoint(), c.start);
        EXPECT_EQ(wall->endWallPoint(), c.end);
        // The vector goes in as the wish and comes back as the movement the end really made: (0,
        // 30) in the first case, (0, 0) in the second. A caller must read it again after the call.
        EXPECT_EQ(vector, (c.end - Point{100, 0}));
    }
    // Its own knobs follow the vertex knobs 9 and 10: 16 the thickness handle, which moves
    // nothing until the walls palette shapes it.
    auto knobbed = straightWall({0, 0}, {100, 0});
    // The wall's own knobs are numbered from one past this base, so the first of them is 16.
    EXPECT_EQ(knobbed->knobBase(), 15);
    Point drag{5, 5};
    EXPECT_EQ(knobbed->resizeByMovingKnob(16, drag, 0), 16);
    EXPECT_EQ(knobbed->endWallPoint(), (Point{100, 0}));
    // The start marker points from the start along the wall.
    auto upright = straightWall({0, 0}, {0, 100});
    // The marker is a triangle about the start (0, 0), turned to the wall's direction, here
    // positive y: its tip lies 3.38 ahead, its base 1.04 behind and 1.56 to each side.
    EXPECT_EQ(pathText(upright->startHandlePath(1)), "M0,3.38 L-1.56,-1.04 L1.56,-1.04 Z M0,3.38");
    // A zone without size still gives a usable wall: from (10, 20) it starts at x = 10, is 140
    // long and lies 37.5 lower, at y = 57.5. The shared pointer must stay in scope, as the wall
    // pointer below refers to the same object.
    const std::shared_ptr<CLVGraphic> made = CLVWallLine::defaultGraphicWithZone(Rect{10, 20, 0, 0});
    const auto *wall = wallGraphicOf(made.get());
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->startWallPoint(), (Point{10, 57.5}));
    EXPECT_EQ(wall->endWallPoint(), (Point{150, 57.5}));
}

// Walls in one layer of a document whose window has a half handle width of 3, so that ends
// closer than 1.5 touch.
struct WallDrawing {
    // The order of these members matters: the controller is built from the addresses of the
    // document and the view, so both come before it and, being destroyed in reverse order, outlive
    // it.
    std::shared_ptr<CLVDocument> document = std::make_shared<CLVDocument>();
    test::FakeViewHost view;
    test::FakeDocumentController controller{document.get(), &view};

    WallDrawing() { controller.halfHandleWidth = 3; }

    std::shared_ptr<CLVWallLine> add(Point start, Point end, std::uint32_t join = kWallJoinBevel, double miterLimit = 4)
    {
        std::shared_ptr<CLVWallLine> wall = straightWall(start, end);
        wall->mutableWallSpec().setStartWallJoinStyle(join);
        wall->mutableWallSpec().setEndWallJoinStyle(join);
        wall->mutableWallSpec().setMiterLimit(miterLimit);
        // Relies on a new document already having a layer; front() on an empty list would be
        // undefined.
        CLVLayer *layer = document->layers().front().get();
        layer->insertGraphic(wall, kNotFound);
        // The wall gets its controller and layer here, after it has been inserted. The controller
        // holds the half handle width that the touching distance is taken from.
        wall->copyControllerTriad(&controller, layer);
        wall->invalidateBounds();
        return wall;
    }

    // Runs the step as one undo group.
    template <class Step>
    void step(Step &&run)
    {
        // An ASSERT inside the step returns from the lambda alone, so the group is still closed.
        // An exception would skip the end and leave the group open.
        UndoManager &undo = document->undoManager();
        undo.beginUndoGrouping();
        run();
        undo.endUndoGrouping();
    }
};

void expectNear(Point actual, Point expected)
{
    // The points come from intersections and square roots, so they are compared within a
    // tolerance. Each message prints both coordinates, because one failing axis rarely explains
    // the error.
    EXPECT_NEAR(actual.x, expected.x, 1e-6) << actual.x << ", " << actual.y;
    EXPECT_NEAR(actual.y, expected.y, 1e-6) << actual.x << ", " << actual.y;
}

TEST(WallMates, twoStartsMeetingAtARightAngleTakeTheMastersJoin)
{
    // A round join meets at the point of a circle of radius 2 (half the thickness) on the
    // diagonal, 2 · cos 45° = √2 along each axis.
    const double r = std::sqrt(2.0);
    struct Case {
        std::uint32_t join;
        double miterLimit;
        std::uint32_t shape;
        Point outside;
    };
    // A runs right with its left face at y = -2 and B runs down with its right face at x = -2. A
    // miter meets where they cross, (-2, -2); a bevel takes the middle of (0, -2) and (-2, 0),
    // which is (-1, -1). At a right angle a miter is 1.414 times the thickness, so a limit of 1.2
    // turns it into a bevel while 4 lets it stand.
    for (const Case &c : {Case{kWallJoinMiter, 4, kWallCornerJoinedMiter, {-2, -2}},
                          Case{kWallJoinBevel, 4, kWallCornerJoinedBevel, {-1, -1}},
                          Case{kWallJoinRound, 4, kWallCornerJoinedRound, {-r, -r}},
                          Case{kWallJoinMiter, 1.2, kWallCornerJoinedBevel, {-1, -1}}}) {
        SCOPED_TRACE(c.join);
        WallDrawing drawing;
        auto a = drawing.add({0, 0}, {10, 0}, c.join, c.miterLimit);
        auto b = drawing.add({0, 0}, {0, 10}, kWallJoinRound);
        // The specs are copied by value; references would follow the mate and make the comparison
        // after the undo meaningless.
        const CLVWallSpec beforeA = a->wallSpec();
        const CLVWallSpec beforeB = b->wallSpec();
        drawing.step([&] { a->checkMateWallEndsWithKeyPoint(std::optional<Point>(Point{0, 0})); });
        EXPECT_EQ(a->wallSpec().startLeftWallCornerShape(), c.shape);
        EXPECT_EQ(b->wallSpec().startRightWallCornerShape(), c.shape);
        expectNear(a->wallSpec().startLeftWallMatchPoint(), c.outside);
        expectNear(b->wallSpec().startRightWallMatchPoint(), c.outside);
        // The inside corner does not depend on the join style: A's right face, y = 2, and B's left
        // face, x = 2, meet at (2, 2) in each of the cases.
        EXPECT_EQ(a->wallSpec().startRightWallCornerShape(), kWallCornerJoinedRelief);
        EXPECT_EQ(b->wallSpec().startLeftWallCornerShape(), kWallCornerJoinedRelief);
        expectNear(a->wallSpec().startRightWallMatchPoint(), {2, 2});
        expectNear(b->wallSpec().startLeftWallMatchPoint(), {2, 2});
        EXPECT_TRUE(a->wallSpec().startMated());
        EXPECT_TRUE(b->wallSpec().startMated());
        // B was added with a round join and takes over the style of A, the wall that was asked to
        // mate. With the limit of 1.2 the style stays miter although the corner shape has become a
        // bevel, so the two must not be derived from each other.
        EXPECT_EQ(b->wallSpec().startWallJoinStyle(), c.join);
        // One step undoes the whole mate.
        ASSERT_TRUE(drawing.document->undoManager().undo());
        EXPECT_EQ(a->wallSpec(), beforeA);
        EXPECT_EQ(b->wallSpec(), beforeB);
    }
}

TEST(WallMates, aContinuationOpensTheFourCornersAndFarEndsDoNotMate)
{
    WallDrawing drawing;
    auto a = drawing.add({0, 0}, {10, 0});
    auto b = drawing.add({10, 0}, {20, 0});
    // A marker value that no junction here would produce. Two walls in one line need no meeting
    // point, so the mate sets shapes and flags and leaves this point as it was.
    a->mutableWallSpec().setEndLeftWallMatchPoint({7, 7});
    drawing.step([&] { a->checkMateWallEndsWithKeyPoint(std::optional<Point>(Point{10, 0})); });
    for (std::uint32_t shape : {a->wallSpec().endLeftWallCornerShape(), a->wallSpec().endRightWallCornerShape(),
                                b->wallSpec().startLeftWallCornerShape(), b->wallSpec().startRightWallCornerShape()})
        EXPECT_EQ(shape, kWallCornerOpen);
    EXPECT_TRUE(a->wallSpec().endMated());
    EXPECT_TRUE(b->wallSpec().startMated());
    EXPECT_EQ(a->wallSpec().endLeftWallMatchPoint(), (Point{7, 7}));

    // A key point at neither end of a wall, or at an end no other wall touches, joins nothing.
    WallDrawing apart;
    auto c = apart.add({0, 0}, {10, 0});
    auto d = apart.add({1.5, 0}, {1.5, 10});
    const CLVWallSpec before = c->wallSpec();
    // The point (5, 0) is the middle of C, so neither end is meant. The next call names a real end
    // of C, but D starts exactly 1.5 away and the limit itself does not count as touching.
    EXPECT_FALSE(c->freeMateWallEnds(*d, Point{5, 0}));
    EXPECT_FALSE(c->freeMateWallEnds(*d, Point{0, 0}));
    EXPECT_EQ(c->wallSpec(), before);
    // 1.4 away touches, 1.5 does not.
    auto e = apart.add({0, 1.4}, {0, 10});
    apart.step([&] { EXPECT_TRUE(c->freeMateWallEnds(*e, Point{0, 0})); });
}

TEST(WallMates, duplicateWallsBlockEachOther)
{
    WallDrawing drawing;
    auto a = drawing.add({0, 0}, {10, 0});
    // B lies 0.5 beside A, so both pairs of ends are within reach of each other. Walls that run
    // together over their whole length are not joined, although the starts alone would qualify.
    auto b = drawing.add({0, 0.5}, {10, 0.5});
    drawing.step([&] { a->checkMateWallEndsWithKeyPoint(std::optional<Point>(Point{0, 0})); });
    EXPECT_FALSE(a->wallSpec().startMated());
    EXPECT_FALSE(b->wallSpec().startMated());
}

TEST(WallJoints, threeWallsJoinEachWithItsNeighbour)
{
    WallDrawing drawing;
    auto a = drawing.add({0, 0}, {10, 0}, kWallJoinMiter);
    auto b = drawing.add({0, 0}, {0, 10});
    auto d = drawing.add({0, 0}, {-10, 0});
    const CLVWallSpec before[] = {a->wallSpec(), b->wallSpec(), d->wallSpec()};
    // Neighbours around the junction are paired by the faces that look at each other: A's right
    // with B's left at (2, 2), B's right with D's left at (-2, 2). D's right and A's left both lie
    // on y = -2 and never cross, so the pair uses the face point beside the junction, (0, -2).
    drawing.step([&] { a->checkMateWallEndsWithKeyPoint(std::optional<Point>(Point{0, 0})); });
    expectNear(a->wallSpec().startRightWallMatchPoint(), {2, 2});
    expectNear(b->wallSpec().startLeftWallMatchPoint(), {2, 2});
    expectNear(b->wallSpec().startRightWallMatchPoint(), {-2, 2});
    expectNear(d->wallSpec().startLeftWallMatchPoint(), {-2, 2});
    // D and A run on along one line: each takes its face's point at the junction.
    expectNear(d->wallSpec().startRightWallMatchPoint(), {0, -2});
    expectNear(a->wallSpec().startLeftWallMatchPoint(), {0, -2});
    for (const auto &wall : {a, b, d}) {
        // With three walls each corner gets the joint shape, the one between D and A included,
        // unlike the joined shapes of a simple pair. The miter style comes from A; B and D were
        // added with a bevel.
        EXPECT_EQ(wall->wallSpec().startLeftWallCornerShape(), kWallCornerJointRelief);
        EXPECT_EQ(wall->wallSpec().startRightWallCornerShape(), kWallCornerJointRelief);
        EXPECT_TRUE(wall->wallSpec().startMated());
        EXPECT_EQ(wall->wallSpec().startWallJoinStyle(), kWallJoinMiter);
    }
    ASSERT_TRUE(drawing.document->undoManager().undo());
    EXPECT_EQ(a->wallSpec(), before[0]);
    EXPECT_EQ(b->wallSpec(), before[1]);
    EXPECT_EQ(d->wallSpec(), before[2]);
}

TEST(WallJoints, aReflexPairGetsTheOutsideCorner)
{
    const double r = std::sqrt(2.0);
    struct Case {
        std::uint32_t join;
        std::uint32_t shape;
        Point point;
    };
    for (const Case &c : {Case{kWallJoinMiter, kWallCornerJoinedMiter, {-2, -2}},
                          Case{kWallJoinBevel, kWallCornerJoinedBevel, {-1, -1}},
                          Case{kWallJoinRound, kWallCornerJoinedRound, {-r, -r}}}) {
        SCOPED_TRACE(c.join);
        WallDrawing drawing;
        auto a = drawing.add({0, 0}, {10, 0}, c.join);
        // The diagonal wall lies between A and D and makes this a junction of three. From D round
        // to A, on the side without it, the angle is 270°, and that corner is expected to come out
        // as it does for two walls at a right angle.
        drawing.add({0, 0}, {7, 7});
        auto d = drawing.add({0, 0}, {0, 10});
        drawing.step([&] { a->checkMateWallEndsWithKeyPoint(std::optional<Point>(Point{0, 0})); });
        EXPECT_EQ(d->wallSpec().startRightWallCornerShape(), c.shape);
        EXPECT_EQ(a->wallSpec().startLeftWallCornerShape(), c.shape);
        expectNear(d->wallSpec().startRightWallMatchPoint(), c.point);
        expectNear(a->wallSpec().startLeftWallMatchPoint(), c.point);
    }
}

TEST(WallConnections, movingOrDeletingAJoinedWallFreesBothItsEnds)
{
    // B is joined to A at its start and to C at its end.
    WallDrawing drawing;
    auto a = drawing.add({0, 0}, {100, 0});
    auto b = drawing.add({100, 0}, {100, 100});
    auto c = drawing.add({100, 100}, {0, 100});
    // Each call joins one end of B, named by its key point. Both run in one step, which makes the
    // two joints a single undo group.
    drawing.step([&] {
        b->checkMateWallEndsWithKeyPoint(std::optional<Point>(Point{100, 0}));
        b->checkMateWallEndsWithKeyPoint(std::optional<Point>(Point{100, 100}));
    });
    ASSERT_TRUE(a->wallSpec().endMated());
    ASSERT_TRUE(c->wallSpec().startMated());
    ASSERT_TRUE(b->wallSpec().startMated() && b->wallSpec().endMated());
    const CLVWallSpec joinedA = a->wallSpec();
    const CLVWallSpec joinedC = c->wallSpec();

    drawing.step([&] { b->removeConnections(); });
    // The tuples are built after the step, so they hold the freed state. They let A's end and C's
    // start be checked by the same lines.
    for (const auto &[wall, mated, left, right] :
         {std::tuple{a, a->wallSpec().endMated(), a->wallSpec().endLeftWallCornerShape(), a->wallSpec().endRightWallCornerShape()},
          std::tuple{c, c->wallSpec().startMated(), c->wallSpec().startLeftWallCornerShape(),
                     c->wallSpec().startRightWallCornerShape()}}) {
        EXPECT_FALSE(mated);
        EXPECT_EQ(left, kWallCornerOpen);
        EXPECT_EQ(right, kWallCornerOpen);
    }
    // Besides checking the undo, this brings the joints back, and the move below needs them:
    // without it the neighbours would already be free and its checks would prove nothing.
    ASSERT_TRUE(drawing.document->undoManager().undo());
    EXPECT_EQ(a->wallSpec(), joinedA);
    EXPECT_EQ(c->wallSpec(), joinedC);

    // Moved away, B leaves both neighbours free and keeps no join itself.
    drawing.step([&] {
        // The move takes two calls: the shift itself and then the notice of the whole vector. 60
        // is far beyond the touching distance of 1.5, so neither end of B can stay joined.
        b->moveBy(60, 0);
        b->didMoveWithVector(60, 0);
    });
    EXPECT_EQ(b->startWallPoint(), (Point{160, 0}));
    EXPECT_FALSE(a->wallSpec().endMated());
    EXPECT_FALSE(c->wallSpec().startMated());
    EXPECT_FALSE(b->wallSpec().startMated());
    EXPECT_EQ(b->wallSpec().startLeftWallCornerShape(), kWallCornerOpen);
}

TEST(WallConversions, theClosedKindsTakeTheDominantAxisRectangle)
{
    struct Case {
        Point start;
        Point end;
        Rect rect;
    };
    // The longer of the two extents picks the axis, and the rectangle is laid along it at the
    // start point. From (0, 20) to (100, 0) with thickness 10, 100 beats 20, so it is horizontal
    // and spans y = 20 - 5 = 15 to 25; the slope is lost.
    for (const Case &c : {Case{{0, 0}, {100, 20}, {0, -5, 100, 10}}, Case{{0, 20}, {100, 0}, {0, 15, 100, 10}},
                          Case{{0, 0}, {0, 100}, {-5, 0, 10, 100}}}) {
        auto wall = straightWall(c.start, c.end, 10);
        EXPECT_EQ(wall->rectForConversion(), c.rect);
        const CLVGraphic::GraphicList rectangles = wall->convertToRect();
        ASSERT_EQ(rectangles.size(), 1u);
        EXPECT_EQ(rectangles[0]->graphicClass().name, std::string("CLVRectangle"));
    }
    auto upright = straightWall({0, 0}, {0, 100}, 10);
    const CLVGraphic::GraphicList rotated = upright->convertToRotatedRect();
    ASSERT_EQ(rotated.size(), 1u);
    // The rectangle is turned to the wall's direction, so its bounds are compared within a
    // tolerance. For an upright wall the thickness 10 becomes the width and the length 100 the
    // height.
    const Rect bounds = rotated[0]->bezPath()->bounds();
    EXPECT_NEAR(bounds.width(), 10, 1e-9);
    EXPECT_NEAR(bounds.height(), 100, 1e-9);
    EXPECT_NEAR(bounds.midY(), 50, 1e-9);

    auto open = straightWall({0, 0}, {100, 0});
    setAllCorners(*open, kWallCornerOpen);
    // Open corners leave the two faces and nothing else. With butt corners a line across each end
    // is added, which makes four.
    EXPECT_EQ(open->convertToLine().size(), 2u);
    auto closed = straightWall({0, 0}, {100, 0});
    setAllCorners(*closed, kWallCornerButt);
    EXPECT_EQ(closed->convertToLine().size(), 4u);
    EXPECT_FALSE(open->acceptsConvertToClass(CLVWallLine::staticGraphicClass()));
}

TEST(WallConversions, aTwoPointPathBecomesAStraightWall)
{
    auto path = std::make_shared<CLVPath>();
    BezierPath line;
    line.moveTo({0, 0});
    line.lineTo({50, 0});
    path->setBezPath(std::move(line));
    auto style = std::make_shared<CLVMutableGraphicStyle>();
    style->setLineWidth(10);
    style->setLineCapStyle(LineCap::Butt);
    path->setGraphicStyle(style);
    ASSERT_TRUE(path->acceptsConvertToClass(CLVWallLine::staticGraphicClass()));
    const CLVGraphic::GraphicList made = path->convertToClass(CLVWallLine::staticGraphicClass());
    ASSERT_EQ(made.size(), 1u);
    const auto *wall = wallGraphicOf(made[0].get());
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->graphicClass().name, std::string("CLVWallLine"));
    EXPECT_EQ(wall->endWallPoint(), (Point{50, 0}));
    // The thickness is not a plain copy of the line width: a width of 10 gives a wall of 7. The
    // butt cap of the line becomes the butt shape of the corners.
    EXPECT_DOUBLE_EQ(wall->wallSpec().wallThickness(), 7);
    EXPECT_EQ(wall->wallSpec().startLeftWallCornerShape(), kWallCornerButt);
}

TEST(WallConversions, aWallClosedAtItsStartOnlyIsAPolygonOpenAtItsEnd)
{
    auto wall = straightWall({0, 0}, {10, 0});
    setAllCorners(*wall, kWallCornerOpen);
    wall->mutableWallSpec().setStartLeftWallCornerShape(kWallCornerButt);
    wall->mutableWallSpec().setStartRightWallCornerShape(kWallCornerButt);
    wall->didChange();
    const CLVGraphic::GraphicList polygons = wall->convertToPolygon();
    ASSERT_EQ(polygons.size(), 1u);
    const std::string outline = pathText(*polygons[0]->bezPath());
    // From one end corner along a face, across the closed start, back along the other face; the
    // end stays open.
    EXPECT_EQ(outline, "M10,2 L0,2 L0,-2 L10,-2");
}

// A knife that crosses its target where the test says.
class WallKnife final : public CLVGraphic, public KnifeRole {
public:
    using GraphicList = CLVGraphic::GraphicList;
    // The whole answer of the knife is fixed here. cutPoint and knifeCut both read from this one
    // value, so the two cannot disagree.
    explicit WallKnife(KnifeCut cut) : cut_(cut) {}
    static const CLVGraphicClass &staticGraphicClass()
    {
        // A function static, so there is one class record whose address stays valid for the rest
        // of the run.
        static const CLVGraphicClass graphicClass{.name = "TestWallKnife", .superclass = &CLVGraphic::staticGraphicClass()};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    // Finds the knife role for the cutting id and leaves other ids to the base class.
    GraphicRole *roleFor(RoleId id) override { return id == RoleId::Cutting ? roleAs<KnifeRole>(this) : CLVGraphic::roleFor(id); }
    GraphicList graphicsForKnife() const override { return {}; }
    void setGraphicsForKnife(GraphicList) override {}
    void runIntersectCheckWithFlags(std::uint32_t) override {}
    bool haveCutPoint() const override { return true; }
    // The knife names no target and gathers no graphics, and its intersection check does nothing;
    // the test calls the wall directly.
    CLVGraphic *graphicToCut() const override { return nullptr; }
    Point cutPoint() const override { return cut_.cutPoint; }
    KnifeCut knifeCut() const override { return cut_; }

private:
    KnifeCut cut_;
};

TEST(WallEdits, cutsAndDoubledVerticesOpenTheirCornersAndReversalCarriesTheJoins)
{
    auto cutWall = straightWall({0, 0}, {100, 0});
    setAllCorners(*cutWall, kWallCornerButt);
    // The fraction and the point must describe the same place: 0.3 of a wall 100 long is (30, 0).
    WallKnife knife(KnifeCut{0, 0.3, {30, 0}, -1});
    const CLVGraphic::GraphicList pieces = cutWall->cutWithKnife(knife);
    ASSERT_EQ(pieces.size(), 2u);
    const auto *front = wallGraphicOf(pieces[0].get());
    const auto *rear = wallGraphicOf(pieces[1].get());
    ASSERT_TRUE(front && rear);
    EXPECT_EQ(front->graphicClass().name, std::string("CLVWallLine"));
    expectNear(front->endWallPoint(), {30, 0});
    expectNear(rear->startWallPoint(), {30, 0});
    EXPECT_EQ(front->wallSpec().startLeftWallCornerShape(), kWallCornerButt);
    // The ends made by the cut are open, so the two pieces still look like one run, while the
    // outer ends keep the butt shape of the wall that was cut.
    EXPECT_EQ(front->wallSpec().endRightWallCornerShape(), kWallCornerOpen);
    EXPECT_EQ(rear->wallSpec().startLeftWallCornerShape(), kWallCornerOpen);
    EXPECT_EQ(rear->wallSpec().endLeftWallCornerShape(), kWallCornerButt);
    EXPECT_EQ(rear->wallSpec().wallThickness(), cutWall->wallSpec().wallThickness());

    auto wall = straightWall({0, 0}, {100, 0});
    setAllCorners(*wall, kWallCornerButt);
    // The wall is split at its middle, 50, into two new walls. The wall itself keeps its ends and
    // corners, and the reversal below goes on from it.
    const CLVGraphic::GraphicList halves = wall->doubleVertices();
    ASSERT_EQ(halves.size(), 2u);
    const auto *head = wallGraphicOf(halves[0].get());
    const auto *tail = wallGraphicOf(halves[1].get());
    EXPECT_EQ(head->endWallPoint(), (Point{50, 0}));
    EXPECT_EQ(tail->startWallPoint(), (Point{50, 0}));
    EXPECT_EQ(head->wallSpec().endLeftWallCornerShape(), kWallCornerOpen);
    EXPECT_EQ(head->wallSpec().startLeftWallCornerShape(), kWallCornerButt);
    EXPECT_EQ(tail->wallSpec().startRightWallCornerShape(), kWallCornerOpen);

    CLVWallSpec &spec = wall->mutableWallSpec();
    spec.setStartLeftWallCornerShape(kWallCornerRelief);
    spec.setStartLeftWallMatchPoint({-3, -2});
    spec.setEndRightWallMatchPoint({103, 2});
    spec.setStartMated(true);
    // Reversal swaps the ends and, since the direction turns round, the sides too: start left
    // becomes end right. Match points are places in the drawing, so (-3, -2) keeps its coordinates
    // and only changes its corner.
    const std::shared_ptr<CLVGraphic> reversed = wall->reversePath();
    const auto *back = wallGraphicOf(reversed.get());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->startWallPoint(), (Point{100, 0}));
    EXPECT_EQ(back->wallSpec().endRightWallCornerShape(), kWallCornerRelief);
    EXPECT_EQ(back->wallSpec().startLeftWallCornerShape(), kWallCornerButt);
    // The joined corners' points and flags move with their corners.
    EXPECT_EQ(back->wallSpec().endRightWallMatchPoint(), (Point{-3, -2}));
    EXPECT_EQ(back->wallSpec().startLeftWallMatchPoint(), (Point{103, 2}));
    EXPECT_TRUE(back->wallSpec().endMated());
    EXPECT_FALSE(back->wallSpec().startMated());
}

TEST(StraightWall, gradientsLieAcrossTheWall)
{
    auto wall = straightWall({0, 0}, {100, 0});
    auto spot = std::make_shared<CLVMutableGradientFill>();
    spot->setGradientFillType(GradientFillType::Spot);
    // Refusal and setting are separate: the wall does not accept a spot gradient, yet setting one
    // is no error and leaves a vertical gradient in its place.
    EXPECT_FALSE(wall->acceptsGradient(*spot));
    wall->setGradientFill(spot);
    EXPECT_EQ(wall->gradientFill()->gradientFillType(), GradientFillType::Vertical);
    auto horizontal = std::make_shared<CLVMutableGradientFill>(*spot);
    horizontal->setGradientFillType(GradientFillType::Horizontal);
    EXPECT_TRUE(wall->acceptsGradient(*horizontal));
    wall->setGradientFill(horizontal);
    EXPECT_EQ(wall->gradientFill()->gradientFillType(), GradientFillType::Horizontal);
    EXPECT_EQ(wall->gradientHeight(), 4);
}

TEST(StraightWall, aStoredWallReadsBack)
{
    auto wall = straightWall({0, 0}, {50, 0}, 6);
    // Values away from the ordinary are stored on purpose, a mated end, a joined shape and a
    // thickness of 6, so that comparing whole specs shows a value that was not written or not
    // read.
    wall->mutableWallSpec().setEndMated(true);
    wall->mutableWallSpec().setEndLeftWallCornerShape(kWallCornerJoinedBevel);
    const PlistDictionary written = wall->propertyListRepresentation();
    EXPECT_EQ(written.value(u"Class").toString(), QStringLiteral("CLVWallLine"));
    const std::shared_ptr<CLVGraphic> read = CLVGraphic::graphicWithPropertyListRepresentation(written, nullptr, nullptr);
    const auto *again = wallGraphicOf(read.get());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->graphicClass().name, std::string("CLVWallLine"));
    EXPECT_EQ(again->wallSpec(), wall->wallSpec());
    EXPECT_EQ(again->path(), wall->path());
}

} // namespace
} // namespace velloran
