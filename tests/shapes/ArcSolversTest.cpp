// An arc set to a length or a chord moves its end angle alone; an arc's end trimmed to the nearest
// crossing, or extended along its ellipse to the first crossing ahead, takes the crossing's angle,
// as one step that undo takes back.
#include "model/shapes/arcs/CLVArc.h"
#include "model/shapes/arcs/CLVPie.h"
#include "model/shapes/arcs/CLVSpiral.h"

#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "model/document/CLVDocument.h"
#include "model/path/ends/PathEnds.h"
#include "model/path/ends/PathEndsHost.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velloran {
namespace {

constexpr double kSolverDegree = std::numbers::pi / 180;
// Without a window the solvers aim within a thousandth.
constexpr double kSolverTolerance = 0.001;

std::shared_ptr<CLVArc> solverArc(double startDegrees, double endDegrees, bool clockwise, Point axes = {1, 1},
                                  double orientationDegrees = 0)
{
    auto arc = std::make_shared<CLVArc>();
    arc->setCenterArc({100, 100});
    arc->setRadiusArc(50);
    arc->setStartAngleArc(normalizeAngle(startDegrees * kSolverDegree));
    arc->setEndAngleArc(normalizeAngle(endDegrees * kSolverDegree));
    arc->setClockwiseArc(clockwise);
    arc->setAxesArc(axes);
    arc->setOrientationArc(orientationDegrees * kSolverDegree);
    arc->bezCreate();
    return arc;
}

TEST(ArcSolvers, lengthAndChordMoveOnlyTheEndAngleToTheRequest)
{
    const double r = 50;
    const struct {
        const char *name;
        bool chord;
        double startDegrees, endDegrees;
        bool clockwise;
        Point axes;
        double orientationDegrees;
        double requested;
        double expected; // what the arc then measures
    } rows[] = {
        {"a longer circular arc", false, 0, 90, true, {1, 1}, 0, 100, 100},
        // Counter-clockwise, a growing end angle shortens the arc: the walk goes backwards.
        {"a falling measure", false, 0, -90, false, {1, 1}, 0, 100, 100},
        {"a shorter arc", false, 30, 200, true, {1, 1}, 0, 20, 20},
        {"below the tolerance", false, 0, 90, true, {1, 1}, 0, 0, kSolverTolerance},
        {"almost the full circle", false, 0, 90, true, {1, 1}, 0, 2 * std::numbers::pi * r - 1,
         2 * std::numbers::pi * r - 1},
        {"a stretched, turned arc", false, 10, 100, true, {2, 0.5}, 30, 120, 120},
        {"a tiny stretched arc", false, 10, 100, true, {0.03, 1}, 0, 0.5, 0.5},
        {"a chord", true, 0, 90, true, {1, 1}, 0, 90, 90},
        {"a chord, counter-clockwise", true, 0, -90, false, {1, 1}, 0, 30, 30},
        {"a chord of a stretched arc", true, 0, 60, true, {1.5, 0.7}, 45, 60, 60},
        // Longer than the circle allows: the best found, near the diameter.
        {"a chord too long", true, 0, 90, true, {1, 1}, 0, 150, 2 * r},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const auto arc = solverArc(row.startDegrees, row.endDegrees, row.clockwise, row.axes, row.orientationDegrees);
        const double start = arc->startAngleArc();
        row.chord ? arc->setChord(row.requested) : arc->setArcLength(row.requested);
        const double measured = row.chord ? arc->chord() : arc->arcLength();
        // A chord too long stops at the best fine step, a little short of the diameter.
        EXPECT_NEAR(measured, row.expected, row.requested > 2 * r && row.chord ? 0.01 : kSolverTolerance);
        EXPECT_EQ(arc->startAngleArc(), start);
        EXPECT_EQ(arc->radiusArc(), r);
        EXPECT_EQ(arc->centerArc(), (Point{100, 100}));
        EXPECT_EQ(arc->axesArc(), row.axes);
        EXPECT_EQ(arc->clockwiseArc(), row.clockwise);
        EXPECT_GE(arc->endAngleArc(), 0);
        EXPECT_LT(arc->endAngleArc(), 2 * std::numbers::pi);
        // The outline follows.
        const BezierPath &outline = arc->path();
        const Point drawnEnd = outline.elementPoints(outline.elementCount() - 1).back();
        EXPECT_LT(pointDistance(drawnEnd, arc->mappedArcPoint(arc->endAngleArc())), 1e-6);
    }
}

TEST(ArcSolvers, aRequestAlreadyMetChangesNothing)
{
    for (const bool chord : {false, true}) {
        const auto arc = solverArc(0, 90, true);
        const double end = arc->endAngleArc();
        chord ? arc->setChord(arc->chord() + kSolverTolerance / 2) : arc->setArcLength(arc->arcLength() - kSolverTolerance / 2);
        EXPECT_EQ(arc->endAngleArc(), end);
    }
}

// A canvas that shows every graphic it holds and counts the beeps.
class ArcTrimCanvas : public PathEndsHost {
public:
    void loadOnScreenGraphics(CLVGraphic::GraphicList &found, const Rect &) override
    {
        found.insert(found.end(), graphics.begin(), graphics.end());
    }
    Rect loadOnScreenTargetFromPoint(Point, Point, CLVGraphic::GraphicList &) override { return {}; }
    void beep() override { ++beeps; }

    CLVGraphic::GraphicList graphics;
    int beeps = 0;
};

struct ArcTrim : ::testing::Test {
    CLVDocument document;
    ArcTrimCanvas canvas;

    template <class Kind = CLVArc>
    std::shared_ptr<Kind> addArc(Point axes = {1, 1})
    {
        auto arc = std::make_shared<Kind>();
        arc->setCenterArc({100, 100});
        arc->setRadiusArc(50);
        arc->setStartAngleArc(0);
        arc->setEndAngleArc(std::numbers::pi);
        arc->setClockwiseArc(true);
        arc->setAxesArc(axes);
        arc->bezCreate();
        arc->setGraphicDocument(&document);
        canvas.graphics.push_back(arc);
        return arc;
    }
    void addLine(Point from, Point to)
    {
        auto line = std::make_shared<CLVBezier>();
        line->bezPath().moveTo(from);
        line->bezPath().lineTo(to);
        line->setGraphicDocument(&document);
        canvas.graphics.push_back(line);
    }
    bool trim(CLVArc &arc, Point point, BezierEnd end)
    {
        document.undoManager().beginUndoGrouping();
        const bool changed = trimKnobAtPoint(arc, point, end, canvas);
        document.undoManager().endUndoGrouping();
        return changed;
    }
    bool extend(CLVArc &arc, Point point, BezierEnd end)
    {
        document.undoManager().beginUndoGrouping();
        const bool changed = extendKnobAtPoint(arc, point, end, canvas);
        document.undoManager().endUndoGrouping();
        return changed;
    }
};

TEST_F(ArcTrim, theEndTakesTheCrossingsAngleAndUndoPutsItBack)
{
    // The half circle below the centre, from the right (0) round to the left (pi).
    const auto arc = addArc();
    addLine({80, 100}, {80, 200});
    // A pie is trimmed along its arc, not along the radius that closes it.
    const auto pie = addArc<CLVPie>();
    pie->setCenterArc({300, 100});
    pie->bezCreate();
    addLine({280, 100}, {280, 200});
    ASSERT_TRUE(trim(*pie, {}, BezierEnd::End));
    EXPECT_NEAR(pie->endAngleArc(), angleOfVector(-20, std::sqrt(2500.0 - 400)), 1e-3);
    ASSERT_TRUE(trim(*arc, {}, BezierEnd::End));
    // Where the line crosses the drawn curves, which stay within 0.005 of the circle.
    EXPECT_NEAR(arc->endAngleArc(), angleOfVector(-20, std::sqrt(2500.0 - 400)), 1e-3);
    EXPECT_EQ(arc->startAngleArc(), 0);
    EXPECT_EQ(document.undoManager().undoActionName(), QStringLiteral("Trim"));
    ASSERT_TRUE(document.undoManager().undo());
    EXPECT_EQ(arc->endAngleArc(), std::numbers::pi);
    EXPECT_EQ(canvas.beeps, 0);
}

TEST_F(ArcTrim, aStretchedArcEndsOnTheCrossingAndThePointNearerTheStartTrimsTheStart)
{
    const auto arc = addArc({1.6, 1});
    addLine({100, 120}, {250, 120});
    ASSERT_TRUE(trim(*arc, {178, 104}, BezierEnd::Nearer));
    EXPECT_NEAR(arc->mappedArcPoint(arc->startAngleArc()).y, 120, 0.01);
    EXPECT_EQ(arc->endAngleArc(), std::numbers::pi);
}

TEST_F(ArcTrim, anEndExtendsAlongTheEllipseToTheFirstCrossingAheadAndUndoPutsItBack)
{
    // The half circle below the centre; above it two uprights, and a line through the left end
    // itself, which is no stop.
    const auto arc = addArc();
    addLine({80, 0}, {80, 100});
    addLine({120, 0}, {120, 100});
    addLine({30, 100}, {60, 100});
    const double over = std::sqrt(2500.0 - 400);
    // The end (the left) runs on over the top and stops at the nearer upright.
    ASSERT_TRUE(extend(*arc, {}, BezierEnd::End));
    EXPECT_NEAR(arc->endAngleArc(), normalizeAngle(angleOfVector(-20, -over)), 1e-3);
    EXPECT_EQ(arc->startAngleArc(), 0);
    EXPECT_NEAR(arc->path().currentPoint().x, 80, 0.01);
    EXPECT_EQ(document.undoManager().undoActionName(), QStringLiteral("Extend"));
    ASSERT_TRUE(document.undoManager().undo());
    EXPECT_EQ(arc->endAngleArc(), std::numbers::pi);
    // The start (the right), nearer the point, runs back the other way to the other upright.
    ASSERT_TRUE(extend(*arc, {160, 100}, BezierEnd::Nearer));
    EXPECT_NEAR(arc->startAngleArc(), normalizeAngle(angleOfVector(20, -over)), 1e-3);
    EXPECT_EQ(arc->endAngleArc(), std::numbers::pi);
    EXPECT_EQ(canvas.beeps, 0);

    // Through falling angles (the other direction) the end runs on the same way, past a line
    // that crosses the arc itself, to the line ahead.
    canvas.graphics.clear();
    const auto falling = addArc();
    falling->setCenterArc({300, 300});
    falling->setRadiusArc(100);
    falling->setEndAngleArc(2 * std::numbers::pi - 1);
    falling->setClockwiseArc(false);
    falling->bezCreate();
    addLine({370, 200}, {370, 260});
    addLine({250, 180}, {250, 240});
    ASSERT_TRUE(extend(*falling, {}, BezierEnd::End));
    EXPECT_NEAR(falling->endAngleArc(), 4 * std::numbers::pi / 3, 1e-3);
    EXPECT_EQ(falling->startAngleArc(), 0);

    // A stretched arc ends on the crossing with its ellipse; a pie grows along
    // its arc, not along the radius that closes it.
    canvas.graphics.clear();
    const auto wide = addArc({1.6, 1});
    addLine({100, 0}, {100, 100});
    ASSERT_TRUE(extend(*wide, {}, BezierEnd::End));
    EXPECT_NEAR(wide->mappedArcPoint(wide->endAngleArc()).x, 100, 0.01);
    EXPECT_NEAR(wide->mappedArcPoint(wide->endAngleArc()).y, 50, 0.01);
    const auto pie = addArc<CLVPie>();
    pie->setCenterArc({300, 100});
    pie->bezCreate();
    addLine({280, 0}, {280, 100});
    ASSERT_TRUE(extend(*pie, {}, BezierEnd::End));
    EXPECT_NEAR(pie->endAngleArc(), normalizeAngle(angleOfVector(-20, -over)), 1e-3);
}

TEST_F(ArcTrim, noCrossingBeepsAndChangesNothingAndSpiralsNeverTrim)
{
    const auto arc = addArc();
    addLine({300, 300}, {400, 300});
    EXPECT_FALSE(trim(*arc, {}, BezierEnd::End));
    EXPECT_EQ(arc->endAngleArc(), std::numbers::pi);
    EXPECT_EQ(canvas.beeps, 1);
    EXPECT_FALSE(document.undoManager().canUndo());
    // Nothing ahead along the rest of the circle either: the extension beeps and changes nothing.
    EXPECT_FALSE(extend(*arc, {}, BezierEnd::End));
    EXPECT_EQ(arc->endAngleArc(), std::numbers::pi);
    EXPECT_EQ(canvas.beeps, 2);
    EXPECT_FALSE(document.undoManager().canUndo());

    EXPECT_TRUE(CLVPie().acceptsExtendOrTrim());
    CLVSpiral spiral;
    EXPECT_FALSE(spiral.acceptsExtendOrTrim());
    EXPECT_EQ(spiral.role<PathEndTrimRole>(), nullptr);
}

} // namespace
} // namespace velloran
