// The pen and freehand create sessions driven through the view: real presses, drags, releases
// and keys on the viewport, the path checked in the drawing afterwards.
#include "GestureTestFixture.h"

#include "canvas/creation/CanvasCreateSessions.h"
#include "canvas/creation/CanvasPenCreateSession.h"
#include "canvas/dispatch/CanvasToolOperations.h"
#include "model/path/CLVBezier.h"
#include "model/path/variants/CLVContinuousBezier.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Sends mouse events to the viewport at document points, on a clock of its own: presses far
// apart in time unless `soon` asks for the second half of a double click.
class PenMouse {
public:
    // Keeps a reference, so the view must outlive the mouse.
    explicit PenMouse(CLVDocumentView &view) : view_(view) {}

    // Builds one mouse event with the button state Qt would report and delivers it straight to the
    // viewport. Since it bypasses the window system, the timestamp set here is what tells a double
    // click from two separate ones.
    void send(QEvent::Type type, Point point, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool soon = false)
    {
        // The clock only moves forwards: 20 for events that belong together, 5000 for a fresh
        // press, far longer than a double click lasts.
        clock_ += soon ? 20 : 5000;
        const Point device = view_.canvasGeometry().documentToDevice(point);
        const QPointF local(device.x, device.y);
        // Qt's button names the one that changed, so a move has none; the held set describes the
        // state after the event, so a release has none there either. A move counts as a drag only
        // after dragStart.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = (type == QEvent::MouseButtonRelease || (type == QEvent::MouseMove && !dragging_))
                                          ? Qt::NoButton
                                          : Qt::LeftButton;
        QMouseEvent event(type, local, local, view_.viewport()->mapToGlobal(local), button, held, modifiers);
        event.setTimestamp(clock_);
        QCoreApplication::sendEvent(view_.viewport(), &event);
    }
    // The release follows its press by 20 in either case; soon affects only the gap before the
    // press. A soon click therefore presses 40 after the press before it.
    void click(Point point, bool soon = false)
    {
        send(QEvent::MouseButtonPress, point, Qt::NoModifier, soon);
        send(QEvent::MouseButtonRelease, point, Qt::NoModifier, true);
    }
    // Presses without releasing. The flag is raised after the press and stays up, so later moves
    // from this object carry the left button.
    void dragStart(Point from)
    {
        send(QEvent::MouseButtonPress, from);
        dragging_ = true;
    }
    // Sends a single move and no release, so a test can look at the session in the middle of the
    // drag.
    void dragTo(Point to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        send(QEvent::MouseMove, to, modifiers, true);
    }
    // Keys go to the view itself, while mouse events go to its viewport.
    void key(int key, const QString &text)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&view_, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&view_, &release);
    }

private:
    CLVDocumentView &view_;
    std::uint64_t clock_ = 5000000;
    bool dragging_ = false;
};

// Routes the view's gestures through the program's tool operations instead of the base fixture's,
// so that choosing a tool class and clicking starts a real create session.
struct PenFixture : GestureFixture {
    PenFixture() : toolOperations(*view) { view->gestures().setOperations(&toolOperations); }
    ~PenFixture()
    {
        // The base's operations go back in first, because toolOperations is destroyed before the
        // base fixture and its view; otherwise the gestures would be left pointing at a dead
        // object.
        view->gestures().setOperations(&operations);
        tools.chosen = nullptr;
    }
    [[nodiscard]] std::size_t graphicCount() const { return document->activeLayer()->graphics().size(); }
    // Null both when no session is running and when the running one is not a pen session, so a
    // null check covers either.
    [[nodiscard]] CanvasPenCreateSession *penSession() const
    {
        return dynamic_cast<CanvasPenCreateSession *>(view->gestures().createSession());
    }
    // The path of the graphic added last, as its elements' points.
    [[nodiscard]] std::vector<std::vector<Point>> lastPathPoints() const
    {
        // One inner list per path element: a single point for the start, three for a curve with
        // its end point last, none for a closing element. A graphic without a path gives an empty
        // result.
        std::vector<std::vector<Point>> elements;
        // Reads the back of the layer's list, so the layer must not be empty; the tests first
        // assert that a graphic was added.
        const std::optional<BezierPath> path = document->activeLayer()->graphics().back()->bezPath();
        for (Index k = 0; path && k < path->elementCount(); ++k) {
            const std::span<const Point> points = path->elementPoints(k);
            elements.emplace_back(points.begin(), points.end());
        }
        return elements;
    }

    CanvasToolOperations toolOperations;
};

// The points have been turned into device coordinates on their way in, so they are compared with a
// small tolerance rather than exactly.
void expectPointNear(Point actual, Point expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-6);
    EXPECT_NEAR(actual.y, expected.y, 1e-6);
}

TEST(PenCreateSession, threeClicksAndReturnMakeTwoStraightCubicsAsOneUndoableStep)
{
    PenFixture fixture;
    fixture.tools.chosen = &CLVBezier::staticGraphicClass();
    fixture.makeHistory();
    const std::size_t before = fixture.graphicCount();
    PenMouse mouse(*fixture.view);

    mouse.click({100, 100});
    ASSERT_NE(fixture.penSession(), nullptr);
    // Without mouse tracking Qt sends no moves while no button is held, and the segment could not
    // follow the pointer between clicks.
    EXPECT_TRUE(fixture.view->viewport()->hasMouseTracking());
    mouse.click({160, 100});
    mouse.click({160, 190});
    // The button is up after the third click, yet the session stays open and waits for the next
    // point.
    EXPECT_EQ(fixture.penSession()->penState(), CanvasPenCreateSession::PenState::Following);
    mouse.key(Qt::Key_Return, QStringLiteral("\r"));

    EXPECT_EQ(fixture.view->gestures().createSession(), nullptr);
    ASSERT_EQ(fixture.graphicCount(), before + 1);
    const auto elements = fixture.lastPathPoints();
    // Three clicks give a start element and two curves.
    ASSERT_EQ(elements.size(), 3u);
    expectPointNear(elements[0][0], {100, 100});
    // Control points at the thirds of each segment.
    expectPointNear(elements[1][0], {120, 100});
    expectPointNear(elements[1][1], {140, 100});
    expectPointNear(elements[1][2], {160, 100});
    // The second segment runs from y 100 to 190, so its thirds fall at 130 and 160 while x stays
    // at 160.
    expectPointNear(elements[2][0], {160, 130});
    expectPointNear(elements[2][1], {160, 160});
    expectPointNear(elements[2][2], {160, 190});
    // A single undo removes the whole path, not just its last segment.
    fixture.document->undoManager().undo();
    EXPECT_EQ(fixture.graphicCount(), before);
}

TEST(PenCreateSession, theContinuousPenGivesTheMiddleNodeSmoothHandles)
{
    PenFixture fixture;
    fixture.tools.chosen = &CLVContinuousBezier::staticGraphicClass();
    PenMouse mouse(*fixture.view);
    mouse.click({100, 100});
    mouse.click({160, 100});
    mouse.click({160, 160});
    ASSERT_NE(fixture.penSession(), nullptr);
    // From (100, 100) to (160, 160) is 60 each way, and a sixth of that is 10: the handles lie at
    // (160 + 10, 100 + 10) and (160 - 10, 100 - 10). They are read before Enter, which ends the
    // session.
    const auto &middle = fixture.penSession()->nodes()[1];
    // A sixth of the way from the previous anchor to the next, on each side.
    expectPointNear(middle.outControl, {170, 110});
    expectPointNear(middle.inControl, {150, 90});
    // The keypad's Enter, a different key code and text from Return, must end the path as well.
    mouse.key(Qt::Key_Enter, QStringLiteral("\x03"));
    EXPECT_EQ(fixture.penSession(), nullptr);
}

TEST(PenCreateSession, optionDuringAHandleDragStopsTheMirrorForGood)
{
    PenFixture fixture;
    fixture.tools.chosen = &CLVBezier::staticGraphicClass();
    PenMouse mouse(*fixture.view);
    mouse.click({100, 100});
    mouse.dragStart({200, 100});
    // The pointer pulls the outgoing handle to (220, 130). The incoming one mirrors it through the
    // node at (200, 100): 2 * 200 - 220 = 180 and 2 * 100 - 130 = 70.
    mouse.dragTo({220, 130});
    ASSERT_NE(fixture.penSession(), nullptr);
    expectPointNear(fixture.penSession()->nodes()[1].inControl, {180, 70});
    mouse.dragTo({240, 100}, Qt::AltModifier);
    // Option is up again here. If the mirror came back, the incoming handle would move to (170,
    // 80); it has to stay at (180, 70), where it was before Option went down.
    mouse.dragTo({230, 120});
    // Copied out of the session, so the checks below do not depend on its node list.
    const CanvasPenCreateSession::Node node = fixture.penSession()->nodes()[1];
    expectPointNear(node.outControl, {230, 120});
    expectPointNear(node.inControl, {180, 70});
    EXPECT_TRUE(node.cusp);
    // The drag never released, so the session is still open and is ended here without accepting
    // it, before the fixture goes.
    fixture.view->gestures().createSessionDidFinishAccepted(false);
}

TEST(PenCreateSession, aDoubleClickDropsTheNodeItsFirstClickPlaced)
{
    PenFixture fixture;
    fixture.tools.chosen = &CLVBezier::staticGraphicClass();
    const std::size_t before = fixture.graphicCount();
    PenMouse mouse(*fixture.view);
    mouse.click({100, 100});
    mouse.click({200, 100});
    mouse.click({200, 200});
    // Same place, 20 after the previous release: this press makes the pair a double click and ends
    // the session.
    mouse.click({200, 200}, true);
    EXPECT_EQ(fixture.penSession(), nullptr);
    ASSERT_EQ(fixture.graphicCount(), before + 1);
    const auto elements = fixture.lastPathPoints();
    // The double click's own point is gone: the path ends at the node before it.
    ASSERT_EQ(elements.size(), 2u);
    expectPointNear(elements.back().back(), {200, 100});
}

TEST(PenCreateSession, endingKeysAndClicksTable)
{
    struct Case {
        const char *name;
        std::vector<Point> clicks;
        // Zero means that no key is sent and the clicks alone decide the outcome.
        int key;
        QString text;
        bool sessionEnds;
        int graphicsAdded;
        // Compared only in rows where the session stays open.
        std::size_t nodesLeft;
    };
    // The click at (102, 101) is about 2.2 away from the first node and still counts as being on
    // it. That closes a path of three nodes, but with a single node there is nothing to close, so
    // the same click becomes the second node.
    const Case cases[] = {
        {"Delete with one node cancels", {{100, 100}}, Qt::Key_Backspace, QString(QChar(127)), true, 0, 0},
        {"Delete with three nodes drops the last", {{100, 100}, {200, 100}, {200, 200}}, Qt::Key_Backspace,
         QString(QChar(127)), false, 0, 2},
        {"Escape cancels", {{100, 100}, {200, 100}}, Qt::Key_Escape, QString(QChar(27)), true, 0, 0},
        {"Return with one node is refused", {{100, 100}}, Qt::Key_Return, QStringLiteral("\r"), true, 0, 0},
        {"a click on the first node closes", {{100, 100}, {200, 100}, {200, 200}, {102, 101}}, 0, {}, true, 1, 0},
        {"one node and a click on it places another", {{100, 100}, {102, 101}}, 0, {}, false, 0, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PenFixture fixture;
        fixture.tools.chosen = &CLVBezier::staticGraphicClass();
        const std::size_t before = fixture.graphicCount();
        PenMouse mouse(*fixture.view);
        for (Point point : c.clicks)
            mouse.click(point);
        if (c.key)
            mouse.key(c.key, c.text);
        EXPECT_EQ(fixture.penSession() == nullptr, c.sessionEnds);
        EXPECT_EQ(int(fixture.graphicCount() - before), c.graphicsAdded);
        // An ended session leaves penSession() null, so its nodes can be read only when the row
        // expects it to be open.
        if (!c.sessionEnds) {
            EXPECT_EQ(fixture.penSession()->nodes().size(), c.nodesLeft);
        }
        if (c.graphicsAdded) {
            const auto elements = fixture.lastPathPoints();
            // A closing element carries no points, so an empty list among the elements shows that
            // the path was closed. The closing row is the only one that adds a graphic.
            EXPECT_TRUE(std::any_of(elements.begin(), elements.end(), [](const auto &points) { return points.empty(); }))
                << "the path is closed";
        }
        // Some rows leave their session open; it is ended without accepting it before the row's
        // fixture goes.
        fixture.view->gestures().createSessionDidFinishAccepted(false);
    }
}

} // namespace
} // namespace velloran::test
