/*
 * Drives the interactive drawing of a path from scripted events and checks the path that results.
 * A test queues presses, drags, releases and keys on a scripted host, and a helper begins the
 * creation steps with an opening press, then feeds them the queue one event at a time until they
 * end. The steps write into the graphic as they go, and their final answer says whether it is
 * worth keeping. Queueing must be complete before creation starts, since the helper treats an
 * empty queue as an interrupted drawing. The last test calls the graphic's point helpers directly,
 * without events.
 */
#include "model/path/CLVBezier.h"

#include "attributes/CLVGraphicStyle.h"
#include "model/path/BezierCreationHost.h"
#include "model/path/BezierCreationSteps.h"
#include "platform/EventTracking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velloran {
namespace {

// A tablet whose width is ten times the pressure.
class RecordingCreationTablet : public CreationTablet {
public:
    [[nodiscard]] double lineWidthWithPressure(double pressure) override { return 10 * pressure; }
    void resetMaxPressure() override { ++resets; }
    int resets = 0;
};

// A view of 500 x 500 points at the window's origin, its scroll area on the screen at
// (1000, 0, 400, 400), the screen 1000 points right of the window, and a script of events.
class ScriptedCreationHost : public BezierCreationHost {
public:
    [[nodiscard]] CLVDocument *graphicDocument() const override { return nullptr; }
    [[nodiscard]] Point convertPointFromWindow(Point windowPoint) const override { return windowPoint; }
    // Neither this nor the snapping below alters a point, so the coordinates a test scripts are
    // the ones it can expect in the path.
    Point checkEdgesAndGetPointFromEvent(const CreationEvent &event) override { return event.locationInWindow; }
    Point pointSnap(Point point, CLVGraphic &) override { return point; }
    [[nodiscard]] Rect viewBounds() const override { return {0, 0, 500, 500}; }
    [[nodiscard]] Point convertWindowPointToScreen(Point windowPoint) const override
    {
        return windowPoint + Point{1000, 0};
    }
    [[nodiscard]] std::optional<Rect> enclosingScrollViewFrameOnScreen() const override
    {
        // With the shift of 1000, this area covers window x and y from 0 to 400, which is smaller
        // than the view's 500. A point at x = 450 is therefore inside the view but outside the
        // scroll area.
        return Rect{1000, 0, 400, 400};
    }
    void checkAndUpdateCursor(Point) override { ++cursorUpdates; }
    // Null unless a test sets a tablet, so the other tests draw without one.
    [[nodiscard]] CreationTablet *documentTablet() const override { return tablet; }

    // --- the script ---
    void press(Point p, Index clicks = 1) { add(CreationEventType::LeftMouseDown, p).clickCount = clicks; }
    void release(Point p) { add(CreationEventType::LeftMouseUp, p); }
    void drag(Point p, std::uint64_t flags = 0, double pressure = 0)
    {
        CreationEvent &event = add(CreationEventType::LeftMouseDragged, p);
        event.modifierFlags = flags;
        event.pressure = pressure;
    }
    void moved(Point p) { add(CreationEventType::MouseMoved, p); }
    void flags(Point p, std::uint64_t modifiers) { add(CreationEventType::FlagsChanged, p).modifierFlags = modifiers; }
    void key(Point p, char16_t character) { add(CreationEventType::KeyDown, p).charactersIgnoringModifiers = QString(QChar(character)); }

    std::deque<CreationEvent> events;
    RecordingCreationTablet *tablet = nullptr;
    int cursorUpdates = 0;

private:
    // Queues an event with its type and place and returns the queued element itself, so the
    // callers above can fill in clicks, modifiers, pressure or characters afterwards.
    CreationEvent &add(CreationEventType type, Point p)
    {
        CreationEvent event;
        event.type = type;
        event.locationInWindow = p;
        events.push_back(event);
        return events.back();
    }
};

// Draws the graphic from a press at the point, the script's events fed to its creation steps one
// at a time as the canvas's session passes them on, until the steps end; a script that runs out
// first stands for a window that went away.
bool createFromScript(CLVBezier &graphic, ScriptedCreationHost &host, Point pressAt)
{
    // The opening press is not part of the script; it goes to begin, while queued events go to
    // step.
    CreationEvent press;
    press.locationInWindow = pressAt;
    BezierCreationSteps steps(graphic, host);
    steps.begin(press);
    while (!steps.isEnded()) {
        if (host.events.empty()) {
            steps.abandon();
            return false;
        }
        // Copied before the pop, which destroys the queued element.
        const CreationEvent event = host.events.front();
        host.events.pop_front();
        steps.step(event);
    }
    // Reached only when the steps ended by themselves. Events still queued at that point are left
    // unread, which some tests use to show that creation stopped in time.
    return steps.finish();
}

// Degrees from the origin to the point, measured here without the code under test.
double creationTestDegrees(Point p)
{
    return std::atan2(p.y, p.x) * 180 / std::numbers::pi;
}

// Each test gets a fresh host and graphic. A test that draws twice makes its own second pair,
// because the path and the event counts of the first run would carry over.
struct BezierCreationFixture : ::testing::Test {
    ScriptedCreationHost host;
    CLVBezier bezier;

    bool create(Point pressAt) { return createFromScript(bezier, host, pressAt); }
    [[nodiscard]] const BezierPath &path() const { return bezier.path(); }
};

TEST_F(BezierCreationFixture, pressDragReleaseReturnGivesOneFittedCubic)
{
    // Twenty samples of a sine arc. The release repeats the last sample's position, so it adds no
    // new place to the stroke.
    for (int i = 1; i <= 20; ++i)
        host.drag({10.0 * i, 40 * std::sin(i / 6.0)});
    host.release({200, 40 * std::sin(20 / 6.0)});
    host.key({200, 0}, kCreationKeyReturn);
    EXPECT_TRUE(create({0, 0}));
    ASSERT_EQ(path().elementCount(), 2);
    EXPECT_EQ(path().elementAt(1), PathElement::CurveTo);
    EXPECT_EQ(path().elementPoints(1)[2], (Point{200, 40 * std::sin(20 / 6.0)}));
    // Fitted: the controls left the chord toward the drawn arc.
    EXPECT_GT(path().elementPoints(1)[0].y, 5);
    EXPECT_EQ(bezier.lastTickledVertex(), 1);
    // One update for each event stepped: 20 drags, the release and the key. The opening press is
    // not counted.
    EXPECT_EQ(host.cursorUpdates, 22);
}

// A click still leaves a segment, with both controls and the end on the pressed point. A second
// press with a click count of 2 takes that segment away again, leaving only the opening move, and
// the creation reports failure.
TEST_F(BezierCreationFixture, aClickWithoutDragGivesAZeroLengthCubicAndADoubleClickGivesNothing)
{
    host.release({30, 30});
    host.key({30, 30}, kCreationKeyReturn);
    EXPECT_TRUE(create({30, 30}));
    ASSERT_EQ(path().elementCount(), 2);
    for (const Point p : path().elementPoints(1))
        EXPECT_EQ(p, (Point{30, 30}));

    CLVBezier doubled;
    ScriptedCreationHost second;
    second.release({30, 30});
    second.press({30, 30}, 2);
    EXPECT_FALSE(createFromScript(doubled, second, {30, 30}));
    EXPECT_EQ(doubled.path().elementCount(), 1);
}

TEST_F(BezierCreationFixture, aClickInsideMakesAStraightSegmentAndOneOutsideEndsCreation)
{
    host.drag({100, 10});
    host.release({100, 10});
    // From (100, 10) to (100, 100) the chord is 90 long, so the controls of a straight segment sit
    // at its thirds, y = 40 and y = 70.
    host.press({100, 100});
    host.release({100, 100});
    // Outside the 500 x 500 view, so this press ends the drawing instead of adding a segment, and
    // the path so far is kept.
    host.press({600, 600});
    host.press({50, 50}); // never read
    EXPECT_TRUE(create({10, 10}));
    ASSERT_EQ(path().elementCount(), 3);
    const auto straight = path().elementPoints(2);
    EXPECT_NEAR(straight[0].x, 100, 1e-9);
    EXPECT_NEAR(straight[0].y, 40, 1e-9);
    EXPECT_NEAR(straight[1].x, 100, 1e-9);
    EXPECT_NEAR(straight[1].y, 70, 1e-9);
    EXPECT_EQ(straight[2], (Point{100, 100}));
}

TEST_F(BezierCreationFixture, leavingTheScrollAreaWithoutAButtonEndsCreation)
{
    host.drag({100, 0});
    host.release({100, 0});
    // On the screen this is (1300, 300), within the scroll area, so drawing goes on. The next move
    // lands at (1450, 100), past the right edge at 1400, and ends it. Neither move adds a segment.
    host.moved({300, 300});
    host.moved({450, 100});
    host.key({0, 0}, kCreationKeyTab); // never read
    EXPECT_TRUE(create({0, 0}));
    EXPECT_EQ(path().elementCount(), 2);
    EXPECT_EQ(path().elementPoints(1)[2], (Point{100, 0}));
}

TEST_F(BezierCreationFixture, shiftHoldsTheTrailingSegmentOn15DegreeDirections)
{
    {
        SCOPED_TRACE("Shift held while dragging");
        // The pointer lies at about 16.7 degrees; the nearest multiple of 15 is 15. Only the
        // direction changes: the distance from the segment's start stays about 104.4.
        host.drag({100, 30}, kShiftKeyModifierFlag);
        host.release({100, 30});
        host.key({0, 0}, kCreationKeyReturn);
        EXPECT_TRUE(create({0, 0}));
        const Point end = path().elementPoints(1)[2];
        EXPECT_NEAR(creationTestDegrees(end), 15, 1e-9);
        EXPECT_NEAR(std::hypot(end.x, end.y), std::hypot(100, 30), 1e-9);
    }
    {
        SCOPED_TRACE("Shift pressed during a pause re-applies the rule in place");
        CLVBezier paused;
        ScriptedCreationHost second;
        second.drag({100, 30});
        // No drag follows, so the change of modifiers alone must move the end. The release is
        // scripted without Shift and still leaves the end at 15 degrees.
        second.flags({100, 30}, kShiftKeyModifierFlag);
        second.release({100, 30});
        second.key({0, 0}, kCreationKeyReturn);
        EXPECT_TRUE(createFromScript(paused, second, {0, 0}));
        const Point end = paused.path().elementPoints(1)[2];
        EXPECT_NEAR(creationTestDegrees(end), 15, 1e-9);
    }
}

// Pressing Tab or Enter with the button down starts a key mode in which that same key commits
// segments. The release then ends the drawing and drops the segment still in progress: here only
// the one committed at (50, 0) remains, and the drag to (80, 50) is lost.
TEST_F(BezierCreationFixture, tabCommitsAtThePointerAndTheNextReleaseEndsCreation)
{
    host.drag({50, 0});
    host.key({50, 0}, kCreationKeyTab);
    host.drag({50, 50});
    host.key({50, 50}, kCreationKeyEnter); // the other key does nothing in key mode
    host.key({50, 50}, kCreationKeyReturn); // nor does Return
    host.key({50, 50}, u'\x1b');            // nor Escape
    host.drag({80, 50});
    host.release({80, 50});
    EXPECT_TRUE(create({0, 0}));
    ASSERT_EQ(path().elementCount(), 2);
    EXPECT_EQ(path().elementPoints(1)[2], (Point{50, 0}));

    // The key that started key mode commits again.
    CLVBezier twice;
    ScriptedCreationHost second;
    second.drag({50, 0});
    second.key({50, 0}, kCreationKeyEnter);
    second.drag({50, 50});
    // The second Enter commits (50, 50), giving a move and two curves. The last drag, to (90, 50),
    // is again dropped by the release.
    second.key({50, 50}, kCreationKeyEnter);
    second.drag({90, 50});
    second.release({90, 50});
    EXPECT_TRUE(createFromScript(twice, second, {0, 0}));
    ASSERT_EQ(twice.path().elementCount(), 3);
    EXPECT_EQ(twice.path().elementPoints(2)[2], (Point{50, 50}));
}

TEST_F(BezierCreationFixture, deleteDropsTheSegmentInProgressAndReopensThePreviousOne)
{
    host.drag({100, 0});
    host.release({100, 0});
    host.press({100, 100});
    // Sent while the second segment is being drawn, so that segment goes and the first becomes the
    // one in progress.
    host.key({100, 100}, kCreationKeyDelete);
    // The previous segment is in progress again, collapsed onto its end: a click refits it.
    host.press({200, 0});
    host.release({200, 0});
    host.key({200, 0}, kCreationKeyReturn);
    EXPECT_TRUE(create({0, 0}));
    ASSERT_EQ(path().elementCount(), 2);
    const auto refitted = path().elementPoints(1);
    // The thirds are measured from the collapsed point (100, 0), not from the path's start: 100 +
    // 100 / 3 and 100 + 200 / 3. The path still holds a single curve, which now ends at (200, 0).
    EXPECT_NEAR(refitted[0].x, 400.0 / 3.0, 1e-9);
    EXPECT_NEAR(refitted[1].x, 500.0 / 3.0, 1e-9);
    EXPECT_EQ(refitted[2], (Point{200, 0}));
}

TEST_F(BezierCreationFixture, penPressureSetsTheLineWidthAndLResetsTheTabletsMaximum)
{
    RecordingCreationTablet tablet;
    host.tablet = &tablet;
    host.drag({20, 0}, 0, 0.25);
    // Half pressure gives a width of 10 * 0.5 = 5, replacing the 2.5 of the drag before. The full
    // press that follows would give 10 if it were taken as a reading, so the final width of 5
    // shows it was ignored.
    host.drag({40, 0}, 0, 0.5);
    host.key({40, 0}, kCreationResetPressureKey);
    host.drag({60, 0}, 0, 1.0); // a full press is no pen reading
    host.release({60, 0});
    host.key({60, 0}, kCreationKeyReturn);
    EXPECT_TRUE(create({0, 0}));
    ASSERT_TRUE(bezier.graphicStyle());
    EXPECT_EQ(bezier.graphicStyle()->lineWidth(), 5);
    EXPECT_EQ(tablet.resets, 1);
}

TEST_F(BezierCreationFixture, aCreationAbandonedMidwayAddsNothing)
{
    host.drag({100, 0});
    host.release({100, 0});
    // The script runs out after the release while the steps still wait for more, so the helper
    // abandons them and answers false. Both events had been stepped by then, hence two cursor
    // updates.
    EXPECT_FALSE(create({0, 0}));
    EXPECT_EQ(host.cursorUpdates, 2);
}

TEST_F(BezierCreationFixture, distinctPointsAndTheReferencePointFollowTheOnPathPoints)
{
    bezier.bezPath().moveTo({0, 0});
    bezier.bezPath().lineTo({0, 0});
    bezier.bezPath().curveTo({10, 0}, {3, 0}, {7, 0});
    // The path ends at (10, 0), so the reference is the on-path point before the last one; the
    // curve's controls do not count.
    EXPECT_EQ(bezier.refPointForCreate(), (Point{0, 0}));
    EXPECT_TRUE(bezier.pointAtIndexDistinctFromPointAtIndex(2, 1));
    // Index 5 is past the end of the path, and a missing point counts as distinct.
    EXPECT_TRUE(bezier.pointAtIndexDistinctFromPointAtIndex(5, 1));
    // Without a window the distinct distance is 0: even coincident points count as distinct.
    EXPECT_TRUE(bezier.pointAtIndexDistinctFromPointAtIndex(1, 0));
    // The path already ends in a curve, so nothing is appended.
    bezier.addPointBez();
    EXPECT_EQ(bezier.path().elementCount(), 3);
    CLVBezier straight;
    straight.bezPath().moveTo({0, 0});
    straight.bezPath().lineTo({100, 0});
    // A trailing line is turned into a curve, with controls a tenth of the way in from each end,
    // and a new line element is appended after it. The count therefore grows from 2 to 3.
    straight.addPointBez();
    ASSERT_EQ(straight.path().elementCount(), 3);
    EXPECT_EQ(straight.path().elementPoints(1)[0], (Point{10, 0}));
    EXPECT_EQ(straight.path().elementPoints(1)[1], (Point{90, 0}));
    EXPECT_EQ(straight.path().elementAt(2), PathElement::LineTo);
}

} // namespace
} // namespace velloran
