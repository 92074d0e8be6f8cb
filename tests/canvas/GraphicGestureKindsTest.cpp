// Trackpad twists and pinches on one selected graphic, through the canvas's own gesture kinds:
// which parameter changes, by how much, and the one undo step each gesture leaves.
#include "CanvasTestFixture.h"

#include "attributes/CLVLock.h"
#include "canvas/gestures/CLVGestureSequence.h"
#include "canvas/gestures/CanvasTrackpadGestures.h"
#include "canvas/gestures/CLVLineRotateGesture.h"
#include "foundation/Angles.h"
#include "geometry/PathQueries.h"
#include "model/graphic/GestureParameterRoles.h"
#include "model/group/CLVPivotInteractive.h"
#include "model/line/CLVLine.h"
#include "model/shapes/CLVRotatedRect.h"
#include "model/shapes/arcs/CLVArc.h"
#include "platform/EventTracking.h"
#include "text/area/CLVTextArea.h"
#include "support/RoleAnswers.h"

#include <QNativeGestureEvent>
#include <QPointingDevice>

#include <gtest/gtest.h>

#include <cmath>

namespace velloran::test {
namespace {

// A star as far as the gestures reach it: its start angle and two radii.
class GestureTestStar : public CanvasTestRect, public StellateRole {
public:
    // The gestures reach a graphic's parameters through its roles, so the star adds StellateRole
    // here and hands the rectangle's own answer on as the fallback for other roles.
    GraphicRole *roleFor(RoleId role) override { return test::answerRoles<StellateRole>(this, role, CanvasTestRect::roleFor(role)); }
    double startAngleStellate() const override { return startAngle; }
    void setStartAngleStellate(double radians) override { startAngle = radians; }
    double radiusStellate() const override { return radius; }
    // Stored without any clamping, so a factor below zero shows up in the tests as a negative
    // radius, such as 50 x -0.2 = -10.
    void setRadiusStellate(double value) override { radius = value; }
    // Decides what Command does to a pinch: with an inside radius that one scales, without it the
    // pinch falls back to the outer radius.
    bool acceptsInsideRadius() const override { return hasInside; }
    double insideRadiusStellate() const override { return insideRadius; }
    void setInsideRadiusStellate(double value) override { insideRadius = value; }
    // Only counts the calls and leaves the outline as the base rectangle made it; a count above
    // zero proves that a gesture asked for a rebuild after changing a parameter.
    void bezCreate() override { ++rebuilds; }

    double startAngle = 0;
    // The pinch table's expected values and its undo checks are built on these starting radii, 50
    // and 20, so a change here must be carried into that table.
    double radius = 50;
    double insideRadius = 20;
    bool hasInside = true;
    int rebuilds = 0;
};

// The model holds radians while the twist events and the expectations are in degrees.
double degreesOf(double radians)
{
    return degreesFromRadians(radians);
}

// Every setting other than the main switch stays at its factory value, and the expected angles
// rest on that: at rotation speed 2 each recorded degree of twist turns a graphic by 4.
struct GraphicGestureFixture : CanvasFixture {
    GraphicGestureFixture()
    {
        // Gestures are off in the factory settings, so without this switch the twists and pinches
        // below would have nothing to show.
        CLVTrackpadSettings settings;
        settings.gesturesOnTrackpad = true;
        view->trackpadGestures().setTrackpadSettings(settings);
    }

    // Adds the graphic without history, selects it alone, then gives the drawing a history.
    template <class Kind>
    std::shared_ptr<Kind> place(std::shared_ptr<Kind> graphic)
    {
        // Adding and selecting happen while registration is off, so an undo in a test can't take
        // the graphic away again. The history made afterwards is the "Edit" step that must
        // reappear once the gesture's own step is undone.
        document->undoManager().disableUndoRegistration();
        document->addGraphic(graphic);
        view->selection().clearSelection();
        view->selection().selectGraphic(graphic);
        document->undoManager().enableUndoRegistration();
        makeHistory();
        return graphic;
    }
    // The trackpad calls take window positions while the tests think in document points, so each
    // point goes through the canvas geometry first.
    [[nodiscard]] Point windowPoint(Point documentPoint) const
    {
        return view->canvasGeometry().documentToDevice(documentPoint);
    }
    // Rotate events of the degrees each (the trackpad's sense: positive counter-clockwise), at
    // a document point; the third is recognised and recorded twice.
    void twist(int events, double degrees, std::uint64_t flags = 0, Point at = {150, 150})
    {
        for (int i = 0; i < events; ++i)
            view->trackpadGestures().rotateWithEvent(degrees, windowPoint(at), flags);
    }
    // Always pinches at document point (150, 150). The magnification is that of each event, not
    // the total, so pinch(6, -0.2) sends -0.2 six times.
    void pinch(int events, double magnification, std::uint64_t flags = 0)
    {
        for (int i = 0; i < events; ++i)
            view->trackpadGestures().magnifyWithEvent(magnification, windowPoint({150, 150}), flags);
    }
    void endGesture()
    {
        // The gesture registers its undo as it ends, so the step is closed after that and not
        // before. Call this before any undo() or check of the undo name; the gesture sequence is
        // gone afterwards.
        view->trackpadGestures().endGestureWithEvent();
        endStep();
    }
    [[nodiscard]] QString undoName() { return document->undoManager().undoActionName(); }
};

// Replaces the graphic's whole lock with a fresh one, so flags set earlier don't carry over; both
// values have to be given in a single call.
void setGestureLock(CLVGraphic &graphic, bool angle, bool centre)
{
    CLVMutableLock lock;
    lock.setAngleLock(angle);
    lock.setCenterLock(centre);
    graphic.setCLVLock(std::make_shared<const CLVLock>(lock));
}

// The box spans x 100 to 180 and y 250 to 280, away from the default twist point (150, 150): the
// selection decides what turns, and the fingers need not lie on the text.
std::shared_ptr<CLVTextArea> gestureTextArea(double degrees)
{
    auto area = std::make_shared<CLVTextArea>();
    area->setHiddenBounds({{100, 250}, {80, 30}});
    area->setRotateRadiansText(radiansFromDegrees(degrees));
    return area;
}

TEST(GraphicGestureKinds, aTextTwistStartsFromItsAngleAndUndoesAndRedoesInOneStep)
{
    GraphicGestureFixture fixture;
    const auto area = fixture.place(gestureTextArea(30));
    // Three events of 1 degree: the third completes recognition and is recorded again, so the
    // kind sees 4 degrees, doubled, at speed 2: 16 degrees clockwise on the trackpad's sense.
    fixture.twist(3, 1);
    // The sequence exists only while the gesture runs, so its state is read here, before
    // endGesture, after which the pointer must be null.
    ASSERT_NE(fixture.view->trackpadGestures().gestureSequence(), nullptr);
    EXPECT_TRUE(fixture.view->trackpadGestures().gestureSequence()->isRecognized());
    EXPECT_NEAR(degreesOf(area->rotateRadiansText()), 14, 1e-9);
    // Once recognised, a further event counts once: 1 degree x 2 x 2 = 4, so 14 becomes 10.
    fixture.twist(1, 1);
    EXPECT_NEAR(degreesOf(area->rotateRadiansText()), 10, 1e-9);
    fixture.endGesture();
    EXPECT_EQ(fixture.view->trackpadGestures().gestureSequence(), nullptr);
    // The text's step keeps whatever name the undo manager has; its own group has none.
    EXPECT_TRUE(fixture.undoName().isEmpty());

    UndoManager &undo = fixture.document->undoManager();
    // A single undo goes from 10 straight back to 30 although four events changed the angle, and
    // the name beneath is then the earlier "Edit".
    ASSERT_TRUE(undo.undo());
    EXPECT_NEAR(degreesOf(area->rotateRadiansText()), 30, 1e-9);
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Edit"));
    ASSERT_TRUE(undo.redo());
    EXPECT_NEAR(degreesOf(area->rotateRadiansText()), 10, 1e-9);
    ASSERT_TRUE(undo.undo());
    EXPECT_NEAR(degreesOf(area->rotateRadiansText()), 30, 1e-9);
}

TEST(GraphicGestureKinds, aLineTwistTurnsAboutItsStartAndUndoesExactlyAsRotate)
{
    GraphicGestureFixture fixture;
    const Point start{100, 300};
    const Point end{200, 300};
    const auto line = fixture.place(CLVLine::defaultLineWithStart(CLVLine::staticGraphicClass(), start, end));
    // The fingers begin beside the start: the line turns about its start.
    fixture.twist(3, 1, 0, {104, 302});
    // The cast has to come before endGesture, since the sequence is dropped there and this pointer
    // must not be used afterwards.
    auto *kind = dynamic_cast<CLVLineRotateGesture *>(fixture.view->trackpadGestures().gestureSequence());
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->spin(), CLVLineRotateGesture::Spin::OnStart);
    const auto *path = dynamic_cast<CLVLine *>(line.get());
    // Four recorded degrees x 2 x 2 = 16, negative because a counter-clockwise twist lowers the
    // canvas's angles. The end moves from (200, 300) to about (196.1, 272.4) while the start stays
    // put.
    const double angle = radiansFromDegrees(-16);
    EXPECT_NEAR(path->pointForPathIndex(0).x, 100, 1e-9);
    EXPECT_NEAR(path->pointForPathIndex(1).x, 100 + 100 * std::cos(angle), 1e-9);
    EXPECT_NEAR(path->pointForPathIndex(1).y, 300 + 100 * std::sin(angle), 1e-9);
    // Kept so that redo can be compared with the exact point the gesture produced rather than with
    // a recomputed one.
    const Point turnedEnd = path->pointForPathIndex(1);
    fixture.endGesture();
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Rotate"));

    UndoManager &undo = fixture.document->undoManager();
    ASSERT_TRUE(undo.undo());
    // Compared exactly, with no tolerance: undo has to bring back the original points, and turning
    // the line back by 16 degrees could leave rounding errors.
    EXPECT_EQ(path->pointForPathIndex(0), start);
    EXPECT_EQ(path->pointForPathIndex(1), end);
    EXPECT_EQ(undo.redoActionName(), QStringLiteral("Rotate"));
    ASSERT_TRUE(undo.redo());
    EXPECT_EQ(path->pointForPathIndex(1), turnedEnd);
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(path->pointForPathIndex(1), end);
}

TEST(GraphicGestureKinds, aLineTurnsAboutThePointNearestTheFingersOrItsLockedCentre)
{
    struct Row {
        const char *name;
        Point fingers;
        bool centreLocked;
        CLVLineRotateGesture::Spin spin;
    };
    // The line runs from x 100 to 200 with its centre at 150, so each of the first three rows puts
    // the fingers clearly closest to one of the points. The last row repeats the first row's
    // fingers and differs only in the lock, which must override nearness.
    const Row rows[] = {
        {"beside the start", {102, 300}, false, CLVLineRotateGesture::Spin::OnStart},
        {"beside the end", {198, 300}, false, CLVLineRotateGesture::Spin::OnEnd},
        {"beside the centre", {150, 310}, false, CLVLineRotateGesture::Spin::OnCenter},
        {"centre locked, beside the start", {102, 300}, true, CLVLineRotateGesture::Spin::OnCenter},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new fixture for each row, so that no selection, lock or half-finished gesture carries
        // over from the row before.
        GraphicGestureFixture fixture;
        const auto line = fixture.place(CLVLine::defaultLineWithStart(CLVLine::staticGraphicClass(), {100, 300}, {200, 300}));
        setGestureLock(*line, false, row.centreLocked);
        fixture.twist(3, 1, 0, row.fingers);
        const auto *kind = dynamic_cast<CLVLineRotateGesture *>(fixture.view->trackpadGestures().gestureSequence());
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->spin(), row.spin);
        // Whatever the pivot, the line keeps its length.
        const auto *path = dynamic_cast<CLVLine *>(line.get());
        const Point a = path->pointForPathIndex(0);
        const Point b = path->pointForPathIndex(1);
        // The ends were 100 apart before the twist; a pivot applied to one end only, or to the two
        // ends differently, would change this.
        EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), 100, 1e-9);
        // Turning about the centre moves both ends, so the pivot is checked through their
        // midpoint, which must stay at x = 150.
        if (row.spin == CLVLineRotateGesture::Spin::OnCenter) {
            EXPECT_NEAR((a.x + b.x) / 2, 150, 1e-9);
        }
        // The pivot end is not supposed to be recomputed at all, hence the exact comparison.
        if (row.spin == CLVLineRotateGesture::Spin::OnEnd) {
            EXPECT_EQ(b, (Point{200, 300}));
        }
    }
}

TEST(GraphicGestureKinds, shiftStepsAnglesExceptAnArcsAndLocksStopAllButThePivot)
{
    {
        SCOPED_TRACE("a text steps by 15 degrees from any start");
        GraphicGestureFixture fixture;
        const auto area = fixture.place(gestureTextArea(31));
        fixture.twist(3, 1, kShiftKeyModifierFlag);
        // 31 - 16 = 15 exactly on a step; one more event: 31 - 20 = 11, rounded to 15.
        EXPECT_NEAR(degreesOf(area->rotateRadiansText()), 15, 1e-9);
        // Now six recorded degrees, so 24 in all, taken off the starting 31 and not off the
        // stepped 15.
        fixture.twist(2, 1, kShiftKeyModifierFlag);
        // 31 - 24 = 7: rounded to 0 (half up from 7.5).
        EXPECT_NEAR(std::fmod(degreesOf(area->rotateRadiansText()), 15), 0, 1e-9);
    }
    {
        SCOPED_TRACE("an arc's angles turn together, unstepped");
        GraphicGestureFixture fixture;
        auto arc = std::make_shared<CLVArc>();
        arc->setCenterArc({150, 300});
        arc->setRadiusArc(40);
        arc->setStartAngleArc(radiansFromDegrees(40));
        arc->setEndAngleArc(radiansFromDegrees(100));
        arc->bezCreate();
        fixture.place(arc);
        // 40 - 16 = 24 and 100 - 16 = 84. Stepping by 15 would have given 30 and 90, so these
        // values show that Shift is ignored, and the arc keeps its span of 60 degrees.
        fixture.twist(3, 1, kShiftKeyModifierFlag);
        EXPECT_NEAR(degreesOf(arc->startAngleArc()), 24, 1e-9);
        EXPECT_NEAR(degreesOf(arc->endAngleArc()), 84, 1e-9);
    }
    {
        SCOPED_TRACE("an angle lock keeps a turned rectangle");
        GraphicGestureFixture fixture;
        auto rectangle = std::make_shared<CLVRotatedRect>();
        rectangle->setCenterRotatedRect({150, 300});
        rectangle->setWidthRotatedRect(60);
        rectangle->setHeightRotatedRect(20);
        rectangle->setAngleRotatedRect(radiansFromDegrees(10));
        rectangle->bezCreate();
        // The lock is in place before the gesture starts. Without it the four events would take
        // the angle from 10 down by 20 degrees.
        setGestureLock(*rectangle, true, true);
        fixture.place(rectangle);
        fixture.twist(4, 1);
        EXPECT_NEAR(degreesOf(rectangle->angleRotatedRect()), 10, 1e-9);
        // The step registered at the end puts back the same angle.
        fixture.endGesture();
        // Undo must succeed here: the gesture leaves a step even though the lock kept the angle
        // from changing.
        ASSERT_TRUE(fixture.document->undoManager().undo());
        EXPECT_NEAR(degreesOf(rectangle->angleRotatedRect()), 10, 1e-9);
    }
    {
        SCOPED_TRACE("an unlocked turned rectangle turns and rebuilds its outline");
        GraphicGestureFixture fixture;
        auto rectangle = std::make_shared<CLVRotatedRect>();
        rectangle->setCenterRotatedRect({150, 300});
        rectangle->setWidthRotatedRect(60);
        rectangle->setHeightRotatedRect(20);
        rectangle->bezCreate();
        fixture.place(rectangle);
        // Taken before the twist, because the angle alone could change without the outline being
        // rebuilt; the moved corner shows that the path followed.
        const Point corner = pointAtBezierIndex(rectangle->path(), 0);
        fixture.twist(3, 1);
        // The rectangle starts at angle 0, and 0 - 16 is held as 344, within one full turn.
        EXPECT_NEAR(degreesOf(rectangle->angleRotatedRect()), 344, 1e-9);
        EXPECT_NE(pointAtBezierIndex(rectangle->path(), 0), corner);
    }
}

TEST(GraphicGestureKinds, aPivotGroupTurnsThroughItsAngleLock)
{
    GraphicGestureFixture fixture;
    auto member = makeCanvasGraphic<CanvasTestRect>({{120, 280}, {60, 20}});
    auto group = std::make_shared<CLVPivotInteractive>();
    group->groupAddGraphic(member);
    // The member came in after the group was made, so the group's bounds have to be worked out
    // afresh before it is placed.
    group->invalidateBounds();
    // The same angle lock that holds a turned rectangle at its angle is set here, yet the group
    // must still turn by the full 16 degrees.
    setGestureLock(*group, true, false);
    fixture.place(group);
    const double before = group->rotationRadians();
    fixture.twist(3, 1);
    // Compared as a difference of angles, so the check doesn't depend on whether the turned angle
    // is held as -16 or as 344.
    EXPECT_NEAR(degreesOf(angleDifference(before, group->rotationRadians())), 16, 1e-6);
}

TEST(GraphicGestureKinds, commandTurnsAnEllipseArcsOrientationButACircleArcsAngles)
{
    // Turning the axes of a circle changes nothing that can be seen, so Command has an effect of
    // its own only on the ellipse; on the circle the twist goes to the start and end angles as it
    // does without the key.
    for (const bool elliptical : {true, false}) {
        SCOPED_TRACE(elliptical ? "ellipse" : "circle");
        GraphicGestureFixture fixture;
        auto arc = std::make_shared<CLVArc>();
        arc->setCenterArc({150, 300});
        arc->setRadiusArc(40);
        arc->setEndAngleArc(radiansFromDegrees(90));
        if (elliptical)
            arc->setAxesArc({2, 1});
        arc->bezCreate();
        fixture.place(arc);
        fixture.twist(3, 1, kCommandKeyModifierFlag);
        if (elliptical) {
            // 0 - 16 held as 344, this time in the orientation, while the start angle must be
            // exactly untouched.
            EXPECT_NEAR(degreesOf(arc->orientationArc()), 344, 1e-9);
            EXPECT_EQ(arc->startAngleArc(), 0);
        } else {
            EXPECT_EQ(arc->orientationArc(), 0);
            EXPECT_NEAR(degreesOf(arc->startAngleArc()), 344, 1e-9);
        }
    }
}

TEST(GraphicGestureKinds, aPinchScalesAStarsRadiusOrWithCommandItsInsideRadius)
{
    struct Row {
        const char *name;
        std::uint64_t flags;
        bool hasInside;
        double radius;
        double insideRadius;
    };
    // A full pinch-in (sumZoom -0.6) at speed 2: the factor 1 - 1.2 = -0.2 for the outer radius,
    // 1 - 2.04 = -1.04 for the inside one, set as they come.
    const Row rows[] = {
        {"plain pinch", 0, true, 50 * -0.2, 20},
        {"Command", kCommandKeyModifierFlag, true, 50, 20 * -1.04},
        {"Command, no inside radius", kCommandKeyModifierFlag, false, 50 * -0.2, 20},
    };
    // Worked out, the rows expect an outer radius of -10 or an inside radius of -20.8, with the
    // other radius left at its starting value. The third row shows the fallback: Command is held,
    // but the outer radius scales.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        GraphicGestureFixture fixture;
        auto star = makeCanvasGraphic<GestureTestStar>({{120, 280}, {60, 60}});
        star->hasInside = row.hasInside;
        fixture.place(star);
        fixture.pinch(6, -0.2, row.flags);
        EXPECT_NEAR(star->radius, row.radius, 1e-9);
        EXPECT_NEAR(star->insideRadius, row.insideRadius, 1e-9);
        EXPECT_GT(star->rebuilds, 0);
        fixture.endGesture();
        // One undo must restore both radii exactly, whichever of them the pinch changed.
        ASSERT_TRUE(fixture.document->undoManager().undo());
        EXPECT_EQ(star->radius, 50);
        EXPECT_EQ(star->insideRadius, 20);
    }
}

TEST(GraphicGestureKinds, aStarTwistStepsItsStartAngle)
{
    GraphicGestureFixture fixture;
    auto star = makeCanvasGraphic<GestureTestStar>({{120, 280}, {60, 60}});
    fixture.place(star);
    // The negative degrees twist the other way, so the angle grows: 0 + 16 = 16, which Shift
    // rounds to 15.
    fixture.twist(3, -1, kShiftKeyModifierFlag);
    EXPECT_NEAR(degreesOf(star->startAngle), 15, 1e-9);
}

TEST(GraphicGestureKinds, twoSelectedGraphicsGetNoParameterKind)
{
    GraphicGestureFixture fixture;
    const auto area = fixture.place(gestureTextArea(30));
    // Adds a second graphic to the selection that place() made, and the kinds tested here work on
    // a single one.
    fixture.view->selection().selectGraphic(fixture.top);
    // Four events are one more than a lone text needs to be recognised, so a missing recognition
    // comes from the selection and not from too short a twist.
    fixture.twist(4, 1);
    ASSERT_NE(fixture.view->trackpadGestures().gestureSequence(), nullptr);
    EXPECT_FALSE(fixture.view->trackpadGestures().gestureSequence()->isRecognized());
    EXPECT_NEAR(degreesOf(area->rotateRadiansText()), 30, 1e-9);
}

TEST(GraphicGestureKinds, aNativeClockwiseTwistTurnsATextClockwise)
{
    // Goes through the viewport's event handling instead of calling the gestures directly, so it
    // also covers the change of sign between Qt's rotation and the trackpad's sense.
    GraphicGestureFixture fixture;
    const auto area = fixture.place(gestureTextArea(30));
    QWidget *viewport = fixture.view->viewport();
    const QPointF local(150, 150);
    const auto send = [&](Qt::NativeGestureType type, double value) {
        QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, local, local,
                                  viewport->mapToGlobal(local), value, QPointF());
        QCoreApplication::sendEvent(viewport, &event);
    };
    send(Qt::BeginNativeGesture, 0);
    // Qt counts clockwise on screen as positive; the canvas's angles grow clockwise too.
    for (int i = 0; i < 3; ++i)
        send(Qt::RotateNativeGesture, 1);
    // 30 + 16 = 46, where the same three degrees given to twist() lead to 14.
    EXPECT_NEAR(degreesOf(area->rotateRadiansText()), 46, 1e-9);
    send(Qt::EndNativeGesture, 0);
    EXPECT_EQ(fixture.view->trackpadGestures().gestureSequence(), nullptr);
}

TEST(GraphicGestureKinds, aPinchWithNothingSelectedZoomsTheDrawingWithinItsLimits)
{
    GraphicGestureFixture fixture;
    fixture.view->selection().clearSelection();
    // This test doesn't call place(), so no "Edit" step exists yet and the later canUndo() check
    // speaks for the zoom alone.
    fixture.endStep();
    const double start = fixture.document->zoomPercent();
    fixture.pinch(1, 0.1);
    // Zooms from the first event on: (1 + 0.1 x 0.3 x 2) x start.
    EXPECT_NEAR(fixture.document->zoomPercent(), start * 1.06, 1e-9);
    // A tiny further change is ignored (relative change below 0.016 at speed 2).
    fixture.pinch(1, 0.001);
    // The second pinch adds only 0.001 x 0.3 x 2 = 0.0006 to the factor, far below the limit, so
    // the zoom must not move at all.
    EXPECT_NEAR(fixture.document->zoomPercent(), start * 1.06, 1e-9);
    fixture.endGesture();
    // A zoom is no undo step.
    EXPECT_FALSE(fixture.document->undoManager().canUndo());

    // Nor after an edit: undo still names the edit.
    fixture.makeHistory();
    // 0.2 x 0.3 x 2 = 0.12 is well above the limit, so this pinch does zoom and still must not put
    // a step on top of "Edit".
    fixture.pinch(1, 0.2);
    fixture.endGesture();
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Edit"));
}

TEST(GraphicGestureKinds, trackpadSettingsHoldThresholdsBetweenTwoAndTen)
{
    // The fixture and the expected angles depend on these defaults: gestures have to be switched
    // on, and the rotation speed of 2 is a factor in each turned angle.
    const CLVTrackpadSettings factory;
    EXPECT_FALSE(factory.gesturesOnTrackpad);
    EXPECT_TRUE(factory.rotateOnTrackpad && factory.zoomOnTrackpad && factory.expandOnTrackpad);
    EXPECT_EQ(factory.rotateSpeedTrackpad, 2.0);
    // Values below 2 rise to 2 and values above 10 drop to 10. The last one is too large for a
    // signed 32-bit integer; treated as signed it would turn negative and come out as 2 instead of
    // 10.
    const std::pair<unsigned, unsigned> rows[] = {{0, 2}, {2, 2}, {3, 3}, {10, 10}, {11, 10}, {4000000000u, 10}};
    for (const auto &[threshold, count] : rows)
        EXPECT_EQ(CLVTrackpadSettings::allowedThresholdCount(threshold), count) << threshold;
}

} // namespace
} // namespace velloran::test
