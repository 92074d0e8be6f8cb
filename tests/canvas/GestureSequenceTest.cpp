/*
 * Checks trackpad gestures at two levels. The first tests feed a sequence directly and check when
 * its recorded events count as a pinch or a rotation, and which zoom and rotation values it
 * derives from them. The others drive a document view: with nothing selected a begin makes a zoom
 * kind at once, while with a selection a plain sequence collects events until it is recognised and
 * a kind takes over its record. Recording kinds count creations, takeovers and endings, which
 * tells a gesture that was ended from one that was merely dropped.
 */
#include "CanvasTestFixture.h"

#include "canvas/gestures/CanvasGestureKinds.h"
#include "canvas/gestures/CLVGestureSequence.h"
#include "canvas/gestures/CanvasTrackpadGestures.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QNativeGestureEvent>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

struct GestureStep {
    double magnification;
    double rotation;
};

// Feeds the steps as pinch (magnification) or rotate events, answering the last recognition.
bool recognises(bool asPinch, const std::vector<GestureStep> &steps, const CLVTrackpadSettings &settings, bool selected)
{
    // Recognition needs no canvas, so the sequence gets a null one and depends on the settings and
    // the steps alone.
    CLVGestureSequence sequence(nullptr, kZeroPoint, settings);
    bool recognised = false;
    for (const GestureStep &step : steps) {
        // A rotate event carries no magnification and a pinch no rotation; mixed steps stand for
        // a pinch and a rotation recorded one after the other.
        if (step.rotation != 0 && step.magnification != 0) {
            // The rotation is recorded first without asking for recognition, so the pinch that
            // follows is judged against a sequence already holding that turn.
            sequence.rotateWithEvent(step.rotation);
            // Each answer overwrites the one before, so a row's expectation describes the state
            // after its last step, not whether any earlier step was recognised.
            recognised = asPinch ? sequence.isMagnifySequenceWithEvent(step.magnification, selected)
                                 : sequence.isRotateSequenceWithEvent(step.rotation, selected);
        } else if (asPinch) {
            recognised = sequence.isMagnifySequenceWithEvent(step.magnification, selected);
        } else {
            recognised = sequence.isRotateSequenceWithEvent(step.rotation, selected);
        }
    }
    return recognised;
}

TEST(GestureSequence, recognisesPinchesAndRotationsFromTheirEvents)
{
    // The defaults have zoom, expand and rotation on; each variant below switches off or raises
    // just what its rows are about.
    const CLVTrackpadSettings on;
    CLVTrackpadSettings noZoomNoExpand;
    noZoomNoExpand.zoomOnTrackpad = false;
    noZoomNoExpand.expandOnTrackpad = false;
    CLVTrackpadSettings expandOnly;
    expandOnly.zoomOnTrackpad = false;
    CLVTrackpadSettings noRotate;
    noRotate.rotateOnTrackpad = false;
    CLVTrackpadSettings highThreshold;
    highThreshold.magnifyThresholdTrackpad = 40; // held to 10

    struct Row {
        const char *name;
        bool asPinch;
        std::vector<GestureStep> steps;
        CLVTrackpadSettings settings;
        bool selected;
        bool expected;
    };
    const std::vector<GestureStep> threePinches{{0.01, 0}, {0.01, 0}, {0.01, 0}};
    const std::vector<GestureStep> threeTurns{{0, 3}, {0, 3}, {0, 3}};
    // The event count must exceed the threshold, not just reach it: with the defaults two pinches
    // fail and three pass, and with the threshold held to ten, ten pinches still fail. The mixed
    // row records six events, well past the count, and fails because pinches of 0.001 are too
    // slight beside turns of 3.
    const Row rows[] = {
        {"a pinch past the threshold", true, threePinches, on, false, true},
        {"two events are the threshold", true, {{0.01, 0}, {0.01, 0}}, on, false, false},
        {"pinching switched off", true, threePinches, noZoomNoExpand, true, false},
        {"expand alone needs a selection", true, threePinches, expandOnly, false, false},
        {"expand alone with a selection", true, threePinches, expandOnly, true, true},
        {"the threshold is held to ten", true, std::vector<GestureStep>(10, {0.01, 0}), highThreshold, false, false},
        {"tiny pinches among turns", true, {{0.001, 3}, {0.001, 3}, {0.001, 3}}, on, true, false},
        {"turns with a selection", false, threeTurns, on, true, true},
        {"turns need a selection", false, threeTurns, on, false, false},
        {"rotation switched off", false, threeTurns, noRotate, true, false},
        {"slow turns alone", false, {{0, 1}, {0, 1}, {0, 1}}, on, true, true},
    };
    for (const Row &row : rows) {
        // The rows share one expectation line, so the trace is what names the failing row.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(recognises(row.asPinch, row.steps, row.settings, row.selected), row.expected);
    }
}

// Rotations are doubled when read: 3 and -1 sum to 2 and answer 4, and the last answers -2. An
// empty sequence answers 0 instead of reading a last event that isn't there.
TEST(GestureSequence, derivedValuesDoubleTheRotationsAndHoldTheZoom)
{
    CLVGestureSequence sequence(nullptr, kZeroPoint, {});
    EXPECT_EQ(sequence.sumRotation(), 0);
    EXPECT_EQ(sequence.lastZoom(), 0);
    sequence.rotateWithEvent(3);
    sequence.rotateWithEvent(-1);
    EXPECT_DOUBLE_EQ(sequence.sumRotation(), 4);
    EXPECT_DOUBLE_EQ(sequence.lastRotation(), -2);
    // Five pinches of 0.3 add up to 1.5, which is past the upper bound, so the sum answers the
    // bound itself. The single pinch of -2 below does the same at the lower bound.
    for (int i = 0; i < 5; ++i)
        sequence.magnifyWithEvent(0.3);
    EXPECT_DOUBLE_EQ(sequence.sumZoom(), CLVGestureSequence::kLargestZoom);
    sequence.magnifyWithEvent(-2);
    EXPECT_DOUBLE_EQ(sequence.lastZoom(), CLVGestureSequence::kSmallestZoom);
    // Only the magnification is given; the rotation keeps its default of 0, and both print with
    // six decimals.
    EXPECT_EQ(CLVGesture{.magnificationGesture = 0.5}.description(),
              QStringLiteral("Gesture magnification: 0.500000  rotation: 0.000000"));
}

// A kind that records its ending.
class RecordingGestureKind : public CLVGestureSequence {
public:
    // Copying the plain sequence brings its recorded events along, so a kind that takes over
    // continues the record instead of starting an empty one.
    RecordingGestureKind(const CLVGestureSequence &sequence, int &ends) : CLVGestureSequence(sequence), ends_(ends) {}
    RecordingGestureKind(CanvasContext *canvas, Point point, const CLVTrackpadSettings &settings, int &ends)
        : CLVGestureSequence(canvas, point, settings), ends_(ends)
    {
    }
    // True from the start, which is how the tests tell a kind from a plain sequence still waiting
    // to be recognised.
    bool isRecognized() const override { return true; }
    void endGesture() override
    {
        ++ends_;
        CLVGestureSequence::endGesture();
    }

private:
    // A reference to the factory's counter, because the view has already let go of the gesture
    // when the tests read the count. The counter must outlive the gesture.
    int &ends_;
};

// Stands in for the real kinds: each method hands back a recording gesture, and the takeovers also
// note how many events the sequence held at that moment. The timestamps are ignored.
class RecordingGestureKinds : public CanvasGestureKinds {
public:
    std::unique_ptr<CLVGestureSequence> makeDocumentZoomGesture(CanvasContext &canvas, Point point,
                                                                const CLVTrackpadSettings &settings) override
    {
        ++documentZooms;
        return std::make_unique<RecordingGestureKind>(&canvas, point, settings, ends);
    }
    std::unique_ptr<CLVGestureSequence> takeOverMagnifySequence(const CLVGestureSequence &sequence,
                                                                std::uint64_t) override
    {
        takenOverAfter = sequence.gestures().size();
        return std::make_unique<RecordingGestureKind>(sequence, ends);
    }
    std::unique_ptr<CLVGestureSequence> takeOverRotateSequence(const CLVGestureSequence &sequence,
                                                               std::uint64_t) override
    {
        takenOverAfter = sequence.gestures().size();
        return std::make_unique<RecordingGestureKind>(sequence, ends);
    }

    int documentZooms = 0;
    int ends = 0;
    std::size_t takenOverAfter = 0;
};

// Trackpad gestures on (the factory settings leave them off), made by the recording kinds.
void turnGesturesOn(CLVDocumentView &view, RecordingGestureKinds &kinds)
{
    // The view is given the address of the caller's object, so the kinds have to stay alive for as
    // long as gestures are made.
    view.trackpadGestures().setGestureKinds(&kinds);
    CLVTrackpadSettings settings;
    settings.gesturesOnTrackpad = true;
    view.trackpadGestures().setTrackpadSettings(settings);
}

TEST(DocumentViewGestures, aGestureStartsOnlyAsTheSettingsAllow)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    RecordingGestureKinds kinds;
    view.trackpadGestures().setGestureKinds(&kinds);
    // The kinds are set but the settings are still the factory ones, so this begin must be refused
    // by the settings and not for want of a kind.
    view.trackpadGestures().beginGestureWithEvent({50, 50});
    EXPECT_EQ(view.trackpadGestures().gestureSequence(), nullptr);

    CLVTrackpadSettings settings;
    settings.gesturesOnTrackpad = true;
    view.trackpadGestures().setTrackpadSettings(settings);
    // Nothing selected: the drawing zooms at once.
    view.trackpadGestures().beginGestureWithEvent({50, 50});
    ASSERT_NE(view.trackpadGestures().gestureSequence(), nullptr);
    EXPECT_EQ(kinds.documentZooms, 1);
    view.trackpadGestures().endGestureWithEvent();
    EXPECT_EQ(kinds.ends, 1);
    EXPECT_EQ(view.trackpadGestures().gestureSequence(), nullptr);

    // With a selection a plain sequence waits to be recognised, at the point under the fingers.
    view.selection().selectGraphic(fixture.top);
    // A begin takes a viewport position, so the document point is converted first.
    view.trackpadGestures().beginGestureWithEvent(view.canvasGeometry().documentToDevice({70, 80}));
    ASSERT_NE(view.trackpadGestures().gestureSequence(), nullptr);
    // A plain sequence answers false, and the zoom count staying at 1 confirms that no kind was
    // made for this second gesture.
    EXPECT_FALSE(view.trackpadGestures().gestureSequence()->isRecognized());
    EXPECT_EQ(kinds.documentZooms, 1);
}

TEST(DocumentViewGestures, aRecognisedRotationIsHandedToItsKindAndAPressEndsIt)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    RecordingGestureKinds kinds;
    turnGesturesOn(view, kinds);
    view.selection().selectGraphic(fixture.top);

    // No begin is sent: the first rotation starts the sequence by itself. Three are needed because
    // the count must exceed the default threshold of two.
    for (int i = 0; i < 3; ++i)
        view.trackpadGestures().rotateWithEvent(3, {50, 50}, 0);
    ASSERT_NE(view.trackpadGestures().gestureSequence(), nullptr);
    EXPECT_TRUE(view.trackpadGestures().gestureSequence()->isRecognized());
    EXPECT_EQ(kinds.takenOverAfter, 3u);
    // The completing event is recorded once more by the kind, and later ones once.
    EXPECT_EQ(view.trackpadGestures().gestureSequence()->gestures().size(), 4u);
    // A pinch now goes to the rotation kind already running and adds one event, 4 to 5; it neither
    // starts a new sequence nor changes the kind.
    view.trackpadGestures().magnifyWithEvent(0.1, {50, 50}, 0);
    EXPECT_EQ(view.trackpadGestures().gestureSequence()->gestures().size(), 5u);

    // The click goes through the viewport like a user's press. The count of 1 shows that the
    // gesture was properly ended, and only once though a release follows the press.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 250));
    EXPECT_EQ(view.trackpadGestures().gestureSequence(), nullptr);
    EXPECT_EQ(kinds.ends, 1);
}

TEST(DocumentViewGestures, deactivationReleasesTheRunningGestureWithoutEndingIt)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    RecordingGestureKinds kinds;
    turnGesturesOn(view, kinds);
    view.trackpadGestures().beginGestureWithEvent({50, 50});
    ASSERT_NE(view.trackpadGestures().gestureSequence(), nullptr);
    // With nothing selected the running gesture is a recording kind, so an ending would have been
    // counted; 0 means it was dropped without endGesture being called.
    view.deactivateDocumentView();
    EXPECT_EQ(view.trackpadGestures().gestureSequence(), nullptr);
    EXPECT_EQ(kinds.ends, 0);
    // A deactivated view starts none.
    view.trackpadGestures().beginGestureWithEvent({50, 50});
    EXPECT_EQ(view.trackpadGestures().gestureSequence(), nullptr);
}

// Qt's native gestures reach the trackpad gestures through the view's event filter, from the
// viewport only: the same event sent to the scroll area around it starts nothing.
TEST(DocumentViewGestures, nativeGesturesOnTheViewportBeginAndEndTheGesture)
{
    CanvasFixture fixture;
    CLVDocumentView &view = *fixture.view;
    RecordingGestureKinds kinds;
    turnGesturesOn(view, kinds);
    const QPointF local(60, 60);
    // The receiving widget is a parameter, so both sends differ only in their target: the local
    // position is the same and the global one is mapped from that widget.
    const auto send = [&](QWidget *to, Qt::NativeGestureType type) {
        QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, local, local, to->mapToGlobal(local), 0,
                                  QPointF());
        QCoreApplication::sendEvent(to, &event);
    };
    // Sent first, while no gesture is running, so a null sequence and a zoom count of 0 prove that
    // the event was ignored, not that a gesture came and went.
    send(&view, Qt::BeginNativeGesture);
    EXPECT_EQ(view.trackpadGestures().gestureSequence(), nullptr);
    EXPECT_EQ(kinds.documentZooms, 0);

    send(view.viewport(), Qt::BeginNativeGesture);
    ASSERT_NE(view.trackpadGestures().gestureSequence(), nullptr);
    EXPECT_EQ(kinds.documentZooms, 1);
    send(view.viewport(), Qt::EndNativeGesture);
    EXPECT_EQ(view.trackpadGestures().gestureSequence(), nullptr);
    EXPECT_EQ(kinds.ends, 1);
}

} // namespace
} // namespace velloran::test
