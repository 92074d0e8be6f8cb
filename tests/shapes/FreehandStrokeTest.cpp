// Freehand strokes: the brush trail's rules, the order in which the two trails swap roles and
// are fitted, the final fit after the mouse-up, the bounded waits (through a fake clock) and the
// three freehand path kinds.
#include "model/path/freehand/FreehandStroke.h"

#include "model/document/DocOperationQueue.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/path/CLVBrushTrail.h"
#include "model/path/freehand/CLVBrushTrailFitOperation.h"
#include "model/path/freehand/FreehandBeziers.h"
#include "model/path/freehand/FreehandCreation.h"
#include "model/document/CLVDocument.h"
#include "ShapeCreationTestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace velloran {
namespace {

using test::ShapeCreationTestHost;

// How the fake queue finishes what it is given.
enum class FreehandFinish { AtOnce, Late, Never };

class FakeFreehandQueue : public FreehandFitQueue {
public:
    explicit FakeFreehandQueue(FreehandFinish finish) : finish(finish) {}
    void addFitOperation(const std::shared_ptr<CLVBrushTrailFitOperation> &operation) override
    {
        added.push_back(operation);
        if (finish == FreehandFinish::AtOnce)
            operation->runFit();
    }
    // Finishes every operation still held (a late queue's worker catching up).
    void finishHeld()
    {
        for (const auto &operation : added)
            if (!operation->fitFinished())
                operation->runFit();
    }
    FreehandFinish finish;
    std::vector<std::shared_ptr<CLVBrushTrailFitOperation>> added;
};

// Records each wait; a late queue finishes during the wait, one that never finishes runs out.
class FakeFreehandClock : public FreehandWaitClock {
public:
    explicit FakeFreehandClock(FakeFreehandQueue &queue) : queue(queue) {}
    bool waitForFit(CLVBrushTrailFitOperation &operation, std::chrono::steady_clock::duration limit) override
    {
        waits.push_back(limit);
        if (queue.finish == FreehandFinish::Late)
            queue.finishHeld();
        return operation.fitFinished();
    }
    FakeFreehandQueue &queue;
    std::vector<std::chrono::steady_clock::duration> waits;
};

// Samples of a quarter circle of radius 100 about the origin, from (100, 0).
std::vector<Point> freehandArcSamples(int count)
{
    std::vector<Point> points;
    for (int i = 0; i < count; ++i) {
        const double angle = (M_PI / 2) * i / (count - 1);
        points.push_back({100 * std::cos(angle), 100 * std::sin(angle)});
    }
    return points;
}

double freehandDistanceToPath(const BezierPath &path, Point p)
{
    double best = INFINITY;
    const BezierPath flat = path.flattened(0.01);
    Point previous{};
    for (Index i = 0; i < flat.elementCount(); ++i) {
        Point points[3];
        const PathElement kind = flat.elementAt(i, points);
        if (kind == PathElement::LineTo) {
            const Point d = points[0] - previous;
            const double length2 = d.x * d.x + d.y * d.y;
            double t = length2 > 0 ? ((p.x - previous.x) * d.x + (p.y - previous.y) * d.y) / length2 : 0;
            t = std::clamp(t, 0.0, 1.0);
            best = std::min(best, std::hypot(p.x - previous.x - t * d.x, p.y - previous.y - t * d.y));
        }
        if (kind == PathElement::MoveTo || kind == PathElement::LineTo)
            previous = points[0];
    }
    return best;
}

TEST(BrushTrail, TakesPointsAndRefusesCrowdedOnesOnceSteady)
{
    CLVBrushTrail trail({0, 0}, kBrushTrailFitSmooth);
    trail.setErrorLimit(10); // the spacing floor is 0.4
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(trail.addTrailPoint({i * 0.1, 0})) << "a young trail takes every point";
    EXPECT_FALSE(trail.addTrailPoint({0.6, 0}));
    EXPECT_TRUE(trail.addTrailPoint({0.95, 0}));
    EXPECT_FALSE(trail.addTrailPoint({NAN, 0}));
    EXPECT_EQ(trail.pointCount(), 7);
    const BezierPath path = trail.bezPath();
    ASSERT_EQ(path.elementCount(), 7);
    EXPECT_EQ(path.elementAt(0), PathElement::MoveTo);
    EXPECT_EQ(path.elementAt(6), PathElement::LineTo);
}

TEST(BrushTrail, BootSeedsAStraightCubicAndAppendHandsOverTheFit)
{
    CLVBrushTrail fitted({0, 0}, kBrushTrailFitCorners);
    fitted.addTrailPoint({30, 0});
    fitted.addTrailPoint({30, 30});
    fitted.bootTrail();
    EXPECT_EQ(fitted.fitEndIndex(), 2);
    ASSERT_EQ(fitted.fitResults().size(), 1u);
    EXPECT_EQ(fitted.fitResults()[0], (FittedCubic{{0, 0}, {10, 0}, {20, 0}, {30, 0}}));
    // Fit, then line on to the point beyond the fit.
    const BezierPath path = fitted.bezPath();
    ASSERT_EQ(path.elementCount(), 3);
    EXPECT_EQ(path.elementAt(1), PathElement::CurveTo);
    EXPECT_EQ(path.elementAt(2), PathElement::LineTo);

    CLVBrushTrail collecting({0, 0}, kBrushTrailFitCorners);
    for (Point p : {Point{30, 0}, Point{30, 30}, Point{0, 30}, Point{0, 60}})
        collecting.addTrailPoint(p);
    fitted.appendTailPoints(collecting);
    EXPECT_EQ(collecting.fitEndIndex(), 2);
    EXPECT_EQ(collecting.fitResults(), fitted.fitResults());
    ASSERT_EQ(fitted.pointCount(), 5);
    EXPECT_EQ(fitted.trailPoints()[4], (Point{0, 60}));
}

TEST(FreehandStroke, ShortStrokeKeepsThePolylineWithItsLastLineACubic)
{
    CLVPencilBez graphic;
    FakeFreehandQueue queue(FreehandFinish::AtOnce);
    FakeFreehandClock clock(queue);
    FreehandStroke stroke(graphic, queue, clock, {0, 0}, 2.0, kBrushTrailFitCorners);
    stroke.dragTo({10, 0});
    stroke.dragTo({20, 5});
    EXPECT_TRUE(stroke.finishAt({30, 0}, nullptr));
    EXPECT_TRUE(queue.added.empty());
    EXPECT_TRUE(clock.waits.empty());
    const BezierPath &path = graphic.bezPath();
    ASSERT_EQ(path.elementCount(), 4);
    EXPECT_EQ(path.elementAt(2), PathElement::LineTo);
    EXPECT_EQ(path.elementAt(3), PathElement::CurveTo);
    EXPECT_EQ(path.currentPoint(), (Point{30, 0}));
    // The graphic keeps the trail it was drawn from, for its handles to show.
    ASSERT_NE(graphic.recordedMouseOrBrushTrail(), nullptr);
    EXPECT_EQ(graphic.recordedMouseOrBrushTrail()->pointCount(), 4);
    EXPECT_EQ(graphic.recordedMouseOrBrushTrail()->trailPoints().back(), (Point{30, 0}));
}

TEST(FreehandStroke, TrailsSwapAtEachFinishedFitAndTheFinalFitHoldsEveryPoint)
{
    CLVPencilBez graphic;
    FakeFreehandQueue queue(FreehandFinish::AtOnce);
    FakeFreehandClock clock(queue);
    const std::vector<Point> samples = freehandArcSamples(40);
    FreehandStroke stroke(graphic, queue, clock, samples[0], 0.5, kBrushTrailFitSmooth);
    for (int i = 1; i < 6; ++i)
        stroke.dragTo(samples[i]);
    EXPECT_TRUE(queue.added.empty()) << "five points are not enough for a fit";
    stroke.dragTo(samples[6]);
    ASSERT_EQ(queue.added.size(), 1u);
    // The first trail was seeded and sent; the other collects.
    const CLVBrushTrail *first = queue.added[0]->brushTrail().get();
    EXPECT_NE(first, &stroke.collectingTrail());
    stroke.dragTo(samples[7]);
    ASSERT_EQ(queue.added.size(), 2u);
    // The fitted trail collects now; the other goes to the next fit.
    EXPECT_EQ(first, &stroke.collectingTrail());
    EXPECT_NE(queue.added[1]->brushTrail().get(), first);
    for (std::size_t i = 8; i + 1 < samples.size(); ++i)
        stroke.dragTo(samples[i]);
    for (std::size_t i = 1; i < queue.added.size(); ++i)
        EXPECT_NE(queue.added[i]->brushTrail(), queue.added[i - 1]->brushTrail()) << "fits alternate trails";
    const std::size_t beforeUp = queue.added.size();
    EXPECT_TRUE(stroke.finishAt(samples.back(), nullptr));
    // The mouse-up's own point swaps once more; then, after the first wait, one last fit of
    // every point; two waits of ten seconds each.
    EXPECT_EQ(queue.added.size(), beforeUp + 2);
    ASSERT_EQ(clock.waits.size(), 2u);
    EXPECT_EQ(clock.waits[0], std::chrono::steady_clock::duration(std::chrono::seconds(10)));

    const BezierPath &path = graphic.bezPath();
    EXPECT_EQ(queue.added.back()->brushTrail()->pointCount(), static_cast<Index>(samples.size()));
    for (Index i = 1; i < path.elementCount(); ++i)
        EXPECT_EQ(path.elementAt(i), PathElement::CurveTo);
    EXPECT_EQ(path.elementPoints(0)[0], samples.front());
    EXPECT_EQ(path.currentPoint(), samples.back());
    for (Point p : samples)
        EXPECT_LE(freehandDistanceToPath(path, p), 0.5 + 1e-6);
    // The kept trail is a copy of the one finally fitted: every point, the path shown.
    const CLVBrushTrail *kept = graphic.recordedMouseOrBrushTrail();
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept, queue.added.back()->brushTrail().get());
    EXPECT_EQ(kept->pointCount(), static_cast<Index>(samples.size()));
    EXPECT_EQ(kept->bezPath(), path);
}

TEST(FreehandStroke, NoSwapWhileAFitRunsAndALateFitIsWaitedFor)
{
    CLVBrushBez graphic;
    FakeFreehandQueue queue(FreehandFinish::Late);
    FakeFreehandClock clock(queue);
    const std::vector<Point> samples = freehandArcSamples(20);
    FreehandStroke stroke(graphic, queue, clock, samples[0], 0.5, kBrushTrailFitSmooth);
    for (std::size_t i = 1; i + 1 < samples.size(); ++i)
        stroke.dragTo(samples[i]);
    ASSERT_EQ(queue.added.size(), 1u) << "the running fit holds back the next";
    // While the fit runs the graphic shows the collecting trail's polyline.
    EXPECT_FALSE(graphic.bezPath().hasCurves());
    queue.finishHeld();
    stroke.dragTo({-1, 101});
    EXPECT_EQ(queue.added.size(), 2u);
    EXPECT_TRUE(stroke.finishAt(samples.back(), nullptr));
    EXPECT_EQ(queue.added.size(), 3u);
    EXPECT_EQ(clock.waits.size(), 2u);
    EXPECT_EQ(graphic.bezPath().currentPoint(), samples.back());
    EXPECT_TRUE(graphic.bezPath().hasCurves());
}

TEST(FreehandStroke, AFitThatNeverFinishesIsGivenUpAfterOneWaitAndFinishesSafelyLater)
{
    auto graphic = std::make_shared<CLVPencilBez>();
    FakeFreehandQueue queue(FreehandFinish::Never);
    FakeFreehandClock clock(queue);
    const std::vector<Point> samples = freehandArcSamples(12);
    {
        FreehandStroke stroke(*graphic, queue, clock, samples[0], 0.5, kBrushTrailFitSmooth);
        for (std::size_t i = 1; i + 1 < samples.size(); ++i)
            stroke.dragTo(samples[i]);
        EXPECT_TRUE(stroke.finishAt(samples.back(), nullptr));
    }
    ASSERT_EQ(clock.waits.size(), 1u);
    EXPECT_EQ(clock.waits[0], std::chrono::steady_clock::duration(std::chrono::seconds(10)));
    ASSERT_EQ(queue.added.size(), 1u);
    // The path stays as last shown: the polyline closed by the mouse-up step.
    EXPECT_EQ(graphic->bezPath().currentPoint(), samples.back());
    // The kept trail is the main thread's own copy, never the one the operation still fits.
    ASSERT_NE(graphic->recordedMouseOrBrushTrail(), nullptr);
    EXPECT_NE(graphic->recordedMouseOrBrushTrail(), queue.added[0]->brushTrail().get());
    EXPECT_EQ(graphic->recordedMouseOrBrushTrail()->trailPoints().back(), samples.back());
    // The stroke is gone; the operation still owns its trail and can finish.
    queue.finishHeld();
    EXPECT_TRUE(queue.added[0]->fitFinished());
    EXPECT_FALSE(queue.added[0]->brushTrail()->fitResults().empty());
}

TEST(FreehandStroke, FitsOnTheDocumentQueueWithTheSteadyClock)
{
    CLVPencilBez graphic;
    DocOperationQueue documentQueue;
    DocFreehandFitQueue queue(documentQueue);
    SteadyFreehandWaitClock clock;
    const std::vector<Point> samples = freehandArcSamples(200);
    FreehandStroke stroke(graphic, queue, clock, samples[0], 0.25, kBrushTrailFitSmooth);
    for (std::size_t i = 1; i + 1 < samples.size(); ++i)
        stroke.dragTo(samples[i]);
    EXPECT_TRUE(stroke.finishAt(samples.back(), nullptr));
    EXPECT_GE(stroke.fitOperationCount(), 2);
    const BezierPath &path = graphic.bezPath();
    for (Index i = 1; i < path.elementCount(); ++i)
        EXPECT_EQ(path.elementAt(i), PathElement::CurveTo);
    EXPECT_EQ(path.currentPoint(), samples.back());
    for (Point p : samples)
        EXPECT_LE(freehandDistanceToPath(path, p), 0.25 + 1e-6);
}

TEST(FreehandStroke, DragsFeedTheStrokeAndTheMouseUpFinishesIt)
{
    const std::vector<Point> samples = freehandArcSamples(30);
    CLVBrushBez graphic;
    FakeFreehandQueue queue(FreehandFinish::AtOnce);
    FakeFreehandClock clock(queue);
    FreehandStroke stroke(graphic, queue, clock, samples.front(), 0.5, kBrushTrailFitSmooth);
    for (std::size_t i = 1; i + 1 < samples.size(); ++i)
        stroke.dragTo(samples[i]);
    EXPECT_TRUE(stroke.finishAt(samples.back(), nullptr));
    EXPECT_FALSE(queue.added.empty());
    const BezierPath &path = graphic.bezPath();
    EXPECT_EQ(path.elementPoints(0)[0], samples.front());
    EXPECT_EQ(path.currentPoint(), samples.back());
    for (Point p : samples)
        EXPECT_LE(freehandDistanceToPath(path, p), 0.5 + 1e-6);
}

TEST(FreehandCreation, DynamicFitLimitsFollowTheZoom)
{
    struct Case {
        bool dynamic;
        double zoomPercent;
        double limit;
    };
    for (const Case &c : {Case{true, 200, 2}, Case{true, 50, 8}, Case{false, 200, 4}, Case{true, 1, 4}, Case{true, 0, 4}})
        EXPECT_DOUBLE_EQ(freehandFitLimit(4, c.dynamic, c.zoomPercent), c.limit) << c.zoomPercent;
}

TEST(FreehandPathKinds, NamesMenuNamesAndConstraints)
{
    struct Case {
        const char *name;
        const char *superName;
        std::int32_t constraint;
        bool extendOrTrim;
    };
    for (const Case &c : {Case{"CLVPencilBez", "CLVBezier", 6, false}, Case{"CLVBrushBez", "CLVContinuousBezier", 7, false},
                          Case{"CLVSilhouette", "CLVBezier", 6, false}}) {
        const CLVGraphicClass *graphicClass = graphicClassNamed(QString::fromLatin1(c.name));
        ASSERT_NE(graphicClass, nullptr) << c.name;
        EXPECT_STREQ(graphicClass->superclass->name, c.superName);
        const auto graphic = std::dynamic_pointer_cast<CLVBezier>(graphicClass->make());
        ASSERT_TRUE(graphic);
        EXPECT_EQ(graphic->graphicClass().className(), QString::fromLatin1(c.name));
        EXPECT_EQ(graphic->pathConstraint(), c.constraint);
        EXPECT_EQ(graphic->acceptsExtendOrTrim(), c.extendOrTrim);
    }
    EXPECT_EQ(CLVSilhouette::staticGraphicClass().typeNameForMenu(), QStringLiteral("Silhouette"));
    EXPECT_EQ(CLVPencilBez::staticGraphicClass().typeNameForMenu(), QStringLiteral("Bezier"));
}

} // namespace
} // namespace velloran
