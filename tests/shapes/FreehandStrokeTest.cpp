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

// Runs fits on the calling thread, at a moment the test picks, so the order of swaps and fits is
// the same on each run.
class FakeFreehandQueue : public FreehandFitQueue {
public:
    explicit FakeFreehandQueue(FreehandFinish finish) : finish(finish) {}
    void addFitOperation(const std::shared_ptr<CLVBrushTrailFitOperation> &operation) override
    {
        // Recorded before it may run, so the list holds finished and unfinished operations alike,
        // in the order they were sent.
        added.push_back(operation);
        if (finish == FreehandFinish::AtOnce)
            operation->runFit();
    }
    // Finishes every operation still held (a late queue's worker catching up).
    void finishHeld()
    {
        // Finished operations are skipped because the list is never emptied; without the check a
        // second call would fit the same trail again.
        for (const auto &operation : added)
            if (!operation->fitFinished())
                operation->runFit();
    }
    FreehandFinish finish;
    // Shared ownership keeps the operations, and the trails they hold, alive for inspection after
    // the stroke has dropped them.
    std::vector<std::shared_ptr<CLVBrushTrailFitOperation>> added;
};

// Records each wait; a late queue finishes during the wait, one that never finishes runs out.
class FakeFreehandClock : public FreehandWaitClock {
public:
    // Holds the queue by reference, so a test must declare the queue before the clock.
    explicit FakeFreehandClock(FakeFreehandQueue &queue) : queue(queue) {}
    bool waitForFit(CLVBrushTrailFitOperation &operation, std::chrono::steady_clock::duration limit) override
    {
        // The limit is noted and no real time passes, so a ten second wait costs the test nothing.
        waits.push_back(limit);
        if (queue.finish == FreehandFinish::Late)
            queue.finishHeld();
        // False tells the stroke that the time ran out, which here happens with a queue set to
        // Never.
        return operation.fitFinished();
    }
    FakeFreehandQueue &queue;
    std::vector<std::chrono::steady_clock::duration> waits;
};

// Samples of a quarter circle of radius 100 about the origin, from (100, 0).
std::vector<Point> freehandArcSamples(int count)
{
    std::vector<Point> points;
    // Dividing by count - 1 puts the last sample on the end of the quarter turn; with 40 samples
    // the step is 90 / 39, about 2.3 degrees. The count must be at least 2, since 1 would divide
    // zero by zero.
    for (int i = 0; i < count; ++i) {
        const double angle = (M_PI / 2) * i / (count - 1);
        points.push_back({100 * std::cos(angle), 100 * std::sin(angle)});
    }
    return points;
}

// Measures from p to the nearest point of the path by flattening the curves to lines and taking
// the least distance to a line.
double freehandDistanceToPath(const BezierPath &path, Point p)
{
    // A path without lines leaves this infinite, so a test that bounds the distance fails instead
    // of passing on an empty path.
    double best = INFINITY;
    const BezierPath flat = path.flattened(0.01);
    Point previous{};
    for (Index i = 0; i < flat.elementCount(); ++i) {
        Point points[3];
        const PathElement kind = flat.elementAt(i, points);
        if (kind == PathElement::LineTo) {
            const Point d = points[0] - previous;
            const double length2 = d.x * d.x + d.y * d.y;
            // t is where p projects onto the line, 0 at its start and 1 at its end. For the line
            // (0, 0) to (10, 0) and p = (12, 3) it is 1.2, clamped to 1, so the distance is taken
            // to (10, 0). A line of no length uses its start and avoids the division by zero.
            double t = length2 > 0 ? ((p.x - previous.x) * d.x + (p.y - previous.y) * d.y) / length2 : 0;
            t = std::clamp(t, 0.0, 1.0);
            best = std::min(best, std::hypot(p.x - previous.x - t * d.x, p.y - previous.y - t * d.y));
        }
        // A closing element neither adds a line to the measure nor moves the previous point, which
        // is enough for the open strokes tested here.
        if (kind == PathElement::MoveTo || kind == PathElement::LineTo)
            previous = points[0];
    }
    return best;
}

TEST(BrushTrail, MergesACrowdedPointIntoTheLastOnlyOnceSixPointsAreHeld)
{
    // pointsBefore counts the starting point. With six points the last lies at 0.5: a next point
    // at 0.7 is 0.2 away and merges, one at 0.9 is 0.4 away and is kept, so the comparison is
    // strict.
    struct Case {
        const char *name;
        double limit;
        int pointsBefore;
        Point next;
        bool added;
    };
    // The limit 10 puts the merge distance at 0.4; the points lie 0.1 apart on the x axis.
    for (const Case &c : {Case{"five points never merge", 10, 5, {0.6, 0}, true},
                          Case{"six points merge a near one", 10, 6, {0.7, 0}, false},
                          Case{"exactly 0.04 limits away is kept", 10, 6, {0.9, 0}, true},
                          Case{"a limit of 0 merges nothing", 0, 6, {0.5, 0}, true},
                          Case{"a negative limit merges nothing", -1, 6, {0.5, 0}, true}}) {
        SCOPED_TRACE(c.name);
        CLVBrushTrail trail({0, 0}, kBrushTrailFitSmooth);
        trail.setErrorLimit(c.limit);
        // The constructor already holds the first point, hence the start at 1. These points are
        // closer than the merge distance, yet each must be added, because at most five are held at
        // that time.
        for (int i = 1; i < c.pointsBefore; ++i)
            ASSERT_TRUE(trail.addTrailPoint({i * 0.1, 0}));
        // A copy, since a merge moves the last point of the trail in place.
        const Point last = trail.trailPoints().back();
        EXPECT_EQ(trail.addTrailPoint(c.next), c.added);
        EXPECT_EQ(trail.pointCount(), c.pointsBefore + (c.added ? 1 : 0));
        // One path element per point, the first a move; a merge adds neither a point nor an
        // element.
        EXPECT_EQ(trail.bezPath().elementCount(), trail.pointCount());
        if (!c.added) {
            const Point middle{(last.x + c.next.x) / 2, 0};
            EXPECT_EQ(trail.trailPoints().back(), middle);
            // The trail runs along the x axis from the origin, so the run length equals x: merging
            // 0.7 into 0.5 gives 0.6 for both.
            EXPECT_DOUBLE_EQ(trail.trailRunLengths().back(), middle.x) << "the run length follows the moved point";
            EXPECT_EQ(trail.bezPath().currentPoint(), last) << "the path is not changed";
        }
    }
    CLVBrushTrail trail({0, 0}, kBrushTrailFitSmooth);
    // A coordinate that is not a number is refused and leaves the trail as it was, with its
    // starting point alone.
    EXPECT_FALSE(trail.addTrailPoint({NAN, 0}));
    EXPECT_EQ(trail.pointCount(), 1);
    EXPECT_EQ(trail.roomTrailPoints(), 256);
    // With the starting point this makes 300 points, more than the first room of 256, so the room
    // has to double.
    for (int i = 1; i < 300; ++i)
        trail.addTrailPoint({double(i), 0});
    EXPECT_EQ(trail.roomTrailPoints(), 512);
}

TEST(BrushTrail, BootSeedsAStraightSegmentAndTheHandOverMovesTheFitState)
{
    // Three points: the seed covers the first two, from (0, 0) to (30, 0), with its controls at
    // one and two thirds of that line. The end index is exclusive, so the range {0, 2} means
    // points 0 and 1.
    CLVBrushTrail fitted({0, 0}, kBrushTrailFitCorners);
    fitted.setErrorLimit(1);
    fitted.addTrailPoint({30, 0});
    fitted.addTrailPoint({30, 30});
    fitted.bootTrail();
    EXPECT_EQ(fitted.fitEndIndex(), 2);
    ASSERT_EQ(fitted.fitState().resultFitErrors.size(), 1u);
    const CLVBezSegment &boot = fitted.fitState().resultFitErrors[0]->bezSeg();
    EXPECT_EQ(boot.control1(), (Point{10, 0}));
    EXPECT_EQ(boot.control2(), (Point{20, 0}));
    EXPECT_EQ(fitted.fitState().resultFitErrors[0]->fitErrorRange(), (TrailFitRange{0, 2}));
    // The fit carries on from the seed and takes in the third point, which moves the end index
    // from 2 to 3, the number of points held.
    fitted.callFitBrushTrial();
    EXPECT_EQ(fitted.fitEndIndex(), 3);
    // Copies the shared pointers before the hand-over, so that the objects can be recognised by
    // identity in the other trail.
    const std::vector<std::shared_ptr<CLVFitError>> results = fitted.fitState().resultFitErrors;

    // This trail starts with the same three points and is two longer, as the collecting trail is
    // when a fit ends. The hand-over works by index, so the two must agree on the points they
    // share.
    CLVBrushTrail collecting({0, 0}, kBrushTrailFitCorners);
    for (Point p : {Point{30, 0}, Point{30, 30}, Point{0, 30}, Point{0, 60}})
        collecting.addTrailPoint(p);
    // Works in both directions: the fitted trail receives the points it lacks, indices 3 and 4,
    // and the collecting trail receives the fit state to continue from.
    fitted.appendTailPoints(collecting);
    EXPECT_EQ(collecting.fitEndIndex(), 3);
    EXPECT_EQ(collecting.fitState().resultFitErrors, results) << "the same fit objects, moved";
    EXPECT_TRUE(fitted.fitState().resultFitErrors.empty());
    ASSERT_EQ(fitted.pointCount(), 5);
    EXPECT_EQ(fitted.trailPoints()[4], (Point{0, 60}));
    // Four sides of 30 each: the run lengths continue from the fitted trail's own last one.
    EXPECT_DOUBLE_EQ(fitted.trailRunLengths()[4], 120);
    // The fitted trail keeps its fitted path and lines on through the new points.
    const BezierPath &path = fitted.bezPath();
    // The last line goes to (0, 60); two elements earlier stands the curve that ends the fitted
    // part, with the line to (0, 30) between them.
    EXPECT_EQ(path.elementAt(path.elementCount() - 1), PathElement::LineTo);
    EXPECT_EQ(path.elementAt(path.elementCount() - 3), PathElement::CurveTo);
}

TEST(BrushTrail, DictionaryWritesItsKeysAndReadsThePointsWhateverTheCountSays)
{
    // The stored count of 99 disagrees with the three points on purpose, and the mode is an
    // integer where writing produces text, so both forms have to be readable.
    PlistDictionary stored;
    stored.insert(QStringLiteral("NTotalInputPoints"), PlistValue::string(QStringLiteral("99")));
    stored.insert(QStringLiteral("ControlLimit"), PlistValue::string(QStringLiteral("2.5")));
    stored.insert(QStringLiteral("FitBrushTrail"), PlistValue::integer(1));
    PlistArray points;
    for (const char *text : {"{0, 0}", "{3, 4}", "{3, 10}"})
        points.append(PlistValue::string(QString::fromLatin1(text)));
    stored.insert(QStringLiteral("MouseTrailPoints"), PlistValue(points));
    const CLVBrushTrail trail{PlistValue(stored)};
    ASSERT_EQ(trail.pointCount(), 3);
    // Run lengths are not stored but summed again from the points: 0, then 5 for the step (3, 4),
    // then 6 more.
    EXPECT_EQ(std::vector<double>(trail.trailRunLengths().begin(), trail.trailRunLengths().end()),
              (std::vector<double>{0, 5, 11}));
    EXPECT_EQ(trail.errorLimit(), 2.5);
    EXPECT_EQ(trail.fitBrushTrail(), 1);
    EXPECT_EQ(trail.bezPath().elementCount(), 3);

    const PlistDictionary written = trail.propertyListRepresentation().toDictionary();
    // The count written is that of the points held, not the 99 that was read.
    EXPECT_EQ(written.value(QStringLiteral("NTotalInputPoints")).toString(), QStringLiteral("3"));
    EXPECT_EQ(written.value(QStringLiteral("ControlLimit")).toString(), QStringLiteral("2.5"));
    EXPECT_EQ(written.value(QStringLiteral("FitBrushTrail")).toString(), QStringLiteral("1"));
    EXPECT_EQ(written.value(QStringLiteral("MouseTrailPoints")).toArray().at(1).toString(), QStringLiteral("{3, 4}"));
    // Reading what was written and writing it again must change nothing.
    const CLVBrushTrail again{PlistValue(written)};
    EXPECT_EQ(again.propertyListRepresentation(), PlistValue(written));
}

TEST(BrushTrail, DamagedDictionariesReadAsTheDefaults)
{
    const auto text = [](const char *value) { return PlistValue::string(QString::fromLatin1(value)); };
    struct Case {
        const char *name;
        PlistValue limit;
        PlistValue mode;
        PlistValue points;
        double expectLimit;
        int expectMode;
        Index expectPoints;
    };
    // Three of the six entries survive: (1, 1), (0, 2) and (4, 5). The integer, the dictionary and
    // the point with the huge coordinate are dropped without ending the reading.
    PlistArray mixed;
    // Text that is no number reads as 0, so "{nan, 2}" is the point (0, 2).
    for (PlistValue value : {text("{1, 1}"), PlistValue::integer(7), text("{nan, 2}"), text("{1e300, 0}"),
                             PlistValue(PlistDictionary()), text("{4, 5}")})
        mixed.append(value);
    // A damaged limit or mode falls back to 0 on its own and does not spoil the other values: the
    // third row loses its limit and mode but keeps its points.
    const Case cases[] = {
        {"wrong types", PlistValue(PlistArray()), PlistValue(PlistDictionary()), text("{1, 2}"), 0, 0, 0},
        {"not numbers", text("NaN"), text("inf"), PlistValue(PlistArray()), 0, 0, 0},
        {"huge and negative", text("-3"), text("1e300"), PlistValue(mixed), 0, 0, 3},
        {"a limit of 0 is a limit", text("0"), text("1"), PlistValue(), 0, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlistDictionary stored;
        stored.insert(QStringLiteral("ControlLimit"), c.limit);
        stored.insert(QStringLiteral("FitBrushTrail"), c.mode);
        // A row without points leaves the key out altogether, which covers a missing key as
        // distinct from a value of the wrong type.
        if (!c.points.isNone())
            stored.insert(QStringLiteral("MouseTrailPoints"), c.points);
        const CLVBrushTrail trail{PlistValue(stored)};
        EXPECT_EQ(trail.errorLimit(), c.expectLimit);
        EXPECT_EQ(trail.fitBrushTrail(), c.expectMode);
        ASSERT_EQ(trail.pointCount(), c.expectPoints);
        // Run lengths are running sums, so one that is not finite would carry into all those after
        // it.
        for (double run : trail.trailRunLengths())
            EXPECT_TRUE(std::isfinite(run));
    }
    // A value that is not a dictionary at all gives an empty trail.
    EXPECT_EQ(CLVBrushTrail(PlistValue::string(QStringLiteral("trail"))).pointCount(), 0);
}

TEST(FreehandStroke, ShortStrokeKeepsThePolylineWithItsLastLineACubic)
{
    // Four points with the mouse-up are too few for a fit, so the path must be complete without
    // the queue.
    CLVPencilBez graphic;
    FakeFreehandQueue queue(FreehandFinish::AtOnce);
    FakeFreehandClock clock(queue);
    FreehandStroke stroke(graphic, queue, clock, {0, 0}, 2.0, kBrushTrailFitCorners);
    stroke.dragTo({10, 0});
    stroke.dragTo({20, 5});
    EXPECT_TRUE(stroke.finishAt({30, 0}, nullptr));
    // With no fit sent there is nothing to wait for, so the clock must not be asked either.
    EXPECT_TRUE(queue.added.empty());
    EXPECT_TRUE(clock.waits.empty());
    const BezierPath &path = graphic.bezPath();
    // A move, two lines and the closing cubic, one element for each of the four points.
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
    // Fits finish inside the call that sends them, so each drag after the first fit finds the
    // queue idle and can swap the trails.
    CLVPencilBez graphic;
    FakeFreehandQueue queue(FreehandFinish::AtOnce);
    FakeFreehandClock clock(queue);
    const std::vector<Point> samples = freehandArcSamples(40);
    FreehandStroke stroke(graphic, queue, clock, samples[0], 0.5, kBrushTrailFitSmooth);
    for (int i = 1; i < 6; ++i)
        stroke.dragTo(samples[i]);
    EXPECT_TRUE(queue.added.empty()) << "five points are not enough for a fit";
    // The sixth drag sends the first fit; together with the starting point the trail then holds
    // seven points.
    stroke.dragTo(samples[6]);
    ASSERT_EQ(queue.added.size(), 1u);
    // The first trail was seeded and sent; the other collects.
    const CLVBrushTrail *first = queue.added[0]->brushTrail().get();
    // A bare pointer used to tell the trails apart; the operation kept in queue.added holds the
    // trail, so it stays valid.
    EXPECT_NE(first, &stroke.collectingTrail());
    stroke.dragTo(samples[7]);
    ASSERT_EQ(queue.added.size(), 2u);
    // The fitted trail collects now; the other goes to the next fit.
    EXPECT_EQ(first, &stroke.collectingTrail());
    EXPECT_NE(queue.added[1]->brushTrail().get(), first);
    // The last sample is left out because the mouse-up delivers it.
    for (std::size_t i = 8; i + 1 < samples.size(); ++i)
        stroke.dragTo(samples[i]);
    for (std::size_t i = 1; i < queue.added.size(); ++i)
        EXPECT_NE(queue.added[i]->brushTrail(), queue.added[i - 1]->brushTrail()) << "fits alternate trails";
    // The number of fits during the drags is not the point here, so the mouse-up is measured
    // against it.
    const std::size_t beforeUp = queue.added.size();
    EXPECT_TRUE(stroke.finishAt(samples.back(), nullptr));
    // The mouse-up's own point swaps once more; then, after the first wait, one last fit of
    // every point; two waits of ten seconds each.
    EXPECT_EQ(queue.added.size(), beforeUp + 2);
    ASSERT_EQ(clock.waits.size(), 2u);
    EXPECT_EQ(clock.waits[0], std::chrono::steady_clock::duration(std::chrono::seconds(10)));

    const BezierPath &path = graphic.bezPath();
    // No sample was merged away: at a limit of 0.5 the merge distance is 0.02, while neighbouring
    // samples lie about 4 apart.
    EXPECT_EQ(queue.added.back()->brushTrail()->pointCount(), static_cast<Index>(samples.size()));
    // Starts at 1 because element 0 is the move. A line left among the curves would mean the final
    // fit did not cover the whole trail.
    for (Index i = 1; i < path.elementCount(); ++i)
        EXPECT_EQ(path.elementAt(i), PathElement::CurveTo);
    EXPECT_EQ(path.elementPoints(0)[0], samples.front());
    EXPECT_EQ(path.currentPoint(), samples.back());
    // The fit's promise is that no sample lies further from the path than the limit; the small
    // addition absorbs rounding.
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
    // Operations stay unfinished until finishHeld runs, either from the test or from the clock
    // during a wait.
    CLVBrushBez graphic;
    FakeFreehandQueue queue(FreehandFinish::Late);
    FakeFreehandClock clock(queue);
    const std::vector<Point> samples = freehandArcSamples(20);
    FreehandStroke stroke(graphic, queue, clock, samples[0], 0.5, kBrushTrailFitSmooth);
    for (std::size_t i = 1; i + 1 < samples.size(); ++i)
        stroke.dragTo(samples[i]);
    // Eighteen drags and still one operation: two fits at once would break the alternation of the
    // two trails, so the points go on collecting.
    ASSERT_EQ(queue.added.size(), 1u) << "the running fit holds back the next";
    // While the fit runs the graphic shows the collecting trail's polyline.
    EXPECT_FALSE(graphic.bezPath().hasCurves());
    // Finishing the fit does not send the next one by itself; the following drag notices it and
    // swaps.
    queue.finishHeld();
    stroke.dragTo({-1, 101});
    EXPECT_EQ(queue.added.size(), 2u);
    EXPECT_TRUE(stroke.finishAt(samples.back(), nullptr));
    // One fit more, not two as when fits finish at once: the second fit is still running at the
    // mouse-up, so that point cannot swap. The first wait lets it finish, then the last fit is
    // sent and waited for.
    EXPECT_EQ(queue.added.size(), 3u);
    EXPECT_EQ(clock.waits.size(), 2u);
    EXPECT_EQ(graphic.bezPath().currentPoint(), samples.back());
    EXPECT_TRUE(graphic.bezPath().hasCurves());
}

TEST(FreehandStroke, AFitThatNeverFinishesIsGivenUpAfterOneWaitAndFinishesSafelyLater)
{
    // The graphic, the queue and the clock live outside the inner block, so the stroke can be
    // destroyed while its operation is still unfinished.
    auto graphic = std::make_shared<CLVPencilBez>();
    FakeFreehandQueue queue(FreehandFinish::Never);
    FakeFreehandClock clock(queue);
    const std::vector<Point> samples = freehandArcSamples(12);
    {
        FreehandStroke stroke(*graphic, queue, clock, samples[0], 0.5, kBrushTrailFitSmooth);
        for (std::size_t i = 1; i + 1 < samples.size(); ++i)
            stroke.dragTo(samples[i]);
        // Giving up on the fit still counts as a finished stroke, since the graphic has a usable
        // path.
        EXPECT_TRUE(stroke.finishAt(samples.back(), nullptr));
    }
    // After a wait that runs out no last fit is sent, so there is no second wait and the mouse-up
    // is held up for ten seconds at most, not twenty.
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
    // Running the fit now would touch freed memory if the operation leaned on the stroke for its
    // trail.
    EXPECT_TRUE(queue.added[0]->fitFinished());
    EXPECT_FALSE(queue.added[0]->brushTrail()->fitState().resultFitErrors.empty());
}

TEST(FreehandStroke, FitsOnTheDocumentQueueWithTheSteadyClock)
{
    // The stroke refers to the graphic, the queue and the clock, and the adapter to the document
    // queue, so they are declared in this order and destroyed in reverse.
    CLVPencilBez graphic;
    DocOperationQueue documentQueue;
    DocFreehandFitQueue queue(documentQueue);
    SteadyFreehandWaitClock clock;
    const std::vector<Point> samples = freehandArcSamples(200);
    FreehandStroke stroke(graphic, queue, clock, samples[0], 0.25, kBrushTrailFitSmooth);
    for (std::size_t i = 1; i + 1 < samples.size(); ++i)
        stroke.dragTo(samples[i]);
    EXPECT_TRUE(stroke.finishAt(samples.back(), nullptr));
    // How many fits run during the drags depends on timing, so only a lower bound is checked.
    EXPECT_GE(stroke.fitOperationCount(), 2);
    // The outcome must not depend on that timing: the last fit covers the whole trail, so there
    // are curves throughout, within the limit of 0.25.
    const BezierPath &path = graphic.bezPath();
    for (Index i = 1; i < path.elementCount(); ++i)
        EXPECT_EQ(path.elementAt(i), PathElement::CurveTo);
    EXPECT_EQ(path.currentPoint(), samples.back());
    for (Point p : samples)
        EXPECT_LE(freehandDistanceToPath(path, p), 0.25 + 1e-6);
}

TEST(FreehandStroke, DragsFeedTheStrokeAndTheMouseUpFinishesIt)
{
    // The same course with CLVBrushBez and fits that finish at once: the path must run from the
    // first sample to the one given by the mouse-up.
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
    // A dynamic limit is divided by the zoom: 4 at 200 percent gives 2, at 50 percent 8. At 1
    // percent it would become 400 and at 0 divide by zero, so in both cases the plain 4 is used.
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
        // Goes through the lookup by name, so it also proves that the three kinds are registered
        // and can be made from their class record.
        const CLVGraphicClass *graphicClass = graphicClassNamed(QString::fromLatin1(c.name));
        ASSERT_NE(graphicClass, nullptr) << c.name;
        EXPECT_STREQ(graphicClass->superclass->name, c.superName);
        const auto graphic = std::dynamic_pointer_cast<CLVBezier>(graphicClass->make());
        ASSERT_TRUE(graphic);
        // The object must report its own class; a kind that did not override this would answer
        // with its superclass.
        EXPECT_EQ(graphic->graphicClass().className(), QString::fromLatin1(c.name));
        EXPECT_EQ(graphic->pathConstraint(), c.constraint);
        EXPECT_EQ(graphic->acceptsExtendOrTrim(), c.extendOrTrim);
    }
    // The menu name need not follow the class name: the pencil path appears as a plain "Bezier",
    // while the silhouette has a name of its own.
    EXPECT_EQ(CLVSilhouette::staticGraphicClass().typeNameForMenu(), QStringLiteral("Silhouette"));
    EXPECT_EQ(CLVPencilBez::staticGraphicClass().typeNameForMenu(), QStringLiteral("Bezier"));
}

} // namespace
} // namespace velloran
