// What a plain path and the curve kinds answer to the knife, the insert picker and the vertex
// count commands, asked through CLVGraphic as the canvas asks; and ovals cut by a pair of
// crossings into two arcs.
#include "model/knife/CLVInsertPicker.h"
#include "model/knife/CLVCutMark.h"
#include "model/knife/CLVMultiKnife.h"

#include "geometry/CLVBezSegment.h"
#include "model/document/CLVDocument.h"
#include "model/path/CLVBezier.h"
#include "model/path/variants/CLVContinuousBezier.h"
#include "model/path/variants/CLVQuadraticBezier.h"
#include "model/shapes/arcs/CLVArc.h"
#include "model/shapes/ovals/CLVOval.h"
#include "support/FakeViewHost.h"
#include "support/PathFixtures.h"

#include "KnifeCutTestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace velloran {
namespace {

using test::knifeOutlineDeviation;
using test::knifePolyline;
using test::knifeSampledOutline;
using test::knifeVertices;

using test::pathGraphicWith;

// What a path graphic takes a knife through.
KnifeTargetRole &knifeTarget(const std::shared_ptr<CLVGraphic> &graphic)
{
    // The role is looked up by type and a null answer becomes an exception. An ASSERT_ macro can't
    // be used here, since it needs a function returning void and this one returns a reference.
    auto *target = graphic->role<KnifeTargetRole>();
    if (!target)
        throw std::logic_error("a path graphic takes the knife");
    return *target;
}

// Four elements make three segments, and segment i runs from element i to element i + 1: cubics 0
// and 1, then the straight segment 2. The curve is open, so a single cut yields two pieces. The
// first cubic has one control point above the axis and one below, so a piece built from wrong
// control points departs visibly from the outline.
BezierPath bezierKnifeCurves()
{
    BezierPath path;
    path.moveTo({0, 0});
    path.curveTo({100, 0}, {20, 80}, {80, -60});
    path.curveTo({200, 0}, {120, 60}, {180, 60});
    path.lineTo({300, 0});
    return path;
}

// The samples of all pieces together.
std::vector<Point> bezierKnifePieceSamples(const CLVGraphic::GraphicList &pieces)
{
    // Pieces that are not a CLVBezier add no samples, so a missing or foreign piece shows up as a
    // gap when the outline is compared. The samples form one list in piece order. Pieces that meet
    // at the cut leave no stretch between the last sample of one and the first of the next.
    std::vector<Point> samples;
    for (const auto &piece : pieces) {
        const auto bezier = std::dynamic_pointer_cast<CLVBezier>(piece);
        if (!bezier)
            continue;
        const std::vector<Point> more = knifeSampledOutline(bezier->path());
        samples.insert(samples.end(), more.begin(), more.end());
    }
    return samples;
}

// The comparison runs both ways because each direction misses something. Pieces against the
// original finds a stray line, and the original against the pieces finds a missing stretch. With
// no pieces at all the first deviation is 0 and passes, while the second is infinite and fails.
void expectTracesOutline(const CLVGraphic::GraphicList &pieces, const BezierPath &original)
{
    const std::vector<Point> joined = bezierKnifePieceSamples(pieces);
    const std::vector<Point> whole = knifeSampledOutline(original);
    EXPECT_LT(knifeOutlineDeviation(joined, whole), 0.01);
    EXPECT_LT(knifeOutlineDeviation(whole, joined), 0.01);
}

// The controller is built from the addresses of the document and the view, so both must be
// declared before it. Members are destroyed in reverse order, which lets the controller go first.
struct BezierKnifeFixture : ::testing::Test {
    test::FakeViewHost view;
    CLVDocument document;
    test::FakeDocumentController controller{&document, &view};

    BezierKnifeFixture()
    {
        document.setGraphicController(&controller);
        controller.halfHandleWidth = 2;
    }
    // A knife prepared for one crossing, as the canvas hands it to the crossed graphic.
    static std::unique_ptr<CLVKnife> knifeAt(CLVGraphic &graphic, Index segment, double u, Index vertex = -1)
    {
        // The graphic must be a CLVBezier with a drawn segment at this index, because its own path
        // supplies the crossed segment.
        auto knife = std::make_unique<CLVKnife>();
        const auto *bezier = dynamic_cast<const CLVBezier *>(&graphic);
        const CLVBezSegment crossed(bezier->path(), segment);
        knife->setGraphicToCut(&graphic);
        knife->setCutSegment(segment);
        knife->setUCut(u);
        // The cut point is evaluated from the same u that is handed over, so the parameter and the
        // point describe one place on the segment. Setting them independently would test a
        // crossing that the canvas could not have found.
        knife->setCutPoint(crossed.evalAtPercentAlong(u));
        // The default -1 means that the crossing snapped to no vertex. An index from 0 up turns
        // the cut into the removal of that vertex, as the tests below expect.
        knife->setCutVertex(vertex);
        return knife;
    }
};

// An open path must fall into two pieces whichever segment is crossed, and a closed one into a
// single open piece. The class of each piece is compared by the address of its class object, which
// also tells a subclass from the plain path.
TEST_F(BezierKnifeFixture, plainPathSlicesIntoPlainPathsThatTraceIt)
{
    const BezierPath curves = bezierKnifeCurves();
    for (const Index segment : {Index{0}, Index{1}, Index{2}}) {
        SCOPED_TRACE(segment);
        // A new graphic for each segment keeps one cut from influencing the next.
        const std::shared_ptr<CLVGraphic> path = pathGraphicWith<CLVBezier>(curves);
        const std::unique_ptr<CLVKnife> knife = knifeAt(*path, segment, 0.4);
        const CLVGraphic::GraphicList pieces = knifeTarget(path).cutWithKnife(*knife);
        ASSERT_EQ(pieces.size(), 2u);
        for (const auto &piece : pieces)
            EXPECT_EQ(&piece->graphicClass(), &CLVBezier::staticGraphicClass());
        expectTracesOutline(pieces, curves);
    }
    // A closed outline: one open path from the cut round to the cut.
    BezierPath closed = bezierKnifeCurves();
    // The close draws a straight side from (300, 0) back to (0, 0), so this path has a fourth
    // segment, number 3.
    closed.closePath();
    const std::shared_ptr<CLVGraphic> ring = pathGraphicWith<CLVBezier>(closed);
    // At u = 0.5 the second cubic is at x = (100 + 360 + 540 + 200) / 8 = 150 and y = (180 + 180)
    // / 8 = 45. The opened path has to start and end at (150, 45).
    const std::unique_ptr<CLVKnife> knife = knifeAt(*ring, 1, 0.5);
    const CLVGraphic::GraphicList welded = knifeTarget(ring).cutWithKnife(*knife);
    ASSERT_EQ(welded.size(), 1u);
    const BezierPath &open = std::dynamic_pointer_cast<CLVBezier>(welded[0])->path();
    EXPECT_FALSE(open.elementCount() > 0 && std::dynamic_pointer_cast<CLVBezier>(welded[0])->isGraphicClosedBezier());
    // The two ends coincide although the path does not count as closed: the cut leaves no close
    // element, only two ends at the same place.
    EXPECT_LT(pointDistance(open.elementPoints(0)[0], open.currentPoint()), 1e-9);
}

// The same graphic takes a vertex removal, an insertion and two refused tools. The expected counts
// hold only if each call returns its result in new graphics and leaves the source with its four
// vertices.
TEST_F(BezierKnifeFixture, plainPathDropsASnappedVertexAndTakesInsertedOnes)
{
    const BezierPath polyline = knifePolyline({{0, 0}, {100, 0}, {100, 100}, {200, 100}});
    const std::shared_ptr<CLVGraphic> path = pathGraphicWith<CLVBezier>(polyline);
    // Segment 1 at u = 0 is its start point (100, 0), which is vertex 1. The knife therefore
    // removes that corner and (0, 0) joins (100, 100) directly, in one piece instead of two.
    const std::unique_ptr<CLVKnife> atVertex = knifeAt(*path, 1, 0, 1);
    const CLVGraphic::GraphicList dropped = knifeTarget(path).cutWithKnife(*atVertex);
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(knifeVertices(std::dynamic_pointer_cast<CLVBezier>(dropped[0])->path()),
              (std::vector<Point>{{0, 0}, {100, 100}, {200, 100}}));

    CLVInsertPicker picker;
    // The calls build on each other: the start point, then the other end at index 1, then the
    // search for crossings, and last the choice of a mark. The line runs from (50, -10) to (50,
    // 10) and meets just the first side, at (50, 0), hence one mark.
    picker.initWithPoint({50, -10}, &document, CLVGraphic::GraphicList{path});
    picker.movePointAtIndexToPoint(1, {50, 10});
    picker.runIntersectCheckWithFlags(0);
    ASSERT_EQ(picker.cutMarks().size(), 1u);
    picker.prepForCutMark(0);
    const CLVGraphic::GraphicList inserted = knifeTarget(path).addVertexWithInsertPicker(picker);
    ASSERT_EQ(inserted.size(), 1u);
    EXPECT_EQ(&inserted[0]->graphicClass(), &CLVBezier::staticGraphicClass());
    const std::vector<Point> vertices = knifeVertices(std::dynamic_pointer_cast<CLVBezier>(inserted[0])->path());
    // Four vertices plus the inserted one. It follows the start vertex because the mark lies on
    // segment 0.
    ASSERT_EQ(vertices.size(), 5u);
    EXPECT_NEAR(vertices[1].x, 50, 1e-6);
    // Any other tool leaves the path whole: the answer is the path itself.
    CLVBezier notAPicker;
    // The lists hold shared pointers, so equality here means the very same graphic and not a copy
    // with an equal outline.
    EXPECT_EQ(knifeTarget(path).addVertexWithInsertPicker(notAPicker), CLVGraphic::GraphicList{path});
    EXPECT_EQ(knifeTarget(path).cutWithKnife(notAPicker), CLVGraphic::GraphicList{path});
}

// The class of a piece depends on the kind of path cut and on where the cut falls, so the rows go
// through the first, a middle and the last segment of the same three-segment path.
TEST_F(BezierKnifeFixture, curveKindsChooseTheirPieceClasses)
{
    const BezierPath curves = bezierKnifeCurves();
    // Collecting the class addresses in piece order lets one comparison check the number of
    // pieces, their classes and their order.
    const auto classesOf = [](const CLVGraphic::GraphicList &pieces) {
        std::vector<const CLVGraphicClass *> classes;
        for (const auto &piece : pieces)
            classes.push_back(&piece->graphicClass());
        return classes;
    };
    const CLVGraphicClass *plain = &CLVBezier::staticGraphicClass();
    const CLVGraphicClass *continuous = &CLVContinuousBezier::staticGraphicClass();
    // One graphic serves all the rows and the vertex removal after them, so a cut that changed its
    // source would upset the later expectations.
    const std::shared_ptr<CLVGraphic> smooth = pathGraphicWith<CLVContinuousBezier>(curves);
    // A cut in segment 0 leaves a head of one segment, and a cut in segment 2 a tail of one; those
    // are the plain pieces. A cut in segment 1 leaves two segments on either side, and both pieces
    // stay continuous.
    const struct {
        const char *name;
        Index segment;
        std::vector<const CLVGraphicClass *> classes;
    } rows[] = {
        {"first segment: a plain head", 0, {plain, continuous}},
        {"middle segment", 1, {continuous, continuous}},
        {"last segment: a plain tail", 2, {continuous, plain}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<CLVKnife> knife = knifeAt(*smooth, row.segment, 0.5);
        EXPECT_EQ(classesOf(knifeTarget(smooth).cutWithKnife(*knife)), row.classes);
    }
    // A dropped vertex leaves a plain path; a quadratic path's pieces stay quadratic.
    const std::unique_ptr<CLVKnife> atVertex = knifeAt(*smooth, 1, 0, 1);
    EXPECT_EQ(classesOf(knifeTarget(smooth).cutWithKnife(*atVertex)), (std::vector<const CLVGraphicClass *>{plain}));
    const std::shared_ptr<CLVGraphic> quadratic = pathGraphicWith<CLVQuadraticBezier>(curves);
    const std::unique_ptr<CLVKnife> knife = knifeAt(*quadratic, 1, 0.5);
    const CLVGraphicClass *quad = &CLVQuadraticBezier::staticGraphicClass();
    EXPECT_EQ(classesOf(knifeTarget(quadratic).cutWithKnife(*knife)), (std::vector<const CLVGraphicClass *>{quad, quad}));
}

// A pair of marks lets the oval answer with two parametric arcs. With a single mark it falls back
// to the slicing of an ordinary closed path, which the end of the test checks on the same oval and
// knife.
TEST_F(BezierKnifeFixture, ovalCutByAPairBecomesTwoArcs)
{
    auto oval = std::make_shared<CLVOval>();
    oval->bezCreateWithRect({0, 0, 40, 100});
    oval->invalidateBounds();
    // The bounds are asserted first because the arc values below are derived from them: width 40
    // and height 100 give the centre (20, 50), the half width 20 and the ratio 100 / 40 = 2.5.
    ASSERT_EQ(oval->hiddenBounds(), (Rect{0, 0, 40, 100}));
    auto knife = std::make_shared<CLVMultiKnife>();
    // The knife runs level through the centre at y = 50, from x = -10 to x = 50, and so leaves the
    // oval on both sides, at (0, 50) and (40, 50).
    knife->initWithPoint({-10, 50}, &document, CLVGraphic::GraphicList{oval});
    knife->movePointAtIndexToPoint(1, {50, 50});
    knife->runIntersectCheckWithFlags(CLVKnife::kKnifeOptionFlag);
    // The crossings lie on the oval's vertices at 0 and 180 degrees: the first and the last mark.
    ASSERT_GE(knife->cutMarks().size(), 2u);
    const auto lastMark = static_cast<Index>(knife->cutMarks().size()) - 1;
    // The first and last marks must lie on opposite sides, a full width of 40 apart. The absolute
    // value leaves open which side comes first.
    ASSERT_NEAR(std::abs(knife->cutMarks().front()->cutPoint().x - knife->cutMarks().back()->cutPoint().x), 40, 1e-6);
    // The first call chooses the mark to cut at and the second its partner. Both must precede the
    // cut, which takes its crossings from the knife.
    knife->prepForCutMark(0);
    knife->prepForCutMarkPair(lastMark);
    const CLVGraphic::GraphicList arcs = oval->cutWithKnife(*knife);
    ASSERT_EQ(arcs.size(), 2u);
    const auto first = std::dynamic_pointer_cast<CLVArc>(arcs[0]);
    const auto second = std::dynamic_pointer_cast<CLVArc>(arcs[1]);
    ASSERT_TRUE(first && second);
    // The radius is the half width, and the x axis is stretched by 2.5 to 20 * 2.5 = 50, the half
    // height. The orientation of a quarter turn sets that longer axis upright, so the three values
    // together describe the original oval.
    EXPECT_NEAR(first->radiusArc(), 20, 1e-9);
    EXPECT_NEAR(first->orientationArc(), std::numbers::pi / 2, 1e-12);
    EXPECT_NEAR(first->axesArc().x, 2.5, 1e-12);
    EXPECT_EQ(first->centerArc(), (Point{20, 50}));
    // Each arc starts where the other ends, so the two share both angles and together go once
    // round. The comparison is exact: a rounding difference would already count as a failure.
    EXPECT_EQ(first->startAngleArc(), second->endAngleArc());
    EXPECT_EQ(first->endAngleArc(), second->startAngleArc());
    // The arcs meet at the crossings, on the left and the right of the oval.
    for (const auto &arc : {first, second}) {
        const BezierPath &outline = arc->path();
        // Both ends of each arc are checked, the first point and the current point. The ends at x
        // = 0 and x = 40 are both 20 away from the centre's x, so one expression covers the left
        // and the right.
        for (const Point end : {outline.elementPoints(0)[0], outline.currentPoint()}) {
            EXPECT_NEAR(end.y, 50, 1e-6);
            EXPECT_NEAR(std::abs(end.x - 20), 20, 1e-6);
        }
    }
    // Without a pair the oval is sliced as a plain path.
    knife->prepForCutMarkPair(kNotFound);
    const CLVGraphic::GraphicList sliced = oval->cutWithKnife(*knife);
    ASSERT_EQ(sliced.size(), 1u);
    EXPECT_EQ(&sliced[0]->graphicClass(), &CLVBezier::staticGraphicClass());
}

// Doubling puts a vertex in the middle of each drawn segment without changing the outline. The
// cases cover cubics, lines, quadratics, a closing side and a parametric shape.
TEST(BezierVertexCounts, doublingSplitsEveryKindInTwoHalves)
{
    const BezierPath curves = bezierKnifeCurves();
    const std::shared_ptr<CLVGraphic> path = pathGraphicWith<CLVBezier>(curves);
    const CLVGraphic::GraphicList doubled = path->role<PathRole>()->doubleVertices();
    ASSERT_EQ(doubled.size(), 1u);
    const BezierPath &halves = std::dynamic_pointer_cast<CLVBezier>(doubled[0])->path();
    // One move-to and two elements for each of the three segments: 1 + 2 * 3 = 7. The two cubics
    // give four curves and the line gives two lines.
    EXPECT_EQ(halves.elementCount(), 7);
    EXPECT_EQ(test::knifeCountElements(halves, PathElement::CurveTo), 4);
    EXPECT_LT(knifeOutlineDeviation(knifeSampledOutline(halves), knifeSampledOutline(curves)), 0.01);
    EXPECT_LT(knifeOutlineDeviation(knifeSampledOutline(curves), knifeSampledOutline(halves)), 0.01);
    // The new vertices lie at t = 0.5 of each segment.
    EXPECT_EQ(halves.elementPoints(1).back(), CLVBezSegment(curves, 0).evalAtPercentAlong(0.5));

    // A quadratic: two quadratics through its points at 0.25, 0.5 and 0.75.
    BezierPath quadratic;
    quadratic.moveTo({0, 0});
    quadratic.quadraticCurveTo({100, 0}, {50, 100});
    // Halfway along the first half is a quarter of the whole. Here x = 100 u and y = 200 u (1 -
    // u), so the points to meet are (25, 37.5), (50, 50) and (75, 37.5).
    const CLVBezSegment whole(quadratic, 0);
    // The path is held by value because the graphics in this expression are temporaries that end
    // with the statement.
    const BezierPath quadHalves
        = std::dynamic_pointer_cast<CLVBezier>(pathGraphicWith<CLVBezier>(quadratic)->doubleVertices()[0])->path();
    ASSERT_EQ(test::knifeCountElements(quadHalves, PathElement::QuadraticCurveTo), 2);
    EXPECT_LT(pointDistance(CLVBezSegment(quadHalves, 0).evalAtPercentAlong(0.5), whole.evalAtPercentAlong(0.25)), 1e-9);
    EXPECT_LT(pointDistance(quadHalves.elementPoints(1).back(), whole.evalAtPercentAlong(0.5)), 1e-9);
    EXPECT_LT(pointDistance(CLVBezSegment(quadHalves, 1).evalAtPercentAlong(0.5), whole.evalAtPercentAlong(0.75)), 1e-9);

    // A closed square stays closed with its side middles as new vertices, the closing side's too.
    const BezierPath square = knifePolyline({{0, 0}, {40, 0}, {40, 40}, {0, 40}}, true);
    const auto squareGraphic = pathGraphicWith<CLVBezier>(square);
    const auto doubledSquare = std::dynamic_pointer_cast<CLVBezier>(squareGraphic->doubleVertices()[0]);
    EXPECT_TRUE(doubledSquare->isGraphicClosedBezier());
    const std::vector<Point> vertices = knifeVertices(doubledSquare->path());
    // The corner list has four points and the fourth side exists only as the close, so (0, 20)
    // appears only if that side is split too. The middles are searched for, which leaves their
    // order unchecked.
    for (const Point middle : {Point{20, 0}, Point{40, 20}, Point{20, 40}, Point{0, 20}})
        EXPECT_NE(std::find(vertices.begin(), vertices.end(), middle), vertices.end());
    EXPECT_LT(knifeOutlineDeviation(knifeSampledOutline(doubledSquare->path()), knifeSampledOutline(square)), 1e-9);

    // An arc rebuilds its outline from its parameters: its doubled vertices live in a plain path.
    CLVArc arc;
    arc.setRadiusArc(10);
    arc.setStartAngleArc(0);
    arc.setEndAngleArc(std::numbers::pi / 2);
    arc.setClockwiseArc(true);
    // The outline is built from the parameters, so this call follows the setters; the element
    // count below is read from the result.
    arc.bezCreate();
    const CLVGraphic::GraphicList doubledArc = arc.doubleVertices();
    ASSERT_EQ(doubledArc.size(), 1u);
    EXPECT_EQ(&doubledArc[0]->graphicClass(), &CLVBezier::staticGraphicClass());
    // An outline of n elements has one move-to and n - 1 segments. Doubling gives 1 + 2 (n - 1) =
    // 2 n - 1 elements.
    EXPECT_EQ(std::dynamic_pointer_cast<CLVBezier>(doubledArc[0])->path().elementCount(),
              2 * arc.path().elementCount() - 1);
}

// Halving merges neighbouring segments in pairs. The rows show what happens to an odd number of
// segments and to a path too short to halve.
TEST(BezierVertexCounts, halvingJoinsSegmentsIntoCubicsThroughTheKeptVertices)
{
    EXPECT_FALSE(std::shared_ptr<CLVGraphic>(pathGraphicWith<CLVBezier>(knifePolyline({{0, 0}, {10, 0}})))->acceptsHalveVertices());
    // Four segments make two pairs and keep every other vertex. Three become two that meet at (15,
    // 5), the middle of the second segment. Five treat the first three this way and pair the last
    // two, which gives (30, 10) and (50, 10). A single segment keeps both its ends.
    const struct {
        const char *name;
        BezierPath path;
        std::vector<Point> kept;
    } rows[] = {
        {"four segments", knifePolyline({{0, 0}, {10, 10}, {20, 0}, {30, 10}, {40, 0}}), {{0, 0}, {20, 0}, {40, 0}}},
        {"three segments", knifePolyline({{0, 0}, {10, 10}, {20, 0}, {30, 10}}), {{0, 0}, {15, 5}, {30, 10}}},
        {"five segments", knifePolyline({{0, 0}, {10, 10}, {20, 0}, {30, 10}, {40, 0}, {50, 10}}),
         {{0, 0}, {15, 5}, {30, 10}, {50, 10}}},
        {"one segment", knifePolyline({{0, 0}, {10, 10}}), {{0, 0}, {10, 10}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto source = pathGraphicWith<CLVBezier>(row.path);
        // More than two elements means at least two segments to join. The call below is still made
        // for the single segment, which must answer with a path although the command is not
        // offered.
        ASSERT_EQ(source->acceptsHalveVertices(), row.path.elementCount() > 2);
        const auto halved = std::dynamic_pointer_cast<CLVBezier>(source->halveVertices());
        ASSERT_NE(halved, nullptr);
        EXPECT_EQ(&halved->graphicClass(), &CLVBezier::staticGraphicClass());
        const std::vector<Point> vertices = knifeVertices(halved->path());
        ASSERT_EQ(vertices.size(), row.kept.size());
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            EXPECT_NEAR(vertices[i].x, row.kept[i].x, 1e-9);
            EXPECT_NEAR(vertices[i].y, row.kept[i].y, 1e-9);
        }
        // Paired segments: the cubic runs through the first's point at 2/3 at its own third.
        if (row.path.elementCount() == 5) {
            // Only the row with four segments has five elements. Its first line runs to (10, 10),
            // so the joined cubic must pass through about (6.67, 6.67) at a third of its own
            // length of parameter.
            const CLVBezSegment firstCubic(halved->path(), 0);
            const Point expected = CLVBezSegment(row.path, 0).evalAtPercentAlong(2.0 / 3);
            EXPECT_LT(pointDistance(firstCubic.evalAtPercentAlong(1.0 / 3), expected), 1e-9);
        }
    }
    // A path without elements gives an empty path back and not a null pointer.
    EXPECT_EQ(std::dynamic_pointer_cast<CLVBezier>(std::make_shared<CLVBezier>()->halveVertices())->path().elementCount(), 0);
}

} // namespace
} // namespace velloran
