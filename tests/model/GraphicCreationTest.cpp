// Creation of a graphic by a scripted drag: the press fixes one corner, the drag the other, and
// the graphic stays out of every layer whatever the answer.
#include "ModelTestSupport.h"
#include "platform/EventTracking.h"

#include <QCursor>
#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

// A canvas whose drag comes from a script. Its window is offset from the drawing, it snaps to
// an optional grid and records the cursor and tape calls.
class ScriptedCanvas : public test::FakeViewHost {
public:
    CLVDocument *graphicDocument() const override { return document; }
    std::unique_ptr<MouseTrackingSource> beginMouseTracking() override
    {
        ++trackingsBegun;
        if (!canTrack)
            return nullptr;
        return std::make_unique<ScriptedMouseTrackingSource>(script);
    }
    Point convertPointFromWindow(Point windowPoint) const override { return windowPoint - windowOffset; }
    Point pointSnap(Point point, CLVGraphic &) override
    {
        if (!(grid > 0))
            return point;
        return {std::round(point.x / grid) * grid, std::round(point.y / grid) * grid};
    }
    bool showCursorTape() const override { return tapeShown; }
    void loadCursorTapePoint(Point point) override { tapePoints.push_back(point); }
    void checkAndUpdateCursor(int slot, Point point) override { cursorUpdates.push_back({slot, point}); }
    void clearCursor(int slot) override { cursorClears.push_back(slot); }
    std::optional<Point> mouseLocationOutsideOfEventStream() const override { return Point{1, 2}; }

    // Drawing points of the script, placed in the window.
    void drag(Point point, std::uint64_t flags = 0) { script.push_back({TrackedMouseEventType::LeftMouseDragged, point + windowOffset, flags}); }
    void mouseUp(Point point, std::uint64_t flags = 0) { script.push_back({TrackedMouseEventType::LeftMouseUp, point + windowOffset, flags}); }
    [[nodiscard]] TrackedMouseEvent press(Point point) const { return {TrackedMouseEventType::LeftMouseDragged, point + windowOffset, 0}; }

    CLVDocument *document = nullptr;
    std::deque<TrackedMouseEvent> script;
    Point windowOffset{-100, 50};
    double grid = 0;
    bool canTrack = true;
    bool tapeShown = false;
    int trackingsBegun = 0;
    std::vector<int> cursorClears;
    std::vector<Point> tapePoints;
    std::vector<std::pair<int, Point>> cursorUpdates;
};

// Remembers the knob that each step of the drag answered.
class KnobRecordingGraphic : public CLVGraphic {
public:
    std::vector<Index> knobs;

protected:
    Index createResizeByMovingKnob(Index knob, Point *vector) override
    {
        const Index held = CLVGraphic::createResizeByMovingKnob(knob, vector);
        knobs.push_back(held);
        return held;
    }
};

class GraphicCreationTest : public ::testing::Test {
protected:
    GraphicCreationTest() { canvas.document = &shown.document; }

    bool create(Point pressPoint) { return graphic->createWithEvent(canvas.press(pressPoint), &canvas); }

    test::ShownDocument shown;
    ScriptedCanvas canvas;
    std::shared_ptr<KnobRecordingGraphic> graphic = std::make_shared<KnobRecordingGraphic>();
};

TEST_F(GraphicCreationTest, DragDownRightFromThePressPoint)
{
    canvas.drag({20, 15});
    canvas.drag({35, 25});
    canvas.mouseUp({40, 30});
    EXPECT_TRUE(create({10, 10}));
    EXPECT_EQ(graphic->hiddenBounds(), Rect(10, 10, 30, 20));
    EXPECT_EQ(graphic->knobs, (std::vector<Index>{8, 8, 8}));
}

TEST_F(GraphicCreationTest, ShiftPlaysNoPartInTheBaseCreation)
{
    for (const std::uint64_t flags : {std::uint64_t{0}, kShiftKeyModifierFlag}) {
        SCOPED_TRACE(flags);
        canvas.script.clear();
        auto created = std::make_shared<CLVGraphic>();
        canvas.drag({30, 12}, flags);
        canvas.mouseUp({40, 30}, flags);
        EXPECT_TRUE(created->createWithEvent(canvas.press({10, 10}), &canvas));
        EXPECT_EQ(created->hiddenBounds(), Rect(10, 10, 30, 20));
    }
}

TEST_F(GraphicCreationTest, DraggingUpAndLeftTurnsTheKnobAndKeepsThePressCorner)
{
    canvas.drag({5, 20});
    canvas.mouseUp({0, 0});
    EXPECT_TRUE(create({10, 10}));
    EXPECT_EQ(graphic->hiddenBounds(), Rect(0, 0, 10, 10));
    // Left of the press first (knob 6), then above it too (knob 1).
    EXPECT_EQ(graphic->knobs, (std::vector<Index>{6, 1}));
}

TEST_F(GraphicCreationTest, SizeOfTheResultDecidesTheAnswer)
{
    struct Case {
        const char *name;
        std::vector<Point> drags;
        Point release;
        bool created;
        Rect bounds;
    };
    const Case cases[] = {
        {"click without a drag", {}, {10, 10}, false, {10, 10, 0, 0}},
        {"drag back onto the press point", {{30, 30}}, {10, 10}, false, {10, 10, 0, 0}},
        {"straight down", {}, {10, 30}, true, {10, 10, 0, 20}},
        {"straight left", {}, {4, 10}, true, {4, 10, 6, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        canvas.script.clear();
        auto created = std::make_shared<CLVGraphic>();
        for (const Point drag : c.drags)
            canvas.drag(drag);
        canvas.mouseUp(c.release);
        EXPECT_EQ(created->createWithEvent(canvas.press({10, 10}), &canvas), c.created);
        EXPECT_EQ(created->hiddenBounds(), c.bounds);
    }
}

TEST_F(GraphicCreationTest, PressPointIsSnappedBeforeTheFirstDrag)
{
    canvas.grid = 10;
    canvas.mouseUp({12, 13});
    EXPECT_FALSE(create({12, 13}));
    EXPECT_EQ(graphic->hiddenBounds(), Rect(10, 10, 0, 0));

    canvas.script.clear();
    canvas.drag({24, 27});
    canvas.mouseUp({38, 33});
    EXPECT_TRUE(create({12, 13}));
    EXPECT_EQ(graphic->hiddenBounds(), Rect(10, 10, 30, 20));
}

TEST_F(GraphicCreationTest, GraphicIsAttachedToTheViewsDocumentButToNoLayer)
{
    canvas.mouseUp({40, 30});
    EXPECT_TRUE(create({10, 10}));
    EXPECT_EQ(graphic->graphicDocument(), &shown.document);
    EXPECT_EQ(graphic->graphicController(), &shown.controller);
    EXPECT_EQ(graphic->graphicView(), &canvas);
    EXPECT_EQ(graphic->graphicLayer(), nullptr);
    EXPECT_TRUE(shown.layer->graphics().empty());
}

TEST_F(GraphicCreationTest, EachStepRepaintsOldAndNewAreasAndUpdatesTheCursor)
{
    canvas.tapeShown = true;
    canvas.drag({20, 20});
    canvas.mouseUp({40, 30});
    ASSERT_TRUE(create({10, 10}));
    // The outline is 1 wide by default: the drawn bounds reach half a point out, the repaint
    // two points further.
    ASSERT_GE(canvas.dirtyRects.size(), 4u);
    EXPECT_EQ(canvas.dirtyRects.front(), Rect(7.5, 7.5, 5, 5));
    EXPECT_EQ(canvas.dirtyRects.back(), Rect(7.5, 7.5, 35, 25));
    EXPECT_EQ(canvas.tapePoints, (std::vector<Point>{{20, 20}, {40, 30}}));
    ASSERT_EQ(canvas.cursorUpdates.size(), 3u);
    EXPECT_EQ(canvas.cursorUpdates[0], std::make_pair(1, Point{20, 20}));
    EXPECT_EQ(canvas.cursorUpdates[1], std::make_pair(1, Point{40, 30}));
    // After the mouse-up: the drag cursor goes and the cursor follows the pointer again.
    EXPECT_EQ(canvas.cursorClears, std::vector<int>{1});
    EXPECT_EQ(canvas.cursorUpdates[2], std::make_pair(0, Point{1, 2}));
}

TEST_F(GraphicCreationTest, CursorTapeIsLeftAloneWhenHidden)
{
    canvas.mouseUp({40, 30});
    ASSERT_TRUE(create({10, 10}));
    EXPECT_TRUE(canvas.tapePoints.empty());
}

TEST_F(GraphicCreationTest, LoopEndsAtTheMouseUpAndLeavesLaterEventsQueued)
{
    auto script = std::make_shared<ScriptedMouseTrackingSource>();
    class SharedScriptCanvas : public ScriptedCanvas {
    public:
        std::unique_ptr<MouseTrackingSource> beginMouseTracking() override
        {
            struct Forward : MouseTrackingSource {
                std::shared_ptr<ScriptedMouseTrackingSource> source;
                std::optional<TrackedMouseEvent> nextEvent() override { return source->nextEvent(); }
            };
            auto forward = std::make_unique<Forward>();
            forward->source = shared;
            return forward;
        }
        std::shared_ptr<ScriptedMouseTrackingSource> shared;
    } sharedCanvas;
    sharedCanvas.windowOffset = {};
    sharedCanvas.shared = script;
    script->drag({20, 20});
    script->mouseUp({30, 30});
    script->drag({90, 90});
    EXPECT_TRUE(graphic->createWithEvent(sharedCanvas.press({10, 10}), &sharedCanvas));
    EXPECT_EQ(graphic->hiddenBounds(), Rect(10, 10, 20, 20));
    EXPECT_EQ(script->remaining(), 1u);
}

TEST_F(GraphicCreationTest, DragThatStopsWithoutAMouseUpEndsWhereItWas)
{
    canvas.drag({25, 40});
    EXPECT_TRUE(create({10, 10}));
    EXPECT_EQ(graphic->hiddenBounds(), Rect(10, 10, 15, 30));
}

TEST_F(GraphicCreationTest, ViewThatCannotTrackEndsAtThePress)
{
    canvas.canTrack = false;
    canvas.drag({25, 40});
    EXPECT_FALSE(create({10, 10}));
    EXPECT_EQ(canvas.trackingsBegun, 1);
    EXPECT_EQ(graphic->hiddenBounds(), Rect(10, 10, 0, 0));
    EXPECT_FALSE(graphic->createWithEvent(canvas.press({10, 10}), nullptr));
}

TEST_F(GraphicCreationTest, HandlesDuringCreateRepaintTheSelectedBounds)
{
    class HandleGraphic : public CLVGraphic {
    public:
        bool drawHandlesDuringCreate() const override { return true; }
    };
    auto created = std::make_shared<HandleGraphic>();
    canvas.mouseUp({40, 30});
    ASSERT_TRUE(created->createWithEvent(canvas.press({10, 10}), &canvas));
    EXPECT_EQ(canvas.dirtyRects.back(), rectInset(created->selectedBounds(), -2, -2));
}

TEST(GraphicCreationCursor, TheBoundsCursorWhateverTheFlags)
{
    EXPECT_EQ(CLVGraphic::creationCursorWithModifierFlags(0), CursorKind::Bounds);
    EXPECT_EQ(CLVGraphic::creationCursorWithModifierFlags(kOptionKeyModifierFlag), CursorKind::Bounds);
}

TEST(GraphicCreationCursor, PathKindsShowThePathCursorUnlessTheyHaveTheirOwn)
{
    // The class records: a path kind that names no cursor shows its nearest ancestor's.
    const struct {
        const char *className;
        CursorKind cursor;
    } rows[] = {
        {"CLVBezier", CursorKind::Tab},
        {"CLVPencilBez", CursorKind::Tab},
        {"CLVBrushBez", CursorKind::Tab},
        {"CLVQuadraticBezier", CursorKind::Tab},
        {"CLVPolygon", CursorKind::Tab},
        {"CLVEquilateralPolygon", CursorKind::Tab},
        {"CLVGroup", CursorKind::Bounds},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.className);
        const CLVGraphicClass *graphicClass = graphicClassNamed(QString::fromLatin1(row.className));
        ASSERT_NE(graphicClass, nullptr);
        EXPECT_EQ(graphicClass->creationCursorWithModifierFlags(0), row.cursor);
        EXPECT_EQ(graphicClass->creationCursorWithModifierFlags(kOptionKeyModifierFlag), row.cursor);
    }
}

} // namespace
} // namespace velloran
