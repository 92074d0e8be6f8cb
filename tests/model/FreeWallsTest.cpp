// Free walls, doors, windows and bay windows: the outlines of the three openings (hinged on
// either face, a door too short to show its band, one shorter than its opening needs), the door's
// flips, a free wall's vertex drag that frees its end and joins it again, the thickness carried
// over joined walls, and a stored door read back.
#include "foundation/Angles.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/layer/CLVLayer.h"
#include "model/walls/CLVFreeDoor.h"
#include "model/walls/CLVFreeWindow.h"
#include "model/walls/CLVPathPath.h"
#include "model/walls/CLVWallFreePath.h"
#include "model/walls/WallOpeningFrame.h"
#include "platform/UndoManager.h"
#include "support/FakeViewHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace velloran {
namespace {

std::string freeWallPathText(const BezierPath &path)
{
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
            continue;
        }
        bool first = true;
        for (const Point &p : path.elementPoints(i)) {
            const auto round = [](double v) {
                const double r = std::round(v * 1e6) / 1e6;
                return r == 0 ? 0.0 : r;
            };
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "%s%g,%g", first ? "" : " ", round(p.x), round(p.y));
            text += buffer;
            first = false;
        }
    }
    return text;
}

template <class Kind>
std::shared_ptr<Kind> freeKind(Point start, Point end, double thickness = 4)
{
    auto wall = std::make_shared<Kind>();
    BezierPath line;
    line.moveTo(start);
    line.lineTo(end);
    wall->setBezPath(std::move(line));
    CLVWallSpec spec;
    spec.setWallThickness(thickness);
    spec.setStartLeftWallCornerShape(kWallCornerOpen);
    spec.setEndLeftWallCornerShape(kWallCornerOpen);
    spec.setEndRightWallCornerShape(kWallCornerOpen);
    spec.setStartRightWallCornerShape(kWallCornerOpen);
    wall->setWallSpec(spec);
    wall->invalidateBounds();
    return wall;
}

// The points a path passes through (the end of each element), as one may look for among them.
bool passesThrough(const BezierPath &path, Point point)
{
    for (Index i = 0; i < path.elementCount(); ++i) {
        const std::span<const Point> points = path.elementPoints(i);
        if (!points.empty() && std::hypot(points.back().x - point.x, points.back().y - point.y) < 1e-6)
            return true;
    }
    return false;
}

TEST(FreeOpenings, theWindowNarrowsToItsPaneAndTheBayWindowPushesOut)
{
    // (0, 0) -> (40, 0), thickness 4, open corners (as all walls here): the opening runs from x 8 to 32.
    auto window = freeKind<CLVFreeWindow>({0, 0}, {40, 0});
    EXPECT_EQ(freeWallPathText(window->wallStrokePath()),
              "M0,-2 L8,-2 L8,-1 L32,-1 L32,-2 L40,-2 M40,2 L32,2 L32,1 L8,1 L8,2 L0,2");
    auto bay = freeKind<CLVFreeBayWindow>({0, 0}, {40, 0});
    EXPECT_NEAR(bay->bayLengthWithAcrossLength(24), 14.4, 1e-12);
    EXPECT_EQ(freeWallPathText(bay->wallStrokePath()),
              "M0,-2 L8,-2 L12.8,-5 L27.2,-5 L32,-2 L40,-2 M40,2 L32,2 L27.2,-1 L12.8,-1 L8,2 L0,2");
    // The fill closes the same band into one shape.
    EXPECT_EQ(freeWallPathText(bay->wallFillPath()),
              "M0,-2 L8,-2 L12.8,-5 L27.2,-5 L32,-2 L40,-2 L40,2 L32,2 L27.2,-1 L12.8,-1 L8,2 L0,2 Z M0,-2");
    // Turned a quarter, the pieces turn with the wall: the pane lies across x.
    auto upright = freeKind<CLVFreeWindow>({0, 0}, {0, 40});
    EXPECT_TRUE(passesThrough(upright->wallStrokePath(), {1, 8}));
    EXPECT_TRUE(passesThrough(upright->wallStrokePath(), {-1, 32}));
}

TEST(FreeOpenings, theDoorHangsItsLeafAtTheNearJambOfEitherFace)
{
    const double c = 24 * std::cos(kPi / 4);
    struct Case {
        bool hingeRight;
        Point hinge;
        Point tip;
        Point arcStart;
        Point arcEnd;
    };
    for (const Case &k : {Case{false, {8, -2}, {8 + c, -2 - c}, {8, -26}, {32, -2}},
                          Case{true, {8, 2}, {8 + c, 2 + c}, {8, 26}, {32, 2}}}) {
        SCOPED_TRACE(k.hingeRight);
        auto door = freeKind<CLVFreeDoor>({0, 0}, {40, 0});
        door->mutableWallSpec().setDoorHingeRight(k.hingeRight);
        const WallOpeningFrame f = WallOpeningFrame::make(door->wallSpec(), {0, 0}, {40, 0}, 2);
        EXPECT_NEAR(f.across, 24, 1e-12);
        EXPECT_NEAR(f.solid, 8, 1e-12);
        const BezierPath &stroke = door->wallStrokePath();
        // The leaf from the hinge to its tip, and the swing arc from across the wall to the far
        // jamb, as one run of curves.
        EXPECT_TRUE(passesThrough(stroke, k.hinge));
        EXPECT_TRUE(passesThrough(stroke, k.tip));
        EXPECT_TRUE(passesThrough(stroke, k.arcStart));
        Index arcFrom = -1;
        for (Index i = 0; i < stroke.elementCount(); ++i)
            if (stroke.elementAt(i) == PathElement::MoveTo
                && std::hypot(stroke.elementPoints(i).front().x - k.arcStart.x,
                              stroke.elementPoints(i).front().y - k.arcStart.y) < 1e-6)
                arcFrom = i;
        ASSERT_GE(arcFrom, 0);
        Index i = arcFrom + 1;
        while (i < stroke.elementCount() && stroke.elementAt(i) != PathElement::MoveTo
               && !(std::fabs(stroke.elementPoints(i).back().x - k.arcEnd.x) < 1e-6
                    && std::fabs(stroke.elementPoints(i).back().y - k.arcEnd.y) < 1e-6)) {
            if (stroke.elementAt(i) == PathElement::CurveTo) {
                const Point p = stroke.elementPoints(i).back();
                EXPECT_NEAR(std::hypot(p.x - k.hinge.x, p.y - k.hinge.y), 24, 1e-6);
            }
            ++i;
        }
        ASSERT_LT(i, stroke.elementCount());
        // The solid wall runs on both sides of the opening, to the end and back to the start.
        EXPECT_TRUE(passesThrough(stroke, {40, -2}));
        EXPECT_TRUE(passesThrough(stroke, {0, 2}));

        // The fill: the two solid pieces and the leaf, a board 2 thick; nothing across the
        // opening's face.
        const BezierPath &fill = door->wallFillPath();
        EXPECT_TRUE(passesThrough(fill, k.tip));
        // The opening between the jambs is empty: its middle is not inside the fill.
        EXPECT_FALSE(fill.containsPoint({20, k.hingeRight ? -1.5 : 1.5}));
        EXPECT_TRUE(fill.containsPoint({4, 0}));
        EXPECT_TRUE(fill.containsPoint({36, 0}));
        // Inside the board, a little along the leaf from the hinge.
        const Point along = k.hinge + (k.tip - k.hinge) * 0.5;
        const Point across = Point{(k.tip - k.hinge).y, -(k.tip - k.hinge).x} * (1.0 / 24) * (k.hingeRight ? 1 : -1);
        EXPECT_TRUE(fill.containsPoint(along + across)) << along.x << "," << along.y;
    }
}

TEST(FreeOpenings, aShortDoorIsASquareAndAShorterOneFoldsBack)
{
    // Shorter than a fifth of its half thickness: the small square at the start.
    auto tiny = freeKind<CLVFreeDoor>({5, 5}, {5.1, 5});
    EXPECT_EQ(freeWallPathText(tiny->wallStrokePath()), "M4.6,4.6 L5.4,4.6 L5.4,5.4 L4.6,5.4 Z M4.6,4.6");
    // Shorter than its opening needs (2h / (1 - 2 fA) = 5.71...): the opening is negative and the
    // pieces are drawn as computed, the far jamb before the near one; every point is a number.
    auto folded = freeKind<CLVFreeDoor>({0, 0}, {4, 0});
    const WallOpeningFrame f = WallOpeningFrame::make(folded->wallSpec(), {0, 0}, {4, 0}, 2);
    EXPECT_NEAR(f.across, -1.2, 1e-12);
    EXPECT_LT(f.BL.x, f.AL.x);
    for (const BezierPath *outline : {&folded->wallStrokePath(), &folded->wallFillPath()}) {
        EXPECT_GT(outline->elementCount(), 6);
        for (Index i = 0; i < outline->elementCount(); ++i)
            for (const Point &p : outline->elementPoints(i))
                EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
    // A window's band: the same opening width.
    auto window = freeKind<CLVFreeWindow>({0, 0}, {4, 0});
    EXPECT_TRUE(passesThrough(window->wallStrokePath(), {2.6, -1}));
}

TEST(FreeOpenings, horizontalAndVerticalFlipsOnlyMoveTheHinge)
{
    struct Case {
        int spec;
        bool hingeRight;
        Point end;
    };
    for (const Case &c : {Case{1, true, {40, 0}}, Case{2, true, {40, 0}}, Case{5, true, {40, 0}}, Case{0, false, {40, 0}},
                          Case{6, false, {40, 0}}}) {
        SCOPED_TRACE(c.spec);
        auto door = freeKind<CLVFreeDoor>({0, 0}, {40, 0});
        (void)door->wallStrokePath();
        EXPECT_EQ(door->flipWithFlipSpec(c.spec).get(), door.get());
        EXPECT_EQ(door->wallSpec().doorHingeRight(), c.hingeRight);
        EXPECT_EQ(door->endWallPoint(), c.end);
        // The outline follows at once.
        EXPECT_EQ(passesThrough(door->wallStrokePath(), {8, 26}), c.hingeRight);
    }
    auto door = freeKind<CLVFreeDoor>({0, 0}, {40, 0});
    door->flipWithFlipSpec(1);
    door->flipWithFlipSpec(1);
    EXPECT_FALSE(door->wallSpec().doorHingeRight());
    EXPECT_EQ(door->startWallPoint(), (Point{0, 0}));
}

// Walls in one layer of a document whose window has a half handle width of 3 (ends closer than
// 1.5 touch).
struct FreeWallDrawing {
    std::shared_ptr<CLVDocument> document = std::make_shared<CLVDocument>();
    test::FakeViewHost view;
    test::FakeDocumentController controller{document.get(), &view};

    FreeWallDrawing() { controller.halfHandleWidth = 3; }

    template <class Kind = CLVWallFreePath>
    std::shared_ptr<Kind> add(Point start, Point end)
    {
        auto wall = freeKind<Kind>(start, end);
        CLVLayer *layer = document->layers().front().get();
        layer->insertGraphic(wall, kNotFound);
        wall->copyControllerTriad(&controller, layer);
        wall->invalidateBounds();
        return wall;
    }

    template <class Step>
    void step(Step &&run)
    {
        UndoManager &undo = document->undoManager();
        undo.beginUndoGrouping();
        run();
        undo.endUndoGrouping();
    }
};

TEST(FreeWall, aVertexDragFreesItsEndAndJoinsAgainWhereItLands)
{
    struct Case {
        Point drag;
        bool joinedAfter;
    };
    for (const Case &c : {Case{{40, 30}, false}, Case{{0.5, 0}, true}}) {
        SCOPED_TRACE(c.drag.x);
        FreeWallDrawing drawing;
        auto a = drawing.add({0, 0}, {100, 0});
        auto b = drawing.add({100, 0}, {150, 80});
        drawing.step([&] { b->checkMateWallEndsWithKeyPoint(std::optional<Point>(Point{100, 0})); });
        ASSERT_TRUE(b->wallSpec().startMated());
        ASSERT_TRUE(a->wallSpec().endMated());
        const CLVWallSpec joinedB = b->wallSpec();
        const CLVWallSpec joinedA = a->wallSpec();

        Point vector = c.drag;
        drawing.step([&] { b->resizeByMovingKnob(9, vector, 0); });
        // The plain vertex move: the other end stays where it was, the wall turns.
        EXPECT_EQ(b->endWallPoint(), (Point{150, 80}));
        EXPECT_EQ(b->startWallPoint(), (Point{100, 0} + c.drag));
        EXPECT_EQ(b->wallSpec().startMated(), c.joinedAfter);
        EXPECT_EQ(a->wallSpec().endMated(), c.joinedAfter);
        if (!c.joinedAfter) {
            EXPECT_EQ(b->wallSpec().startLeftWallCornerShape(), kWallCornerOpen);
            EXPECT_EQ(b->wallSpec().startRightWallCornerShape(), kWallCornerOpen);
            EXPECT_EQ(a->wallSpec().endLeftWallCornerShape(), kWallCornerOpen);
        }
        ASSERT_TRUE(drawing.document->undoManager().undo());
        EXPECT_EQ(b->wallSpec(), joinedB);
        EXPECT_EQ(a->wallSpec(), joinedA);
    }
}

TEST(FreeWall, polylineWallsJoinAlongTheirEndSegmentsAsStraightWallsAlongThoseSegments)
{
    // Two polyline walls meeting at (100, 0) at right angles, their other legs bent away: the
    // joint takes the faces of the segments that meet, so their ends' corners and match points
    // are those of two straight walls along those segments (the lines from start to end would
    // meet at another angle).
    const auto joined = [](Point aFrom, Point bTo, bool polyline) {
        FreeWallDrawing drawing;
        std::shared_ptr<CLVWallFreePath> a;
        std::shared_ptr<CLVWallFreePath> b;
        if (polyline) {
            a = drawing.add<CLVPathPath>({0, 0}, {100, 0});
            b = drawing.add<CLVPathPath>({100, 0}, {100, 100});
            BezierPath bent;
            bent.moveTo(aFrom);
            bent.lineTo({0, 0});
            bent.lineTo({100, 0});
            a->setBezPath(bent);
            bent = BezierPath();
            bent.moveTo({100, 0});
            bent.lineTo({100, 100});
            bent.lineTo(bTo);
            b->setBezPath(bent);
            a->invalidateBounds();
            b->invalidateBounds();
        } else {
            a = drawing.add({0, 0}, {100, 0});
            b = drawing.add({100, 0}, {100, 100});
        }
        drawing.step([&] { b->checkMateWallEndsWithKeyPoint(std::optional<Point>(Point{100, 0})); });
        return std::pair{a->wallSpec(), b->wallSpec()};
    };
    const auto [straightA, straightB] = joined({}, {}, false);
    ASSERT_TRUE(straightB.startMated());
    const auto [polyA, polyB] = joined({0, 60}, {160, 140}, true);
    ASSERT_TRUE(polyB.startMated());
    ASSERT_TRUE(polyA.endMated());
    EXPECT_EQ(polyA.endLeftWallCornerShape(), straightA.endLeftWallCornerShape());
    EXPECT_EQ(polyA.endRightWallCornerShape(), straightA.endRightWallCornerShape());
    EXPECT_EQ(polyB.startLeftWallCornerShape(), straightB.startLeftWallCornerShape());
    EXPECT_EQ(polyB.startRightWallCornerShape(), straightB.startRightWallCornerShape());
    for (const auto &[ours, theirs] : {std::pair{polyA.endLeftWallMatchPoint(), straightA.endLeftWallMatchPoint()},
                                       std::pair{polyA.endRightWallMatchPoint(), straightA.endRightWallMatchPoint()},
                                       std::pair{polyB.startLeftWallMatchPoint(), straightB.startLeftWallMatchPoint()},
                                       std::pair{polyB.startRightWallMatchPoint(), straightB.startRightWallMatchPoint()}}) {
        EXPECT_NEAR(ours.x, theirs.x, 1e-9);
        EXPECT_NEAR(ours.y, theirs.y, 1e-9);
    }
    // The joint is one: its match points lie off the joint point, at the faces' crossings.
    EXPECT_NE(straightA.endLeftWallMatchPoint(), (Point{100, 0}));
}

TEST(FreeWall, aNewThicknessIsCarriedOverJoinedWallsEachOnce)
{
    // A closed run of four walls: the change reaches each of them once, the first from both
    // sides.
    FreeWallDrawing drawing;
    auto a = drawing.add({0, 0}, {100, 0});
    auto b = drawing.add({100, 0}, {100, 100});
    auto c = drawing.add({100, 100}, {0, 100});
    auto d = drawing.add({0, 100}, {0, 0});
    auto apart = drawing.add({300, 300}, {400, 300});
    drawing.step([&] {
        for (const auto &wall : {a, b, c, d}) {
            wall->checkMateWallEndsWithKeyPoint(std::optional<Point>(wall->startWallPoint()));
            wall->checkMateWallEndsWithKeyPoint(std::optional<Point>(wall->endWallPoint()));
        }
    });
    CLVGraphic::GraphicList calling{b};
    drawing.step([&] { b->setAndCheckWallThickness(8, calling, b->allWallMateGraphics()); });
    EXPECT_EQ(calling.size(), 4u);
    for (const auto &wall : {a, b, c, d})
        EXPECT_DOUBLE_EQ(wall->wallSpec().wallThickness(), 8);
    EXPECT_DOUBLE_EQ(apart->wallSpec().wallThickness(), 4);
    ASSERT_TRUE(drawing.document->undoManager().undo());
    for (const auto &wall : {a, b, c, d})
        EXPECT_DOUBLE_EQ(wall->wallSpec().wallThickness(), 4);

    // A change of a quarter of a percent of the mean is no change.
    CLVGraphic::GraphicList again{b};
    b->setAndCheckWallThickness(4.01, again, b->allWallMateGraphics());
    EXPECT_EQ(again.size(), 1u);
    EXPECT_DOUBLE_EQ(b->wallSpec().wallThickness(), 4);
}

TEST(FreeWall, aStoredDoorReadsBackAsADoor)
{
    for (const char *name : {"CLVWallFreePath", "CLVFreeDoor", "CLVFreeWindow", "CLVFreeBayWindow"}) {
        SCOPED_TRACE(name);
        const CLVGraphicClass *kind = graphicClassNamed(QString::fromLatin1(name));
        ASSERT_TRUE(kind);
        EXPECT_TRUE(kind->createsByDragging);
        std::shared_ptr<CLVGraphic> made = kind->makeDefault(Rect{0, 0, 100, 20});
        auto *wall = wallGraphicOf(made.get());
        ASSERT_TRUE(wall);
        wall->mutableWallSpec().setDoorHingeRight(true);
        const PlistDictionary written = made->propertyListRepresentation();
        EXPECT_EQ(written.value(u"Class").toString(), QString::fromLatin1(name));
        const std::shared_ptr<CLVGraphic> read = CLVGraphic::graphicWithPropertyListRepresentation(written, nullptr, nullptr);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->graphicClass().name, std::string(name));
        const auto *again = wallGraphicOf(read.get());
        ASSERT_TRUE(again);
        EXPECT_TRUE(again->wallSpec().doorHingeRight());
        EXPECT_EQ(again->path(), wall->path());
    }
}

} // namespace
} // namespace velloran
