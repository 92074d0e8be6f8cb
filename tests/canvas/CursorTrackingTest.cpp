// The cursor tracking on its own, over a host of its own and a plain scroll area: the viewport's
// enter, move and leave events drive slot 0 and the tape once tracking runs, a scroll carries the
// shown slots along with the mouse, the tape tool pauses and resumes, and a tracking that goes
// leaves nothing watching the viewport.

#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/cursors/CanvasTape.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace velloran::test {
namespace {

class TrackingTestTape : public CanvasTape {
public:
    bool showCursorTape() const override { return shown; }
    void setShowCursorTape(bool flag) override { shown = flag; }
    Point cursorTapePoint() const override { return point; }
    double cursorTapeAngle() const override { return 0; }
    std::int64_t tapeCursorState() const override { return kTapeCursorStateNone; }
    void loadCursorTapePoint(Point p) override
    {
        point = p;
        ++loads;
    }
    void loadCursorTapePoint(Point p, std::int64_t, const TapeMarkInfo &) override { loadCursorTapePoint(p); }
    void turnOffReadOuts() override {}
    void showReadOutsWithCursorPoint(Point) override {}

    bool shown = false;
    Point point{-1, -1};
    int loads = 0;
};

// A canvas at 200 %: a viewport pixel is half a document point.
class TrackingTestHost : public CanvasCursorHost {
public:
    TrackingTestHost()
    {
        area.resize(200, 200);
        // As on the canvas, moves without a button reach the viewport.
        area.viewport()->setMouseTracking(true);
        area.horizontalScrollBar()->setRange(0, 1000);
    }

    CLVDocument *cursorDocument() const override { return document.get(); }
    Rect canvasRect() const override { return {0, 0, 500, 500}; }
    Rect visibleRect() const override { return {0, 0, 100, 100}; }
    double zoomFactor() const override { return 2; }
    Point documentPointFromViewport(Point device) const override { return {device.x / 2, device.y / 2}; }
    void setMarksNeedDisplayInRect(const Rect &rect) override { marks.push_back(rect); }
    std::optional<Point> mouseLocation() const override { return mouse; }
    QAbstractScrollArea &trackedArea() override { return area; }
    bool tapeCursorActive() const override { return tapeActive; }
    void setTapeCursorActive(bool active) override { tapeActive = active; }
    bool tapeToolPaused() const override { return tapePaused; }
    void setTapeToolPaused(bool paused) override { tapePaused = paused; }
    CLVSnap *watchSnap(WatchSnap, bool) override { return nullptr; }
    const GraphicList &onScreenVisibleGraphics() override { return graphics; }
    double halfHandleWidth() const override { return 4; }
    void resetToolChoice(bool tape) override { toolChoices.push_back(tape); }

    std::shared_ptr<CLVDocument> document = std::make_shared<CLVDocument>();
    QAbstractScrollArea area;
    std::optional<Point> mouse;
    std::vector<Rect> marks;
    bool tapeActive = false;
    bool tapePaused = false;
    GraphicList graphics;
    std::vector<bool> toolChoices;
};

void sendMove(QWidget *viewport, QPointF at)
{
    QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
}

TEST(CursorTracking, theViewportsEventsDriveSlotZeroAndTheTapeOnceTrackingRuns)
{
    TrackingTestHost host;
    TrackingTestTape tape;
    CanvasCursorTracking tracking(host);
    tracking.setTape(&tape);
    QWidget *viewport = host.area.viewport();

    // Nothing watches the viewport before tracking starts.
    sendMove(viewport, {40, 60});
    EXPECT_EQ(tape.loads, 0);
    EXPECT_FALSE(tracking.tracking());

    tracking.onTapeTool();
    EXPECT_TRUE(host.tapeActive);
    QEnterEvent enter({10, 10}, {10, 10}, viewport->mapToGlobal(QPointF(10, 10)));
    QApplication::sendEvent(viewport, &enter);
    EXPECT_TRUE(tape.shown);
    sendMove(viewport, {40, 60});
    EXPECT_EQ(tape.point, (Point{20, 30}));
    // Slot 0 follows only in a cursor mode.
    EXPECT_FALSE(tracking.cursorSlots().shown[0]);

    host.document->setCursorMode(kFullScreenCursor);
    tracking.loadCursorMode();
    sendMove(viewport, {80, 20});
    EXPECT_TRUE(tracking.cursorSlots().shown[0]);
    EXPECT_EQ(tracking.cursorSlots().points[0], (Point{40, 10}));
    EXPECT_FALSE(host.marks.empty());

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(viewport, &leave);
    EXPECT_FALSE(tape.shown);
    EXPECT_FALSE(tracking.cursorSlots().shown[0]);

    // A move beyond the canvas moves the cursor but not the tape.
    const int loads = tape.loads;
    sendMove(viewport, {1200, 20});
    EXPECT_EQ(tape.loads, loads);
    EXPECT_EQ(tracking.cursorSlots().points[0], (Point{600, 10}));
}

TEST(CursorTracking, aScrollCarriesTheShownSlotsBySlotZerosOffsetToTheMouse)
{
    TrackingTestHost host;
    CanvasCursorTracking tracking(host);
    host.document->setCursorMode(kRulerEdgeCursor);
    host.mouse = Point{50, 50};
    tracking.loadCursorMode();
    tracking.checkAndUpdateCursor(2, {10, 20});
    ASSERT_TRUE(tracking.cursorSlots().shown[0]);

    host.mouse = Point{60, 45};
    host.area.horizontalScrollBar()->setValue(30);
    EXPECT_EQ(tracking.cursorSlots().points[0], (Point{60, 45}));
    EXPECT_EQ(tracking.cursorSlots().points[2], (Point{20, 15}));
}

TEST(CursorTracking, thePausedTapeToolComesBackWithTheTapeChosenAndFollowsTheMouseLater)
{
    TrackingTestHost host;
    TrackingTestTape tape;
    CanvasCursorTracking tracking(host);
    tracking.setTape(&tape);
    tracking.onTapeTool();
    tape.shown = true;

    tracking.pauseTapeTool();
    EXPECT_FALSE(host.tapeActive);
    EXPECT_TRUE(host.tapePaused);
    EXPECT_FALSE(tape.shown);
    EXPECT_FALSE(tracking.tracking());

    host.mouse = Point{33, 44};
    tracking.resumeTapeTool();
    EXPECT_TRUE(host.tapeActive);
    EXPECT_FALSE(host.tapePaused);
    EXPECT_TRUE(tape.shown);
    EXPECT_EQ(host.toolChoices, std::vector<bool>{true});
    EXPECT_EQ(tape.loads, 0);
    EXPECT_TRUE(QTest::qWaitFor([&tape] { return tape.point == Point{33, 44}; }, 5000));

    // Without a pause, resuming changes nothing.
    tracking.offTapeTool();
    tracking.resumeTapeTool();
    EXPECT_FALSE(host.tapeActive);
    tracking.resetToolSelection();
    EXPECT_EQ(host.toolChoices, (std::vector<bool>{true, false}));
}

TEST(CursorTracking, aTrackingThatGoesLeavesNothingWatchingTheViewport)
{
    TrackingTestHost host;
    TrackingTestTape tape;
    auto tracking = std::make_unique<CanvasCursorTracking>(host);
    tracking->setTape(&tape);
    tracking->onTapeTool();
    host.mouse = Point{1, 1};
    tracking->pauseTapeTool();
    tracking->onTapeTool();
    host.tapePaused = true;
    tracking->resumeTapeTool();
    tracking.reset();

    sendMove(host.area.viewport(), {40, 60});
    host.area.horizontalScrollBar()->setValue(50);
    // What is checked is that nothing loads the tape: a bounded wait, as there is no event to
    // wait for, long enough for any queued or timed reload to have run.
    QTest::qWait(400);
    EXPECT_EQ(tape.loads, 0);
}

} // namespace
} // namespace velloran::test
