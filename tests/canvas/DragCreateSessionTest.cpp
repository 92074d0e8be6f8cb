// The create sessions that draw a graphic out in one drag, fed canvas events directly: what each
// step repaints, the cursor crosses, marks and tape, the keys and modifiers, and the verdict
// handed to the finish.
#include "RecordingCanvasContext.h"

#include "canvas/creation/CanvasCenterCreateSessions.h"
#include "canvas/creation/CanvasDragCreateSession.h"
#include "canvas/creation/CanvasLabelCreateSession.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/stellate/CLVEquilateralPolygon.h"
#include "platform/ModifierFlags.h"
#include "text/labels/CLVLabelText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

namespace velloran::test {
namespace {

// For rectangles that come out of hypot or a rotation, where rounding rules out exact equality.
// Rectangles made of plain sums and differences are compared with == instead.
void expectNearRect(const Rect &actual, const Rect &expected)
{
    EXPECT_NEAR(actual.minX(), expected.minX(), 1e-9);
    EXPECT_NEAR(actual.minY(), expected.minY(), 1e-9);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

// A context and the verdict its session finished with.
struct SessionRig {
    RecordingCanvasContext context;
    // Empty until the session finishes. EXPECT_FALSE(rig.verdict) therefore means that it is still
    // running, while a refusal is a held false and has to be compared with
    // std::optional<bool>(false).
    std::optional<bool> verdict;
    // Counts the calls because `verdict` alone would not show a second finish that brings the same
    // answer.
    int finishes = 0;

    // The callback captures the rig's address, so the rig must neither move nor go before its
    // session. The tests declare the rig first, which has the session destroyed first.
    CanvasGraphicCreateSession::Finish finish()
    {
        return [this](bool accepted) {
            verdict = accepted;
            ++finishes;
        };
    }
};

TEST(DragCreateSession, EachStepRepaintsOldAndNewAreasAndMovesTheCursorCrosses)
{
    SessionRig rig;
    rig.context.host.tapeShown = true;
    auto graphic = std::make_shared<CLVGraphic>();
    CanvasDragCreateSession session(rig.context, graphic, CLVGraphic::staticGraphicClass(), rig.finish());
    session.beginWithEvent(rig.context.press({10, 10}));
    session.mouseDragged(rig.context.drag({20, 20}));
    EXPECT_FALSE(rig.verdict);
    session.mouseUp(rig.context.release({40, 30}));

    ASSERT_EQ(rig.verdict, std::optional<bool>(true));
    EXPECT_EQ(graphic->hiddenBounds(), Rect(10, 10, 30, 20));
    const RecordingCreationHost &host = rig.context.host;
    // The outline is 1 wide by default: the drawn bounds reach half a point out, the repaint
    // two points further.
    ASSERT_EQ(host.dirtyRects.size(), 4u);
    // Two steps, the drag and the release, each repaint the old and the new area, which makes
    // four. The first is the empty rectangle at the press: 10 - 0.5 - 2 = 7.5, with a size of 2 *
    // 2.5 = 5. The last is the finished 30 by 20 with the same 5 added: 35 by 25.
    EXPECT_EQ(host.dirtyRects.front(), Rect(7.5, 7.5, 5, 5));
    EXPECT_EQ(host.dirtyRects.back(), Rect(7.5, 7.5, 35, 25));
    EXPECT_EQ(host.tapePoints, (std::vector<Point>{{20, 20}, {40, 30}}));
    // The corner cross follows the drag; after the release it goes and the pointer's cross
    // follows the mouse again.
    EXPECT_EQ(host.cursorUpdates, (std::vector<std::pair<int, Point>>{{1, {20, 20}}, {1, {40, 30}}, {0, {1, 2}}}));
    // Only cross 1 is cleared, and once. Cross 0 is moved instead, to (1, 2), a place that none of
    // the events here gave, so it does not stay at the release point.
    EXPECT_EQ(host.cursorClears, std::vector<int>{1});

    // Events after the finish change nothing and finish nothing again.
    session.mouseDragged(rig.context.drag({90, 90}));
    session.mouseUp(rig.context.release({90, 90}));
    EXPECT_EQ(graphic->hiddenBounds(), Rect(10, 10, 30, 20));
    EXPECT_EQ(rig.finishes, 1);
}

TEST(DragCreateSession, SnapsThePressAndTheDragAndIgnoresShift)
{
    for (const std::uint64_t flags : {std::uint64_t{0}, kShiftKeyModifierFlag}) {
        SCOPED_TRACE(flags);
        SessionRig rig;
        rig.context.grid = 10;
        auto graphic = std::make_shared<CLVGraphic>();
        CanvasDragCreateSession session(rig.context, graphic, CLVGraphic::staticGraphicClass(), rig.finish());
        session.beginWithEvent(rig.context.press({12, 13}, flags));
        session.mouseDragged(rig.context.drag({31, 12}, flags));
        session.mouseUp(rig.context.release({38, 33}, flags));
        // On a grid of 10 the press (12, 13) becomes (10, 10) and the release (38, 33) becomes
        // (40, 30), hence 30 by 20. The drag between them snaps to (30, 10), a flat rectangle that
        // leaves no trace in the result. The same rectangle is expected with Shift held, so Shift
        // must not force a square here.
        EXPECT_EQ(graphic->hiddenBounds(), Rect(10, 10, 30, 20));
        EXPECT_EQ(rig.verdict, std::optional<bool>(true));
    }
}

TEST(DragCreateSession, AClickMakesNothingAndADragWithoutItsReleaseEndsWhereItWas)
{
    SessionRig click;
    CanvasDragCreateSession clicked(click.context, std::make_shared<CLVGraphic>(), CLVGraphic::staticGraphicClass(),
                                    click.finish());
    clicked.beginWithEvent(click.context.press({10, 10}));
    // The release falls on the press, so the rectangle has no extent. The verdict is then false
    // and not empty: the session has finished, with a refusal.
    clicked.mouseUp(click.context.release({10, 10}));
    EXPECT_EQ(click.verdict, std::optional<bool>(false));

    SessionRig lost;
    CanvasDragCreateSession abandoned(lost.context, std::make_shared<CLVGraphic>(), CLVGraphic::staticGraphicClass(),
                                      lost.finish());
    abandoned.beginWithEvent(lost.context.press({10, 10}));
    abandoned.mouseDragged(lost.context.drag({40, 40}));
    // Ends the session with no release event. The last drag left a rectangle from (10, 10) to (40,
    // 40), which is enough for it to be accepted.
    abandoned.abandonSession();
    EXPECT_EQ(lost.verdict, std::optional<bool>(true));
    // Keys typed during the drag are the drag's.
    EXPECT_TRUE(abandoned.keyDown(lost.context.key(QStringLiteral("x"))));
}

TEST(DragCreateSession, HandlesDuringCreateRepaintTheSelectedBounds)
{
    class HandleGraphic : public CLVGraphic {
    public:
        // Switches the session to measuring its repaint from selectedBounds(), in place of the
        // drawn bounds it uses otherwise.
        bool drawHandlesDuringCreate() const override { return true; }
    };
    SessionRig rig;
    auto graphic = std::make_shared<HandleGraphic>();
    CanvasDragCreateSession session(rig.context, graphic, CLVGraphic::staticGraphicClass(), rig.finish());
    session.beginWithEvent(rig.context.press({10, 10}));
    session.mouseUp(rig.context.release({40, 30}));
    // The margin is the same two points as without handles; only the bounds it is put around
    // differ.
    EXPECT_EQ(rig.context.host.dirtyRects.back(), rectInset(graphic->selectedBounds(), -2, -2));
}

TEST(DragCreateSession, APlacementMarksTheOriginAndTheFarCornerOfItsFrame)
{
    SessionRig rig;
    rig.context.host.tapeShown = true;
    auto graphic = std::make_shared<CLVGraphic>();
    CanvasPlacementCreateSession session(rig.context, graphic, CLVGraphic::staticGraphicClass(), rig.finish());
    session.beginWithEvent(rig.context.press({300, 200}));
    session.mouseDragged(rig.context.drag({400, 250}));
    session.mouseUp(rig.context.release({500, 300}));
    EXPECT_EQ(rig.verdict, std::optional<bool>(true));
    const RecordingCreationHost &host = rig.context.host;
    EXPECT_EQ(host.tapePoints, (std::vector<Point>{{400, 250}, {500, 300}}));
    // A plain drag moves cross 1 alone, but each step of a placement sends a pair: cross 0 to the
    // press at (300, 200), then cross 1 to the pointer. Two steps give four updates, and the fifth
    // returns cross 0 to the mouse after the finish.
    EXPECT_EQ(host.cursorUpdates, (std::vector<std::pair<int, Point>>{
                                      {0, {300, 200}}, {1, {400, 250}}, {0, {300, 200}}, {1, {500, 300}}, {0, {1, 2}}}));
    EXPECT_EQ(host.cursorClears, std::vector<int>{1});
    EXPECT_FALSE(host.dirtyRects.empty());
}

TEST(RadiusCreateSession, DrawsFromTheCentreWithShiftAndMarksTheCorners)
{
    struct Row {
        const char *name;
        // Passed on as the session's last argument; true makes both sides equal.
        bool uniform;
        std::uint64_t flags;
        Point to;
        Rect bounds;
    };
    // Shift turns (130, 102) to the horizontal about the centre, at the pointer's distance.
    const double turned = std::hypot(30, 2);
    // The press at (100, 100) is the centre. (130, 120) is 30 and 20 away from it, which doubles
    // to 60 by 40. For the square the half side is the pointer's distance, hypot(30, 40) = 50, and
    // not the larger offset of 40. With Shift the pointer is moved onto the horizontal, so the
    // height is 0, and yet that rectangle is accepted like the others.
    const Row rows[] = {
        {"rectangle", false, 0, {130, 120}, {70, 80, 60, 40}},
        {"square drawn in the circle through the pointer", true, 0, {130, 140}, {50, 50, 100, 100}},
        {"rectangle with Shift", false, kShiftKeyModifierFlag, {130, 102}, {100 - turned, 100, 2 * turned, 0}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SessionRig rig;
        auto rectangle = std::make_shared<CLVRectangle>();
        CanvasRadiusCreateSession session(rig.context, rectangle, CLVRectangle::staticGraphicClass(), rig.finish(),
                                          row.uniform);
        session.beginWithEvent(rig.context.press({100, 100}));
        session.mouseDragged(rig.context.drag(row.to, row.flags));
        session.mouseUp(rig.context.release(row.to, row.flags));
        expectNearRect(rectangle->hiddenBounds(), row.bounds);
        EXPECT_EQ(rig.verdict, std::optional<bool>(true));
        const RecordingCreationHost &host = rig.context.host;
        ASSERT_FALSE(host.marks.empty());
        EXPECT_EQ(host.marks.front(), std::make_pair(0, Point{100, 100}));
        // After the release the press mark follows the mouse and the others go.
        EXPECT_EQ(host.marks.back(), std::make_pair(0, Point{7, 8}));
        // Marks 1 to 3 are cleared once each. Mark 0 is never cleared, only moved from the press
        // to (7, 8), which again is no position of an event fed here.
        EXPECT_EQ(host.markClears, (std::vector<int>{1, 2, 3}));
    }
}

TEST(RadiusCreateSession, ShiftPressedDuringTheDragRedrawsAtOnce)
{
    SessionRig rig;
    auto rectangle = std::make_shared<CLVRectangle>();
    CanvasRadiusCreateSession session(rig.context, rectangle, CLVRectangle::staticGraphicClass(), rig.finish(), false);
    session.beginWithEvent(rig.context.press({100, 100}));
    session.mouseDragged(rig.context.drag({130, 103}));
    // Offsets of 30 and 3 from the centre, doubled: 60 by 6, starting at (70, 97).
    EXPECT_EQ(rectangle->hiddenBounds(), Rect(70, 97, 60, 6));
    // A change of modifiers brings no movement, so the event is a drag at the unchanged point,
    // given another type below. Whatever changes in the rectangle can then come only from the
    // Shift flag.
    CanvasEvent shift = rig.context.drag({130, 103}, kShiftKeyModifierFlag);
    shift.type = CanvasEventType::FlagsChanged;
    session.flagsChanged(shift);
    const double turned = std::hypot(30, 3);
    // The distance hypot(30, 3), about 30.15, becomes half the width, so the rectangle grows
    // slightly wider than 60 as it goes flat.
    expectNearRect(rectangle->hiddenBounds(), {100 - turned, 100, 2 * turned, 0});
}

TEST(EquilateralPolygonCreateSession, DragsTheFirstVertexAndTypedDigitsSetTheCount)
{
    SessionRig rig;
    auto polygon = std::make_shared<CLVEquilateralPolygon>();
    CanvasEquilateralPolygonCreateSession session(rig.context, polygon, CLVEquilateralPolygon::staticGraphicClass(),
                                                  rig.finish());
    session.beginWithEvent(rig.context.press({100, 100}));
    session.mouseDragged(rig.context.drag({150, 100}));
    // Typed digits build up one number: 1 followed by 2 gives 12 sides, not 2. They work in the
    // middle of the drag, and the release that follows keeps the count.
    EXPECT_TRUE(session.keyDown(rig.context.key(QStringLiteral("1"))));
    EXPECT_TRUE(session.keyDown(rig.context.key(QStringLiteral("2"))));
    EXPECT_EQ(polygon->sidesStellate(), 12);
    session.mouseUp(rig.context.release({150, 100}));
    EXPECT_EQ(rig.verdict, std::optional<bool>(true));
    // The first vertex stands exactly under the pointer, which puts the radius at 50 and the other
    // vertices around the press as centre.
    EXPECT_EQ(polygon->apexEPoly(0), (Point{150, 100}));
    // The creation cursor starts at the centre and ends on the dragged vertex.
    EXPECT_EQ(rig.context.host.creationCursors.front(), (Point{100, 100}));
    EXPECT_EQ(rig.context.host.creationCursors.back(), (Point{150, 100}));

    // Shift turns the first vertex to a multiple of 15 degrees.
    SessionRig shifted;
    auto turned = std::make_shared<CLVEquilateralPolygon>();
    CanvasEquilateralPolygonCreateSession turning(shifted.context, turned, CLVEquilateralPolygon::staticGraphicClass(),
                                                  shifted.finish());
    turning.beginWithEvent(shifted.context.press({100, 100}));
    turning.mouseDragged(shifted.context.drag({140, 111}, kShiftKeyModifierFlag));
    // This release carries no Shift flag, but the angle that the last drag set has to survive it.
    turning.mouseUp(shifted.context.release({140, 111}));
    // The pointer is 40 across and 11 down from the centre, at about 15.4 degrees; the nearest
    // multiple of 15 is 15 itself, or pi / 12. The tolerance is far too small to let the unturned
    // angle pass.
    EXPECT_NEAR(turned->startAngleStellate(), std::numbers::pi / 12, 1e-9);

    SessionRig tiny;
    auto dropped = std::make_shared<CLVEquilateralPolygon>();
    CanvasEquilateralPolygonCreateSession small(tiny.context, dropped, CLVEquilateralPolygon::staticGraphicClass(),
                                                tiny.finish());
    small.beginWithEvent(tiny.context.press({100, 100}));
    // A radius of 1 is refused, so it is not enough for the radius to differ from zero.
    small.mouseUp(tiny.context.release({101, 100}));
    EXPECT_EQ(tiny.verdict, std::optional<bool>(false));

    // Without its release the polygon stays as it was drawn.
    SessionRig lost;
    auto kept = std::make_shared<CLVEquilateralPolygon>();
    CanvasEquilateralPolygonCreateSession cut(lost.context, kept, CLVEquilateralPolygon::staticGraphicClass(),
                                              lost.finish());
    cut.beginWithEvent(lost.context.press({100, 100}));
    cut.mouseDragged(lost.context.drag({150, 100}));
    cut.abandonSession();
    EXPECT_EQ(lost.verdict, std::optional<bool>(true));
    // The last drag reached x 150 from a centre at x 100, and abandoning the session leaves that
    // radius alone.
    EXPECT_DOUBLE_EQ(kept->radiusStellate(), 50);
}

TEST(LabelCreateSession, TheEndSnapsOrWithShiftTurnsInFifteenDegreeStepsAndAShortLineIsRefused)
{
    SessionRig rig;
    rig.context.grid = 10;
    rig.context.host.tapeShown = true;
    auto labels = std::make_shared<CLVLabelText>();
    CanvasLabelCreateSession session(rig.context, labels, CLVLabelText::staticGraphicClass(), rig.finish());
    session.beginWithEvent(rig.context.press({11, 9}));
    // The start snaps already at the press: (11, 9) goes to (10, 10) on the grid of 10. In the
    // same way the drag to (62, 13) below puts the end at (60, 10).
    EXPECT_EQ(labels->startLabelPoint(), (Point{10, 10}));
    session.mouseDragged(rig.context.drag({62, 13}));
    EXPECT_EQ(labels->endLabelPoint(), (Point{60, 10}));
    // Shift alone turns the end about the start, unsnapped.
    session.mouseDragged(rig.context.drag({62, 41}));
    CanvasEvent shift = rig.context.drag({62, 41}, kShiftKeyModifierFlag);
    shift.type = CanvasEventType::FlagsChanged;
    session.flagsChanged(shift);
    const Point turned = labels->endLabelPoint() - labels->startLabelPoint();
    // From the start at (10, 10) the pointer is 52 across and 31 down, at about 30.8 degrees, and
    // the nearest step of 15 is 30.
    EXPECT_NEAR(std::atan2(turned.y, turned.x) * 180 / std::numbers::pi, 30, 1e-9);
    session.mouseUp(rig.context.release({62, 41}, kShiftKeyModifierFlag));
    EXPECT_EQ(rig.verdict, std::optional<bool>(true));
    // Two drags, the change of modifiers and the release each move the tape once; the press does
    // not.
    EXPECT_EQ(rig.context.host.tapePoints.size(), 4u);

    SessionRig shortRig;
    auto dot = std::make_shared<CLVLabelText>();
    CanvasLabelCreateSession tap(shortRig.context, dot, CLVLabelText::staticGraphicClass(), shortRig.finish());
    tap.beginWithEvent(shortRig.context.press({10, 10}));
    // The line is 2 long and still refused, so a short line counts as a click.
    tap.mouseUp(shortRig.context.release({12, 10}));
    EXPECT_EQ(shortRig.verdict, std::optional<bool>(false));
}

TEST(LabelCreateSession, ATypedLengthHoldsTheEndAndTheReleaseWaitsForTheEntry)
{
    SessionRig rig;
    CLVDocument document;
    // The expected length is converted through this document's active layer, because a typed 100
    // need not be 100 document points. With no active layer the number is taken as it is.
    rig.context.host.document = &document;
    // Typed in the units of the drawing's scale.
    const double typed = document.activeLayer() ? document.activeLayer()->nativeLengthFromDocLength(100) : 100;
    auto labels = std::make_shared<CLVLabelText>();
    CanvasLabelCreateSession session(rig.context, labels, CLVLabelText::staticGraphicClass(), rig.finish());
    session.beginWithEvent(rig.context.press({10, 10}));
    session.mouseDragged(rig.context.drag({60, 10}));
    // The letter l begins a length, the digits give 100, and character 9 is Tab. The entry is
    // still open after the Tab, which the next checks rely on.
    for (const QString key : {QString("l"), QString("1"), QString("0"), QString("0"), QString(QChar(9))})
        EXPECT_TRUE(session.keyDown(rig.context.key(key)));
    ASSERT_NE(session.numericEntry(), nullptr);
    EXPECT_TRUE(session.caretTicking());
    // The typed length is laid off from the start at x 10 along the direction of the last drag.
    // That drag was horizontal, so y stays at 10.
    EXPECT_NEAR(labels->endLabelPoint().x, 10 + typed, 1e-9);
    EXPECT_NEAR(labels->endLabelPoint().y, 10, 1e-9);
    // The release and drags leave the typed end alone while the entry is open.
    session.mouseDragged(rig.context.drag({30, 70}));
    session.mouseUp(rig.context.release({30, 70}));
    // The release has come, but the verdict is still empty: an open entry puts off the finish.
    EXPECT_FALSE(rig.verdict);
    EXPECT_NEAR(labels->endLabelPoint().x, 10 + typed, 1e-9);
    // After the Tab this 0 is not added to the 100: the final length below is still `typed` and
    // not ten times as much.
    session.keyDown(rig.context.key("0"));
    // Character 13 is Return. It closes the entry, and since the mouse was released before, the
    // session now finishes with no further event.
    session.keyDown(rig.context.key(QString(QChar(13))));
    EXPECT_EQ(rig.verdict, std::optional<bool>(true));
    EXPECT_EQ(session.numericEntry(), nullptr);
    EXPECT_FALSE(session.caretTicking());
    EXPECT_NEAR(labels->lengthLabelText(), typed, 1e-9);
}

TEST(LabelCreateSession, TabSetsTheEndAndKeepsReturnFromEndingDeleteGoesBackAndADoubleClickEnds)
{
    SessionRig rig;
    auto labels = std::make_shared<CLVLabelText>();
    CanvasLabelCreateSession session(rig.context, labels, CLVLabelText::staticGraphicClass(), rig.finish());
    session.beginWithEvent(rig.context.press({10, 10}));
    session.mouseDragged(rig.context.drag({40, 10}));
    session.keyDown(rig.context.key(QString(QChar(9))));
    // Return straight after Tab does not finish the session, as the empty verdict shows; the same
    // key without a Tab does so in the second half of this test.
    session.keyDown(rig.context.key(QString(QChar(13))));
    EXPECT_FALSE(rig.verdict);
    EXPECT_EQ(labels->endLabelPoint(), (Point{40, 10}));
    // Character 127 is Delete. It takes the end back to the start, so the line has no length from
    // here on.
    session.keyDown(rig.context.key(QString(QChar(127))));
    EXPECT_EQ(labels->endLabelPoint(), labels->startLabelPoint());
    CanvasEvent twice = rig.context.press({80, 10});
    twice.clickCount = 2;
    // The second click ends the session without drawing the line out to (80, 10). Had the end
    // moved there, the line would be 70 long and would not be refused as a point.
    session.mouseDown(twice);
    // The line went back to a point: nothing is kept.
    EXPECT_EQ(rig.verdict, std::optional<bool>(false));

    // Without Tab, Return ends the line where it is.
    SessionRig plain;
    auto kept = std::make_shared<CLVLabelText>();
    CanvasLabelCreateSession line(plain.context, kept, CLVLabelText::staticGraphicClass(), plain.finish());
    line.beginWithEvent(plain.context.press({10, 10}));
    line.mouseDragged(plain.context.drag({90, 10}));
    // There is no release in this half: Return alone finishes the session, with the end where the
    // last drag left it.
    line.keyDown(plain.context.key(QString(QChar(13))));
    EXPECT_EQ(plain.verdict, std::optional<bool>(true));
    EXPECT_EQ(kept->endLabelPoint(), (Point{90, 10}));
}

} // namespace
} // namespace velloran::test
