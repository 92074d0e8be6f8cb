// Measuring by dragging with the tape tool and Option: the tape runs from the document tape's
// cursor point to where the drag goes, Shift keeping it to steps of 15 degrees.
#include "GestureTestFixture.h"
#include "ViewportDragScript.h"

#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/cursors/CanvasTape.h"
#include "canvas/cursors/CanvasTapeView.h"
#include "canvas/tracking/CanvasMeasuringTape.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velloran::test {
namespace {

class MeasureTestDocumentTape : public CanvasTape {
public:
    bool showCursorTape() const override { return true; }
    void setShowCursorTape(bool) override {}
    Point cursorTapePoint() const override { return point; }
    double cursorTapeAngle() const override { return 0; }
    std::int64_t tapeCursorState() const override { return kTapeCursorStateNone; }
    void loadCursorTapePoint(Point p) override { point = p; }
    void loadCursorTapePoint(Point p, std::int64_t, const TapeMarkInfo &) override { point = p; }
    void turnOffReadOuts() override {}
    void showReadOutsWithCursorPoint(Point) override {}
    // Starts where the test presses, which is why the recorded start and the first end are both
    // (100, 100).
    Point point{100, 100};
};

// Kept apart from the tape because the tape is destroyed at the release, before the checks run.
struct TapeRecord {
    Point start;
    std::vector<Point> ends;
    int statsHidden = 0;
    int statsShown = 0;
    bool removed = false;
};

// The tape view's search finds nothing: the document tape takes the pointer as it is.
class MeasureTestTape : public CanvasMeasuringTape {
public:
    MeasureTestTape(TapeRecord &record, MeasureTestDocumentTape &documentTape) : record_(record), documentTape_(documentTape) {}
    // The destructor is the only place that sets the flag, so removed means the tape object itself
    // has gone.
    ~MeasureTestTape() override { record_.removed = true; }
    void buildMeasuringTapeImage() override {}
    void setStartTape(Point point) override { record_.start = point; }
    void loadStartWithCursor() override {}
    // Ends are appended, not overwritten, so the test can check how many there were and in what
    // order.
    void setEndTape(Point point) override { record_.ends.push_back(point); }
    Point startTape() const override { return record_.start; }
    Rect graphicViewBounds() const override { return {record_.start, {1, 1}}; }
    // The drag is made with Option down, so the expectation proves that the flag is dropped before
    // the tape gets the point. The point is then stored unchanged, with no search for something to
    // snap to.
    void setTapeViewMousePoint(Point point, std::uint64_t flags) override
    {
        EXPECT_FALSE(flags & kOptionKeyModifierFlag);
        documentTape_.point = point;
    }
    void hideStatsCursorWindow() override { ++record_.statsHidden; }
    void updateStatsCursorWindowWithModifierFlags(std::uint64_t) override { ++record_.statsShown; }

private:
    TapeRecord &record_;
    MeasureTestDocumentTape &documentTape_;
};

// The window's tape view: it makes the tape of each drag.
class MeasureTestTapeView : public CanvasTapeView {
public:
    MeasureTestTapeView(TapeRecord &record, MeasureTestDocumentTape &documentTape) : record_(record), documentTape_(documentTape)
    {
    }
    bool tapeViewOnScreen() const override { return false; }
    const QWidget *tapeViewWidget() const override { return &widget_; }
    void setNeedsDisplayInRect(const QRect &) override {}
    void setMousePoint(Point, std::uint64_t) override {}
    // Each call gives the caller a new tape, but all of them write to the same record, so a second
    // drag would add to the first one's ends and counts.
    std::unique_ptr<CanvasMeasuringTape> makeMeasuringTape() override { return std::make_unique<MeasureTestTape>(record_, documentTape_); }

private:
    TapeRecord &record_;
    MeasureTestDocumentTape &documentTape_;
    QWidget widget_;
};

TEST(DocumentViewMeasure, optionDragWithTheTapeMeasuresFromTheTapePoint)
{
    GestureFixture fixture;
    MeasureTestDocumentTape documentTape;
    fixture.view->cursorTracking().setTape(&documentTape);
    TapeRecord record;
    MeasureTestTapeView tapeView(record, documentTape);
    fixture.view->cursorTracking().setTapeView(&tapeView);
    fixture.tools.actionTool = kTapeActionTool;

    const double angle = 40 * std::numbers::pi / 180;
    // 50 from the tape's point at 40 degrees, about (138.3, 132.1).
    const Point shifted{100 + 50 * std::cos(angle), 100 + 50 * std::sin(angle)};
    // Set from inside the script, between the two drags: once pressAt returns, the release has
    // already removed the tape and ended the session.
    bool shownWhileDragging = false;
    ViewportDrag(*fixture.view)
        .drag({150, 100}, 100, kOptionKeyModifierFlag)
        .then([&] { shownWhileDragging = !record.removed && fixture.view->gestures().toolSession(); })
        .drag(shifted, 200, kShiftKeyModifierFlag)
        .up(shifted, 300, kShiftKeyModifierFlag)
        .pressAt({100, 100}, Qt::AltModifier);
    EXPECT_TRUE(shownWhileDragging);
    EXPECT_EQ(fixture.view->gestures().toolSession(), nullptr);

    EXPECT_EQ(record.start, (Point{100, 100}));
    // The end follows the tape's point one event behind the pointer.
    ASSERT_EQ(record.ends.size(), 3u);
    // The document tape's own starting point, not yet moved by the first drag.
    EXPECT_EQ(record.ends[0], (Point{100, 100}));
    // The first drag's point. It lies at 0 degrees, already a step of 15, so Shift leaves it
    // alone.
    EXPECT_EQ(record.ends[1], (Point{150, 100}));
    // Shift: 40 degrees becomes 45, the distance kept.
    const Point end = record.ends[2];
    // 40 degrees is 5 from 45 and 10 from 30, so the nearer step is 45 and the end comes to about
    // (135.4, 135.4).
    EXPECT_NEAR(std::atan2(end.y - 100, end.x - 100), std::numbers::pi / 4, 1e-9);
    EXPECT_NEAR(std::hypot(end.x - 100, end.y - 100), 50, 1e-6);
    EXPECT_EQ(record.statsHidden, 1);
    EXPECT_EQ(record.statsShown, 2);
    EXPECT_TRUE(record.removed) << "off the tape view at the release";
    // The measuring drag must not also reach the tool operations; the plain press below does, and
    // is recorded as "action 0".
    EXPECT_TRUE(fixture.operations.calls.empty());
    fixture.view->cursorTracking().setTape(nullptr);
    fixture.view->cursorTracking().setTapeView(nullptr);

    // Without Option the tape tool selects as the arrow does.
    GestureFixture plain;
    plain.tools.actionTool = kTapeActionTool;
    pressOnCanvas(*plain.view, {100, 100});
    EXPECT_EQ(plain.operations.calls, (std::vector<std::string>{"action 0"}));
}

} // namespace
} // namespace velloran::test
