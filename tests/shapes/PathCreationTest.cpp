// The polyline creation loop driven by scripts of events: presses, drags, clicks, keys and each
// answer of the numeric entry.
#include "model/shapes/CLVPath.h"

#include "attributes/CLVGraphicStyle.h"
#include "model/document/CLVDocument.h"

#include "support/FakeViewHost.h"
#include "support/GeometryAssertions.h"
#include "ShapeCreationTestHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

using test::ShapeCreationTestHost;
using test::shapeVertices;

// Members are built top down and destroyed bottom up: controller takes the addresses of document
// and view, so both have to stand above it. Each test first queues its events on host, then calls
// create(), then looks at the path and at what the script has left.
struct PathCreationFixture : ::testing::Test {
    test::FakeViewHost view;
    CLVDocument document;
    test::FakeDocumentController controller{&document, &view};
    ShapeCreationTestHost host;
    CLVPath path;

    PathCreationFixture()
    {
        document.setGraphicController(&controller);
        host.document = &document;
    }
    // The point is the opening press, so no script queues that press itself. The call runs the
    // loop to its end, so events queued after it would be too late; those the loop did not read
    // stay in host.events.
    bool create(Point at) { return test::createShape(path, host, at); }
    [[nodiscard]] std::vector<Point> vertices() const { return shapeVertices(path.path()); }
};

// The click at (100, 10) falls on the vertex that the release has just fixed and adds nothing; the
// press with click count 2 then ends the path, leaving two vertices and not three or four.
TEST_F(PathCreationFixture, pressDragReleaseThenDoubleClickKeepsTwoVertices)
{
    host.drag({60, 10});
    host.drag({100, 10});
    host.release({100, 10});
    host.click({100, 10});
    host.press({100, 10}, 2);
    EXPECT_TRUE(create({10, 10}));
    EXPECT_EQ(vertices(), (std::vector<Point>{{10, 10}, {100, 10}}));
    EXPECT_EQ(host.tapeState, 99328);
}

TEST_F(PathCreationFixture, furtherClicksPlaceVerticesAndReturnEnds)
{
    host.drag({100, 10});
    host.release({100, 10});
    host.click({100, 80});
    // A vertex lands where the button comes up, not where it went down: pressing at (40, 120) and
    // dragging to (30, 120) gives (30, 120) alone.
    host.press({40, 120});
    host.drag({30, 120});
    host.release({30, 120});
    host.key(kCreationKeyReturn);
    EXPECT_TRUE(create({10, 10}));
    EXPECT_EQ(vertices(), (std::vector<Point>{{10, 10}, {100, 10}, {100, 80}, {30, 120}}));
}

TEST_F(PathCreationFixture, twoClicksAtOnePlaceLeaveNoZeroLengthSegment)
{
    // Releasing on the starting point fixes no segment, yet the creation goes on. The first click
    // then gives the second vertex, so (10, 10) appears once.
    host.release({10, 10});
    host.click({50, 50});
    host.key(kCreationKeyReturn);
    EXPECT_TRUE(create({10, 10}));
    EXPECT_EQ(vertices(), (std::vector<Point>{{10, 10}, {50, 50}}));
}

TEST_F(PathCreationFixture, aClickWithoutMovingIsRefused)
{
    host.release({10, 10});
    // A double click on the start ends the creation with a single point, which is not enough for a
    // path, so create() answers false.
    host.press({10, 10}, 2);
    EXPECT_FALSE(create({10, 10}));
}

// Tab fixes (100, 10) and then (100, 100) while the button stays down. Delete takes (100, 100)
// back, so the path is the start, (100, 10) and the loose point: three vertices.
TEST_F(PathCreationFixture, tabFixesSegmentsDeleteTakesOneBackAndTheReleaseEnds)
{
    host.drag({100, 10});
    host.key(kCreationKeyTab);
    host.drag({100, 100});
    host.key(kCreationKeyTab);
    host.drag({50, 150});
    host.key(kCreationKeyDelete);
    // Return does not end a creation that the keyboard goes on with; the release does.
    host.key(kCreationKeyReturn);
    host.release({50, 150});
    host.drag({400, 400});
    EXPECT_TRUE(create({10, 10}));
    // The one event left is the drag to (400, 400), queued after the release. Had Return ended the
    // loop, the release would be left as well and the count would be 2.
    EXPECT_EQ(host.events.size(), 1u);
    ASSERT_EQ(vertices().size(), 3u);
    EXPECT_EQ(vertices()[0], (Point{10, 10}));
    EXPECT_EQ(vertices()[1], (Point{100, 10}));
}

// From (0, 0) the point (100, 12) lies at about 6.8 degrees, nearer to 0 than to 15. The turn
// keeps the distance, so the vertex is (100.717, 0) and not (100, 0).
TEST_F(PathCreationFixture, shiftTurnsTheLoosePointToFifteenDegrees)
{
    host.drag({100, 12}, kShiftKeyModifierFlag);
    host.release({100, 12});
    host.key(kCreationKeyReturn);
    EXPECT_TRUE(create({0, 0}));
    const std::vector<Point> points = vertices();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[1].y, 0, 1e-9);
    EXPECT_NEAR(points[1].x, std::hypot(100, 12), 1e-9);
}

// The move to x 300 is still accepted and the one to x 450 ends the loop. The loose point is
// dropped, so the last fixed vertex (100, 10) closes the list, and the click's press and release
// stay unread.
TEST_F(PathCreationFixture, leavingTheScrollAreaWithTheButtonUpEnds)
{
    host.drag({100, 10});
    host.release({100, 10});
    host.moved({300, 10});
    host.moved({450, 10});
    host.click({200, 200});
    EXPECT_TRUE(create({10, 10}));
    EXPECT_EQ(vertices(), (std::vector<Point>{{10, 10}, {100, 10}}));
    EXPECT_EQ(host.events.size(), 2u);
}

TEST_F(PathCreationFixture, aPressOutsideTheViewEnds)
{
    host.drag({100, 10});
    host.release({100, 10});
    // This press ends the path without becoming a vertex; its release is the one event that stays
    // in the queue.
    host.press({600, 10});
    host.release({600, 10});
    EXPECT_TRUE(create({10, 10}));
    EXPECT_EQ(vertices(), (std::vector<Point>{{10, 10}, {100, 10}}));
    EXPECT_EQ(host.events.size(), 1u);
}

// Ten points of line width per unit of pressure.
class ShapeTestTablet : public CreationTablet {
public:
    // A pressure of 0.4 gives a width of 4; a pressure of 1 would give 10, so a wrongly applied
    // mouse pressure shows in the result.
    [[nodiscard]] double lineWidthWithPressure(double pressure) override { return 10 * pressure; }
    void resetMaxPressure() override { ++resets; }
    int resets = 0;
};

TEST_F(PathCreationFixture, penPressureSetsTheLineWidthAndTheResetKeyForgetsTheMaximum)
{
    ShapeTestTablet tablet;
    // The host keeps a plain pointer, so the tablet has to live until create() has returned.
    host.tablet = &tablet;
    host.drag({50, 10}, 0, 0.4);
    host.drag({100, 10}, 0, 1);
    host.key(kCreationResetPressureKey);
    host.release({100, 10});
    host.key(kCreationKeyReturn);
    EXPECT_TRUE(create({10, 10}));
    ASSERT_NE(path.graphicStyle(), nullptr);
    // A pressure of 1 is a mouse's: the width set by the first drag stays.
    EXPECT_DOUBLE_EQ(path.graphicStyle()->lineWidth(), 4);
    EXPECT_EQ(tablet.resets, 1);
}

// The rows mix upper and lower case. A letter without an entry, a digit and Tab must all give
// None, as these keys do not open an entry.
TEST(NumericInputKeys, lettersNameTheEntriesInEitherCase)
{
    const struct {
        char16_t key;
        NumericInputType type;
    } rows[] = {{u'L', NumericInputType::Length}, {u'a', NumericInputType::Angle}, {u'x', NumericInputType::X},
                {u'Y', NumericInputType::Y},      {u'o', NumericInputType::Offset}, {u'D', NumericInputType::Delta},
                {u'Z', NumericInputType::None},   {u'5', NumericInputType::None},  {kCreationKeyTab, NumericInputType::None}};
    for (const auto &row : rows) {
        SCOPED_TRACE(static_cast<int>(row.key));
        EXPECT_EQ(CLVNumericInput::inputTypeFromKey(row.key), row.type);
    }
}

// After press, drag to (100, 10) and release, the user types "L", then "5", then one more key;
// the entry answers as the row says and puts the loose point at (100, 60).
struct NumericRow {
    const char *name;
    // One answer for each key that reaches the entry, the opening letter included: "L" takes the
    // first, "5" the second, Return the third. Ticks take none.
    std::deque<NumericInputState> answers;
    std::vector<Point> vertices;
    // Tells which event ended the path: 1 if Return did, since the last press is then unread, and
    // 0 if that press did.
    std::size_t eventsLeft;
};

TEST_F(PathCreationFixture, eachNumericEntryAnswer)
{
    const NumericRow rows[] = {
        // Still typing: Return goes to the entry too, and the click ends the path.
        {"typing", {NumericInputState::Typing, NumericInputState::Typing, NumericInputState::Typing},
         {{10, 10}, {100, 10}},
         0},
        // A value moves the loose point; Return ends the path there.
        {"value", {NumericInputState::Typing, NumericInputState::ValueTaken, NumericInputState::Return},
         {{10, 10}, {100, 10}, {100, 60}},
         1},
        // A complete point fixes the segment; the click then ends the path.
        {"point", {NumericInputState::Typing, NumericInputState::Typing, NumericInputState::PointComplete},
         {{10, 10}, {100, 10}, {100, 60}},
         0},
    };
    for (const NumericRow &row : rows) {
        SCOPED_TRACE(row.name);
        // Path and host are new for each row, because a run fills the one and uses up the other;
        // the fixture's document is shared.
        CLVPath drawn;
        ShapeCreationTestHost script;
        script.document = &document;
        script.nextInput = std::make_unique<test::ScriptedNumericInput>(row.answers, Point{100, 60});
        script.drag({100, 10});
        script.release({100, 10});
        script.key(u'L');
        script.tick();
        script.key(u'5');
        script.key(kCreationKeyReturn);
        // Lies outside the view, so it ends a path that is still going on. In the "typing" row
        // (100, 60) is not kept, because no answer ever took the value.
        script.press({600, 600});
        EXPECT_TRUE(test::createShape(drawn, script, {10, 10}));
        EXPECT_EQ(shapeVertices(drawn.path()), row.vertices);
        // Exactly one entry may open: the "5" and the Return have to go to the one that "L"
        // opened. The check also guards the index below.
        ASSERT_EQ(script.openedAt.size(), 1u);
        EXPECT_EQ(script.openedAt[0], (Point{100, 10}));
        EXPECT_EQ(script.periodicDelay, kNumericInputCaretDelay);
        EXPECT_EQ(script.periodicPeriod, kNumericInputCaretPeriod);
        // However the path ends, the ticks must be stopped and the entry removed exactly once.
        EXPECT_FALSE(script.periodicOn);
        EXPECT_EQ(script.inputsRemoved, 1);
        EXPECT_EQ(script.events.size(), row.eventsLeft);
    }
}

TEST_F(PathCreationFixture, theCaretFlashesOnPeriodicTicksWhileTheEntryIsOpen)
{
    auto input = std::make_unique<test::ScriptedNumericInput>(
        std::deque<NumericInputState>{NumericInputState::Typing, NumericInputState::Return}, Point{10, 90});
    int flashes = 0;
    // Has to be set before the input is moved into the host; the counter is a local that outlives
    // the create() call.
    input->flashCount = &flashes;
    host.nextInput = std::move(input);
    host.drag({100, 10});
    host.release({100, 10});
    host.key(u'a');
    host.tick();
    host.tick();
    host.key(kCreationKeyReturn);
    EXPECT_TRUE(create({10, 10}));
    // The answer Return by itself puts the last vertex at the entry's point (10, 90), with no
    // ValueTaken before it.
    EXPECT_EQ(vertices(), (std::vector<Point>{{10, 10}, {100, 10}, {10, 90}}));
    EXPECT_EQ(flashes, 2);
    EXPECT_EQ(host.inputsRemoved, 1);
}

} // namespace
} // namespace velloran
