// The curved walls: the offset pieces (straight and curved offsets, the measures, division,
// pinches, the crossing search), the smooth wall's rebuild (eighths of a gentle arch, a pinch at
// a cusp, a thin self-crossing wall thickened with undo), its outlines and handle drags, the
// Bezier wall's apex joins and node drags, and a function curve's filled shape.
#include "attributes/CLVMutableArrow.h"
#include "attributes/CLVGraphicStyle.h"
#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/math/CLVParabolaMath.h"
#include "model/path/variants/CLVContinuousBezier.h"
#include "model/walls/CLVBezWall.h"
#include "model/walls/CLVPathPath.h"
#include "model/walls/CLVWallLine.h"
#include "model/walls/CLVSmoothWall.h"
#include "model/walls/CLVWallBezSegment.h"
#include "platform/GraphicsContext.h"
#include "platform/ModifierFlags.h"
#include "platform/UndoManager.h"
#include "support/FakeViewHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace velloran {
namespace {

// Takes the points in the order they lie along the curve. curveTo wants the end point first and
// the controls after it, so passing them straight through would give another curve.
BezierPath curvedWallCubic(Point p0, Point p1, Point p2, Point p3)
{
    BezierPath path;
    path.moveTo(p0);
    path.curveTo(p3, p1, p2);
    return path;
}

// Makes a wall outside of any document, with its path, thickness and a style of line width 1. It
// does not rebuild the wall, so a test that reads the pieces has to call rebuildWallSegments
// first. The template argument lets the same set-up serve CLVBezWall.
template <class Wall = CLVSmoothWall>
std::shared_ptr<Wall> curvedWallAlong(BezierPath centre, double thickness, bool drawsLine = true)
{
    auto wall = std::make_shared<Wall>();
    wall->setBezPath(std::move(centre));
    CLVWallSpec spec;
    spec.setWallThickness(thickness);
    wall->setWallSpec(spec);
    CLVMutableGraphicStyle style;
    style.setDrawsLine(drawsLine);
    style.setLineWidth(1);
    wall->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    return wall;
}

// The quarter circle of radius 100 about the origin, as one cubic.
constexpr double kCurvedWallQuarter = 0.5522847498 * 100;
// Runs from (100, 0) to (0, 100). Its offsets are circles as well, so the exact distance of each
// face from the centre line is known.
BezierPath curvedWallQuarterCircle()
{
    return curvedWallCubic({100, 0}, {100, kCurvedWallQuarter}, {kCurvedWallQuarter, 100}, {0, 100});
}

// --- offset pieces ------------------------------------------------------------------------------

TEST(WallOffsetPieces, aStraightPieceHasStraightFacesAtHalfTheThicknessTheRightOneRunningBack)
{
    BezierPath line;
    line.moveTo({0, 0});
    line.lineTo({10, 0});
    // The arguments are the path, the index of the segment in it and the thickness. A thickness of
    // 4 puts the faces at y -2 and y 2.
    CLVWallBezSegment piece(line, 0, 4);
    const CLVBezSegment &left = *piece.leftWallBezSeg();
    const CLVBezSegment &right = *piece.rightWallBezSeg();
    EXPECT_FALSE(left.curved());
    EXPECT_TRUE(left.lineSeg());
    EXPECT_LT(distanceBetweenPoints(left.start(), {0, -2}), 1e-12);
    EXPECT_LT(distanceBetweenPoints(left.end(), {10, -2}), 1e-12);
    // The right face starts beside the end of the left one. Walking left and then right therefore
    // goes round the piece without jumping back to its start.
    EXPECT_LT(distanceBetweenPoints(right.start(), {10, 2}), 1e-12);
    EXPECT_LT(distanceBetweenPoints(right.end(), {0, 2}), 1e-12);
    EXPECT_EQ(piece.masterPathSegmentIndex(), 0u);
}

// A cubic can only approximate a curved offset. It is fitted to be exact at the ends and at one
// and two thirds of the way, and what lies between strays by a share of the thickness.
TEST(WallOffsetPieces, aQuarterCircleFacesPassThroughTheExactOffsetPointsAndStrayMoreWhenThick)
{
    CLVWallBezSegment thin(curvedWallQuarterCircle(), 0, 2);
    for (const double t : {0.0, 1.0 / 3, 2.0 / 3, 1.0}) {
        const Point centre = thin.evalAtPercentAlong(t);
        EXPECT_NEAR(distanceBetweenPoints(thin.leftWallBezSeg()->evalAtPercentAlong(t), centre), 1, 1e-9) << t;
        // The right face runs backwards, so its point beside t is found at 1 - t. At t 0 that is
        // its end.
        EXPECT_NEAR(distanceBetweenPoints(thin.rightWallBezSeg()->evalAtPercentAlong(1 - t), centre), 1, 1e-9) << t;
    }
    // Has to run before the variation and the pinch are read, since it is the call that measures
    // them.
    thin.examineWallWithDivisions(23, 1, thin.computeSegmentLength());
    EXPECT_LT(thin.maxWallThicknessVariation(), 0.001);
    EXPECT_NEAR(thin.pathPinch(), 1, 1e-9);

    // The stray is a share of the thickness: the faces of a band 80 times as thick stray 80
    // times as far.
    CLVWallBezSegment thick(curvedWallQuarterCircle(), 0, 160);
    thick.examineWallWithDivisions(23, 1, thick.computeSegmentLength());
    // Both sides come to 160 times a variation, so this says that the thin and the thick band have
    // the same share. Only the absolute stray grows with the thickness.
    EXPECT_NEAR(thick.maxWallThicknessVariation() * 160, 80 * thin.maxWallThicknessVariation() * 2, 1e-6);
    // Together with the next check this places the share between 0.0001 and 0.001.
    EXPECT_TRUE(thick.thicknessMatchesWithLimit(0.001, 23));
    EXPECT_FALSE(thick.thicknessMatchesWithLimit(0.0001, 23));
}

// With one or two divisions the variation reads 0, and even a limit of 0 is met. Such a result
// says nothing about the faces, so a caller that wants a real measure has to ask for more
// divisions.
TEST(WallOffsetPieces, fewDivisionsMeasureNoVariationAndATinyPieceKeepsItsPinch)
{
    CLVWallBezSegment piece(curvedWallQuarterCircle(), 0, 160);
    for (const unsigned d : {1u, 2u}) {
        piece.examineWallWithDivisions(d, 1, piece.computeSegmentLength());
        EXPECT_EQ(piece.maxWallThicknessVariation(), 0);
        EXPECT_EQ(piece.maxPathPinch(), piece.pathPinch());
        EXPECT_EQ(piece.maxThicknessVariationWithDivisions(d), 0);
        EXPECT_TRUE(piece.thicknessMatchesWithLimit(0, d));
    }
    const double pinch = piece.pathPinch();
    BezierPath dot;
    dot.moveTo({5, 5});
    dot.lineTo({5.0001, 5});
    piece.loadFromPath(dot, 0);
    piece.examineWallWithDivisions(1, 1, 1000);
    EXPECT_EQ(piece.pathPinch(), pinch);
}

// Dividing at 0.25 gives the first part the first quarter of the left face. Because the right face
// runs backwards, the first part gets its last quarter, from 0.75 to 1, and the second part keeps
// its start.
TEST(WallOffsetPieces, divisionKeepsTheLeftLeadAndTheRightTail)
{
    CLVWallBezSegment piece(curvedWallQuarterCircle(), 3, 10);
    // An index other than 0, so that a part that did not inherit it from the divided piece would
    // show.
    piece.setMasterPathSegmentIndex(3);
    const std::vector<CLVWallBezSegmentPtr> parts = piece.divideWallAtFraction(0.25);
    ASSERT_EQ(parts.size(), 2u);
    const CLVBezSegment &left = *piece.leftWallBezSeg();
    const CLVBezSegment &right = *piece.rightWallBezSeg();
    EXPECT_LT(distanceBetweenPoints(parts[0]->leftWallBezSeg()->start(), left.start()), 1e-9);
    EXPECT_LT(distanceBetweenPoints(parts[0]->leftWallBezSeg()->end(), left.evalAtPercentAlong(0.25)), 1e-6);
    // The cut points are compared less strictly than the outer ends: to 1e-6 here, against 1e-9
    // where a part keeps an end of the whole piece.
    EXPECT_LT(distanceBetweenPoints(parts[0]->rightWallBezSeg()->start(), right.evalAtPercentAlong(0.75)), 1e-6);
    EXPECT_LT(distanceBetweenPoints(parts[0]->rightWallBezSeg()->end(), right.end()), 1e-9);
    EXPECT_LT(distanceBetweenPoints(parts[1]->rightWallBezSeg()->start(), right.start()), 1e-9);
    EXPECT_EQ(parts[1]->masterPathSegmentIndex(), 3u);
}

TEST(WallOffsetPieces, aPinchWithoutNeighboursStaysAtTheOriginAndWithoutDepartDrawsAsAPiece)
{
    // With no pinched pieces and no neighbours there is nothing to compute from. The call must
    // still work and leave the point at the origin.
    CLVWallPinchSegment lone;
    lone.computePinchPoint();
    EXPECT_EQ(lone.pinchPoint(), (Point{}));

    auto first = std::make_shared<CLVWallBezSegment>(curvedWallQuarterCircle(), 0, 4);
    CLVWallPinchSegment open(*first);
    // The pinch gets a piece but no segment before or after it. Its faces then cannot be arcs
    // between neighbours, so they come out as those of the ordinary piece at the same thickness.
    open.addPinchedSegment(first);
    open.loadWithWallThickness(4);
    EXPECT_LT(distanceBetweenPoints(open.leftWallBezSeg()->start(), first->leftWallBezSeg()->start()), 1e-9);
    EXPECT_LT(distanceBetweenPoints(open.leftWallBezSeg()->end(), first->leftWallBezSeg()->end()), 1e-9);
}

TEST(WallOffsetPieces, theCrossingSearchFindsNothingWithoutCrossingsOrWhereNeighboursOnlyTouch)
{
    // An empty list is allowed and gives no result.
    EXPECT_EQ(wallOffsetIntersections({}, std::nullopt, nullptr, nullptr), nullptr);
    BezierPath line;
    line.moveTo({0, 0});
    line.lineTo({10, 0});
    line.lineTo({20, 0});
    // Two pieces in one straight line. The end of the first one's faces is the start of the second
    // one's, and such a meeting of neighbours must not be counted as a crossing.
    const CLVWallBezSegmentList straight{std::make_shared<CLVWallBezSegment>(line, 0, 2),
                                         std::make_shared<CLVWallBezSegment>(line, 1, 2)};
    EXPECT_EQ(wallOffsetIntersections(straight, std::nullopt, nullptr, nullptr), nullptr);

    // A loop: its faces cross.
    const BezierPath loop = curvedWallCubic({0, 0}, {150, 100}, {-50, 100}, {100, 0});
    // The curve crosses itself at about (50, 43), once on the way out and once on the way back.
    // Splitting it puts the two passes into different pieces, whose faces then cross.
    CLVWallBezSegment whole(loop, 0);
    auto a = std::make_shared<CLVWallBezSegment>();
    auto b = std::make_shared<CLVWallBezSegment>();
    whole.splitWallSegToLeft(*a, *b);
    // The halves are given their thickness after the split. They need it before the search, which
    // compares their faces.
    a->loadWithWallThickness(2);
    b->loadWithWallThickness(2);
    EXPECT_NE(wallOffsetIntersections({a, b}, std::nullopt, nullptr, nullptr), nullptr);
}

// --- smooth wall rebuild -------------------------------------------------------------------------

TEST(SmoothWall, theDefaultArchHasItsNodesAtTheBottomCornersAndTopMiddle)
{
    auto wall = std::static_pointer_cast<CLVSmoothWall>(CLVSmoothWall::defaultGraphicWithZone({{0, 0}, {140, 75}}));
    wall->setGraphicStyle(nullptr);
    const auto drawn = std::static_pointer_cast<CLVSmoothWall>(CLVSmoothWall::defaultGraphicWithZone({{0, 0}, {140, 75}}));
    const BezierPath &path = drawn->path();
    ASSERT_EQ(path.elementCount(), 3);
    // The factory style draws a line: the arch is inset by half its width.
    const double m = drawn->graphicStyle() && drawn->graphicStyle()->drawsLine() ? drawn->graphicStyle()->lineWidth() / 2 : 0;
    // With a line width of 1 the inset is 0.5, so the nodes are (0.5, 74.5), (70, 0.5) and (139.5,
    // 74.5), and the drawn line stays inside the zone.
    EXPECT_EQ(path.elementPoints(0).back(), (Point{m, 75 - m}));
    EXPECT_EQ(path.elementPoints(1).back(), (Point{70, m}));
    EXPECT_EQ(path.elementPoints(2).back(), (Point{140 - m, 75 - m}));
    // The top node's tangent is horizontal.
    EXPECT_EQ(path.elementPoints(1)[1].y, path.elementPoints(1)[2].y);
    // The controls on both sides of the top node have the node's own y, so the curve passes
    // through it without a kink.
    EXPECT_EQ(path.elementPoints(2)[0].y, path.elementPoints(1)[2].y);
}

// A path with a move and nothing else has no element to divide, so the list stays empty. The arch
// is one element and is divided into eighths.
TEST(SmoothWall, aLoneMoveGivesNoPiecesAndAGentleArchEightPerElement)
{
    BezierPath move;
    move.moveTo({3, 3});
    auto lone = curvedWallAlong(move, 4);
    lone->rebuildWallSegments();
    EXPECT_TRUE(lone->smoothWallBezSegments().empty());

    auto arch = curvedWallAlong(curvedWallCubic({0, 100}, {50, 60}, {150, 60}, {200, 100}), 4);
    arch->rebuildWallSegments();
    const CLVWallBezSegmentList &pieces = arch->smoothWallBezSegments();
    ASSERT_EQ(pieces.size(), 8u);
    for (const CLVWallBezSegmentPtr &piece : pieces) {
        EXPECT_FALSE(piece->isPinchSegment());
        // The pieces keep the index of the element they were cut from, not their own place in the
        // list, so all eight say 0.
        EXPECT_EQ(piece->masterPathSegmentIndex(), 0u);
    }
    EXPECT_FALSE(arch->foundIntersections());
}

// This curve rises, stops at (50, 75) halfway along and goes back down. At that point its
// direction is undefined and ordinary offsets cannot follow it, so the pieces round it are
// gathered into a single pinch.
TEST(SmoothWall, aCuspBecomesOnePinchBetweenOrdinaryPieces)
{
    auto wall = curvedWallAlong(curvedWallCubic({0, 0}, {100, 100}, {0, 100}, {100, 0}), 2, false);
    wall->rebuildWallSegments();
    const CLVWallBezSegmentList &pieces = wall->smoothWallBezSegments();
    Index pinches = 0;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const auto *pinch = dynamic_cast<const CLVWallPinchSegment *>(pieces[k].get());
        if (!pinch)
            continue;
        ++pinches;
        // A pinch in the middle of the wall needs a neighbour on both sides. Both checks stop the
        // test before the list is read at k - 1 and k + 1.
        ASSERT_GT(k, 0u);
        ASSERT_LT(k + 1, pieces.size());
        EXPECT_FALSE(pieces[k - 1]->isPinchSegment());
        EXPECT_FALSE(pieces[k + 1]->isPinchSegment());
        // Compares pointers: the pinch has to hold the very pieces that stand beside it in the
        // list, not copies of them, or its arcs could join faces that are no longer drawn.
        EXPECT_EQ(pinch->pinchAriveSegment(), pieces[k - 1]);
        EXPECT_EQ(pinch->pinchDepartSegment(), pieces[k + 1]);
        // The pinched pieces are the pinch's, not the list's.
        for (const CLVWallBezSegmentPtr &pinched : pinch->pinchedSegments())
            EXPECT_EQ(std::find(pieces.begin(), pieces.end(), pinched), pieces.end());
        // The bridging arcs join the faces before and after.
        EXPECT_EQ(pinch->leftWallBezSeg()->start(), pieces[k - 1]->leftWallBezSeg()->end());
        // Exact equality, not nearness, so there is no gap in the outline between the arc and the
        // next face.
        EXPECT_EQ(pinch->leftWallBezSeg()->end(), pieces[k + 1]->leftWallBezSeg()->start());
    }
    EXPECT_EQ(pinches, 1);
}

// Faces of pieces far apart along the wall may meet end to start exactly (the inner faces of a
// symmetric cusp's arms here): that is a crossing, which only neighbours' meeting is not.
TEST(SmoothWall, facesOfDistantPiecesMeetingEndToStartCross)
{
    // The same shape as the cusp above at twice the size, 30 thick. Both arms run close together
    // near the point, and that brings their inner faces onto each other.
    auto wall = curvedWallAlong(curvedWallCubic({300, 0}, {500, 200}, {300, 200}, {500, 0}), 30);
    wall->rebuildWallSegments();
    EXPECT_TRUE(wall->foundIntersections());
}

// The pinch is the last thing in the list here, so no ordinary piece follows that could serve as
// its departing side. It has to take one from its own pinched pieces, as it still needs a
// direction to leave in.
TEST(SmoothWall, aWallEndingInAPinchDepartsWithItsLastPinchedPiece)
{
    // The cusp's first half: the path ends where the curve has stopped.
    const BezierPath cusp = curvedWallCubic({0, 0}, {100, 100}, {0, 100}, {100, 0});
    CLVBezSegment whole(cusp, 0);
    CLVBezSegment lead;
    CLVBezSegment tail;
    whole.splitToLeft(lead, tail);
    // The lead half is made into a wall of its own. It ends at (50, 75), where the speed of the
    // curve has dropped to zero.
    auto wall = curvedWallAlong(curvedWallCubic(lead.start(), lead.control1(), lead.control2(), lead.end()), 2, false);
    wall->rebuildWallSegments();
    const CLVWallBezSegmentList &pieces = wall->smoothWallBezSegments();
    ASSERT_FALSE(pieces.empty());
    const auto *pinch = dynamic_cast<const CLVWallPinchSegment *>(pieces.back().get());
    ASSERT_NE(pinch, nullptr);
    EXPECT_NE(pinch->pinchDepartSegment(), nullptr);
}

// Rebuilding can change the wall's settings: a wall that crosses itself and is thinner than 0.8 is
// set to 0.8. In a document that change has to be undoable like an edit.
TEST(SmoothWall, aThinSelfCrossingWallIsThickenedWithUndoAndItsStrokeLeavesOutTheInside)
{
    auto document = std::make_shared<CLVDocument>();
    test::FakeViewHost view;
    test::FakeDocumentController controller{document.get(), &view};
    auto wall = curvedWallAlong(curvedWallCubic({0, 0}, {150, 100}, {-50, 100}, {100, 0}), 0.5);
    CLVLayer *layer = document->layers().front().get();
    layer->insertGraphic(wall, kNotFound);
    // Connects the wall to the document through its controller and layer. The wall is in the
    // document's layer by then, and its rebuild can reach the document's undo manager.
    wall->copyControllerTriad(&controller, layer);
    UndoManager &undo = document->undoManager();
    // The rebuild is wrapped in a group so that whatever it registers is taken back by the single
    // undo below.
    undo.beginUndoGrouping();
    wall->rebuildWallSegments();
    undo.endUndoGrouping();
    EXPECT_DOUBLE_EQ(wall->wallSpec().wallThickness(), 0.8);
    EXPECT_TRUE(wall->foundIntersections());
    // The loop encloses an area, and the band has a region to fill even though the wall is so
    // thin.
    EXPECT_FALSE(wall->fillRegionPath().isEmpty());
    ASSERT_TRUE(undo.undo());
    EXPECT_DOUBLE_EQ(wall->wallSpec().wallThickness(), 0.5);

    // A thick loop: the stroke leaves out the faces' parts inside the band, so it holds more
    // subpaths than the two runs of an unbroken band; the fill is one closed region.
    auto thick = curvedWallAlong(curvedWallCubic({0, 0}, {150, 100}, {-50, 100}, {100, 0}), 12);
    thick->rebuildWallSegments();
    ASSERT_TRUE(thick->foundIntersections());
    const BezierPath &stroke = thick->wallStrokePath();
    Index moves = 0;
    for (Index i = 0; i < stroke.elementCount(); ++i)
        moves += stroke.elementAt(i) == PathElement::MoveTo ? 1 : 0;
    // An unbroken band would give two subpaths, one for each run. More than two means that the
    // faces were cut at the crossings and the inner parts dropped.
    EXPECT_GT(moves, 2);
    const BezierPath &fill = thick->wallFillPath();
    Index fillMoves = 0;
    for (Index i = 0; i < fill.elementCount(); ++i)
        fillMoves += fill.elementAt(i) == PathElement::MoveTo ? 1 : 0;
    // (a closed subpath ends with a move back to its start)
    EXPECT_EQ(fillMoves, 2);
    EXPECT_EQ(fill.elementAt(fill.elementCount() - 2), PathElement::ClosePath);
}

// The stroke is asked for without a rebuild beforehand, so it has to bring the pieces up to date
// itself. Eight pieces with two faces each give at least 16 curves, besides what the ends add.
TEST(SmoothWall, theOutlineFollowsTheFacesFromEndShapeToEndShape)
{
    auto arch = curvedWallAlong(curvedWallCubic({0, 100}, {50, 60}, {150, 60}, {200, 100}), 10);
    const BezierPath &stroke = arch->wallStrokePath();
    ASSERT_GT(stroke.elementCount(), 16);
    // Every face piece ends 5 from the centre line.
    const BezierPath centre = arch->path();
    CLVBezSegment line(centre, 0);
    Index curves = 0;
    for (Index i = 0; i < stroke.elementCount(); ++i) {
        // Skips the elements that are not curves, such as the straight ends of the wall, which are
        // not at half the thickness from the centre line.
        if (stroke.elementAt(i) != PathElement::CurveTo)
            continue;
        ++curves;
        const Point p = stroke.elementPoints(i).back();
        double t = 0;
        // Half of the thickness of 10. The position along the curve comes back in t and is not
        // used here.
        EXPECT_NEAR(line.distanceToPoint2(p, t, 0.0001), 5, 0.01) << i;
    }
    EXPECT_GE(curves, 16);
    EXPECT_NEAR(distanceBetweenPoints(stroke.elementPoints(0).back(), arch->startLeftWallPathPoint()), 0, 1e-6);
}

// The node (100, 0) is smooth, so its handles lie on one line through it. Dragging (130, 30) by
// (0, 40) turns that line, and the opposite handle follows in direction but keeps its length of
// about 42.4. With Command the dragged handle keeps its length as well and only turns.
TEST(SmoothWall, aHandleDragTurnsTheOppositeHandleAndCommandKeepsItsLength)
{
    BezierPath path;
    path.moveTo({0, 0});
    path.curveTo({100, 0}, {30, -30}, {70, -30});
    path.curveTo({200, 0}, {130, 30}, {170, 30});
    for (const std::uint64_t flags : {std::uint64_t(0), std::uint64_t(kCommandKeyModifierFlag)}) {
        auto wall = curvedWallAlong(path, 4);
        const Index n = wall->path().elementCount();
        // The first control point of element 2, whose node is (100, 0).
        const Index knob = 9 + n + 2;
        Point v{0, 40};
        wall->resizeByMovingKnob(knob, v, flags);
        const Point node{100, 0};
        const Point dragged = wall->path().elementPoints(2)[0];
        const Point opposite = wall->path().elementPoints(1)[1];
        // The direction from the node to the dragged handle equals the direction from the opposite
        // handle to the node, which is true when all three lie on one line with the node between.
        EXPECT_NEAR(angleDifference(angleBetweenPoints(node, dragged), angleBetweenPoints(opposite, node)), 0, 1e-9);
        EXPECT_NEAR(distanceBetweenPoints(opposite, node), std::hypot(30, 30), 1e-9);
        if (flags)
            EXPECT_NEAR(distanceBetweenPoints(dragged, node), std::hypot(30, 30), 1e-9);
        else
            EXPECT_EQ(dragged, (Point{130, 70}));
    }
}

// Where a curved wall meets another one, the inside corner cannot be found from straight lines at
// the joint. It is the point where the curved face crosses the other wall's face, and both walls
// must store the same point.
TEST(SmoothWall, aJoinedInsideCornerMovesToWhereTheCurvedFaceCrossesTheOtherWalls)
{
    // The other wall ends at (100, 0) coming along the x axis: a straight wall, and a polyline
    // wall that bends there from a leg running down, whose face is asked of its end segment
    // alone (the line from its start to its end would cross the curve elsewhere).
    struct Row {
        const char *name;
        std::shared_ptr<CLVWallLine> other;
        std::vector<Point> vertices;
    };
    // In both rows the last leg runs along the x axis to (100, 0) and the wall is 20 thick, so its
    // upper face is at y -10 and the expected corner is the same.
    const Row rows[] = {
        {"straight", std::make_shared<CLVWallLine>(), {{0, 0}, {100, 0}}},
        {"polyline", std::make_shared<CLVPathPath>(), {{0, 50}, {0, 0}, {100, 0}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto document = std::make_shared<CLVDocument>();
        test::FakeViewHost view;
        test::FakeDocumentController controller{document.get(), &view};
        controller.halfHandleWidth = 3;
        CLVLayer *layer = document->layers().front().get();
        BezierPath line;
        line.moveTo(row.vertices.front());
        for (std::size_t i = 1; i < row.vertices.size(); ++i)
            line.lineTo(row.vertices[i]);
        row.other->setBezPath(line);
        CLVWallSpec spec;
        spec.setWallThickness(20);
        row.other->setWallSpec(spec);
        // Leaving the joint at right angles, then bending hard back over the other wall.
        auto curved = curvedWallAlong(curvedWallCubic({100, 0}, {100, -60}, {40, -60}, {20, -40}), 20);
        // Both walls have to be in the layer and know their controller before the mating, as the
        // curved wall looks for its partner there. The cast gives the list one common type.
        for (const std::shared_ptr<CLVWallLine> &wall : {row.other, std::static_pointer_cast<CLVWallLine>(curved)}) {
            layer->insertGraphic(wall, kNotFound);
            wall->copyControllerTriad(&controller, layer);
            wall->invalidateBounds();
        }
        curved->checkMateWallEndsWithKeyPoint(std::optional<Point>(Point{100, 0}));
        ASSERT_TRUE(curved->wallSpec().startMated());
        // The test does not lay down whether the inside is the left or the right face. It finds
        // the one marked as a joined relief and reads the match point of that same side.
        const bool leftInside = curved->wallSpec().startLeftWallCornerShape() == kWallCornerJoinedRelief;
        ASSERT_TRUE(leftInside || curved->wallSpec().startRightWallCornerShape() == kWallCornerJoinedRelief);
        const Point relief =
            leftInside ? curved->wallSpec().startLeftWallMatchPoint() : curved->wallSpec().startRightWallMatchPoint();
        // On the other wall's upper face, and 10 from the curved centre line.
        EXPECT_NEAR(relief.y, -10, 0.05);
        EXPECT_GT(relief.x, 0);
        EXPECT_LT(relief.x, 100);
        CLVBezSegment centre(curved->path(), 0);
        double t = 0;
        EXPECT_NEAR(centre.distanceToPoint2(relief, t, 0.001), 10, 0.1);
        const CLVWallSpec &theirs = row.other->wallSpec();
        // The other wall meets the joint with its end, so the point is looked for among its end
        // match points, again on either side. If the two stored points differed, the outlines
        // would not close at the corner.
        EXPECT_TRUE(theirs.endRightWallMatchPoint() == relief || theirs.endLeftWallMatchPoint() == relief);
    }
}

// --- Bezier wall ------------------------------------------------------------------------------------

// The pointed arch, or the same arch turned upside down (its apex a V), so that the bend's
// outside is on the left or on the right face.
std::shared_ptr<CLVBezWall> curvedWallPointedArch(bool upsideDown, double thickness, std::uint32_t join)
{
    auto wall = std::static_pointer_cast<CLVBezWall>(CLVBezWall::defaultGraphicWithZone({{0, 0}, {140, 75}}));
    if (upsideDown) {
        const BezierPath &arch = wall->path();
        // Mirrors the arch within its zone of height 75, so a node at the top goes to the bottom.
        // The direction of the path stays the same, and that is why the outside of the bend
        // changes to the other face.
        const auto flip = [](Point p) { return Point{p.x, 75 - p.y}; };
        BezierPath vee;
        vee.moveTo(flip(arch.elementPoints(0)[0]));
        for (Index i = 1; i < arch.elementCount(); ++i) {
            const std::span<const Point> q = arch.elementPoints(i);
            // The points of a curve element come as first control, second control and end, while
            // curveTo takes the end first.
            vee.curveTo(flip(q[2]), flip(q[0]), flip(q[1]));
        }
        wall->setBezPath(std::move(vee));
    }
    // Starts from the wall's own settings, so only the thickness and the join differ from the
    // default wall.
    CLVWallSpec spec = wall->wallSpec();
    spec.setWallThickness(thickness);
    spec.setNodesWallJoinStyle(join);
    wall->setWallSpec(spec);
    // Tells the wall that its settings have changed, so that the paths read from it afterwards
    // belong to the new thickness and join.
    wall->didChange();
    return wall;
}

// A bevel keeps both outer corner points and connects them, whereas the inner faces are cut off
// where they cross. The two corner points belong to the directions in which the curve arrives at
// the apex and leaves it.
TEST(BezierWall, theDefaultApexIsBevelledOutsideAndCutInside)
{
    // Upside down the outside of the bend is the right face, walked backwards.
    for (const bool upsideDown : {false, true}) {
        auto wall = curvedWallPointedArch(upsideDown, 6, kWallJoinBevel);
        const BezierPath &master = wall->path();
        const Point apex = master.elementPoints(1).back();
        const double in = angleBetweenPoints(master.elementPoints(1)[1], apex);
        const double out = angleBetweenPoints(apex, master.elementPoints(2)[0]);
        // Half the thickness of 6, with the sign choosing the face. For a direction of angle 0 the
        // offset (0, -side) is (0, -3), on the left face; the negative sign gives the right one.
        const double side = upsideDown ? -3 : 3;
        const Point outsideIn = apex + Point{side * std::sin(in), -side * std::cos(in)};
        const Point outsideOut = apex + Point{side * std::sin(out), -side * std::cos(out)};
        const BezierPath &stroke = wall->wallStrokePath();
        bool hasIn = false;
        bool hasOut = false;
        bool acrossApex = false;
        for (Index i = 0; i < stroke.elementCount(); ++i) {
            // A closing element has no points of its own, so it is left out before its last point
            // is asked for.
            if (stroke.elementAt(i) == PathElement::ClosePath)
                continue;
            const Point p = stroke.elementPoints(i).back();
            hasIn = hasIn || distanceBetweenPoints(p, outsideIn) < 0.05;
            hasOut = hasOut || distanceBetweenPoints(p, outsideOut) < 0.05;
            // The inside faces meet at their crossing, across the apex on the centre line.
            acrossApex = acrossApex || (std::abs(p.x - apex.x) < 0.05 && (upsideDown ? p.y < apex.y - 2 : p.y > apex.y + 2));
        }
        EXPECT_TRUE(hasIn) << upsideDown;
        EXPECT_TRUE(hasOut) << upsideDown;
        EXPECT_TRUE(acrossApex) << upsideDown;

        // The same wall is changed from bevel to round, so this also checks that the outline is
        // made anew and the bevel is not kept.
        CLVWallSpec spec = wall->wallSpec();
        spec.setNodesWallJoinStyle(kWallJoinRound);
        wall->setWallSpec(spec);
        wall->didChange();
        Index curvesNearApex = 0;
        const BezierPath &round = wall->wallStrokePath();
        for (Index i = 0; i < round.elementCount(); ++i) {
            // An arc round the apex has the radius 3, half the thickness. The tight limit of 1e-6
            // separates points on that arc from face points that merely come close to it.
            if (round.elementAt(i) == PathElement::CurveTo
                && std::abs(distanceBetweenPoints(round.elementPoints(i).back(), apex) - 3) < 1e-6)
                ++curvesNearApex;
        }
        EXPECT_GE(curvesNearApex, 1) << upsideDown;
    }
}

TEST(BezierWall, theNodeHandleSitsOutsideTheApexAndTheSmoothWallHasNone)
{
    auto wall = std::static_pointer_cast<CLVBezWall>(CLVBezWall::defaultGraphicWithZone({{0, 0}, {140, 75}}));
    Rect hit;
    BezierPath handle;
    wall->generateNodeWallHandleRect(hit, handle);
    ASSERT_FALSE(handle.isEmpty());
    const Point apex = wall->path().elementPoints(1).back();
    // The upright arch has its apex at the top, so a box that ends above and to the left of the
    // apex is on the outside of the bend.
    EXPECT_LT(hit.maxY(), apex.y);
    EXPECT_LT(hit.maxX(), apex.x);

    auto smooth = std::static_pointer_cast<CLVSmoothWall>(CLVSmoothWall::defaultGraphicWithZone({{0, 0}, {140, 75}}));
    // The rectangle and the path still hold the handle of the Bezier wall. A wall without a node
    // handle has to empty both, not just leave them alone.
    smooth->generateNodeWallHandleRect(hit, handle);
    EXPECT_TRUE(handle.isEmpty());
    EXPECT_EQ(hit, kZeroRect);
}

// The two guides are used as a pair, so element i of one must lie across from element i of the
// other. Both therefore run from start to end, unlike the faces, of which the right one runs back.
TEST(BezierWall, theGradientGuidesRunAlongBothFacesElementForElement)
{
    for (const bool upsideDown : {false, true}) {
        for (const std::uint32_t join : {kWallJoinBevel, kWallJoinRound, kWallJoinMiter}) {
            auto wall = curvedWallPointedArch(upsideDown, 6, join);
            BezierPath left;
            BezierPath right;
            wall->constructGradientPaths(left, right);
            ASSERT_GT(left.elementCount(), 16);
            EXPECT_EQ(left.elementCount(), right.elementCount());
            // Each guide starts before the wall's start and ends past its end, on its own side.
            const Point s = wall->startWallPoint();
            // The guide starts 3 before the wall and 3 to the side, each half of the thickness,
            // which is 3 times the root of 2 from the start point.
            EXPECT_NEAR(distanceBetweenPoints(left.elementPoints(0).back(), s), 3 * std::sqrt(2.0), 1e-6);
            EXPECT_NEAR(distanceBetweenPoints(right.currentPoint(), wall->endWallPoint()), 3 * std::sqrt(2.0), 1e-6);
            // At the apex the outside guide takes the join between the two faces' corner points,
            // the inside one stays at the faces' crossing, across the centre line from the apex.
            const BezierPath &master = wall->path();
            const Point apex = master.elementPoints(1).back();
            const double in = angleBetweenPoints(master.elementPoints(1)[1], apex);
            const double out = angleBetweenPoints(apex, master.elementPoints(2)[0]);
            const double side = upsideDown ? -3 : 3;
            const Point cornerIn = apex + Point{side * std::sin(in), -side * std::cos(in)};
            const Point cornerOut = apex + Point{side * std::sin(out), -side * std::cos(out)};
            // Turning the arch upside down swaps the sides: the outside of the bend is then along
            // the right guide.
            const BezierPath &outside = upsideDown ? right : left;
            const BezierPath &inside = upsideDown ? left : right;
            // Tells whether one of the guide's elements ends at a point that meets the condition.
            // Closing elements are skipped because they have no end point to test.
            const auto passes = [](const BezierPath &guide, const auto &near) {
                for (Index i = 0; i < guide.elementCount(); ++i) {
                    if (guide.elementAt(i) != PathElement::ClosePath && near(guide.elementPoints(i).back()))
                        return true;
                }
                return false;
            };
            const auto at = [](Point target) { return [target](Point p) { return distanceBetweenPoints(p, target) < 0.05; }; };
            // The arriving corner is required of the bevel and the miter. For the round join the
            // arc is checked instead, further down.
            if (join != kWallJoinRound)
                EXPECT_TRUE(passes(outside, at(cornerIn))) << join;
            EXPECT_TRUE(passes(outside, at(cornerOut))) << join;
            EXPECT_TRUE(passes(inside, [&](Point p) {
                return std::abs(p.x - apex.x) < 0.05 && (upsideDown ? p.y < apex.y - 2 : p.y > apex.y + 2);
            })) << join;
            // The outside guide never cuts inside the band round the apex.
            EXPECT_FALSE(passes(outside, [&](Point p) { return distanceBetweenPoints(p, apex) < 2.9; })) << join;
            // A round join has to go round the apex with real curves at the distance 3. Straight
            // pieces past the same corner would pass the other checks.
            if (join == kWallJoinRound) {
                Index onArc = 0;
                for (Index i = 0; i < outside.elementCount(); ++i) {
                    if (outside.elementAt(i) == PathElement::CurveTo
                        && std::abs(distanceBetweenPoints(outside.elementPoints(i).back(), apex) - 3) < 1e-6)
                        ++onArc;
                }
                EXPECT_GE(onArc, 1);
            }
        }
    }
}

// An open arrow replaces the flat end of a wall, so the guides cannot begin beside the faces
// there. Both meet in the tip, one arrow size beyond the end of the centre line.
TEST(SmoothWall, gradientGuidesOfAWallWithOpenArrowsStartAndEndAtTheTips)
{
    auto wall = curvedWallAlong(curvedWallCubic({0, 100}, {50, 60}, {150, 60}, {200, 100}), 10);
    auto arrow = std::make_shared<CLVMutableArrow>();
    arrow->setArrowForm(1);
    arrow->setArrowAtFrontEnd(true);
    arrow->setArrowAtBackEnd(true);
    wall->setArrow(arrow);
    // Confirms that the arrow really gives both ends the open shape. With another end shape the
    // tips computed below would not apply.
    ASSERT_EQ(wall->drawFormStartLeftWallCornerShape(), kWallCornerOpenArrow);
    ASSERT_EQ(wall->drawFormEndLeftWallCornerShape(), kWallCornerOpenArrow);
    BezierPath left;
    BezierPath right;
    wall->constructGradientPaths(left, right);
    ASSERT_EQ(left.elementCount(), right.elementCount());
    const double A = wall->arrowSize();
    ASSERT_GT(A, 0);
    // The tips lie A beyond the ends along the wall's end directions.
    const double a0 = angleBetweenPoints({0, 100}, {50, 60});
    const double a1 = angleBetweenPoints({150, 60}, {200, 100});
    // The start tip lies against the direction of the wall, so the offset is subtracted; at the
    // other end it is added. The directions come from the first and last pairs of control points,
    // which are the tangents of the curve at its ends.
    const Point startTip = Point{0, 100} - Point{A * std::cos(a0), A * std::sin(a0)};
    const Point endTip = Point{200, 100} + Point{A * std::cos(a1), A * std::sin(a1)};
    for (const BezierPath *guide : {&left, &right}) {
        EXPECT_LT(distanceBetweenPoints(guide->elementPoints(0).back(), startTip), 1e-9);
        EXPECT_LT(distanceBetweenPoints(guide->currentPoint(), endTip), 1e-9);
    }
}

// The handle and its node are separate by default: dragging the handle leaves the node alone. With
// Command the node takes the whole movement of (5, 5).
TEST(BezierWall, aSecondControlDragMovesTheNodeOnlyWithCommand)
{
    for (const bool command : {false, true}) {
        auto wall = std::static_pointer_cast<CLVBezWall>(CLVBezWall::defaultGraphicWithZone({{0, 0}, {140, 75}}));
        const Index n = wall->path().elementCount();
        const Point node = wall->path().elementPoints(1).back();
        Point v{5, 5};
        // The second controls are numbered from 9 + 2n. With n = 3 this is knob 16, the second
        // control of element 1, whose end is the apex.
        wall->resizeByMovingKnob(9 + 2 * n + 1, v, command ? kCommandKeyModifierFlag : 0);
        const Point expected = command ? node + Point{5, 5} : node;
        EXPECT_EQ(wall->path().elementPoints(1).back(), expected);
    }
}

// A stored drawing of bad walls reads back and draws: a self-crossing wall 0.5 thick, a cusp, a
// wall of one tiny element; each keeps its class and path.
TEST(CurvedWallStorage, badCurvedWallsReadBackWithTheirPathsAndDraw)
{
    struct Case {
        const char *name;
        std::shared_ptr<CLVSmoothWall> wall;
    };
    BezierPath tiny;
    // The whole element is 0.005 long, so its pieces are close to points and their directions rest
    // on very small differences.
    tiny.moveTo({5, 5});
    tiny.curveTo({5.005, 5}, {5.001, 5}, {5.003, 5});
    const Case cases[] = {
        {"self-crossing", curvedWallAlong(curvedWallCubic({0, 0}, {150, 100}, {-50, 100}, {100, 0}), 0.5)},
        {"cusp", curvedWallAlong<CLVBezWall>(curvedWallCubic({0, 0}, {100, 100}, {0, 100}, {100, 0}), 6)},
        {"tiny", curvedWallAlong(tiny, 6)},
    };
    auto context = GraphicsContext::makeImageContext({300, 300}, 1);
    // Drawing needs a current graphics context. The scope makes this one current and has to last
    // until the loop is done.
    GraphicsContextScope scope(*context);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PlistDictionary written = c.wall->propertyListRepresentation();
        const std::shared_ptr<CLVGraphic> read = CLVGraphic::graphicWithPropertyListRepresentation(written, nullptr, nullptr);
        ASSERT_NE(read, nullptr);
        // The class comes back from the stored data and not from the type of the pointer: the cusp
        // is a CLVBezWall held through a pointer to CLVSmoothWall, and it must be read back as a
        // CLVBezWall.
        EXPECT_EQ(read->graphicClass().className(), c.wall->graphicClass().className());
        EXPECT_EQ(read->bezPath(), c.wall->bezPath());
        read->drawWithRect({{-100, -100}, {400, 400}}, nullptr, 0);
        const BezierPath &stroke = c.wall->wallStrokePath();
        for (Index i = 0; i < stroke.elementCount(); ++i) {
            // The cusp and the tiny wall have places where the direction of the centre line all
            // but vanishes. A direction computed there could be no number, and a single such point
            // would spoil the complete outline.
            for (const Point p : stroke.elementPoints(i))
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << i;
        }
    }
}

// --- conversions ------------------------------------------------------------------------------------

TEST(CurvedWallConversions, aCurvedPathBecomesASmoothOrBezierWallAlongItsCurve)
{
    // A curve that begins and ends at y 0, so neither conversion can treat it as a straight wall.
    const BezierPath centre = curvedWallCubic({0, 0}, {30, -40}, {70, -40}, {100, 0});
    for (const bool smooth : {true, false}) {
        std::shared_ptr<CLVBezier> path = smooth ? std::make_shared<CLVContinuousBezier>() : std::make_shared<CLVBezier>();
        path->setBezPath(centre);
        ASSERT_TRUE(path->acceptsConvertToClass(CLVPathPath::staticGraphicClass()));
        // The request names CLVPathPath in both cases. The kind of wall follows from the source: a
        // continuous curve becomes a smooth wall, and a plain one with free nodes becomes a Bezier
        // wall.
        const CLVGraphic::GraphicList made = path->convertToClass(CLVPathPath::staticGraphicClass());
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made.front()->graphicClass().className(), smooth ? QStringLiteral("CLVSmoothWall") : QStringLiteral("CLVBezWall"));
        // The centre line is carried over exactly, without being split or fitted again.
        EXPECT_EQ(made.front()->bezPath(), std::optional<BezierPath>(centre));
    }
}

TEST(CurvedWallConversions, aFunctionCurvesFilledShapeIsItsLinesBandAlongTheCurve)
{
    auto parabola = std::make_shared<CLVParabolaMath>();
    parabola->setCenterRotatedRect({0, 0});
    parabola->setWidthRotatedRect(40);
    parabola->setHeightRotatedRect(100);
    // The path is created from the centre, width and height set just before, so this call has to
    // come after them.
    parabola->bezCreate();
    CLVMutableGraphicStyle style;
    style.setDrawsLine(true);
    // With a line and no fill, the band of the line is the single shape to make, which is why
    // exactly one is expected.
    style.setDrawsFill(false);
    style.setLineWidth(4);
    style.setLineCapStyle(LineCap::Butt);
    parabola->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    ASSERT_TRUE(parabola->acceptsConvertToFilledShape());
    CLVGraphic::GraphicList shapes;
    parabola->convertToFilledShapes(shapes);
    ASSERT_EQ(shapes.size(), 1u);
    const std::optional<BezierPath> band = shapes.front()->bezPath();
    ASSERT_TRUE(band);
    // The band's edges are curves 2 from the curve, not a stroker's flattened lines.
    Index curves = 0;
    CLVBezSegmentList centre = *bezSegmentsOfPath(parabola->path());
    for (Index i = 0; i < band->elementCount(); ++i) {
        // The butt ends of the band are straight and cut across the curve, so their points are not
        // held to the distance of 2.
        if (band->elementAt(i) != PathElement::CurveTo)
            continue;
        ++curves;
        double nearest = 1e9;
        // An edge point can belong to any piece of the curve, so the smallest distance over all
        // the pieces counts. Measured against the wrong piece, a correct point would seem too far
        // away.
        for (const CLVBezSegmentPtr &piece : centre) {
            double t = 0;
            nearest = std::min(nearest, piece->distanceToPoint2(band->elementPoints(i).back(), t, 0.005));
        }
        EXPECT_NEAR(nearest, 2, 0.05) << i;
    }
    // A flattened outline would contain lines and no curves, and the check inside the loop would
    // then pass without having tested a single point.
    EXPECT_GE(curves, 16);
}

} // namespace
} // namespace velloran
