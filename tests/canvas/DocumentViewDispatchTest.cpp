// The mouse-down dispatch: which one operation a click reaches, by the state of the view, the
// palettes and the click count; presses go through the viewport's own event handling.
#include "GestureTestFixture.h"

#include "canvas/cursors/CanvasCursorTracking.h"
#include "canvas/dispatch/CanvasGestures.h"
#include "canvas/dispatch/CanvasGesturesHost.h"
#include "model/layer/CLVLayer.h"
#include "canvas/drawing/CanvasViewDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>

namespace velloran::test {
namespace {

using Calls = std::vector<std::string>;

// Each row runs one whole press, drag and release on a fixture of its own, then compares the log
// of operations in order. A row that sets up two competing states pins which of them wins, so
// swapping two checks in the dispatch shows up here as a wrong or extra entry.
TEST(DocumentViewDispatch, precedenceOfTheClickHandlers)
{
    struct Row {
        const char *name;
        std::function<void(GestureFixture &)> setUp;
        Calls calls;
        // Creation leaves no entry in the log, so it is seen through the layer instead: its
        // graphics must grow by one when this is set and stay as they were otherwise.
        bool creates;
    };
    const CLVGraphicClass *rectangle = &CanvasTestRect::staticGraphicClass();
    const Row rows[] = {
        {"the arrow", [](GestureFixture &) {}, {"action 0"}, false},
        {"an action tool", [](GestureFixture &f) { f.tools.actionTool = kKnifeActionTool; }, {"action 4"}, false},
        {"a selection tool over an action tool",
         [](GestureFixture &f) {
             // Both tools are set on purpose. With the selection tool alone the row would pass
             // whichever of the two the dispatch looked at first; here an "action" entry in the
             // log would mean the order had changed.
             f.palettes.selection = 2;
             f.tools.actionTool = kRotateActionTool;
         },
         {"select 2"}, false},
        {"creation over a selection tool",
         [rectangle](GestureFixture &f) {
             f.palettes.selection = 2;
             f.tools.chosen = rectangle;
         },
         {}, true},
        {"rubber-band zoom over creation",
         [rectangle](GestureFixture &f) {
             f.palettes.drag = true;
             f.tools.chosen = rectangle;
         },
         {"rubberbandZoom"}, false},
        {"interactive zoom", [](GestureFixture &f) { f.palettes.interactive = true; }, {"interactiveZoom"}, false},
        {"tool number 7", [](GestureFixture &f) { f.tools.actionTool = 7; }, {}, false},
        {"tool number -1", [](GestureFixture &f) { f.tools.actionTool = -1; }, {}, false},
        {"abstract fill, then instant alpha, and no tool",
         [](GestureFixture &f) {
             // The one row with two entries: the click passes through the abstract fill and still
             // reaches instant alpha, which ends the dispatch, so no "action 0" follows.
             f.view->setAbstractFillActive(true);
             f.operations.instantAlpha = true;
         },
         {"abstractFill", "instantAlpha"}, false},
        {"instant alpha over zoom",
         [](GestureFixture &f) {
             f.operations.instantAlpha = true;
             f.palettes.drag = true;
         },
         {"instantAlpha"}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        GestureFixture fixture;
        row.setUp(fixture);
        // Counted after the row's set-up and before the press, so that only what the gesture
        // itself adds is measured.
        const std::size_t before = fixture.document->activeLayer()->graphics().size();
        // The drag moves away from the press, from (10, 10) to (50, 40), so a creation tool gets a
        // rectangle with an extent. The release is needed for the hold-off check below, which
        // wants the gesture over.
        pressOnCanvas(*fixture.view, {10, 10});
        mouseOnCanvas(*fixture.view, QEvent::MouseMove, {30, 30});
        mouseOnCanvas(*fixture.view, QEvent::MouseButtonRelease, {50, 40});
        EXPECT_EQ(fixture.operations.calls, row.calls);
        EXPECT_EQ(fixture.document->activeLayer()->graphics().size(), before + (row.creates ? 1 : 0));
        // Whatever the click reached, even nothing as with tool number 7, the controller must not
        // be left held off.
        EXPECT_EQ(fixture.controller->holdOffLevel(), HoldOffLevel::None);
    }
}

TEST(DocumentViewDispatch, doubleClickTakenOrPassedOnToTheTool)
{
    for (const bool taken : {true, false}) {
        SCOPED_TRACE(taken);
        GestureFixture fixture;
        // The operations log "doubleClick" in both passes; this flag only decides the answer they
        // give, and so whether the click goes on.
        fixture.operations.takesDoubleClick = taken;
        // With a selection, a double click on empty canvas is not the canvas's own to take.
        fixture.view->selection().selectGraphic(fixture.top);
        pressOnCanvas(*fixture.view, {10, 10});
        // The first press is an ordinary click and logs "action 0". With 100 as the last argument
        // the second one counts as part of the same double click, which the check of clickCount
        // confirms before the log is judged.
        pressOnCanvas(*fixture.view, {10, 10}, Qt::NoModifier, 100);
        EXPECT_EQ(fixture.view->currentEvent().clickCount, 2);
        // Taken, the second press stops at "doubleClick". Not taken, it falls through to the
        // arrow, which adds a second "action 0".
        const Calls expected = taken ? Calls{"action 0", "doubleClick"} : Calls{"action 0", "doubleClick", "action 0"};
        EXPECT_EQ(fixture.operations.calls, expected);
    }
}

// The dispatch needs nothing of the view but its context and its host: a press ends the
// trackpad gesture through the host, and a double click is the host's to take before the tools'.
TEST(DocumentViewDispatch, gesturesRunOverTheContextAndTheirHost)
{
    // Keeps its own log, apart from that of the operations, so the test can tell what went to the
    // host from what went to the tools.
    struct RecordingHost final : CanvasGesturesHost {
        void endTrackpadGesture() override { calls.push_back("end trackpad"); }
        bool handleDoubleClickWithEvent(const CanvasEvent &) override
        {
            calls.push_back("host doubleClick");
            return takes;
        }
        int mousePositionOnWindow(Point) const override { return 0; }
        bool takes = false;
        Calls calls;
    };
    for (const bool taken : {true, false}) {
        SCOPED_TRACE(taken);
        GestureFixture fixture;
        fixture.view->selection().selectGraphic(fixture.top);
        RecordingHost host;
        host.takes = taken;
        // A second dispatcher over the same context, not the view's own, so every host call lands
        // in the recording host. It is declared after the host and the fixture it refers to, and
        // is therefore destroyed before them.
        CanvasGestures gestures(fixture.view->canvasContext(), host);
        gestures.setOperations(&fixture.operations);
        CanvasEvent press;
        press.type = CanvasEventType::LeftMouseDown;
        press.locationInWindow = {10, 10};
        // The count is set by hand, with no first click before it; that is why the tools' log
        // lacks the leading "action 0" of the test above.
        press.clickCount = 2;
        gestures.mouseDown(press);
        EXPECT_EQ(host.calls, (Calls{"end trackpad", "host doubleClick"}));
        // A host that takes the double click leaves the tools' log empty. Otherwise the tools are
        // offered the double click, refuse it by the fixture's default, and the arrow gets the
        // press.
        const Calls tools = taken ? Calls{} : Calls{"doubleClick", "action 0"};
        EXPECT_EQ(fixture.operations.calls, tools);
        gestures.setOperations(nullptr);
    }
}

TEST(DocumentViewDispatch, clickEndsTextEditingAndOnlyACreationToolGoesOn)
{
    GestureFixture fixture;
    fixture.view->selection().setEditingGraphic(fixture.text);
    // No creation tool is chosen here, so the press is used up by ending the edit: not even the
    // arrow's "action 0" is logged.
    pressOnCanvas(*fixture.view, {10, 10});
    EXPECT_EQ(fixture.text->editsEnded, 1);
    EXPECT_TRUE(fixture.operations.calls.empty());

    // The first press ended the edit, so it has to be started again. The counter runs on, hence 2
    // below.
    fixture.view->selection().setEditingGraphic(fixture.text);
    fixture.tools.chosen = &CanvasTestRect::staticGraphicClass();
    const std::size_t before = fixture.document->activeLayer()->graphics().size();
    pressOnCanvas(*fixture.view, {10, 10});
    mouseOnCanvas(*fixture.view, QEvent::MouseMove, {40, 40});
    mouseOnCanvas(*fixture.view, QEvent::MouseButtonRelease, {40, 40});
    EXPECT_EQ(fixture.text->editsEnded, 2);
    EXPECT_EQ(fixture.document->activeLayer()->graphics().size(), before + 1);
}

TEST(DocumentViewDispatch, rightButtonOpensTheContextMenuAndDispatchesNothing)
{
    GestureFixture fixture;
    pressOnCanvas(*fixture.view, {10, 10}, Qt::NoModifier, 10000, Qt::RightButton);
    EXPECT_EQ(fixture.palettes.menus.size(), 1u);
    EXPECT_TRUE(fixture.operations.calls.empty());
}

TEST(DocumentViewDispatch, selectionToolIsResetAfterItsClick)
{
    GestureFixture fixture;
    // The list of resets records which tool each reset falls back to: the arrow after the first
    // click, and the tape once onTapeTool() has made that the current one.
    fixture.palettes.selection = 5;
    pressOnCanvas(*fixture.view, {10, 10});
    fixture.view->cursorTracking().onTapeTool();
    pressOnCanvas(*fixture.view, {10, 10});
    EXPECT_EQ(fixture.palettes.selectionResets, (std::vector<int>{kArrowActionTool, kTapeActionTool}));
}

TEST(DocumentViewDispatch, runningCreateSessionTakesEveryClickUntilItFinishes)
{
    GestureFixture fixture;
    GestureTestSessionOperations sessions;
    fixture.view->gestures().setOperations(&sessions);
    fixture.tools.chosen = &CanvasTestRect::staticGraphicClass();
    pressOnCanvas(*fixture.view, {10, 10});
    ASSERT_NE(fixture.view->gestures().createSession(), nullptr);
    // The running session is drawn among the canvas's overlays.
    EXPECT_EQ(fixture.view->drawing().overlays().toolSession.get(), fixture.view->gestures().createSession());
    EXPECT_EQ(fixture.controller->holdOffLevel(), HoldOffLevel::Attributes);
    // The second click of a double click goes to the session, not the double-click handler.
    pressOnCanvas(*fixture.view, {10, 10}, Qt::NoModifier, 100);
    pressOnCanvas(*fixture.view, {50, 10});
    // The opening press only begins the session and logs no "down". The next two reach it with
    // their click counts, 2 for the quick repeat and 1 for the press elsewhere.
    EXPECT_EQ(sessions.calls, (Calls{"session begin", "session down 2", "session down 1"}));

    // The session ends accepted: the graphic joins the drawing as one step.
    sessions.made->setHiddenBounds({{10, 10}, {40, 0}});
    // Taken while the session runs, so the rise by one afterwards shows that the graphic joins the
    // layer on acceptance and not before.
    const std::size_t before = fixture.document->activeLayer()->graphics().size();
    fixture.view->gestures().createSessionDidFinishAccepted(true);
    EXPECT_EQ(fixture.view->gestures().createSession(), nullptr);
    EXPECT_EQ(fixture.view->drawing().overlays().toolSession, nullptr);
    EXPECT_EQ(fixture.document->activeLayer()->graphics().size(), before + 1);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Create Rectangle"));
    EXPECT_EQ(fixture.controller->holdOffLevel(), HoldOffLevel::None);
    // The session operations are declared after the fixture and so are destroyed first; without
    // this the view would be left pointing at an object that is gone.
    fixture.view->gestures().setOperations(nullptr);
}

TEST(DocumentViewDispatch, deactivatingTheViewCancelsItsCreateSession)
{
    GestureFixture fixture;
    GestureTestSessionOperations sessions;
    fixture.view->gestures().setOperations(&sessions);
    fixture.tools.chosen = &CanvasTestRect::staticGraphicClass();
    // Counted before the session starts, so an equal count at the end shows that cancelling left
    // no graphic behind.
    const std::size_t before = fixture.document->activeLayer()->graphics().size();
    pressOnCanvas(*fixture.view, {10, 10});
    ASSERT_NE(fixture.view->gestures().createSession(), nullptr);
    fixture.view->deactivateDocumentView();
    EXPECT_EQ(fixture.view->gestures().createSession(), nullptr);
    EXPECT_EQ(fixture.document->activeLayer()->graphics().size(), before);
    EXPECT_EQ(fixture.controller->holdOffLevel(), HoldOffLevel::None);
    // A press that would have gone to the session no longer does.
    pressOnCanvas(*fixture.view, {50, 10});
    // The log still holds the "session begin" of the first press, so the test looks for this one
    // entry instead of an empty log.
    EXPECT_EQ(std::count(sessions.calls.begin(), sessions.calls.end(), "session down 1"), 0);
    fixture.view->gestures().setOperations(nullptr);
}

} // namespace
} // namespace velloran::test
