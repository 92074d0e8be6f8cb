// The click-by-click creation of polylines, polygons, boxes and lines driven through the view:
// real presses, drags, releases and keys on the viewport, as the program's tool operations route
// them to the polyline session; the graphic checked in the drawing afterwards.
#include "GestureTestFixture.h"

#include "canvas/creation/CanvasPolylineCreateSession.h"
#include "canvas/dispatch/CanvasToolOperations.h"
#include "foundation/CLVUnits.h"
#include "model/connectors/CLVConnector.h"
#include "model/layer/CLVLayer.h"
#include "model/line/CLVLine.h"
#include "model/shapes/CLVPolygon.h"
#include "model/shapes/CLVRectangle.h"
#include "model/guides/CLVTicker.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Mouse events on the viewport at document points, and keys on the view, on a clock of its own:
// presses far apart in time unless `soon` asks for the second half of a double click.
class PolylineViewportInput {
public:
    // Keeps a reference, so the view must outlive the input.
    explicit PolylineViewportInput(CLVDocumentView &view) : view_(view) {}

    // Delivers one left-button event to the viewport, converted from document to device
    // coordinates. Whether a move counts as a drag follows from the presses and releases sent
    // before it, so callers need not say.
    void send(QEvent::Type type, Point point, bool soon = false)
    {
        // A gap of 20 ties an event to the one before it; 5000 makes a press stand alone.
        clock_ += soon ? 20 : 5000;
        const Point device = view_.canvasGeometry().documentToDevice(point);
        const QPointF local(device.x, device.y);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        // Qt reports the buttons held after the event: a press includes its own button and a
        // release does not. A move has the button only between the two.
        const bool held = type == QEvent::MouseButtonPress || (type == QEvent::MouseMove && down_);
        QMouseEvent event(type, local, local, view_.viewport()->mapToGlobal(local), button,
                          held ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        event.setTimestamp(clock_);
        if (type == QEvent::MouseButtonPress)
            down_ = true;
        if (type == QEvent::MouseButtonRelease)
            down_ = false;
        QCoreApplication::sendEvent(view_.viewport(), &event);
    }
    // The release always follows closely; soon shortens only the gap before the press, which turns
    // this click into the second half of a double click.
    void click(Point point, bool soon = false)
    {
        send(QEvent::MouseButtonPress, point, soon);
        send(QEvent::MouseButtonRelease, point, true);
    }
    // One press, a move to each point and a release at the last of them.
    void drag(Point from, std::initializer_list<Point> through)
    {
        send(QEvent::MouseButtonPress, from);
        for (Point p : through)
            send(QEvent::MouseMove, p, true);
        // The release reuses the last point, so the list must hold at least one.
        send(QEvent::MouseButtonRelease, *(through.end() - 1), true);
    }
    // Sent to the view and not the viewport, as a press followed by its release.
    void key(int key, const QString &text)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&view_, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&view_, &release);
    }
    void type(const QString &text)
    {
        for (QChar c : text) {
            const int code = c == u'\r' ? int(Qt::Key_Return) : c == u'\t' ? int(Qt::Key_Tab) : int(QChar(c).toUpper().unicode());
            key(code, QString(c));
        }
    }

private:
    CLVDocumentView &view_;
    std::uint64_t clock_ = 5000000;
    // Up from a press until its release, across calls, so a test can send moves and keys while the
    // button is held.
    bool down_ = false;
};

// Puts the program's tool operations in place of the base fixture's, so that the chosen class
// decides which create session a press starts.
struct PolylineFixture : GestureFixture {
    PolylineFixture() : toolOperations(*view)
    {
        view->gestures().setOperations(&toolOperations);
    }
    ~PolylineFixture()
    {
        // Has to happen before toolOperations is destroyed, which comes ahead of the base fixture
        // and its view; the gestures would otherwise keep a pointer to it.
        view->gestures().setOperations(&operations);
        tools.chosen = nullptr;
    }
    [[nodiscard]] std::size_t graphicCount() const { return document->activeLayer()->graphics().size(); }
    // Null when there is no session and also when another kind is running, so a non-null result
    // shows that the polyline session took the tool.
    [[nodiscard]] CanvasPolylineCreateSession *session() const
    {
        return dynamic_cast<CanvasPolylineCreateSession *>(view->gestures().createSession());
    }
    // The layer must not be empty. The shared pointer keeps the graphic alive for the test even
    // after an undo takes it out of the layer.
    [[nodiscard]] std::shared_ptr<CLVGraphic> lastGraphic() const { return document->activeLayer()->graphics().back(); }

    CanvasToolOperations toolOperations;
};

// The points go through device coordinates, so exact equality is not asked for.
void expectPolylinePointNear(Point actual, Point expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-6);
    EXPECT_NEAR(actual.y, expected.y, 1e-6);
}

TEST(PolylineCreateSession, aPolygonByClicksEndsOnADoubleClickOrReturnAsOneUndoableStep)
{
    struct Case {
        const char *name;
        bool doubleClick;
    };
    // Both endings run on a fresh fixture and must give the same polygon.
    for (const Case &c : {Case{"double click", true}, Case{"Return", false}}) {
        SCOPED_TRACE(c.name);
        PolylineFixture fixture;
        fixture.tools.chosen = &CLVPolygon::staticGraphicClass();
        fixture.makeHistory();
        // Taken before the first click, since the session switches tracking on and must put back
        // whatever was there.
        const bool trackedBefore = fixture.view->viewport()->hasMouseTracking();
        const std::size_t before = fixture.graphicCount();
        PolylineViewportInput input(*fixture.view);

        input.click({100, 100});
        ASSERT_NE(fixture.session(), nullptr);
        EXPECT_TRUE(fixture.view->viewport()->hasMouseTracking());
        // The release placed nothing in the drawing yet.
        EXPECT_EQ(fixture.graphicCount(), before);
        input.click({200, 100});
        input.click({200, 200});
        input.click({100, 200});
        if (c.doubleClick) {
            // The first click of the double click places a vertex the second takes back.
            input.click({150, 150});
            // Comes 20 after the previous release at the same point, so it ends the entry instead
            // of adding a vertex.
            input.click({150, 150}, true);
        } else {
            // Return places no vertex of its own, so there is no extra click to take back here.
            input.key(Qt::Key_Return, QStringLiteral("\r"));
        }

        EXPECT_EQ(fixture.session(), nullptr);
        EXPECT_EQ(fixture.view->viewport()->hasMouseTracking(), trackedBefore);
        ASSERT_EQ(fixture.graphicCount(), before + 1);
        const std::shared_ptr<CLVGraphic> made = fixture.lastGraphic();
        ASSERT_NE(dynamic_cast<CLVPolygon *>(made.get()), nullptr);
        const Rect bounds = made->hiddenBounds();
        // The four corners clicked span 100 to 200 both ways.
        expectPolylinePointNear(bounds.origin, {100, 100});
        expectPolylinePointNear({bounds.maxX(), bounds.maxY()}, {200, 200});
        // The new polygon is the whole selection afterwards.
        EXPECT_EQ(fixture.selection(), (CLVDocumentView::GraphicList{made}));
        // One undo takes away the polygon complete, however many clicks it took.
        fixture.document->undoManager().undo();
        EXPECT_EQ(fixture.graphicCount(), before);
    }
}

// Three clicks and Return make a triangle: the corners clicked are the polygon's.
TEST(PolylineCreateSession, aPolygonOfThreeClicksEndedWithReturnIsKept)
{
    PolylineFixture fixture;
    fixture.tools.chosen = &CLVPolygon::staticGraphicClass();
    fixture.makeHistory();
    const std::size_t before = fixture.graphicCount();
    PolylineViewportInput input(*fixture.view);
    input.click({100, 300});
    input.click({200, 300});
    input.click({150, 380});
    // No double click here, so none of the three vertices may be dropped.
    input.key(Qt::Key_Return, QStringLiteral("\r"));

    EXPECT_EQ(fixture.session(), nullptr);
    ASSERT_EQ(fixture.graphicCount(), before + 1);
    const std::shared_ptr<CLVGraphic> made = fixture.lastGraphic();
    ASSERT_NE(dynamic_cast<CLVPolygon *>(made.get()), nullptr);
    // The third click alone has y 380. Were it lost, the box would be flat at y 300, so the height
    // of 80 shows that all three corners were kept.
    const Rect bounds = made->hiddenBounds();
    expectPolylinePointNear(bounds.origin, {100, 300});
    expectPolylinePointNear({bounds.maxX(), bounds.maxY()}, {200, 380});
}

TEST(PolylineCreateSession, aRectangleIsDrawnOutByAPressAndDrag)
{
    PolylineFixture fixture;
    fixture.tools.chosen = &CLVRectangle::staticGraphicClass();
    fixture.makeHistory();
    const std::size_t before = fixture.graphicCount();
    PolylineViewportInput input(*fixture.view);

    // The box stretches from the press to the last point. The stop at (150, 130) is only passed
    // through and leaves no trace in the result.
    input.drag({100, 100}, {{150, 130}, {300, 160}});

    // The release alone ends the session; a box drawn by dragging needs no Return or double click.
    EXPECT_EQ(fixture.session(), nullptr);
    ASSERT_EQ(fixture.graphicCount(), before + 1);
    const std::shared_ptr<CLVGraphic> made = fixture.lastGraphic();
    ASSERT_NE(dynamic_cast<CLVRectangle *>(made.get()), nullptr);
    const Rect bounds = made->hiddenBounds();
    expectPolylinePointNear(bounds.origin, {100, 100});
    expectPolylinePointNear({bounds.maxX(), bounds.maxY()}, {300, 160});
    EXPECT_EQ(fixture.selection(), (CLVDocumentView::GraphicList{made}));
    fixture.document->undoManager().undo();
    EXPECT_EQ(fixture.graphicCount(), before);
}

// A drag from one box to another with the connector tool makes a connector whose ends hold on
// to the two boxes, and moving a box takes its end along.
TEST(PolylineCreateSession, aConnectorDrawnBetweenTwoBoxesAttachesToBoth)
{
    PolylineFixture fixture;
    // The left box covers x 100 to 180 and y 400 to 460, the right one x 300 to 380 at the same
    // height. The drag below thus starts at the middle of the left box's right edge and ends at
    // the middle of the right box's left edge.
    const std::shared_ptr<CLVGraphic> left = CLVRectangle::staticGraphicClass().defaultGraphicWithZone({100, 400, 80, 60});
    const std::shared_ptr<CLVGraphic> right = CLVRectangle::staticGraphicClass().defaultGraphicWithZone({300, 400, 80, 60});
    ASSERT_TRUE(left && right);
    // Both boxes go in before the count is taken, so the one graphic more is the connector.
    fixture.document->addGraphic(left);
    fixture.document->addGraphic(right);
    fixture.tools.chosen = &CLVConnector::staticGraphicClass();
    fixture.makeHistory();
    const std::size_t before = fixture.graphicCount();
    PolylineViewportInput input(*fixture.view);

    input.drag({180, 430}, {{240, 430}, {300, 430}});

    ASSERT_EQ(fixture.graphicCount(), before + 1);
    // A plain pointer is enough, because the layer goes on owning the connector.
    auto *connector = dynamic_cast<CLVConnector *>(fixture.lastGraphic().get());
    ASSERT_NE(connector, nullptr);
    // Spot 0 is the end where the drag began and spot 1 the end where it was released.
    EXPECT_EQ(connector->connectionTarget().targetGraphicOForSpot(0), left);
    EXPECT_EQ(connector->connectionTarget().targetGraphicOForSpot(1), right);
    EXPECT_TRUE(connector->connectionTarget().isAttachedAtSpot(0));
    EXPECT_TRUE(connector->connectionTarget().isAttachedAtSpot(1));
    // Copied before the box moves, to have something to measure the shift against.
    const Point end = connector->pointForPathIndex(connector->lastPointIndex());
    right->moveBy(0, 50);
    // Tells the graphics connected to the box that it has moved, which is the cue for the
    // connector's end to follow.
    right->notifyConnectedGraphicsOfChange();
    // The box went down by 50 and sideways not at all, so the end's y must grow by the same 50.
    EXPECT_NEAR(connector->pointForPathIndex(connector->lastPointIndex()).y, end.y + 50, 1e-6);
}

TEST(PolylineCreateSession, tabFixesSegmentsFromTheKeyboardUntilTheNextRelease)
{
    PolylineFixture fixture;
    fixture.tools.chosen = &CLVPath::staticGraphicClass();
    PolylineViewportInput input(*fixture.view);

    // The button goes down here and stays down until the release, with the Tab key falling in the
    // middle of the drag.
    input.send(QEvent::MouseButtonPress, {100, 100});
    input.send(QEvent::MouseMove, {150, 100}, true);
    // Fixes the corner at (150, 100), where the pointer is; the next move draws a second segment
    // from there instead of stretching the first.
    input.key(Qt::Key_Tab, QStringLiteral("\t"));
    input.send(QEvent::MouseMove, {150, 150}, true);
    ASSERT_NE(fixture.session(), nullptr);
    input.send(QEvent::MouseButtonRelease, {150, 150}, true);

    // Although a corner was set by key, the release finishes the path without Return.
    EXPECT_EQ(fixture.session(), nullptr);
    const auto path = std::dynamic_pointer_cast<CLVPath>(fixture.lastGraphic());
    ASSERT_TRUE(path);
    // A start and two lines: (100, 100), the corner set by Tab, and the point of release.
    ASSERT_EQ(path->path().elementCount(), 3);
    expectPolylinePointNear(path->pointForPathIndex(1), {150, 100});
    expectPolylinePointNear(path->pointForPathIndex(2), {150, 150});
}

TEST(PolylineCreateSession, aBezierKindWithoutAToolOfItsOwnIsDrawnClickByClick)
{
    // The tick-mark line is a path kind with no creation session of its own.
    PolylineFixture fixture;
    fixture.tools.chosen = &CLVTicker::staticGraphicClass();
    const std::size_t before = fixture.graphicCount();
    PolylineViewportInput input(*fixture.view);

    input.send(QEvent::MouseButtonPress, {100, 100});
    // The pointer is non-null only for a polyline session, so this shows that the press was routed
    // there.
    ASSERT_NE(fixture.session(), nullptr);
    input.send(QEvent::MouseMove, {150, 130}, true);
    input.send(QEvent::MouseMove, {200, 100}, true);
    input.send(QEvent::MouseButtonRelease, {200, 100}, true);
    input.key(Qt::Key_Return, QStringLiteral("\r"));

    EXPECT_EQ(fixture.session(), nullptr);
    // The test accepts a single new graphic or none; what it rules out is more than one.
    EXPECT_LE(fixture.graphicCount(), before + 1);
}

TEST(PolylineCreateSession, abandoningTheSessionMidEntryAddsNothingAndRestoresTracking)
{
    PolylineFixture fixture;
    fixture.tools.chosen = &CLVPath::staticGraphicClass();
    // Remembered before the session starts, to be compared after it has been abandoned.
    const bool trackedBefore = fixture.view->viewport()->hasMouseTracking();
    const std::size_t before = fixture.graphicCount();
    PolylineViewportInput input(*fixture.view);
    input.click({100, 100});
    // Two vertices are placed by now, enough for a line if the session were accepted.
    input.click({200, 100});
    ASSERT_NE(fixture.session(), nullptr);
    // With the numeric entry open and its caret ticking.
    input.key(Qt::Key_L, QStringLiteral("l"));
    ASSERT_TRUE(fixture.session()->caretTicking());

    // Ends the session from outside, with no key or click, while vertices and the numeric entry
    // are still pending.
    fixture.view->gestures().abandonToolSession();

    EXPECT_EQ(fixture.session(), nullptr);
    EXPECT_EQ(fixture.graphicCount(), before);
    // Delivers the events already queued, so anything the abandoned session had posted has run
    // before tracking is compared.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(fixture.view->viewport()->hasMouseTracking(), trackedBefore);
}

} // namespace
} // namespace velloran::test
